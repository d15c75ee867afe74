/*
 * Checks that a SoundEmitter can be built from JSON fields and copied with its settings intact.
 * RegisterAudioTypes makes the component known, the engine supplies the audio system, and that
 * system resolves the clip and the mixer group that the fields name. Bad fields must be rejected
 * without leaving an object behind.
 */
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundEmitter.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/FieldTableCheck.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// A silent audio system (the engine's) with a mixer ("Master" > "Sfx") and a content folder holding
// "Sounds/Tone".
struct AudioRegistrationTest : SceneFixture {
    TempContent content;
    AudioSystem audio{std::make_unique<SilentAudioBackend>()};
    std::shared_ptr<SoundMixer> mixer = std::make_shared<SoundMixer>("Main");
    std::shared_ptr<MixerBus> sfx;

    // The engine needs the audio system, and the audio system its mixer, before a test builds an
    // emitter, because fields name their clip and group as text. "Sounds/Tone" is given without
    // the .ogg ending that the file has.
    AudioRegistrationTest() {
        RegisterAudioTypes();
        engine.AddFrameSystem(audio);
        // The inner call runs first and its result becomes the parent of "Sfx".
        sfx = mixer->AddGroup("Sfx", mixer->AddGroup("Master"));
        audio.AddMixer(mixer);
        std::filesystem::create_directories(content.root / "Sounds");
        std::filesystem::copy_file(TUMBLIX_SOURCE_DIR "/tests/engine/audio/data/Tone440.ogg",
                                   content.root / "Sounds/Tone.ogg");
    }
};

} // namespace

TEST_F(AudioRegistrationTest, EverySoundEmitterFieldSurvivesACopy) {
    Json fields = {{"clip", "Sounds/Tone"}, {"volume", 0.5},       {"pitch", 1.25},
                   {"loop", true},          {"playOnAwake", true}, {"outputGroup", "Sfx"}};
    SoundEmitter* copy = BuildAndCopy<SoundEmitter>(scene, "SoundEmitter", fields);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->Clip());
    EXPECT_NEAR(copy->Clip()->Length(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(copy->Volume(), 0.5f);
    EXPECT_TRUE(copy->Loop());
    // Compares pointers: the copy must share the mixer's own bus, so that later volume changes
    // reach it, and not hold a second bus of the same name.
    EXPECT_EQ(copy->OutputGroup(), sfx);
    EXPECT_TRUE(copy->IsPlaying()) << "playOnAwake plays the clip once the copy is enabled";
    // Loading the full path again must give back the very clip the copy holds.
    EXPECT_EQ(copy->Clip(), audio.LoadClip((content.root / "Sounds/Tone.ogg").string()))
        << "loaded once, through the audio system";
}

TEST_F(AudioRegistrationTest, ASourceWithoutPlayOnAwakeWaitsToBePlayed) {
    SoundEmitter* copy = BuildAndCopy<SoundEmitter>(scene, "SoundEmitter",
                                                    {{"clip", "Sounds/Tone"},
                                                     {"volume", 1},
                                                     {"pitch", 1},
                                                     {"loop", false},
                                                     {"playOnAwake", false},
                                                     {"outputGroup", ""}});
    ASSERT_TRUE(copy);
    // The clip was set, so the silence comes from playOnAwake being false and not from a lack of
    // something to play.
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FALSE(copy->OutputGroup());
}

TEST_F(AudioRegistrationTest, AWrongKindOfValueIsAClearErrorAndLeavesNothing) {
    struct Case {
        const char* field;
        Json value;
    };
    // Two kinds of mistake: values of the wrong JSON type, such as a number for the clip or text
    // for the volume, and well-formed names that lead nowhere, a missing clip and an unknown
    // group.
    const Case cases[] = {
        {"clip", 3},     {"clip", "Sounds/Missing"}, {"volume", "loud"},
        {"loop", "yes"}, {"outputGroup", "Nowhere"},
    };
    for (const Case& c : cases)
        ExpectRejected(scene, "SoundEmitter", c.field, c.value);
}

TEST_F(AudioRegistrationTest, ACopyCannotNameAClipMadeInCode) {
    SceneObject& o = engine.CreateObject("Beep");
    o.AddComponent<SoundEmitter>().SetClip(
        AudioClip::FromSamples("beep", std::vector<float>(100, 0.0f), 1, 22050));
    // Copying needs a clip that can be named by its content path, and this one was made from
    // samples, so the copy is refused with an exception instead of silently losing its sound.
    EXPECT_THROW(Instantiate(o), std::logic_error);
}
