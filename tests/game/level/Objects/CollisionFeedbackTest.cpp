// Contact sounds chosen by tags and speed, and the trailing effects of sliding contacts.
#include "game/level/Objects/Feedback/CollisionFeedback.h"
#include "engine/EngineRegistration.h"
#include "engine/scene/Template.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

namespace Tumblix::Testing {
namespace {

using Level::FX::PhysicalInteractionEffectsSpawner;
using Level::Sounds::PhysicalInteractionSoundsPlayer;

TEST(CollisionFeedbackVolume, TheMoreSoundsTheQuieterEach) {
    struct Case {
        size_t n;
        std::vector<float> multipliers;
        float volume;
    };
    // The n-th multiplier is used, and counts past the end take the last one: 5 sounds with three
    // entries give 0.5, and 3 sounds with two entries give 0.7. An empty list yields 0, which is
    // silence.
    const Case cases[] = {
        {1, {1.0f, 0.7f, 0.5f}, 1.0f}, {2, {1.0f, 0.7f, 0.5f}, 0.7f}, {3, {1.0f, 0.7f, 0.5f}, 0.5f},
        {3, {1.0f, 0.7f}, 0.7f},       {5, {1.0f, 0.7f, 0.5f}, 0.5f}, {1, {}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhysicalInteractionSoundsPlayer::VolumeFor(c.n, c.multipliers), c.volume) << c.n;
}

// Adds nothing to the shared fixture; it only gives the table test a suite name of its own.
struct CollisionFeedbackTables : PhysicalSystemFixture {};

TEST_F(CollisionFeedbackTables, ShippedTablesRead) {
    auto sounds =
        Orvo::Resources::LoadSettings<Level::PhysicalInteractionSounds>("PhysicalInteractionSounds");
    ASSERT_TRUE(sounds);
    EXPECT_FALSE(sounds->info.empty());
    // With three entries, a fourth simultaneous sound and those beyond it play at the third
    // volume.
    EXPECT_EQ(sounds->quantityDependentVolumeMultipliers.size(), 3u);
    auto effects = Orvo::Resources::LoadSettings<Level::CollisionEffects>("CollisionEffects");
    auto sliding = Orvo::Resources::LoadSettings<Level::SlidingEffects>("SlidingEffects");
    ASSERT_TRUE(effects && sliding);
    EXPECT_FALSE(effects->info.empty());
    EXPECT_FALSE(sliding->info.empty());

    // Every effect the tables name builds as an effect; the sliding ones follow the moving body.
    Orvo::RegisterEngineTypes();
    // Templates name their components by type, so engine and runtime types are both registered
    // before the first effect is built.
    Core::RegisterRuntimeTypes();
    // A load failure is recorded and returned as null, because a fatal assertion cannot be used in
    // a lambda that returns a value. The callers stop on the null.
    auto build = [&](const std::string& path) -> Orvo::SceneObject* {
        auto asset = Orvo::Template::Load(path);
        EXPECT_TRUE(asset) << path;
        return asset ? Orvo::Instantiate(*asset, scene) : nullptr;
    };
    for (const auto& entry : effects->info) {
        Orvo::SceneObject* made = build(entry.effectProtoform);
        ASSERT_NE(made, nullptr) << entry.effectProtoform;
        EXPECT_NE(made->GetComponent<Core::Vfx>(), nullptr) << entry.effectProtoform;
    }
    for (const auto& entry : sliding->info) {
        Orvo::SceneObject* made = build(entry.effectProtoform);
        ASSERT_NE(made, nullptr) << entry.effectProtoform;
        EXPECT_NE(made->GetComponent<Core::VfxFollowerParticle>(), nullptr) << entry.effectProtoform;
    }
}

// A trailing effect that notes when it is told to stop emitting.
struct NotedFollower : Core::VfxFollowerParticle {
    // Static because the spawner plays copies of the prototype, so a counter per instance would be
    // spread over objects the test did not make.
    static inline int paused = 0;
    void Play() override {}
    void PauseParticles() override { ++paused; }
};

// Sets a movable hero against a static plank and reports their contacts by hand, so a trail starts
// and ends exactly when a test says so.
struct SlidingTest : ScriptedFixture {
    BodyRig hero = MakeBody("Hero", {Tag::Zubbo}, 0, true, {1, 2, 0});
    BodyRig plank = MakeBody("Plank", {Tag::Wood}, 0, false);
    PhysicalInteractionEffectsSpawner* spawner = nullptr;

    SlidingTest() {
        // The counter survives from one test to the next and has to start at zero in each.
        NotedFollower::paused = 0;
        Orvo::TypeRegistry::Global().Register<NotedFollower>(
            "NotedFollower"); // pooled copies are built by type
        Orvo::SceneObject& trail = scene.CreateObject("Trail");
        trail.SetActive(false);
        auto& follower = trail.AddComponent<NotedFollower>();
        Orvo::SceneObject& o = scene.CreateObject("Spawner");
        o.SetActive(false);
        spawner = &o.AddComponent<PhysicalInteractionEffectsSpawner>();
        // The key must equal the effectProtoform that Slide writes, since that name is what links
        // a table entry to this prototype.
        spawner->protoforms["Trail"] = &follower;
        // Both tables are emptied so that only the entries added by Slide can produce an effect.
        spawner->slidingEffects.info.clear();
        spawner->collisionEffects.info.clear();
        o.SetActive(true);
    }
    void Slide(int entries) {
        Level::SlidingEffectInfo entry;
        // A condition left without tags accepts whatever body is on the other side, here the
        // plank.
        Level::InteractionResultBase::Condition hero, any;
        hero.tags = {Tag::Zubbo};
        entry.bodyTags = {hero};
        entry.otherBodyTags = {any};
        entry.effectProtoform = "Trail";
        spawner->slidingEffects.info.assign(static_cast<size_t>(entries), entry);
    }
    void Start() {
        CollisionStartInfo info;
        // The plank comes first although the table entry describes the hero as the body, so
        // matching has to work with the pair either way round. Finish passes the two in the
        // opposite order for the same reason.
        info.pair = CollisionPair(Orvo::Ref<PhysicalBody>(plank.body), Orvo::Ref<PhysicalBody>(hero.body));
        info.contactPosition = {1, 1.5f, 0};
        CollisionStarted::Register(info);
        Step();
    }
    void Finish() {
        CollisionFinished::Register(CollisionFinishInfo{
            InteractionPair(Orvo::Ref<PhysicalBody>(hero.body), Orvo::Ref<PhysicalBody>(plank.body))});
        Step();
    }
};

TEST_F(SlidingTest, TheTrailFollowsTheMovingBodyAndStopsWhenTheyPart) {
    Slide(1);
    Start();
    ASSERT_EQ(spawner->ActiveSlidingEffects().size(), 1u);
    auto* follower = dynamic_cast<NotedFollower*>(spawner->ActiveSlidingEffects()[0].effect.Get());
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->targetTransform.Get(), &hero.root->transform()) << "the static plank is not followed";
    // The offset is the contact point minus the hero's position: {1, 1.5, 0} - {1, 2, 0} = {0,
    // -0.5, 0}.
    EXPECT_EQ(follower->offset, (Orvo::Vector3{0, -0.5f, 0}));
    Finish();
    EXPECT_EQ(NotedFollower::paused, 1);
    EXPECT_TRUE(spawner->ActiveSlidingEffects().empty());
}

TEST_F(SlidingTest, EveryTrailOfTheContactStopsWhenItEnds) {
    // Two identical entries give one contact two trails, so ending it has to pause both and not
    // stop at the first match.
    Slide(2);
    Start();
    ASSERT_EQ(spawner->ActiveSlidingEffects().size(), 2u);
    Finish();
    EXPECT_EQ(NotedFollower::paused, 2);
    EXPECT_TRUE(spawner->ActiveSlidingEffects().empty());
}

} // namespace
} // namespace Tumblix::Testing
