/*
 * Each test submits the full list of wanted voices, renders a few frames into an interleaved
 * stereo buffer and compares the samples. In the position tests the clips are ramps, so a sample
 * tells which clip frame was read and a wrong position shows up as a wrong number. The mixer keeps
 * positions and gains from one call to the next, so the order of Submit and Render within a test
 * is part of what is checked.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace Orvo;

namespace {

// A mono clip at 100 Hz whose frame i holds i / 100, and a device at 100 Hz: outputs read as indices.
std::shared_ptr<const AudioClip> Ramp(int frames) {
    std::vector<float> data(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<float>(i) / 100.0f;
    return AudioClip::FromSamples("ramp", data, 1, 100);
}

MixVoice Voice(std::uint64_t id, std::shared_ptr<const AudioClip> clip) {
    MixVoice v;
    v.id = id;
    v.clip = std::move(clip);
    return v;
}

// Left channel of `frames` rendered frames, as clip indices.
std::vector<float> Left(VoiceMixer& mixer, int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    mixer.Render(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(stereo[static_cast<std::size_t>(i) * 2], stereo[static_cast<std::size_t>(i) * 2 + 1]);
        // A ramp sample is index / 100. Scaling by 1000, rounding and dividing by 10 gives the
        // index with one decimal, free of float noise: 0.03 becomes 30 and then 3, while a
        // position between two frames, 0.035, would still show as 3.5.
        left.push_back(std::round(stereo[static_cast<std::size_t>(i) * 2] * 1000.0f) / 10.0f);
    }
    return left;
}

} // namespace

TEST(VoiceMixerTest, VoicesPlayOnAcrossBuffersAndEndWithTheirClip) {
    VoiceMixer mixer(100);
    mixer.Submit({Voice(1, Ramp(6))});
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{4, 5, 0, 0}));
}

TEST(VoiceMixerTest, PitchAndClipRateSetTheStep) {
    VoiceMixer mixer(50); // the clip's 100 Hz played at 50 Hz: two clip frames per device frame
    MixVoice v = Voice(1, Ramp(20));
    // The step is 100 / 50 * 1.5 = 3 clip frames per device frame.
    v.pitch = 1.5f;
    mixer.Submit({v});
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{0, 3, 6, 9}));
}

TEST(VoiceMixerTest, ANewIdStartsAtItsTimeAndAKnownOneContinues) {
    VoiceMixer mixer(100);
    mixer.Submit({Voice(1, Ramp(50))});
    // The samples are dropped; the call only moves voice 1 on to frame 3.
    Left(mixer, 3);
    mixer.Submit({Voice(1, Ramp(50))}); // same id: goes on where it is
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{3, 4}));
    MixVoice seek = Voice(2, Ramp(50));
    seek.startTime = 0.2; // frame 20
    // Voice 1 is missing from this list and so falls silent. If it went on, the output would be
    // the sum of both ramps.
    mixer.Submit({seek});
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{20, 21}));
    mixer.Submit({});
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(VoiceMixerTest, PausedVoicesHoldTheirPlaceAndLoopsWrap) {
    VoiceMixer mixer(100);
    MixVoice v = Voice(1, Ramp(4));
    v.loop = true;
    mixer.Submit({v});
    EXPECT_EQ(Left(mixer, 3), (std::vector<float>{0, 1, 2}));
    v.paused = true;
    mixer.Submit({v});
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0, 0}));
    v.paused = false;
    mixer.Submit({v});
    // The pause came after frame 2, so playback resumes at 3, the last of the four frames, and
    // then wraps to 0.
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{3, 0, 1, 2}));
}

TEST(VoiceMixerTest, GainStepsAreSpreadOverTheBuffer) {
    VoiceMixer mixer(100);
    auto one = AudioClip::FromSamples("one", std::vector<float>(100, 1.0f), 1, 100);
    MixVoice v = Voice(1, one);
    mixer.Submit({v});
    std::vector<float> stereo(8);
    mixer.Render(stereo.data(), 4);
    // A new voice starts at its own gain, with no fade up from zero.
    EXPECT_FLOAT_EQ(stereo[0], 1.0f);
    v.gain = 0.0f;
    mixer.Submit({v});
    mixer.Render(stereo.data(), 4);
    // The gain falls from 1 to 0 in four equal steps, the first already applied to frame 0: 0.75,
    // 0.5, 0.25, 0. Even indices are left samples, so stereo[6] is frame 3.
    EXPECT_FLOAT_EQ(stereo[0], 0.75f);
    EXPECT_FLOAT_EQ(stereo[2], 0.5f);
    EXPECT_FLOAT_EQ(stereo[6], 0.0f);
}

TEST(VoiceMixerTest, LowpassTakesTheEdgeOffAHighTone) {
    std::vector<float> buzz(1000);
    for (std::size_t i = 0; i < buzz.size(); ++i)
        buzz[i] = i % 2 ? -1.0f : 1.0f; // the highest tone a clip can hold
    auto clip = AudioClip::FromSamples("buzz", buzz, 1, 44100);
    auto peak = [&](float cutoff) {
        VoiceMixer mixer(44100);
        MixVoice v = Voice(1, clip);
        v.cutoff = cutoff;
        mixer.Submit({v});
        std::vector<float> stereo(1000);
        mixer.Render(stereo.data(), 500);
        float m = 0.0f;
        // Index 400 is frame 200. The frames before it are left out so that the filter's settling
        // does not count towards the peak.
        for (std::size_t i = 400; i < 1000; ++i)
            m = std::max(m, std::fabs(stereo[i]));
        return m;
    };
    // Half the 44100 Hz rate is 22050 Hz, so this cutoff lies almost at the tone itself, and the
    // tone must still pass at full level.
    EXPECT_FLOAT_EQ(peak(22000.0f), 1.0f);
    EXPECT_LT(peak(500.0f), 0.05f);
}

TEST(VoiceMixerTest, PlayedOutVoicesRunToTheirEndAndOthersStopAtOnce) {
    VoiceMixer mixer(100);
    MixVoice out = Voice(1, Ramp(6));
    MixVoice cut = Voice(2, Ramp(6));
    mixer.Submit({out, cut});
    Left(mixer, 2);
    out.playOut = true;
    mixer.Submit({out}); // the game side is done with both; only the first plays out
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{2, 3}));
    mixer.Submit({});
    // Voice 1 goes on although the list is now empty, because its last submission had playOut set.
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{4, 5, 0, 0}));
    mixer.Submit({});
    EXPECT_EQ(Left(mixer, 1), (std::vector<float>{0}));
}
