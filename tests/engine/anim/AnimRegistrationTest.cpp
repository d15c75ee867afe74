/*
 * Checks how an Animator is built from template fields and how its controller and clips are found
 * in content files. The fixture registers the animation types and writes a small set of good and
 * broken JSON files, which the tests name by path without the extension. Good ones are built,
 * copied and stepped to show that the copy works; broken ones must be rejected, with the reason
 * logged.
 */
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/FieldTableCheck.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct AnimRegistrationTest : SceneFixture {
    TempContent content;
    AnimRegistrationTest() {
        RegisterAnimTypes();
        content.Write("Animators/Door.json", R"({"name": "Door",
            "parameters": [{"name": "Open", "type": "Trigger"}],
            "layers": [{"states": [{"name": "Shut", "transitions": [{"destination": "Opening",
                                     "conditions": [{"parameter": "Open", "mode": "If"}]}]},
                                   {"name": "Opening", "clips": [{"name": "open", "length": 1}]}]}]})");
        // Has neither a name nor a length, so the name must come from the file and the length from
        // the last key, at 0.5 s.
        content.Write("Animations/DoorOpen.json",
                      R"({"curves": [{"property": "rotation.y", "tangents": "Linear",
            "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}]})");
        // Sound JSON with a property no clip knows, so the failure comes from reading the clip and
        // not from a missing file.
        content.Write("Animations/Warped.json",
                      R"({"curves": [{"property": "wobble", "keys": [{"time": 0}]}]})");
        content.Write("Animators/Hinged.json", R"({"name": "Hinged",
            "layers": [{"states": [{"name": "Opening", "clips": [{"clip": "Animations/DoorOpen"}]}]}]})");
        content.Write("Animators/MissingClip.json", R"({"name": "MissingClip",
            "layers": [{"states": [{"name": "A", "clips": [{"clip": "Animations/Nowhere"}]}]}]})");
        content.Write("Animators/BrokenClip.json", R"({"name": "BrokenClip",
            "layers": [{"states": [{"name": "A", "clips": [{"clip": "Animations/Warped"}]}]}]})");
        // The transition leads to a state that does not exist, which makes the controller itself
        // unreadable.
        content.Write("Animators/Broken.json", R"({"layers": [{"states": [{"name": "A",
            "transitions": [{"destination": "Nowhere"}]}]}]})");
    }
};

} // namespace

TEST_F(AnimRegistrationTest, EveryAnimatorFieldSurvivesACopy) {
    Animator* copy = BuildAndCopy<Animator>(
        scene, "Animator", {{"controller", "Animators/Door"}, {"speed", 0.5}, {"useUnscaledTime", true}});
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->controller());
    EXPECT_EQ(copy->controller()->name, "Door");
    EXPECT_FLOAT_EQ(copy->speed, 0.5f);
    EXPECT_TRUE(copy->useUnscaledTime);
    // A trigger changes nothing until the next step, which takes the transition from Shut to
    // Opening. That proves the copy has a working controller and not just its name.
    copy->SetTrigger("Open");
    copy->Step(0.1f);
    EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("Opening")) << "the copy runs the controller";

    Animator* none = BuildAndCopy<Animator>(scene, "Animator",
                                            {{"controller", ""}, {"speed", 1}, {"useUnscaledTime", false}});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->controller());
}

TEST_F(AnimRegistrationTest, AWrongKindOfValueIsAClearErrorAndLeavesNothing) {
    struct Case {
        const char* field;
        Json value;
    };
    // The controller can fail in several ways: a value that is not a string, a path with no file,
    // a file that does not parse, and a file whose clip is missing or broken. The other two fields
    // get a value of the wrong JSON type.
    const Case cases[] = {
        {"controller", 7},
        {"controller", "Animators/Missing"},
        {"controller", "Animators/Broken"},
        {"controller", "Animators/MissingClip"},
        {"controller", "Animators/BrokenClip"},
        {"speed", "fast"},
        {"useUnscaledTime", 1},
    };
    for (const Case& c : cases)
        ExpectRejected(scene, "Animator", c.field, c.value);
}

TEST_F(AnimRegistrationTest, ACopyCannotNameAControllerMadeInCode) {
    SceneObject& o = engine.CreateObject("Coded");
    // This controller is handed over as an object and has no content path, while the template
    // field holds a path. Copying must throw instead of dropping it.
    o.AddComponent<Animator>().SetController(std::make_shared<const AnimatorGraph>());
    EXPECT_THROW(Instantiate(o), std::logic_error);
}

TEST_F(AnimRegistrationTest, ControllersTakeTheirClipsFromTheContentByPath) {
    Animator* copy = BuildAndCopy<Animator>(
        scene, "Animator", {{"controller", "Animators/Hinged"}, {"speed", 1}, {"useUnscaledTime", false}});
    ASSERT_TRUE(copy);
    std::vector<AnimatorClipStatus> clips = copy->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "DoorOpen") << "a clip without a name is named after its file";
    EXPECT_FLOAT_EQ(clips[0].length, 0.5f);
    // Half of the 0.5 s clip, on a linear curve from 0 to 90 degrees, gives 45.
    copy->Step(0.25f);
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 45.0f, 1e-3f) << "the copy plays the clip";

    struct Broken {
        const char* controller;
        const char* reason;
    };
    for (const Broken& b : {Broken{"Animators/MissingClip", "the clip 'Animations/Nowhere'"},
                            Broken{"Animators/BrokenClip", "unknown clip property 'wobble'"}}) {
        std::string error;
        auto source = Template::Parse(HolderTemplate("Animator", Json{{"controller", b.controller}}),
                                      "Templates/Holder", error);
        // The template parses even though its controller is bad; the failure shows only when it is
        // instantiated.
        ASSERT_TRUE(source) << error;
        // Must exist before Instantiate runs, since the reason goes to the log and the caller gets
        // just a null pointer.
        LogCapture log;
        EXPECT_EQ(Instantiate(*source, scene), nullptr);
        EXPECT_TRUE(log.Contains(b.reason)) << b.controller;
    }
}
