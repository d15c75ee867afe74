/*
 * Turns a wheel and checks when RotationRatchet plays its click. The component adds up the change
 * in angle from frame to frame, clicks once the sum exceeds the threshold and then starts again
 * from zero.
 */
#include "game/runtime/Ui/RotationRatchet.h"

#include "engine/scene/Transform.h"
#include "tests/game/runtime/Ui/WidgetsFixture.h"

namespace {

using Core::AudioManager;

struct RotationRatchetTest : Core::Testing::WidgetsFixture {
    AudioManager::Clip clip = MakeClip("Rachet");
    Orvo::SceneObject& wheel = engine.CreateObject("Wheel");
    Core::RotationRatchet* ratchet = nullptr;

    void Make(float startAngle, float threshold) {
        // The wheel is turned before the component is added, because the component takes its base
        // angle from the transform at that moment.
        wheel.transform().SetEulerAngles({0, 0, startAngle});
        ratchet = &wheel.AddComponent<Core::RotationRatchet>();
        ratchet->rachetClip = clip;
        ratchet->angleForRachetSound = threshold;
    }
    void TurnTo(float z) {
        wheel.transform().SetEulerAngles({0, 0, z});
        Step();
    }
};

TEST_F(RotationRatchetTest, ClicksOncePerThresholdAndDropsTheExcess) {
    Make(10, 15);
    EXPECT_FLOAT_EQ(ratchet->baseAngle, 10);
    TurnTo(20);
    EXPECT_EQ(Plays(clip), 0);
    EXPECT_NEAR(ratchet->currentDeltaAngle, 10, 1e-3);
    TurnTo(80); // 70 degrees in one frame: one click, not four
    EXPECT_EQ(Plays(clip), 1);
    EXPECT_FLOAT_EQ(ratchet->currentDeltaAngle, 0);
    // 95 - 80 = 15 is not above 15 and the sum is kept, so one more degree makes 16 and clicks.
    TurnTo(95); // exactly the threshold does not click
    EXPECT_EQ(Plays(clip), 1);
    TurnTo(96);
    EXPECT_EQ(Plays(clip), 2) << "ratchet clicks ignore the cool-down";
}

TEST_F(RotationRatchetTest, TurningAcrossZeroCountsTheFramesJumpInAngle) {
    struct Case {
        float from, to, threshold;
        bool clicks;
    };
    // Angles are subtracted without wrapping: 355 to 5 counts as 350 and passes 100, though the
    // wheel moved 10 degrees. 355 to 359 counts as 4.
    for (const Case c : {Case{355, 5, 100, true}, Case{5, 355, 100, true}, Case{355, 359, 100, false}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        if (ratchet)
            Orvo::DestroyImmediate(*ratchet);
        Make(c.from, c.threshold);
        // Voices from earlier cases may still sound, so only the difference counts.
        int before = Plays(clip);
        TurnTo(c.to);
        EXPECT_EQ(Plays(clip) - before, c.clicks ? 1 : 0);
        EXPECT_NEAR(ratchet->baseAngle, c.to, 1e-3);
    }
}

} // namespace
