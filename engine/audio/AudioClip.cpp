/*
 * Makes clips from samples in memory or from a sound file. Loading looks at the first four bytes
 * to choose a decoder, which then fills in the clip or the error itself; FromSamples checks its
 * input before it constructs anything.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/backend/ClipDecoding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Orvo {

namespace {

// A file that cannot be opened or has fewer than four bytes counts as no match, so Load ends at
// its own error text.
bool StartsWith(const std::string& path, const char* magic) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char head[4] = {};
    std::size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    return n == 4 && std::equal(head, head + 4, magic);
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name(std::move(name)), data(std::move(data)), channels(channels), frequency(frequency) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int frequency) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("An audio clip has one or two channels.");
    if (frequency <= 0)
        throw std::invalid_argument("An audio clip needs a positive frequency.");
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
    std::string name = std::filesystem::path(path).stem().string();
    if (StartsWith(path, "OggS"))
        return DecodeOgg(path, name, error);
    if (StartsWith(path, "RIFF"))
        return DecodeWav(path, name, error);
    // The error_code overload reports failure without throwing; the check only selects the
    // message.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        error = "cannot read the sound \"" + path + "\": no such file";
    else
        error = "cannot read the sound \"" + path + "\": neither WAV nor Ogg Vorbis";
    return nullptr;
}

} // namespace Orvo
