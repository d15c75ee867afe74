/*
 * Checks the volume arithmetic, the named parameters, the snapshots and the JSON loading of
 * SoundMixer. Groups form a tree whose gains multiply from parent to child. Expose gives a group
 * parameter a public name for GetFloat and SetFloat, and a value set that way is no longer moved
 * by snapshots. Update advances a running snapshot transition, by real time unless the mixer is
 * switched to scaled time. Building a mixer in code throws on bad names, while Parse and Load
 * return nothing and explain why in the error text.
 */
#include "engine/audio/SoundMixer.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(SoundMixerTest, DecibelsMapToLinearGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10 to the power of decibels / 20: -20 dB gives 0.1 and 20 dB gives 10. Anything
    // at or below -80 is silent, and anything above 20 counts as 20, so 35 dB also gives 10.
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{20.0f, 10.0f},
                   Case{-80.0f, 0.0f}, Case{-120.0f, 0.0f}, Case{35.0f, 10.0f}})
        EXPECT_NEAR(Decibels::ToGain(c.decibels), c.gain, 1e-4) << c.decibels;
    EXPECT_NEAR(Decibels::FromGain(0.1f), -20.0f, 1e-4);
    // The logarithm of 0 has no finite value, so the floor of -80 dB is returned. At the other end
    // a gain of 1000 would be 60 dB and is held at 20.
    EXPECT_EQ(Decibels::FromGain(0.0f), -80.0f);
    EXPECT_EQ(Decibels::FromGain(1000.0f), 20.0f);
}

TEST(SoundMixerTest, GroupGainMultipliesDownTheChain) {
    SoundMixer mixer("m");
    auto master = mixer.AddGroup("Master");
    auto music = mixer.AddGroup("Music", master);
    mixer.Expose("MasterVolume", "Master", MixerParameter::Volume);
    mixer.Expose("MusicVolume", "Music", MixerParameter::Volume);
    mixer.Expose("MusicCutoff", "Music", MixerParameter::LowpassCutoff);
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("MusicVolume", -20.0f);
    mixer.SetFloat("MusicCutoff", 800.0f);
    // About 0.5 for Master times 0.1 for Music gives 0.05.
    EXPECT_NEAR(music->Gain(), 0.05f, 1e-4);
    EXPECT_EQ(music->EffectiveCutoff(), 800.0f);
    // A cutoff on a child does not travel up to its parent.
    EXPECT_EQ(master->EffectiveCutoff(), LowpassOpen);
    // Names must be unique in a mixer even under another parent, because Expose and snapshots find
    // groups by name.
    EXPECT_THROW(mixer.AddGroup("Music", master), std::invalid_argument);
}

TEST(SoundMixerTest, ExposedParametersReadAndWriteByName) {
    SoundMixer mixer("m");
    mixer.AddGroup("Master");
    mixer.AddGroup("Sounds", mixer.FindGroup("Master"));
    mixer.Expose("SoundsVolume", "Sounds", MixerParameter::Volume);
    // Starts at a value the mixer would not return here, so the 0 dB read below proves that
    // GetFloat wrote it.
    float value = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("SoundsVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -80.0f));
    EXPECT_TRUE(mixer.GetFloat("SoundsVolume", value));
    EXPECT_EQ(value, -80.0f);
    // An out-of-range value is accepted and clamped to the minimum; false is kept for names that
    // are not exposed.
    EXPECT_TRUE(mixer.SetFloat("SoundsVolume", -500.0f));
    mixer.GetFloat("SoundsVolume", value);
    EXPECT_EQ(value, Decibels::Min);
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", value));
    EXPECT_THROW(mixer.Expose("X", "NoSuchGroup", MixerParameter::Volume), std::invalid_argument);
}

TEST(SoundMixerTest, SnapshotTransitionIsHalfwayAtItsMidpointAndLeavesSetParametersAlone) {
    SoundMixer mixer("m");
    auto master = mixer.AddGroup("Master");
    auto music = mixer.AddGroup("Music", master);
    auto sounds = mixer.AddGroup("Sounds", master);
    mixer.Expose("SoundsVolume", "Sounds", MixerParameter::Volume);
    // The reference to the first snapshot is used again after the second is added, so adding must
    // not move existing snapshots. "Normal" sets nothing itself and so brings groups back to their
    // defaults.
    MixerPreset& normal = mixer.AddSnapshot("Normal");
    MixerPreset& muffle = mixer.AddSnapshot("Muffle");
    muffle.Set("Music", MixerParameter::Volume, -20.0f);
    muffle.Set("Music", MixerParameter::LowpassCutoff, 1000.0f);
    muffle.Set("Sounds", MixerParameter::Volume, -40.0f);
    // From here on the parameter belongs to the caller: "Muffle" asks for -40 on the same group,
    // yet the volume stays at -80 throughout.
    mixer.SetFloat("SoundsVolume", -80.0f); // the sound switch is off

    muffle.TransitionTo(2.0f);
    // One of two seconds: the volume is half-way from 0 to -20 dB, and the cutoff is the plain
    // average of its two ends.
    mixer.Update(0.0f, 1.0f);
    EXPECT_TRUE(mixer.IsTransitioning());
    EXPECT_NEAR(music->Volume(), -10.0f, 1e-4);
    EXPECT_NEAR(music->LowpassCutoff(), (LowpassOpen + 1000.0f) / 2, 1e-2);
    EXPECT_EQ(sounds->Volume(), -80.0f);
    // 2.5 s in total overshoots the 2 s transition, and the values stop exactly on their targets.
    mixer.Update(0.0f, 1.5f);
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(music->Volume(), -20.0f);
    EXPECT_EQ(music->LowpassCutoff(), 1000.0f);

    // A zero duration takes effect inside the call, with no Update needed.
    normal.TransitionTo(0.0f);
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_EQ(sounds->Volume(), -80.0f);
}

TEST(SoundMixerTest, TransitionsFollowRealTimeUnlessToldOtherwise) {
    SoundMixer mixer("m");
    auto master = mixer.AddGroup("Master");
    MixerPreset& quiet = mixer.AddSnapshot("Quiet");
    quiet.Set("Master", MixerParameter::Volume, -10.0f);
    quiet.TransitionTo(1.0f);
    mixer.Update(0.0f, 0.5f);
    EXPECT_NEAR(master->Volume(), -5.0f, 1e-4);

    // Switched in mid-transition, the mixer keeps its progress. Real time no longer moves it, and
    // 0.5 s of scaled time completes the remaining half.
    mixer.SetUpdateMode(SoundMixer::UpdateMode::ScaledTime);
    mixer.Update(0.0f, 0.5f);
    EXPECT_NEAR(master->Volume(), -5.0f, 1e-4);
    mixer.Update(0.5f, 0.0f);
    EXPECT_EQ(master->Volume(), -10.0f);
}

TEST(SoundMixerTest, GameMixerExposesTheVolumesTheGameSets) {
    std::string error;
    auto mixer = SoundMixer::Load(TUMBLIX_SOURCE_DIR "/content/audio/GameMixer.json", error);
    ASSERT_TRUE(mixer) << error;
    for (const char* name : {"SoundsVolume", "AmbientVolume", "PrioritySoundsVolume"}) {
        // -1 is replaced only if the name is exposed, so the 0 checked below comes from the mixer
        // file.
        float value = -1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    for (const char* group : {"Master", "Music", "Sounds", "PrioritySounds", "Ambient", "Jingles"})
        EXPECT_TRUE(mixer->FindGroup(group)) << group;
    EXPECT_TRUE(mixer->FindSnapshot("Normal"));
    EXPECT_TRUE(mixer->FindSnapshot("Muffle"));
    EXPECT_EQ(mixer->FindGroup("Music")->LowpassCutoff(), LowpassOpen); // the first snapshot applies
}

TEST(SoundMixerTest, BadMixerDescriptionsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The cases go from text that is not an object, through groups that are missing or refer to
    // unknown ones, to a name of the wrong JSON type. The last must also come back as an error
    // text and not escape as an exception.
    for (Case c :
         {Case{"{", "not a JSON object"}, Case{"[]", "not a JSON object"},
          Case{R"({"groups": []})", "master group"},
          Case{R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "parent of \"B\""},
          Case{R"({"groups": [{"name": "A"}], "exposed": [{"name": "V", "group": "A",
                        "parameter": "Pan"}]})",
               "unknown parameter"},
          Case{R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "groups": {"Z": {"Volume": 1}}}]})",
               "No mixer group named \"Z\""},
          Case{R"({"groups": [{"name": 3}]})", "bad mixer"}}) {
        std::string error;
        EXPECT_FALSE(SoundMixer::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(SoundMixer::Load("/nonexistent/mixer.json", error));
    // Load has to name the path, since the caller may be loading several files.
    EXPECT_NE(error.find("/nonexistent/mixer.json"), std::string::npos);
}
