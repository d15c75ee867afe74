/*
 * Plays silent clips through SoundEmitter and reads back what the backend is told. An emitter
 * registers with its AudioSystem, each Update moves playback on by the real frame time, and the
 * resulting voices are handed to the backend, where the tests inspect them. Voices therefore
 * reflect the last Update, while Time and IsPlaying answer at once after a call such as Pause or
 * Stop. No device is needed, so positions follow exactly from the frame lengths passed in.
 */
#include "engine/audio/SoundEmitter.h"

#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {

// Mono at 22050 Hz, so the sample count equals the frame count and the clip lasts the given
// seconds.
std::shared_ptr<const AudioClip> Silence(float seconds, const char* name = "clip") {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.0f),
                                  1, 22050);
}

struct SilentRun : ::testing::Test {
    SilentRun() {
        // The system takes ownership of the backend, so a plain pointer is kept for inspection. It
        // is valid only as long as system is.
        auto b = std::make_unique<SilentAudioBackend>();
        backend = b.get();
        system = std::make_unique<AudioSystem>(std::move(b));
    }
    SilentAudioBackend* backend;
    std::unique_ptr<AudioSystem> system;
};

} // namespace

TEST_F(SilentRun, OneSecondClipEndsAfterOneSecondOfFrames) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.Play();
    // 59 of 60 frames: the source must still be playing one frame before the end.
    for (int i = 0; i < 59; ++i)
        system->Update(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 59.0f / 60, 1e-4);
    system->Update(1.0f / 60, 1.0f / 60);
    EXPECT_FALSE(source.IsPlaying());
    // Ending by itself rewinds the source, just as Stop does.
    EXPECT_EQ(source.Time(), 0.0f);
    // The device, a little behind, is told once to let the voice run out, then hears of it no more.
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_TRUE(backend->Voices()[0].playOut);
    system->Update(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(SilentRun, SoundFollowsRealTimeNotTheGameTimeScale) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.Play();
    system->Update(0.0f, 0.5f); // time scale 0
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
}

TEST_F(SilentRun, LoopWrapsAndPitchScalesTime) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.Play();
    // 0.75 s at pitch 2 covers 1.5 s of the clip. The loop keeps the remainder, 0.5 s, instead of
    // restarting at 0.
    system->Update(0.75f, 0.75f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-5);
}

TEST_F(SilentRun, PauseKeepsThePositionAndPlayResumesIt) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.Play();
    system->Update(0.3f, 0.3f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Five seconds would outlast the clip several times over; paused, the position stays at 0.3 s.
    system->Update(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(source.Time(), 0.3f);

    source.Play(); // a paused source resumes
    // Goes on from 0.3 s to 0.5 s. Had Play restarted the clip, the time would be 0.2 s.
    system->Update(0.2f, 0.2f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-5);

    source.Pause();
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());

    source.Play(); // a playing source starts over
    EXPECT_EQ(source.Time(), 0.0f);
    system->Update(0.1f, 0.1f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Pause(); // nothing to pause: a later Play starts
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SilentRun, GlobalPauseHoldsEverySource) {
    SoundEmitter a(*system), b(*system);
    a.SetClip(Silence(1.0f));
    b.SetClip(Silence(1.0f));
    a.Play();
    b.Play();
    system->Update(0.25f, 0.25f);
    // Pauses the whole system, not the sources: the voices stay listed and are marked paused, and
    // both positions hold until the pause is lifted.
    system->SetPaused(true);
    system->Update(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(a.Time(), 0.25f);
    EXPECT_FLOAT_EQ(b.Time(), 0.25f);
    ASSERT_EQ(backend->Voices().size(), 2u);
    EXPECT_TRUE(backend->Voices()[0].paused);
    system->SetPaused(false);
    system->Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a.Time(), 0.5f);
    EXPECT_FALSE(backend->Voices()[0].paused);
}

TEST_F(SilentRun, OneShotsOverlapAndEndOnTheirOwn) {
    SoundEmitter source(*system);
    source.SetVolume(0.5f);
    // The second argument scales the source volume: 0.5 times 0.5 gives a gain of 0.25. Left out,
    // it counts as 1 and the gain is 0.5.
    source.PlayOneShot(Silence(0.5f, "short"), 0.5f);
    source.PlayOneShot(Silence(1.0f, "long"));
    // A null clip is ignored, which is why two voices are counted below and not three.
    source.PlayOneShot(nullptr);
    // One-shots count as playing even though the source has no main clip.
    EXPECT_TRUE(source.IsPlaying());
    system->Update(0.25f, 0.25f);
    ASSERT_EQ(backend->Voices().size(), 2u);
    EXPECT_FLOAT_EQ(backend->Voices()[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(backend->Voices()[1].gain, 0.5f);
    // At 0.5 s the short clip has run out. It is listed one last time with playOut set, while the
    // long one plays on.
    system->Update(0.25f, 0.25f);
    ASSERT_EQ(backend->Voices().size(), 2u);
    EXPECT_EQ(backend->Voices()[0].clip->Name(), "short");
    EXPECT_TRUE(backend->Voices()[0].playOut);
    EXPECT_FALSE(backend->Voices()[1].playOut);
    system->Update(0.5f, 0.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentRun, NewClipStopsAndRewindsTheMainClipOnly) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.Play();
    source.PlayOneShot(Silence(1.0f));
    system->Update(0.5f, 0.5f);
    // Setting a clip stops and rewinds at once, without waiting for an update.
    source.SetClip(Silence(2.0f));
    EXPECT_EQ(source.Time(), 0.0f);
    system->Update(0.1f, 0.1f);
    EXPECT_EQ(backend->Voices().size(), 1u); // the one-shot
    source.SetClip(nullptr);
    source.Play(); // no clip: nothing to start
    // Takes the one-shot to 1.1 s, past its end, so nothing is left playing.
    system->Update(0.5f, 0.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentRun, MixGainFollowsTheOutputGroupInDecibels) {
    SoundMixer mixer("m");
    auto master = mixer.AddGroup("Master");
    auto sounds = mixer.AddGroup("Sounds", master);
    mixer.Expose("SoundsVolume", "Sounds", MixerParameter::Volume);
    SoundEmitter source(*system);
    source.SetOutputGroup(sounds);
    source.SetClip(Silence(1.0f));
    source.Play();

    // Gain is 10 to the power of decibels / 20, so -6.0206 dB halves it. The group is reached
    // through the exposed name, and the source picks up the change at the next update.
    mixer.SetFloat("SoundsVolume", -6.0206f);
    system->Update(0.1f, 0.1f);
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_NEAR(backend->Voices()[0].gain, 0.5f, 1e-4);

    // -80 dB is the floor and maps to a gain of exactly 0, not to a very small number. The voice
    // remains, so raising the volume later continues in the right place.
    mixer.SetFloat("SoundsVolume", -80.0f);
    system->Update(0.1f, 0.1f);
    EXPECT_EQ(backend->Voices()[0].gain, 0.0f);
    EXPECT_TRUE(source.IsPlaying()); // muted, still keeping time
}

TEST_F(SilentRun, DeviceSeesANewVoiceOnlyWhenPlaybackJumps) {
    SoundEmitter source(*system);
    source.SetClip(Silence(1.0f));
    source.Play();
    system->Update(0.1f, 0.1f);
    std::uint64_t first = backend->Voices().at(0).id;
    // Pause and UnPause between two updates do not move the position, so the voice keeps its id
    // and the device need not restart it.
    source.Pause();
    source.UnPause();
    system->Update(0.1f, 0.1f);
    EXPECT_EQ(backend->Voices().at(0).id, first);
    // startTime is where the voice began, not where it is now: still 0 after 0.2 s of playing.
    EXPECT_EQ(backend->Voices().at(0).startTime, 0.0);
    // A jump gives the voice a new id, which tells the device to start again from 0.8 s. The
    // update then moves the source to 0.9 s while startTime stays at 0.8.
    source.SetTime(0.8f);
    system->Update(0.1f, 0.1f);
    EXPECT_NE(backend->Voices().at(0).id, first);
    EXPECT_NEAR(backend->Voices().at(0).startTime, 0.8, 1e-6); // where the jump landed
    EXPECT_NEAR(source.Time(), 0.9f, 1e-5);
}

TEST_F(SilentRun, OnlyVoicesThatRanOutArePlayedOut) {
    SoundEmitter source(*system);
    source.PlayOneShot(Silence(0.1f));
    // The frame is longer than the clip, so the voice ends within its first update and is still
    // reported once, marked to play out.
    system->Update(0.2f, 0.2f);
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_TRUE(backend->Voices()[0].playOut);

    source.PlayOneShot(Silence(0.1f));
    // Half of the clip has played. The next update would reach its end, but after Stop the voice
    // must vanish without being marked to play out.
    system->Update(0.05f, 0.05f);
    source.Stop(); // a stop cuts
    system->Update(0.05f, 0.05f);
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(SilentRun, SourcesOutlivingTheSystemAreHarmless) {
    auto source = std::make_unique<SoundEmitter>(*system);
    source->SetClip(Silence(1.0f));
    source->Play();
    // Destroys the backend too, so the fixture's backend pointer must not be used from here on.
    system.reset();
    EXPECT_EQ(source->audioSystem(), nullptr) << "the system lets go of its sources";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play(); // silent: there is nothing to play on
    source.reset();
}
