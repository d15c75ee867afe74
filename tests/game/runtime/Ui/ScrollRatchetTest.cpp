/*
 * Moves scroll content by hand and checks when ScrollRatchet clicks. Each frame adds the change in
 * the length of the anchored position times the frame time, and a sum above 10 clicks and resets.
 */
#include "game/runtime/Ui/ScrollRatchet.h"

#include "engine/ui/UiScrollView.h"
#include "tests/game/runtime/Ui/WidgetsFixture.h"

namespace {

using Core::AudioManager;

struct ScrollRatchetTest : Core::Testing::WidgetsFixture {
    AudioManager::Clip clip = MakeClip("Scroll");
    Orvo::SceneObject& view = engine.CreateObject("View");
    Orvo::UiRect& content = engine.CreateObject("Content", &view.transform()).AddComponent<Orvo::UiRect>();
    Core::ScrollRatchet* ratchet = nullptr;

    ScrollRatchetTest() {
        view.AddComponent<Orvo::UiRect>();
        auto& scroll = view.AddComponent<Orvo::UiScrollView>();
        scroll.content = content;
        // Without inertia or limits the scroll view does not move the content itself, so only the
        // test does.
        scroll.inertia = false;
        scroll.movementType = Orvo::UiMovementType::Unrestricted;
        // Set before the ratchet is added, which takes its starting length from here: 30 and 40
        // give 50.
        content.SetAnchoredPosition({30, 40});
        ratchet = &view.AddComponent<Core::ScrollRatchet>();
        ratchet->scrollClip = clip;
    }
};

TEST_F(ScrollRatchetTest, SumsMovementTimesFrameTimeUpToTheThreshold) {
    EXPECT_EQ(ratchet->contentAnchor.Get(), &content);
    EXPECT_FLOAT_EQ(ratchet->currentContentPosition, 50) << "the length of the anchored position";
    content.SetAnchoredPosition({0, 300}); // 250 units in a 0.02 s frame: 5
    Step(0.02);
    EXPECT_NEAR(ratchet->currentDistance, 5, 1e-3);
    EXPECT_EQ(Plays(clip), 0);
    content.SetAnchoredPosition({0, 550}); // another 5: exactly 10 does not click
    Step(0.02);
    EXPECT_EQ(Plays(clip), 0);
    // One unit in 0.02 s adds 0.02, which lifts the sum just above 10.
    content.SetAnchoredPosition({0, 551});
    Step(0.02);
    EXPECT_EQ(Plays(clip), 1);
    EXPECT_FLOAT_EQ(ratchet->currentDistance, 0);
}

} // namespace
