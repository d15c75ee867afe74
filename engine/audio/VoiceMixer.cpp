/*
 * Turns the main thread's list of voices into summed stereo blocks on the mixing thread. Submit
 * only stores the list under the lock; Render takes it at the start of a block and merges it by
 * voice id with the voices already playing, so position, gain and filter state carry over between
 * blocks. Each voice is then resampled, filtered and added to the output.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

void VoiceMixer::Submit(std::vector<MixVoice> voices) {
    std::lock_guard lock(mutex);
    // A list that was not yet taken is replaced, so the newest one counts.
    pending = std::move(voices);
    hasPending = true;
}

void VoiceMixer::TakePending() {
    std::lock_guard lock(mutex);
    // Tells "nothing new" from an empty list, which drops voices that aren't playing out.
    if (!hasPending)
        return;
    std::vector<Playing> next;
    next.reserve(pending.size());
    for (MixVoice& v : pending) {
        if (!v.clip)
            continue;
        auto known = std::find_if(playing.begin(), playing.end(),
                                  [&](const Playing& p) { return p.voice.id == v.id; });
        Playing p;
        if (known != playing.end()) {
            // A known id keeps its cursor, and the new start time is ignored; a seek needs a new
            // id.
            p = std::move(*known);
        } else {
            p.cursor = v.startTime * v.clip->Frequency();
            p.lastGain = v.gain; // a new voice starts at its gain: attacks stay sharp
        }
        p.voice = std::move(v);
        next.push_back(std::move(p));
    }
    // Unlisted voices end here unless they were marked to play out and still have sound left.
    for (Playing& p : playing) {
        bool listed =
            std::any_of(next.begin(), next.end(), [&](const Playing& n) { return n.voice.id == p.voice.id; });
        if (!listed && p.voice.playOut && !p.done)
            next.push_back(std::move(p));
    }
    playing = std::move(next);
    pending.clear();
    hasPending = false;
}

void VoiceMixer::Render(float* stereo, int frames) {
    TakePending();
    std::fill(stereo, stereo + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Playing& p : playing)
        if (!p.done && !p.voice.paused) {
            RenderVoice(p, stereo, frames);
            // The next block's gain ramp starts where this one ended.
            p.lastGain = p.voice.gain;
        }
}

void VoiceMixer::RenderVoice(Playing& p, float* stereo, int frames) const {
    const AudioClip& clip = *p.voice.clip;
    const std::vector<float>& data = clip.Data();
    const auto clipChannels = static_cast<std::size_t>(clip.Channels());
    const auto clipFrames = static_cast<std::size_t>(clip.Samples());
    if (clipFrames == 0) {
        p.done = true;
        return;
    }
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device advances 0.5 at pitch 1.
    const double step = static_cast<double>(clip.Frequency()) / frequency * p.voice.pitch;
    // An alpha of 1 passes the input unchanged; 1000 Hz at 44100 Hz gives about 0.13.
    const float alpha =
        p.voice.cutoff >= 22000.0f
            ? 1.0f
            : 1.0f - std::exp(-2.0f * 3.14159265f * p.voice.cutoff / static_cast<float>(frequency));
    for (int i = 0; i < frames; ++i) {
        if (p.cursor >= static_cast<double>(clipFrames)) {
            if (!p.voice.loop) {
                p.done = true;
                return;
            }
            // Keeps the fraction, so loops stay in time: 100.25 in a 100-frame clip becomes 0.25.
            p.cursor = std::fmod(p.cursor, static_cast<double>(clipFrames));
        }
        auto i0 = static_cast<std::size_t>(p.cursor);
        // The last frame blends into the first when looping, otherwise into itself.
        std::size_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (p.voice.loop ? 0 : i0);
        auto frac = static_cast<float>(p.cursor - static_cast<double>(i0));
        // Counting from i + 1 reaches the target gain on the block's last frame.
        float gain =
            p.lastGain + (p.voice.gain - p.lastGain) * static_cast<float>(i + 1) / static_cast<float>(frames);
        for (std::size_t c = 0; c < 2; ++c) {
            // A mono clip feeds both sides.
            std::size_t channel = clipChannels == 1 ? 0 : c;
            float a = data[i0 * clipChannels + channel];
            float b = data[i1 * clipChannels + channel];
            p.lowpass[c] += alpha * (a + (b - a) * frac - p.lowpass[c]);
            stereo[static_cast<std::size_t>(i) * 2 + c] += p.lowpass[c] * gain;
        }
        p.cursor += step;
    }
}

} // namespace Orvo
