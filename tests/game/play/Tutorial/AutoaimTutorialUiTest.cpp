/*
 * Plays the auto-aim tutorial with a cannon, target and marker from the shipped container and
 * checks what the overlay draws, when its finger comes and goes, and when it stops listening.
 * Build places the objects and fetches the overlay; ShowOverlay then starts the tutorial with the
 * manager and shows the overlay on what Build stored, so Build has to run first. From there the
 * tests register cannon events by hand, call Deliver so that they are heard, and read finger and
 * dots back in screen pixels. Steps and timed runs follow where the overlay answers only on a
 * later frame.
 */
#include "game/play/Tutorial/AutoaimTutorialUi.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiImage.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/shell/Rules/TutorialManager.h"
#include "tests/game/play/Hud/HudFixture.h"

#include <cmath>
#include <vector>

namespace {

using Tumblix::AutoaimTutorialUi;
using Tumblix::TutorialManager;
using Tumblix::TutorialType;
using Tumblix::Level::LevelObject;
using Tumblix::Level::Objects::CannonBase;

// Numbers that Place looks up in LevelObjectsContainer. The two cannon entries must yield a
// CannonBase, or the cast in Build gives null and its assertion fails.
constexpr int ClassicCannonIndex = 1;
constexpr int RicochetCannonIndex = 2;
constexpr int TargetIndex = 10;
constexpr int MarkerIndex = 13;

// A tutorial level as the level builds one: a cannon on the left, the tutorial target on the right with the
// tutorial marker on it, the camera framing both.
struct AutoaimTutorialUiTest : Tumblix::Testing::HudFixture {
    Orvo::PhysicsSystem physics{engine};
    Tumblix::CannonInputBase cannonInput;
    CannonBase* cannon = nullptr;
    LevelObject* target = nullptr;
    LevelObject* marker = nullptr;
    AutoaimTutorialUi* overlay = nullptr;
    // Counts calls of the callback handed to Show, which tells a finish (1) from a close (0) and
    // shows up a hide reported twice (2).
    int hided = 0;
    // Target and marker share this place, so the marker's screen position is also the target's. A
    // test that wants them elsewhere has to change it before Build.
    Orvo::Vector3 targetAt{7.0f, 1.2f, 0.0f};

    AutoaimTutorialUiTest() { camera->transform().SetPosition({3.5f, 2.4f, -11.0f}); }
    ~AutoaimTutorialUiTest() override {
        // Null when Build got no cannon, or when a test has already finished it and cleared the
        // pointer; the check keeps FinishGame to one call for each cannon.
        if (cannon)
            cannon->FinishGame(); // lets go of the input before it goes
    }

    // Fills a complete Data record and hands it over before StartGame, so the object starts with
    // its position, settings and tutorial type in place. `settings` is the JSON text passed on as
    // additionalInfo. An unknown index records a failure and returns null rather than stopping the
    // test from inside the helper.
    LevelObject* Place(int index, Orvo::Vector3 at, const std::string& settings = "",
                       TutorialType tutorial = TutorialType::None) {
        LevelObject* object = Tumblix::Level::LevelObjectsContainer::Asset().Get(index);
        EXPECT_NE(object, nullptr) << index;
        if (!object)
            return nullptr;
        LevelObject::Data data;
        data.index = index;
        data.position = at;
        data.IsLockZ = true;
        data.isActive = true;
        data.tutorialType = tutorial;
        data.additionalInfo = settings;
        object->SetData(data);
        object->StartGame();
        return object;
    }
    void Build(int cannonIndex) {
        // The cast turns both a missing object and one that is not a cannon into null, which the
        // assertion below catches before the cannon is used.
        cannon = dynamic_cast<CannonBase*>(Place(cannonIndex, {0.0f, 0.9f, 0.0f}, R"({"isFirst": true})"));
        target = Place(TargetIndex, targetAt, "", TutorialType::ClassicModeShootingTutorial);
        marker = Place(MarkerIndex, targetAt, R"({"type": 1})");
        ASSERT_NE(cannon, nullptr);
        Step(); // the placed bodies reach the physics world
        cannon->Init(camera, Orvo::Rect(-50, -50, 100, 100), &cannonInput, Tumblix::Level::Aiming::Type::SL1);
        cannon->AllowShoot();
        overlay = AutoaimTutorialUi::Protoform.Instance();
        ASSERT_NE(overlay, nullptr) << "the shipped template \"AutoaimTutorialUi\"";
        overlay->trajectory.Get()->speed = 0.0f; // the dots stay where the path puts them
        Deliver(); // the cannon's start-up events, heard before the level asks for the tutorial
    }
    // The manager goes first because its finish callback is what hides the overlay. A finish
    // therefore runs through two callbacks: the manager calls Hide, and Hide calls the one given
    // to Show, which raises `hided` by one.
    void ShowOverlay() {
        ASSERT_TRUE(TutorialManager::TryStartAutoaimTutorial(cannon, target, [this] { overlay->Hide({}); }));
        overlay->Show(cannon, marker, [this](std::any) { ++hided; });
        Step();
    }
    // Drops the depth, so the result can be compared in pixels with what ScreenOf gives for the
    // overlay's own parts.
    Orvo::Vector2 ScreenOfWorld(Orvo::Vector3 world) const {
        Orvo::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The overlay's drawn dots, on the screen.
    std::vector<Orvo::Vector2> Dots() const {
        // Looks at the drawer's direct children and counts a dot only if its image is enabled and
        // its whole parent chain is active, so dots kept but switched off are left out. The list
        // follows child order, which the tests read as the order along the path: front at the
        // cannon, back at the target.
        std::vector<Orvo::Vector2> dots;
        const Orvo::Transform& drawer = overlay->trajectory.Get()->transform();
        const Orvo::UiCanvas& canvas = *overlay->GetComponent<Orvo::UiCanvas>();
        for (int k = 0; k < drawer.childCount(); ++k) {
            const Orvo::Transform& dot = drawer.GetChild(k);
            auto* image = dot.sceneObject().GetComponent<Orvo::UiImage>();
            if (image && image->enabled() && dot.sceneObject().activeInHierarchy())
                dots.push_back(ScreenOf(dot, canvas));
        }
        return dots;
    }
    // Registers the aiming event directly instead of going through cannonInput, so the overlay
    // hears a drag at `touch` without any real input.
    void Aim(Orvo::Vector2 touch) {
        CannonBase::EventAiming::Register(std::nullopt, touch);
        Deliver();
    }
    bool FingerShown() const { return overlay->IsFingerShown(); }
};

float Distance(Orvo::Vector2 a, Orvo::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The distance from p to the line through a and b.
float OffLine(Orvo::Vector2 p, Orvo::Vector2 a, Orvo::Vector2 b) {
    // The cross product of d and p - a is the area of a parallelogram on d; divided by the length
    // of d it leaves the height, which is the distance. For a (0,0), b (4,0), p (1,3) that is |4*3
    // - 0*1| / 4 = 3. The points a and b must differ, or the divisor is zero.
    Orvo::Vector2 d{b.x - a.x, b.y - a.y};
    return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / std::hypot(d.x, d.y);
}

TEST_F(AutoaimTutorialUiTest,
       TheFingerRestsOnTheMarkerAndAimingDrawsTheShotAtTheMarkerWhateverTheFingerDoes) {
    Build(ClassicCannonIndex);
    ShowOverlay();
    EXPECT_TRUE(FingerShown());
    EXPECT_TRUE(Dots().empty());
    const Orvo::Vector2 markerOnScreen = ScreenOfWorld(targetAt);
    EXPECT_LT(Distance(overlay->MarkerObjectScreenPosition(), markerOnScreen), 0.5f);
    EXPECT_LT(Distance(ScreenOf(overlay->finger.Get()->transform(), *overlay->GetComponent<Orvo::UiCanvas>()),
                       markerOnScreen),
              1.0f)
        << "the finger sits on the marker";
    // The offset is the plain length from barrel to spawn point in world units, not a screen
    // distance.
    EXPECT_NEAR(overlay->SpawnOffset(),
                (cannon->ProjectileSpawnPosition() - cannon->BarrelPosition()).Magnitude(), 1e-4f);

    Aim({200.0f, 650.0f}); // the player's finger far from the marker
    EXPECT_FALSE(FingerShown());
    const std::vector<Orvo::Vector2> taught = Dots();
    // Also guards front() and back() below, which need a list that is not empty.
    ASSERT_GE(taught.size(), 4u);
    Aim(markerOnScreen);
    // The comparison is exact. It leans on Build having set the trajectory speed to zero, so that
    // the dots do not travel along the path between the two readings.
    EXPECT_EQ(Dots(), taught) << "the same path wherever the player touches";
    // It leaves the cannon and comes down on the target under the marker.
    EXPECT_LT(Distance(taught.front(), ScreenOfWorld(cannon->BarrelPosition())), 180.0f);
    EXPECT_LT(Distance(taught.back(), markerOnScreen), 90.0f);
}

// The whole hand is in view wherever the marker stands, the bottom edge of the screen included.
TEST_F(AutoaimTutorialUiTest, TheHandStaysOnScreenOverAMarkerNearTheBottom) {
    // 360 is half the 720 pixels of height checked below; 70 is close to the bottom edge, where a
    // hand reaching down from the marker would run out of the screen.
    for (float screenY : {360.0f, 70.0f}) {
        SCOPED_TRACE(screenY);
        // The depth of 11 is the distance from the camera at z = -11 to the plane z = 0 in which
        // the level's objects stand, so the marker lands at the wanted screen height.
        const Orvo::Vector3 ground = camera->ScreenToWorldPoint({1000.0f, screenY, 11.0f});
        targetAt = {ground.x, ground.y, 0.0f};
        Build(ClassicCannonIndex);
        ShowOverlay();
        ASSERT_TRUE(FingerShown());
        const Orvo::UiCanvas& canvas = *overlay->GetComponent<Orvo::UiCanvas>();
        EXPECT_LT(Distance(ScreenOf(overlay->finger.Get()->transform(), canvas), ScreenOfWorld(targetAt)),
                  1.0f)
            << "the finger sits on the marker";
        // Walks the finger and all its descendants with an explicit stack. Children are pushed
        // before the image check, so a part without an image is not measured itself but the parts
        // below it still are.
        std::vector<Orvo::Transform*> parts{&overlay->finger.Get()->transform()};
        while (!parts.empty()) {
            Orvo::Transform* part = parts.back();
            parts.pop_back();
            for (int i = 0; i < part->childCount(); ++i)
                parts.push_back(&part->GetChild(i));
            if (!part->GetComponent<Orvo::UiImage>())
                continue;
            for (const Orvo::Vector3& corner : part->GetComponent<Orvo::UiRect>()->GetWorldCorners()) {
                const Orvo::Vector2 at = Orvo::UiRect::WorldToScreenPoint(canvas.eventCamera(), corner);
                // Half a pixel of slack on each edge allows for rounding in the projection.
                EXPECT_GE(at.y, -0.5f) << part->sceneObject().name() << " leaves the bottom of the screen";
                EXPECT_LE(at.y, 720.5f) << part->sceneObject().name();
                EXPECT_GE(at.x, -0.5f) << part->sceneObject().name();
                EXPECT_LE(at.x, 1280.5f) << part->sceneObject().name();
            }
        }
        // Clears the stage for the next height. Close does not complete the tutorial, which is why
        // the manager accepts it again in the second round. The cannon pointer is reset so that
        // the destructor does not finish the same cannon twice.
        overlay->Close();
        cannon->FinishGame();
        cannon = nullptr;
    }
}

TEST_F(AutoaimTutorialUiTest, OnARicochetCannonTheTaughtPathIsTheStraightRicochetPathFromTheSpawnPoint) {
    Build(RicochetCannonIndex);
    ShowOverlay();
    Aim({100.0f, 100.0f});
    const std::vector<Orvo::Vector2> dots = Dots();
    // The loop below reads the first three dots by index.
    ASSERT_GE(dots.size(), 3u);
    const Orvo::Vector2 barrel = ScreenOfWorld(cannon->BarrelPosition());
    const Orvo::Vector2 markerOnScreen = ScreenOfWorld(targetAt);
    // Straight from the barrel at the marker, starting beyond the spawn point rather than at the pivot.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_LT(OffLine(dots[k], barrel, markerOnScreen), 2.0f) << k;
    const float spawnOnScreen =
        Distance(ScreenOfWorld(cannon->ProjectileSpawnPosition()), ScreenOfWorld(cannon->BarrelPosition()));
    // Without a visible gap between pivot and spawn point the last check would prove nothing, as a
    // first dot right at the pivot would pass it too.
    ASSERT_GT(spawnOnScreen, 5.0f);
    EXPECT_GE(Distance(dots.front(), barrel), spawnOnScreen - 3.0f);
}

TEST_F(AutoaimTutorialUiTest, ADragEndingWithoutAShotBringsTheFingerBackOnTheNextUpdateAndClearsThePath) {
    Build(ClassicCannonIndex);
    ShowOverlay();
    Aim({300.0f, 500.0f});
    // Makes sure there is a path to clear, so that the empty list at the end means something.
    ASSERT_FALSE(Dots().empty());
    CannonBase::EventAimingEnd::Register(true); // released with a shot: that is the shot's business
    CannonBase::EventAimingEnd::Register(false);
    Deliver();
    EXPECT_FALSE(FingerShown()) << "not within the frame of the release";
    Step();
    EXPECT_TRUE(FingerShown());
    EXPECT_TRUE(Dots().empty());
}

// After a shot the finger comes back after the delay in game time; aiming again meanwhile cancels it.
TEST_F(AutoaimTutorialUiTest, AfterAShotTheFingerComesBackAfterItsDelayUnlessThePlayerAimsAgain) {
    Build(ClassicCannonIndex);
    ShowOverlay();
    const double delay = overlay->showFingerDelay;
    // Guards the timing below: with a delay near zero the finger would be back before the half-way
    // check and before the second Aim could cancel it.
    ASSERT_GT(delay, 0.1);
    Aim({300.0f, 500.0f});
    CannonBase::EventShotEnd::Register(nullptr, std::nullopt);
    Deliver();
    // Half the delay leaves the return scheduled but not yet due. Aiming then cancels it, and two
    // full delays more show that it was dropped and not merely put off.
    Run(delay * 0.5);
    EXPECT_TRUE(overlay->IsFingerReShowPending());
    Aim({320.0f, 480.0f});
    EXPECT_FALSE(overlay->IsFingerReShowPending());
    Run(delay * 2.0);
    EXPECT_FALSE(FingerShown()) << "the pending re-show was cancelled";

    CannonBase::EventShotEnd::Register(nullptr, std::nullopt);
    Deliver();
    // Run goes on stepping frames at scale zero, but game time does not move, so even twice the
    // delay must not bring the finger back. The scale is put back to one before the last run,
    // where the same pending return comes due.
    Orvo::Time::SetTimeScale(0.0f);
    Run(delay * 2.0);
    EXPECT_FALSE(FingerShown()) << "game time stands still under a popup";
    Orvo::Time::SetTimeScale(1.0f);
    Run(delay + 0.1);
    EXPECT_TRUE(FingerShown());
    EXPECT_TRUE(Dots().empty());
}

// The scene's flow: the manager accepts the tutorial, the hero touching the target finishes it, and the
// finish hides the overlay, which then hears the cannon no more. A finished tutorial is not offered again.
TEST_F(AutoaimTutorialUiTest, TheHeroTouchingTheTargetFinishesTheTutorialAndHidesTheOverlayOnce) {
    Build(ClassicCannonIndex);
    ShowOverlay();
    // The manager ties the cannon to the tutorial target when it starts and has to release it on
    // the finish, which is checked as null further down.
    EXPECT_EQ(cannon->hitTarget.Get(), target) << "the taught shot is the only one allowed";

    Orvo::SceneObject& heroObject = engine.CreateObject("Hero");
    // The object is switched off while the body is added and tagged, so the body wakes with its
    // default tags already set.
    heroObject.SetActive(false);
    auto& hero = heroObject.AddComponent<Tumblix::PhysicalSystem::PhysicalBody>();
    hero.defaultTags = {Tumblix::PhysicalSystem::Tag::Zubbo};
    heroObject.SetActive(true);
    Tumblix::PhysicalSystem::CollisionStartInfo contact;
    // The contact is made by hand, with no collision simulated: target first, hero second.
    contact.pair =
        Tumblix::PhysicalSystem::CollisionPair(Orvo::Ref(target->PhysicalBody()), Orvo::Ref(&hero));
    Tumblix::PhysicalSystem::CollisionStarted::Register(contact);
    Deliver();

    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(overlay->sceneObject().activeSelf());
    EXPECT_TRUE(Core::InputTouch::Enable());
    EXPECT_TRUE(TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial));
    EXPECT_EQ(cannon->hitTarget.Get(), nullptr);
    Aim({300.0f, 500.0f});
    EXPECT_TRUE(Dots().empty()) << "no longer listening";
    // Hiding an overlay that is already hidden must not report again, so the counter stays at 1.
    overlay->Hide({}); // the scene's own hide at the level's end
    EXPECT_EQ(hided, 1);
    EXPECT_FALSE(TutorialManager::TryStartAutoaimTutorial(cannon, target, nullptr));
}

// Leaving the level closes the overlay without a result; it must not go on answering the cannon meanwhile.
TEST_F(AutoaimTutorialUiTest, ClosedWithItsSceneItHearsTheCannonNoMoreAndShowsAgainCleanly) {
    Build(ClassicCannonIndex);
    ShowOverlay();
    overlay->Close();
    // Empties the log so that the check for "not started" sees only messages caused by the events
    // sent after the close.
    log.Clear();
    Aim({300.0f, 500.0f});
    CannonBase::EventShotEnd::Register(nullptr, std::nullopt);
    CannonBase::EventAimingEnd::Register(false);
    Deliver();
    // Runs past the re-show delay, so a return wrongly scheduled by the shot event would have had
    // time to happen.
    Run(overlay->showFingerDelay + 0.1);
    EXPECT_FALSE(Logged("not started")) << "no routine asked of the closed overlay";
    EXPECT_FALSE(overlay->IsFingerReShowPending());
    EXPECT_EQ(hided, 0);

    // Shown directly, without ShowOverlay: the tutorial was already started with the manager
    // above, and the close did not finish it.
    overlay->Show(cannon, marker, [this](std::any) { ++hided; });
    EXPECT_TRUE(FingerShown());
    Aim({300.0f, 500.0f});
    EXPECT_FALSE(Dots().empty());
}

TEST_F(AutoaimTutorialUiTest, WithoutAMarkerTheOverlayIsNotShownAndSaysWhy) {
    Build(ClassicCannonIndex);
    // A refused Show must leave touch input enabled, and a later Hide must not call a callback for
    // an overlay that never appeared.
    overlay->Show(cannon, nullptr, [this](std::any) { ++hided; });
    EXPECT_FALSE(overlay->sceneObject().activeSelf());
    EXPECT_TRUE(Logged("no tutorial marker"));
    EXPECT_TRUE(Core::InputTouch::Enable());
    overlay->Hide({});
    EXPECT_EQ(hided, 0);
}

} // namespace
