/*
 * Drives the audio manager frame by frame on a silent backend and checks what would be heard by
 * reading the backend's voices. The fixture supplies generated clips and empty preferences, and
 * points the content root at the source tree. A test that needs a stored switch writes it before
 * its first call to Manager(). After that the pattern is a request, a Step to let the frame reach
 * the mix, then a count with Sounding or a mixer reading with Volume.
 */
#include "game/runtime/Audio/AudioManager.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/runtime/Audio/ParticleSystemSound.h"
#include "tests/game/runtime/RuntimeFixture.h"

#include <filesystem>
#include <vector>

using Core::AudioManager;

namespace {

struct AudioManagerTest : Core::Testing::RuntimeFixture {
    // Read during member initialisation, before the constructor body replaces the root, so it
    // holds the value the destructor must put back.
    std::filesystem::path previousRoot = Orvo::Resources::contentRoot();
    AudioManager::Clip click = Make("Click", 1.0f);
    AudioManager::Clip hum = Make("Hum", 10.0f);
    AudioManager::Clip musicA = Make("MusicA", 30.0f);
    AudioManager::Clip musicB = Make("MusicB", 30.0f);

    AudioManagerTest() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        // A switch left in the preferences by an earlier test would change what the manager plays,
        // so each test starts with none stored.
        Orvo::Prefs::DeleteAll();
    }
    // Preferences and the content root are process-wide and outlive the fixture, so both are reset
    // here for whichever test runs next.
    ~AudioManagerTest() override {
        Orvo::Prefs::DeleteAll();
        Orvo::Resources::SetContentRoot(previousRoot);
    }
    // Builds a clip of constant level at 1000 samples per second, so the length fixes the sample
    // count: 1.0 gives 1000 samples and 30.0 gives 30000.
    static AudioManager::Clip Make(const char* name, float seconds) {
        return Orvo::AudioClip::FromSamples(
            name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f), 1, 1000);
    }
    AudioManager& Manager() { return *AudioManager::Instance(); }
    // Voices of the clip the mix heard at the end of the last frame, held ones not counted.
    int Sounding(const AudioManager::Clip& clip) {
        int n = 0;
        // The unchecked cast relies on the fixture's audio running on the silent backend. Voices
        // flagged playOut are left out along with the paused ones, and clips are matched by
        // identity, not by name.
        for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
            n += v.clip == clip && !v.paused && !v.playOut;
        return n;
    }
    float Volume(const char* name) {
        // Starts at a value no test expects, so a failed lookup cannot pass for 0 (on) or -80
        // (off). The expectation also reports the parameter's name.
        float value = 1.0f;
        EXPECT_TRUE(Manager().mixer->GetFloat(name, value)) << name;
        return value;
    }
};

TEST_F(AudioManagerTest, IsBuiltFromItsSettingsWithTheMixersExposedVolumes) {
    AudioManager& m = Manager();
    ASSERT_NE(m.mixer, nullptr);
    EXPECT_FLOAT_EQ(m.soundCooldown, 0.1f);
    EXPECT_TRUE(m.soundSource && m.jingleSource && m.prioritySoundSource);
    EXPECT_EQ(m.soundSource->OutputGroup()->Name(), "Sounds");
    EXPECT_EQ(m.prioritySoundSource->OutputGroup()->Name(), "PrioritySounds");
    EXPECT_NE(m.muffleSnapshot, nullptr);
    for (const char* name :
         {AudioManager::SoundsVolume, AudioManager::AmbientVolume, AudioManager::PrioritySoundsVolume})
        EXPECT_EQ(Volume(name), 0.0f);
}

TEST_F(AudioManagerTest, StoredSoundSwitchAppliesFromCreation) {
    // Written before the manager is first asked for, so the -80 below comes from the stored switch
    // and not from a call to SetSoundEnable.
    Orvo::Prefs::SetInt(AudioManager::SoundKey, 0);
    EXPECT_FALSE(Manager().IsSoundEnable());
    EXPECT_EQ(Volume(AudioManager::SoundsVolume), -80.0f);
    EXPECT_TRUE(Manager().IsMusicEnable()) << "a missing switch reads as on";
    // Changes the preference behind the manager's back. The next query already answers
    // differently, so it reads the stored value each time instead of a copy.
    Orvo::Prefs::SetInt(AudioManager::MusicKey, 2);
    EXPECT_FALSE(Manager().IsMusicEnable()) << "only 1 reads as on";
}

TEST_F(AudioManagerTest, SoundOffSilencesSoundsJinglesAndAmbientButNotMusic) {
    AudioManager& m = Manager();
    m.PlayAmbient(hum);
    m.PlayMusic(musicA);
    m.SetSoundEnable(false);
    // The fallback of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(Orvo::Prefs::GetInt(AudioManager::SoundKey, -1), 0);
    // Both requests are made while sound is off and must leave no voice behind, whereas the hum
    // was already running and has to fall silent.
    m.PlaySound(click);
    m.PlayJingle(click);
    Step();
    EXPECT_EQ(Sounding(click), 0);
    EXPECT_EQ(Sounding(hum), 0);
    EXPECT_EQ(Sounding(musicA), 1);
    for (const char* name :
         {AudioManager::SoundsVolume, AudioManager::AmbientVolume, AudioManager::PrioritySoundsVolume})
        EXPECT_EQ(Volume(name), -80.0f);
    // The hum returns without a new PlayAmbient: its request outlives the switch being off.
    m.SetSoundEnable(true);
    Step();
    EXPECT_EQ(Sounding(hum), 1);
    EXPECT_EQ(Volume(AudioManager::AmbientVolume), 0.0f);
}

// The cooldown is 0.1 s. The second request at time 0 and the one at 0.05 s are dropped; the one
// at 0.15 s is accepted.
TEST_F(AudioManagerTest, ClipAskedForAgainWithinTheCooldownPlaysOnce) {
    AudioManager& m = Manager();
    m.PlaySound(click);
    m.PlaySound(click);
    Step(0.05);
    EXPECT_EQ(Sounding(click), 1);
    m.PlaySound(click);
    Step(0.05);
    EXPECT_EQ(Sounding(click), 1);
    Step(0.05);
    // The fourth argument picks the priority player, so the first click goes on sounding on its
    // own player and the count reaches 2.
    m.PlaySound(click, 1.0f, 0.0f, true);
    Step(0.05);
    EXPECT_EQ(Sounding(click), 2) << "cooled down: plays again (on the priority player)";
}

// The last argument of PlaySound keeps a play from starting the cooldown but does not exempt it
// from one. The first click therefore leaves the second free to play, the second starts the
// cooldown, and the third, 0.02 s later, is refused despite the flag.
TEST_F(AudioManagerTest, IgnoringTheCooldownBlocksNothingButIsItselfBlocked) {
    AudioManager& m = Manager();
    m.PlaySound(click, 1.0f, 0.0f, false, true);
    m.PlaySound(click);
    Step(0.02);
    EXPECT_EQ(Sounding(click), 2);
    m.PlaySound(click, 1.0f, 0.0f, false, true);
    Step(0.02);
    EXPECT_EQ(Sounding(click), 2) << "cooling down after the second play";
}

// Covers both directions. A click requested while sound is on is dropped because the switch is off
// when its 0.1 s have passed; a hum requested while sound is off plays because the switch is back
// on by then.
TEST_F(AudioManagerTest, DelayedSoundChecksTheSwitchWhenItPlays) {
    AudioManager& m = Manager();
    m.PlaySound(click, 1.0f, 0.1f);
    m.SetSoundEnable(false);
    Step(0.05, 4);
    EXPECT_EQ(Sounding(click), 0);

    m.PlaySound(hum, 1.0f, 0.1f);
    m.SetSoundEnable(true);
    Step(0.05);
    EXPECT_EQ(Sounding(hum), 0);
    Step(0.05, 2);
    EXPECT_EQ(Sounding(hum), 1);
}

// Requests for one loop are counted in ambients, and a single voice serves them all. Two plays
// need two stops; the entry is erased when the count runs out.
TEST_F(AudioManagerTest, AmbientLoopIsSharedByRequestCount) {
    AudioManager& m = Manager();
    m.PlayAmbient(hum);
    m.PlayAmbient(hum);
    EXPECT_EQ(m.ambients[hum], 2);
    m.StopAmbient(hum);
    Step();
    EXPECT_EQ(Sounding(hum), 1);
    m.StopAmbient(hum);
    Step();
    EXPECT_EQ(Sounding(hum), 0);
    EXPECT_FALSE(m.ambients.contains(hum));
    // A stop without a matching play, or with a null clip, must change nothing; the player count
    // checked next is still 1.
    m.StopAmbient(hum);
    m.StopAmbient(nullptr);
    ASSERT_EQ(m.ambientSources.size(), 1u);
    EXPECT_EQ(m.ambientSources[0]->Clip(), nullptr) << "idle for the next loop";
    m.PlayAmbient(click);
    EXPECT_EQ(m.ambientSources.size(), 1u) << "the idle player is reused";
    EXPECT_EQ(m.ambientSources[0]->OutputGroup()->Name(), "Ambient");
}

TEST_F(AudioManagerTest, EachPieceOfMusicKeepsItsPlayerAndItsPlace) {
    AudioManager& m = Manager();
    m.PlayMusic(musicA);
    Step(0.5, 2);
    // Kept to check later that coming back to this piece brings back the same player, not a new
    // one.
    Orvo::SoundEmitter* a = m.playingMusicSource.Get();
    // The third argument asks for a restart, but it has no effect on the piece that is already
    // current.
    m.PlayMusic(musicA, 1.0f, true);
    EXPECT_NEAR(a->Time(), 1.0f, 1e-3f) << "the current piece is not restarted";
    m.PlayMusic(musicB);
    Step(0.5);
    EXPECT_TRUE(a->IsPaused());
    EXPECT_EQ(Sounding(musicB), 1);
    m.PlayMusic(musicA);
    EXPECT_EQ(m.playingMusicSource.Get(), a);
    EXPECT_NEAR(a->Time(), 1.0f, 1e-3f) << "resumed where it was paused";
    EXPECT_EQ(m.musicSources.size(), 2u);
    // musicB had played for 0.5 s before it was paused, so a time of 0 shows that the restart flag
    // does work on a piece that is not current.
    m.PlayMusic(musicB, 0.5f, true);
    EXPECT_NEAR(m.playingMusicSource->Time(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.playingMusicSource->Volume(), 0.5f);
    EXPECT_TRUE(m.playingMusicSource->Loop());
    EXPECT_EQ(m.playingMusicSource->OutputGroup()->Name(), "Music");
}

TEST_F(AudioManagerTest, MusicSwitchPausesAndResumesTheCurrentPiece) {
    AudioManager& m = Manager();
    m.PlayMusic(musicA);
    Step(0.5);
    m.SetMusicEnable(false);
    Step(0.5);
    EXPECT_EQ(Sounding(musicA), 0);
    m.SetMusicEnable(true);
    // The repeated call checks that switching on twice leaves the position at 0.5 s, where the
    // pause had left it.
    m.SetMusicEnable(true);
    EXPECT_NEAR(m.playingMusicSource->Time(), 0.5f, 1e-3f) << "switching on again does not restart";
    Step();
    EXPECT_EQ(Sounding(musicA), 1);
    m.SetMusicEnable(false);
    m.PlayMusic(musicB);
    Step();
    EXPECT_EQ(Sounding(musicB), 0) << "a new piece waits while music is off";
}

TEST_F(AudioManagerTest, MuteHoldsAllAudioAndSnapshotsMoveTheMixer) {
    AudioManager& m = Manager();
    m.SetMute(true);
    EXPECT_TRUE(audio->IsPaused());
    m.SetMute(false);
    EXPECT_FALSE(audio->IsPaused());
    m.MuffleAudio();
    EXPECT_TRUE(m.mixer->IsTransitioning());
    // The two frames cover 0.6 s, enough for the snapshot change to finish, so the cutoff is read
    // at its final value.
    Step(0.3, 2);
    EXPECT_FALSE(m.mixer->IsTransitioning());
    EXPECT_LT(m.mixer->FindGroup("Music")->LowpassCutoff(), 1000.0f);
    m.NormalizeAudio();
    Step(0.3, 2);
    EXPECT_EQ(m.mixer->FindGroup("Music")->LowpassCutoff(), Orvo::LowpassOpen);
}

// Loads from the content directory set by the fixture instead of using a generated clip. An
// unknown name gives null and a log line.
TEST_F(AudioManagerTest, ClipsAreFoundByTheNamesTheGameGivesThem) {
    AudioManager::Clip clip = AudioManager::LoadClip("ButtonClick");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_EQ(AudioManager::LoadClip("NoSuchSound"), nullptr);
    EXPECT_TRUE(Logged("no sound 'NoSuchSound'"));
}

TEST_F(AudioManagerTest, ParticleSoundPlaysOnceWhenItsParticlesStart) {
    Orvo::SceneObject& effect = engine.CreateObject("Burst");
    // Switched off while it is put together, so the particle settings and the sound list are in
    // place before the object first becomes active.
    effect.SetActive(false);
    auto& particles = effect.AddComponent<Orvo::ParticleSystem>();
    particles.settings.playOnAwake = false;
    auto& sound = effect.AddComponent<Core::ParticleSystemSound>();
    sound.sounds = {click};
    effect.SetActive(true);
    Step(0.02, 3);
    EXPECT_EQ(Sounding(click), 0);
    particles.Play();
    Step(0.02, 2);
    EXPECT_EQ(Sounding(click), 1);
    Step(0.2, 2);
    EXPECT_EQ(Sounding(click), 1) << "one sound per activation";

    // Switching the object off and on begins a new activation, which could play again. Disabling
    // the sound straight away ends that wait, so the count stays at 1.
    effect.SetActive(false);
    effect.SetActive(true);
    sound.SetEnabled(false);
    Step(0.2, 3);
    EXPECT_EQ(Sounding(click), 1) << "a disabled sound stops waiting";
}

} // namespace
