#include "game/play/Hud/UiLastChanceProjectilesAdding.h"

#include "engine/ui/UiImage.h"
#include "tests/game/play/Hud/HudFixture.h"

#include <vector>

namespace {

using Tumblix::UiLastChanceProjectilesAdding;
using Tumblix::UiLevel;
using Tumblix::UiProjectilesAddingModule;

// The bonus level's last chance as the scene plays it: time stands still, the HUD is on screen and counts one
// shot for each icon that lands.
struct UiLastChanceProjectilesAddingTest : Tumblix::Testing::HudFixture {
    UiLevel* hud = nullptr;
    UiLastChanceProjectilesAdding* popup = nullptr;
    UiProjectilesAddingModule* module = nullptr;
    int hided = 0;
    // Where each icon was when it landed, and where the HUD's shot icon is.
    std::vector<Orvo::Vector3> landedAt;
    Orvo::Vector3 destination;

    UiLastChanceProjectilesAddingTest() {
        hud = &Hud();
        hud->Show(nullptr);
        Step();
        Orvo::Time::SetTimeScale(0.0f);
        popup = UiLastChanceProjectilesAdding::Protoform.Instance();
        module = popup ? popup->projectilesAddingModule.Get() : nullptr;
        destination = hud->ProjectilesIcon()->transform().position();
    }
    void Show(int count) {
        popup->Show([this](std::any) { ++hided; }, [this] { Landed(); }, count);
    }
    void Landed() {
        hud->AddProjectiles(1);
        for (Orvo::Transform* child : Kids()) {
            auto* image = child->sceneObject().GetComponent<Orvo::UiImage>();
            if (child != &module->projectileIconTransform.Get()->transform() && image &&
                image->color().a == 0.0f && !child->sceneObject().destroyPending())
                landedAt.push_back(child->position());
        }
    }
    bool TemplateShown() const { return module->projectileIconTransform.Get()->sceneObject().activeSelf(); }
    bool LabelShown() const { return module->projectilesText.Get()->sceneObject().activeSelf(); }
    std::string Label() const { return module->projectilesText.Get()->text(); }
    size_t Children() const { return static_cast<size_t>(module->transform().childCount()); }
    std::vector<Orvo::Transform*> Kids() const {
        std::vector<Orvo::Transform*> kids;
        for (int k = 0; k < module->transform().childCount(); ++k)
            kids.push_back(&module->transform().GetChild(k));
        return kids;
    }
};

TEST_F(UiLastChanceProjectilesAddingTest, ShotsFlyOneByOneOnRealTimeLandOnTheHudAndThePopupHidesOnce) {
    ASSERT_NE(module, nullptr) << "the shipped template \"UiLastChanceProjectilesAdding\"";
    // The shipped timing: released 0.5 s apart after the popup's pause, each flying 0.8 s.
    ASSERT_FLOAT_EQ(popup->hideDelay, 0.5f);
    ASSERT_FLOAT_EQ(module->projectilesEarningDuration, 1.0f);
    ASSERT_FLOAT_EQ(module->projectilesFlyDuration, 0.8f);
    const size_t children = Children();
    Show(3);
    EXPECT_EQ(Label(), "x 3");
    EXPECT_TRUE(TemplateShown());

    Run(0.4);
    EXPECT_EQ(module->FlyingIconsCount(), 0u) << "nothing flies during the popup's pause";
    Run(0.2); // 0.6 s
    EXPECT_EQ(module->FlyingIconsCount(), 1u);
    EXPECT_EQ(Label(), "x 2");
    Run(0.5); // 1.1 s
    EXPECT_EQ(module->FlyingIconsCount(), 2u);
    EXPECT_EQ(Label(), "x 1");
    EXPECT_TRUE(TemplateShown());
    Run(0.5); // 1.6 s: the first has landed, the last is on its way
    EXPECT_EQ(hud->CurrentProjectilesCount(), 1);
    EXPECT_EQ(module->FlyingIconsCount(), 2u);
    EXPECT_FALSE(LabelShown()) << "the last icon takes the label and the template with it";
    EXPECT_FALSE(TemplateShown());
    EXPECT_EQ(hided, 0);

    Run(1.5);
    EXPECT_EQ(hud->CurrentProjectilesCount(), 3);
    EXPECT_EQ(Text(hud->projectilesText), "3");
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(popup->sceneObject().activeSelf());
    EXPECT_EQ(module->ActiveTweenersCount(), 0u);
    EXPECT_EQ(Children(), children) << "landed icons are gone";
    ASSERT_EQ(landedAt.size(), 3u);
    // On screen within a couple of pixels: the shot panel's punches nudge its icon meanwhile.
    const Orvo::CameraView* view = hud->GetComponent<Orvo::UiCanvas>()->eventCamera();
    const Orvo::Vector2 icon = Orvo::UiRect::WorldToScreenPoint(view, destination);
    for (const Orvo::Vector3& at : landedAt) {
        const Orvo::Vector2 landed = Orvo::UiRect::WorldToScreenPoint(view, at);
        EXPECT_NEAR(landed.x, icon.x, 3.0f);
        EXPECT_NEAR(landed.y, icon.y, 3.0f);
    }
    Run(2.0);
    EXPECT_EQ(hided, 1);
}

TEST_F(UiLastChanceProjectilesAddingTest, OneShotFliesWithoutWaitingAndHidesTheLabelAndTemplateAtOnce) {
    Show(1);
    EXPECT_EQ(Label(), "x 1");
    Run(popup->hideDelay + 0.05);
    EXPECT_EQ(module->FlyingIconsCount(), 1u);
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(TemplateShown());
    Run(module->projectilesFlyDuration + module->projectileDestroyDelay + 0.1);
    EXPECT_EQ(hud->CurrentProjectilesCount(), 1);
    EXPECT_EQ(hided, 1);
}

// Paused, the tweens move to game time, where the level's time scale of 0 holds them, and the release wait
// stops counting.
TEST_F(UiLastChanceProjectilesAddingTest, PausedAnimationStandsStillAndGoesOnWhenResumed) {
    Show(2);
    Run(popup->hideDelay + 0.2);
    ASSERT_EQ(module->FlyingIconsCount(), 1u);
    module->SetIsPaused(true);
    std::vector<Orvo::Vector3> before;
    for (Orvo::Transform* child : Kids())
        before.push_back(child->position());
    Run(3.0);
    std::vector<Orvo::Vector3> after;
    for (Orvo::Transform* child : Kids())
        after.push_back(child->position());
    EXPECT_EQ(before, after) << "nothing moves while paused";
    EXPECT_EQ(module->FlyingIconsCount(), 1u) << "and the next icon waits";
    EXPECT_EQ(hud->CurrentProjectilesCount(), 0);

    module->SetIsPaused(false);
    Run(3.0);
    EXPECT_EQ(hud->CurrentProjectilesCount(), 2);
    EXPECT_EQ(hided, 1);
}

// The scene closes the popup when it is left: the icons go mid-flight, nothing more lands and no result
// comes; the next showing starts clean.
TEST_F(UiLastChanceProjectilesAddingTest, ClosingMidFlightDropsTheIconsAndTheNextShowingStartsClean) {
    const size_t children = Children();
    Show(3);
    Run(popup->hideDelay + 0.6);
    ASSERT_EQ(module->FlyingIconsCount(), 2u);
    popup->Close();
    Step();
    EXPECT_FALSE(module->IsPlaying());
    EXPECT_EQ(module->ActiveTweenersCount(), 0u);
    EXPECT_EQ(module->FlyingIconsCount(), 0u);
    EXPECT_EQ(Children(), children);
    Run(3.0);
    EXPECT_EQ(hud->CurrentProjectilesCount(), 0);
    EXPECT_EQ(hided, 0);

    Show(2);
    EXPECT_EQ(Label(), "x 2");
    EXPECT_TRUE(TemplateShown());
    EXPECT_TRUE(LabelShown());
    Run(4.0);
    EXPECT_EQ(hud->CurrentProjectilesCount(), 2);
    EXPECT_EQ(hided, 1);
}

} // namespace
