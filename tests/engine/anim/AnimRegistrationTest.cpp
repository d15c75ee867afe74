#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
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
    const Case cases[] = {
        {"controller", 7},
        {"controller", "Animators/Missing"},
        {"controller", "Animators/Broken"},
        {"speed", "fast"},
        {"useUnscaledTime", 1},
    };
    for (const Case& c : cases)
        ExpectRejected(scene, "Animator", c.field, c.value);
}

TEST_F(AnimRegistrationTest, ACopyCannotNameAControllerMadeInCode) {
    SceneObject& o = engine.CreateObject("Coded");
    o.AddComponent<Animator>().SetController(std::make_shared<const AnimatorController>());
    EXPECT_THROW(Instantiate(o), std::logic_error);
}
