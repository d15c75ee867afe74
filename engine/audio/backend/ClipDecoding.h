#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Orvo {

// The sound file decoders: a WAV (any format the window system reads, converted to float) or an Ogg Vorbis
// file as a clip of at most two channels; null with `error` set when the file cannot be read.
std::shared_ptr<const AudioClip> DecodeWav(const std::string& path, const std::string& name,
                                           std::string& error);
std::shared_ptr<const AudioClip> DecodeOgg(const std::string& path, const std::string& name,
                                           std::string& error);

} // namespace Orvo
