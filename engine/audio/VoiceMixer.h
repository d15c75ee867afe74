#pragma once

#include "engine/audio/AudioBackend.h"

#include <mutex>
#include <vector>

namespace Orvo {

// Sums the submitted voices into stereo frames at the device's rate: resampling for clip rate and pitch,
// a one-pole lowpass per voice, gain changes spread over a buffer so they do not click.
// Submit comes from the main thread, Render from the mixing thread.
class VoiceMixer {
public:
    explicit VoiceMixer(int frequency) : frequency(frequency) {}

    void Submit(std::vector<MixVoice> voices);
    // Overwrites `frames` interleaved stereo frames.
    void Render(float* stereo, int frames);

private:
    struct Playing {
        MixVoice voice;
        double cursor = 0.0; // in clip frames
        float lastGain = 0.0f;
        float lowpass[2] = {0.0f, 0.0f};
        bool done = false;
    };

    void TakePending();
    void RenderVoice(Playing& p, float* stereo, int frames) const;

    const int frequency;
    std::mutex mutex; // guards pending
    std::vector<MixVoice> pending;
    bool hasPending = false;
    std::vector<Playing> playing; // mixing thread only
};

} // namespace Orvo
