#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// One sounding voice as the game side sees it at the end of a frame.
struct MixVoice {
    std::uint64_t id = 0; // a new id starts a new voice; a known one goes on where it is
    std::shared_ptr<const AudioClip> clip;
    double startTime = 0.0;  // seconds into the clip where a new voice starts
    float gain = 1.0f;       // linear: the source's volume times its groups' gains
    float pitch = 1.0f;      // playback rate
    float cutoff = 22000.0f; // lowpass in Hz; 22000 and above is none
    bool loop = false;
    bool paused = false;
    // Ended on the game side, whose clock runs a little ahead of the device: the device lets it play to its
    // own end even when later lists leave it out. Voices left out without this flag stop at once.
    bool playOut = false;
};

// Where the mix goes. The game side keeps time itself; a backend only makes the voices heard.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual bool IsSilent() const = 0;
    // The voices from now on, once per frame; voices left out stop.
    virtual void Submit(std::vector<MixVoice> voices) = 0;
};

// Makes no sound; keeps the last submitted voices for whoever wants to look at the mix.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    void Submit(std::vector<MixVoice> voices) override { last = std::move(voices); }
    const std::vector<MixVoice>& Voices() const { return last; }

private:
    std::vector<MixVoice> last;
};

// The sound device through the mixer library. Null with `error` filled when no device opens.
std::unique_ptr<AudioBackend> OpenDeviceAudioBackend(std::string& error);

} // namespace Orvo
