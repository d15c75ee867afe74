/*
 * Checks which backend AudioSystem opens, how it caches clips, and how it is tied to an engine. A
 * system made with a null backend gets the silent one, so most tests need no sound device. One
 * test drives the real device mixer through a driver that plays nowhere, and is skipped if that
 * driver is not available. The engine tests use a fixture that adds its system to the engine, so
 * that emitters added as components find it there.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SoundEmitter.h"

#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/Device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

using namespace Orvo;

TEST(AudioSystemTest, HeadlessRunsAreSilent) {
    auto system = AudioSystem::Open(true);
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsSilent());
}

namespace {

// Opens the window build's sound with the given audio driver forced.
std::unique_ptr<AudioSystem> OpenWithDriver(const char* driver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto system = AudioSystem::Open(false);
    // The variable belongs to the whole process, so later tests would inherit the forced driver. A
    // variable that was not set is removed again, not left empty.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    return system;
}

} // namespace

TEST(AudioSystemTest, NoSoundDeviceFallsBackToSilenceWithALogLine) {
    LogCapture log;
    auto system = OpenWithDriver("no-such-driver");
    // A device that cannot be opened still yields a usable system, so callers need no null check
    // for this case.
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsSilent());
    EXPECT_TRUE(log.Contains("playing silently"));
}

TEST(AudioSystemTest, ClipsLoadOnceAndAMissingOneIsReportedOnce) {
    AudioSystem system(nullptr);
    LogCapture log;
    EXPECT_FALSE(system.LoadClip("/nonexistent/Boom.wav"));
    // The failure is remembered: the second request returns an empty clip again but adds no second
    // report.
    EXPECT_FALSE(system.LoadClip("/nonexistent/Boom.wav"));
    int reports = 0;
    // The comparison adds 1 for an entry that names the path and 0 otherwise.
    for (const auto& e : log.Entries())
        reports += e.message.find("/nonexistent/Boom.wav") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// The device mixer runs on its own thread; this drives it through looping, one-shots, pitch, lowpass, pause
// and seeking on the driver that writes nowhere, so that a fault there shows up (under the sanitizers too).
TEST(AudioSystemTest, DeviceMixerRunsOnTheNullDriver) {
    LogCapture log;
    auto system = OpenWithDriver("dummy");
    if (!system || system->IsSilent())
        TUMBLIX_SKIP_WITHOUT_DEVICE("no null audio driver in this build of the window library");
    EXPECT_NE(system->Backend().Name().find("sound device"), std::string_view::npos);

    // 2205 samples at 22050 Hz last 0.1 s. At pitch 1.5 a 0.01 s frame advances 0.015 s, so the
    // seven unpaused updates before the seek cover 0.105 s and take the loop past its end once.
    std::vector<float> tone(2205);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.2f);
    auto clip = AudioClip::FromSamples("tone", tone, 1, 22050);
    auto mixer = std::make_shared<SoundMixer>("m");
    auto master = mixer->AddGroup("Master");
    mixer->Expose("Cutoff", "Master", MixerParameter::LowpassCutoff);
    mixer->SetFloat("Cutoff", 500.0f);
    system->AddMixer(mixer);

    SoundEmitter loop(*system), shots(*system);
    loop.SetClip(clip);
    loop.SetLoop(true);
    loop.SetPitch(1.5f);
    loop.SetOutputGroup(master);
    loop.Play();
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 3 == 0)
            shots.PlayOneShot(clip, 0.5f);
        if (frame == 5)
            loop.Pause();
        if (frame == 7)
            loop.Play();
        if (frame == 9)
            loop.SetTime(0.05f);
        system->Update(0.01f, 0.01f);
        // Waits in real time, since the mixer thread needs a chance to consume what Update handed
        // over.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(loop.IsPlaying());
}

namespace {

struct AudioInEngine : Orvo::Testing::SceneFixture {
    AudioSystem audio{nullptr};
    AudioInEngine() { engine.AddFrameSystem(audio); }
    ~AudioInEngine() override { engine.RemoveFrameSystem(audio); }
};

} // namespace

TEST_F(AudioInEngine, SourceComponentsKeepRealTimeAtTheEndOfEachFrame) {
    SceneObject& object = scene.CreateObject("speaker");
    SoundEmitter& source = object.AddComponent<SoundEmitter>();
    EXPECT_EQ(source.audioSystem(), &audio) << "the source plays on its engine's system";
    source.SetClip(AudioClip::FromSamples("tone", std::vector<float>(22050, 0.0f), 1, 22050));
    source.Play();
    Time::SetTimeScale(0.0f); // a paused game still sounds
    Step(0.25, 2);
    // Two steps of 0.25 s real time move the source to 0.5 s although the time scale is 0.
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    EXPECT_TRUE(source.IsPlaying());

    Destroy(object);
    // Half of the clip was still to play, so a source that had stayed would still show a voice
    // after these two steps.
    Step(0.25, 2); // the destroyed source has left the system
    // The cast holds because the fixture passes a null backend and so gets the silent one.
    EXPECT_TRUE(static_cast<SilentAudioBackend&>(audio.Backend()).Voices().empty());
}

// The engine's system is the one added to it, and only while it is: removed, or gone first, it is forgotten.
TEST_F(AudioInEngine, TheEngineKnowsItsSystemOnlyWhileItIsAdded) {
    EXPECT_EQ(engine.audio(), &audio);
    {
        auto other = std::make_unique<AudioSystem>(nullptr);
        engine.AddFrameSystem(*other);
        // The system added last is the engine's current one. When it is destroyed, the engine goes
        // back to the earlier one that is still added.
        EXPECT_EQ(engine.audio(), other.get());
    }
    EXPECT_EQ(engine.audio(), &audio) << "a system destroyed while added leaves its engine";
    engine.RemoveFrameSystem(audio);
    EXPECT_EQ(engine.audio(), nullptr);
    // Added back so that the fixture's destructor finds it in the engine as usual.
    engine.AddFrameSystem(audio);
}

struct AudioWithoutSystem : Orvo::Testing::SceneFixture {};

TEST_F(AudioWithoutSystem, SourcesOnAnEngineWithoutAudioSayItAndStaySilent) {
    ASSERT_EQ(engine.audio(), nullptr);
    LogCapture log;
    SoundEmitter& source = scene.CreateObject("speaker").AddComponent<SoundEmitter>();
    // The message appears when the component is added, before there is a clip or a call to Play.
    EXPECT_TRUE(log.Contains("no audio system"));
    source.SetClip(AudioClip::FromSamples("tone", std::vector<float>(100, 0.0f), 1, 22050));
    source.Play();
    source.PlayOneShot(source.Clip());
    EXPECT_EQ(source.Time(), 0.0f);
}
