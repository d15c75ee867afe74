/*
 * Runs announcer shows frame by frame and checks where they finish, which picture they take, how
 * long they last and how curves and tilt shape them. Play settles the finish position at once and
 * may refuse the show; the picture is chosen only after the delay, and IsShowing stays set until
 * the show is over. Tests that play several shows on one player therefore run each to its end
 * before the next. The later tests call Announcer::Play directly, without the player.
 */
#include "game/runtime/Announcers/AnnouncerPlayer.h"

#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "framework/core/Pools/PoolManager.h"
#include "game/runtime/Announcers/Announcer.h"
#include "game/runtime/Effects/ParticleEffect.h"
#include "tests/game/runtime/Effects/EffectFixture.h"

#include <set>

using namespace Core;

namespace {

struct AnnouncerPlayerTest : Testing::EffectFixture {
    // Both pointers refer to components owned by the engine's scene objects, so they are not
    // deleted here.
    Orvo::Camera* camera = nullptr;
    AnnouncerPlayer* player = nullptr;

    AnnouncerPlayerTest() {
        // The announcers' pooled template carries a sprite renderer: its copies need the type known.
        Orvo::TypeRegistry& registry = Orvo::TypeRegistry::Global();
        // The registry is global and outlives a single test, so the type is registered only when
        // it is not there yet.
        if (!registry.Find(typeid(Orvo::SpriteRenderer)))
            registry.Register<Orvo::SpriteRenderer>("SpriteRenderer");
        Orvo::SceneObject& cam = engine.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Orvo::Camera>();
        // A fixed aspect keeps the viewport numbers in these tests independent of any window size.
        camera->SetAspect(16.0f / 9.0f);
        Orvo::SceneObject& o = engine.CreateObject("Announcers");
        // Kept inactive until the sprite list is filled, so the player does not wake with an empty
        // one.
        o.SetActive(false);
        player = &o.AddComponent<AnnouncerPlayer>();
        for (const char* name : {"Wow", "Cool", "Yes", "Boom"}) {
            auto sprite = std::make_shared<Orvo::Sprite>();
            sprite->name = name;
            player->spriteList.push_back(sprite);
        }
        o.SetActive(true);
    }
    // Steps until the player's show is over; false if it never ends.
    bool RunShow(int maxFrames = 200) {
        // The default limit is 200 frames of 0.05 s, ten seconds, so a show that never ends fails
        // instead of hanging the test.
        for (int i = 0; i < maxFrames && player->IsShowing; ++i)
            Step(0.05);
        return !player->IsShowing;
    }
    // The announcer in use (the template itself is never active).
    Orvo::SceneObject* ShownAnnouncer() { return engine.FindObject("Announcer"); }
};

TEST_F(AnnouncerPlayerTest, FinishOutsideTheBoxWithoutCorrectionShowsNothing) {
    player->finishPositionOffset = {100, 0};
    player->Play(0.0f, {0, 0}, false);
    EXPECT_FALSE(player->IsShowing);
    // With no delay, three frames would be enough for a running show to have picked its sprite.
    Step(0.05, 3);
    EXPECT_EQ(player->sprite, nullptr);
}

TEST_F(AnnouncerPlayerTest, CorrectionPullsAFinishBeyondTheRightEdgeToEightyFivePercent) {
    player->finishPositionOffset = {100, 0};
    player->Play(0.0f, {0, 0}, true);
    EXPECT_TRUE(player->IsShowing);
    Orvo::Vector3 viewport =
        camera->WorldToViewportPoint({player->finishPosition.x, player->finishPosition.y, 0.0f});
    // The camera faces the origin, so the start is at viewport 0.5, 0.5. An offset of 100 along x
    // goes far past the right edge; only x is pulled back, and y keeps its 0.5.
    EXPECT_NEAR(viewport.x, 0.85f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    EXPECT_TRUE(RunShow());
}

TEST_F(AnnouncerPlayerTest, CorrectionClampsTheFinishIntoTheBoxOnEverySide) {
    struct Row {
        Orvo::Vector2 offset;
        float vx, vy;
    };
    // The box runs from 0.15 to 0.85 across and from 0.1 to 0.9 upwards. The two diagonal rows
    // show that each axis is clamped on its own.
    const Row rows[] = {
        {{-100, 0}, 0.15f, 0.5f},  {{0, 100}, 0.5f, 0.9f},      {{0, -100}, 0.5f, 0.1f},
        {{100, 100}, 0.85f, 0.9f}, {{-100, -100}, 0.15f, 0.1f},
    };
    for (const Row& row : rows) {
        player->finishPositionOffset = row.offset;
        player->Play(0.0f, {0, 0}, true);
        Orvo::Vector3 viewport =
            camera->WorldToViewportPoint({player->finishPosition.x, player->finishPosition.y, 0.0f});
        EXPECT_NEAR(viewport.x, row.vx, 1e-4f) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(viewport.y, row.vy, 1e-4f) << row.offset.x << "," << row.offset.y;
        ASSERT_TRUE(RunShow());
    }
    // Inside the box the finish is kept as asked, with or without correction.
    for (bool correct : {true, false}) {
        player->finishPositionOffset = {1, -1};
        player->Play(0.0f, {0.5f, 0.5f}, correct);
        EXPECT_TRUE(player->IsShowing);
        // Start plus offset: 0.5 + 1 = 1.5 across and 0.5 - 1 = -0.5 upwards, which is inside the
        // box and so left alone.
        EXPECT_NEAR(player->finishPosition.x, 1.5f, 1e-4f);
        EXPECT_NEAR(player->finishPosition.y, -0.5f, 1e-4f);
        ASSERT_TRUE(RunShow());
    }
}

TEST_F(AnnouncerPlayerTest, PicturesDoNotRepeatWithinACycle) {
    Orvo::Random::InitState(7);
    std::set<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        player->Play(0.0f, {0, 0}, true);
        ASSERT_TRUE(RunShow());
        // The player keeps its last sprite after the show is over, so it can still be read here.
        shown.insert(player->sprite->name);
    }
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_TRUE(player->unUsedSprites.empty());
    player->Play(0.0f, {0, 0}, true);
    ASSERT_TRUE(RunShow());
    // The used-up list is refilled with all four pictures and one is drawn at once, which leaves
    // three.
    EXPECT_EQ(player->unUsedSprites.size(), 3u) << "the fifth show starts a new cycle";
}

TEST_F(AnnouncerPlayerTest, ShowLastsItsDelayAndItsLifeAndEndsInABurst) {
    Orvo::SceneObject& burst = Template("Burst", false);
    auto& effect = burst.AddComponent<ParticleEffect>();
    effect.root = Orvo::Ref<Orvo::ParticleSystem>(burst.GetComponent<Orvo::ParticleSystem>());
    player->announcerFinishEffect = Orvo::Ref<ParticleEffect>(&effect);
    player->lifeTime = 0.5f;
    player->hasPoints = true;
    player->startPoint = {1, 1};
    player->finishPoint = {2, 1};
    player->Play(0.3f, {9, 9}, true);
    // Four frames make 0.2 s, short of the 0.3 s delay. The next four reach 0.4 s, when the
    // picture is up, and four more reach 0.6 s, still inside its life of 0.5 s after the delay.
    Step(0.05, 4);
    EXPECT_TRUE(player->IsShowing);
    EXPECT_EQ(player->sprite, nullptr) << "still waiting out the delay";
    Step(0.05, 4);
    ASSERT_NE(player->sprite, nullptr);
    Orvo::SceneObject* shown = ShownAnnouncer();
    ASSERT_NE(shown, nullptr);
    auto* renderer = shown->GetComponent<Orvo::SpriteRenderer>();
    EXPECT_EQ(renderer->sprite(), player->sprite);
    EXPECT_EQ(renderer->color(), Orvo::Color(1, 1, 1, 1));
    EXPECT_EQ(shown->transform().localScale(), Orvo::Vector3::one()) << "no curves: full size";
    Orvo::Vector3 placed = shown->transform().position();
    Step(0.05, 4);
    EXPECT_EQ(shown->transform().position(), placed) << "no move curve: it stays where it is";
    EXPECT_TRUE(RunShow());
    EXPECT_FALSE(shown->activeSelf()) << "back in its pool";
    // The pool is looked up by the burst template; finding one is the sign that the effect was
    // asked for when the show ended.
    auto* effectPool = Modules::General::Obsolete::PoolManager::Instance()->FindPool(burst);
    ASSERT_NE(effectPool, nullptr) << "the finish burst was played";
}

TEST_F(AnnouncerPlayerTest, CurvesDriveMoveScaleAndFadeOverTheLifetime) {
    // A curve twice as long as the life: it is read at the same fraction of its own length.
    Orvo::AnimationCurve linear = Orvo::AnimationCurve::Linear(0, 0, 2, 1);
    Announcer::Play(nullptr, nullptr, 3, 0.0f, {0, 0}, {4, 2}, &linear, &linear, &linear, 1.0f, nullptr);
    Orvo::SceneObject* shown = ShownAnnouncer();
    ASSERT_NE(shown, nullptr);
    // The start of the life reads the curves at their first key, value 0: the announcer is at its
    // start point with no size.
    EXPECT_EQ(shown->transform().position(), Orvo::Vector3(0, 0, 0));
    EXPECT_EQ(shown->transform().localScale(), Orvo::Vector3::zero());
    EXPECT_EQ(shown->GetComponent<Orvo::SpriteRenderer>()->sortingLayer, 3);
    Step(0.25, 2);
    // After 0.5 s of a 1 s life the curve is read half-way along its length of 2, at time 1, which
    // gives 0.5. That puts x at 4 * 0.5 = 2 and y at 2 * 0.5 = 1, with scale and alpha at 0.5.
    EXPECT_NEAR(shown->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(shown->transform().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(shown->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(shown->GetComponent<Orvo::SpriteRenderer>()->color().a, 0.5f, 1e-4f);
    Step(0.25);
    // At 0.75 s the curve gives 0.75, so x is 4 * 0.75 = 3.
    EXPECT_NEAR(shown->transform().position().x, 3.0f, 1e-4f);
    Step(0.25, 2);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(AnnouncerPlayerTest, TiltStaysWithinTheAngle) {
    Orvo::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        Announcer::Play(nullptr, nullptr, 0, 10.0f, {}, {}, nullptr, nullptr, nullptr, 0.1f, nullptr);
        float z = ShownAnnouncer()->transform().localEulerAngles().z;
        // Euler angles are read back between 0 and 360, so a tilt of -4 degrees arrives as 356 and
        // is turned back to -4 before its size is compared.
        if (z > 180.0f)
            z -= 360.0f;
        EXPECT_LE(std::abs(z), 10.0f + 1e-3f);
        // Outlasts the 0.1 s life, so the next round does not find the previous announcer still
        // active.
        Step(0.2);
    }
}

} // namespace

namespace {

using AnnouncerTest = Testing::EffectFixture;

// A second manager that woke while the first lived leaves the singleton with none to answer once the first
// goes: announcers then show nothing instead of following a null manager.
TEST_F(AnnouncerTest, WithoutAPoolManagerPlayShowsNothingAndWarns) {
    using Modules::General::Obsolete::PoolManager;
    Orvo::LogCapture log;
    Orvo::SceneObject& first = engine.CreateObject("PoolManager");
    first.AddComponent<PoolManager>();
    engine.CreateObject("PoolManager again").AddComponent<PoolManager>();
    // Destroyed at once rather than at the end of the frame, so the singleton is already empty
    // when Play is called.
    Orvo::DestroyImmediate(first);
    // Confirms the precondition: if the second manager had taken over, the rest would test an
    // ordinary show.
    ASSERT_EQ(PoolManager::Instance(), nullptr);

    Announcer::Play(nullptr, nullptr, 0, 0.0f, {0, 0}, {1, 1}, nullptr, nullptr, nullptr, 1.0f, nullptr);
    Step(0.05, 2);
    EXPECT_EQ(engine.FindObject("Announcer(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("no pool manager"));
}

} // namespace
