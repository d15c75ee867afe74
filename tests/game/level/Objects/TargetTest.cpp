/*
 * Feeds targets and gems hand-made collision and trigger events, then checks what is heard on
 * their static event channels. A test builds its object, registers an event or breaks the object,
 * steps the frame and only then compares the reports. The hero and the plank of the fixture serve
 * as the two kinds of partner, one that counts and one that does not. Channels outlive a single
 * test, so each listener is unsubscribed before it goes out of scope.
 */
#include "game/level/Objects/Target.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/RestrictedTarget.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

namespace Tumblix::Testing {
namespace {

using Level::Objects::Gem;
using Level::Objects::RestrictedTarget;
using Level::Objects::Target;

// Every report the level would hear.
struct TargetReports {
    std::vector<std::string> heard;
    // The action keeps the address of this object, so the struct must stay where it was
    // constructed for as long as it is subscribed.
    Target::EventCollidedWithProjectile::Action onHit{[this](Target*) { heard.push_back("hit"); }};
    Target::EventDestroyed::Action onDestroyed{[this](Target*) { heard.push_back("destroyed"); }};
    RestrictedTarget::EventLeftGameZone::Action onLeft{
        [this](RestrictedTarget*) { heard.push_back("left"); }};
    TargetReports() {
        Target::EventCollidedWithProjectile::Subscribe(onHit);
        Target::EventDestroyed::Subscribe(onDestroyed);
        RestrictedTarget::EventLeftGameZone::Subscribe(onLeft);
    }
    ~TargetReports() {
        Target::EventCollidedWithProjectile::Unsubscribe(onHit);
        Target::EventDestroyed::Unsubscribe(onDestroyed);
        RestrictedTarget::EventLeftGameZone::Unsubscribe(onLeft);
    }
};

struct TargetTest : PhysicalSystemFixture {
    TargetReports reports;
    BodyRig hero = MakeBody("Hero", {Tag::Zubbo});
    BodyRig plank = MakeBody("Plank", {Tag::Wood});

    // Builds the object switched off, so the break limit and the tested component are in place
    // before it becomes active. One Step then passes before StartGame, and the caller gets a
    // target that is already in play.
    template <class T = Target>
    T& MakeTarget(Orvo::Vector3 position = {}) {
        BodyRig rig = MakeBody("Target", {Tag::Target}, 0, false, position);
        rig.root->SetActive(false);
        rig.root->AddComponent<DestructionInfo>().impulseToBreak = 1.0f;
        T& target = rig.root->AddComponent<T>();
        rig.root->SetActive(true);
        Step();
        target.StartGame();
        return target;
    }
    // Registers the start event directly, with only the pair filled in. The order of a and b
    // becomes the order within the pair, so callers can put the target on either side.
    static void Touch(PhysicalBody* a, PhysicalBody* b) {
        CollisionStartInfo info;
        info.pair = CollisionPair(Orvo::Ref<PhysicalBody>(a), Orvo::Ref<PhysicalBody>(b));
        CollisionStarted::Register(info);
    }
};

TEST_F(TargetTest, OnlyTheHeroCountsAsAHit) {
    Target& target = MakeTarget();
    // The plank goes first, so the empty list shows that its contact alone reports nothing. The
    // target is second in this pair and first in the hero's, which covers both sides.
    Touch(plank.body, target.PhysicalBody());
    Step();
    EXPECT_TRUE(reports.heard.empty());
    Touch(target.PhysicalBody(), hero.body);
    Step();
    EXPECT_EQ(reports.heard, (std::vector<std::string>{"hit"}));
}

TEST_F(TargetTest, BreakingReportsDestroyedOnceAtTheEndOfTheFrame) {
    Target& target = MakeTarget();
    target.sceneObject().GetComponent<DestructionInfo>()->Destroy();
    EXPECT_TRUE(reports.heard.empty());
    // Destroy has reported nothing by itself; the report arrives while stepping. Three steps leave
    // room for a second report, which would fail the exact comparison.
    Step(0.02, 3);
    EXPECT_EQ(reports.heard, (std::vector<std::string>{"destroyed"}));
    Touch(target.PhysicalBody(), hero.body); // switched off: no longer listening
    Step();
    EXPECT_EQ(reports.heard.size(), 1u);
}

TEST_F(TargetTest, AHeroContactThatAlsoBreaksTheTargetIsReportedOnceInEitherOrder) {
    // The destruction system's handler of the same contact, heard before or after the target's.
    for (bool breakerFirst : {true, false}) {
        reports.heard.clear();
        // Null until the target exists, because the breaker may already be subscribed while
        // MakeTarget steps. The lambda captures the pointer by reference and so sees the later
        // assignment.
        Target* target = nullptr;
        CollisionStarted::Action breaker{[&](CollisionStartInfo info) {
            if (target && info.pair.IsMember(target->PhysicalBody()))
                target->sceneObject().GetComponent<DestructionInfo>()->Destroy();
        }};
        if (breakerFirst)
            CollisionStarted::Subscribe(breaker);
        target = &MakeTarget();
        if (!breakerFirst)
            CollisionStarted::Subscribe(breaker);
        Touch(target->PhysicalBody(), hero.body);
        // The extra steps give a delayed "destroyed" time to show up; the hit must remain the only
        // report although the target broke as well.
        Step(0.02, 3);
        EXPECT_EQ(reports.heard, (std::vector<std::string>{"hit"})) << breakerFirst;
        // The breaker is local to this pass and refers to its target variable, so it has to leave
        // the channel before both vanish.
        CollisionStarted::Unsubscribe(breaker);
    }
}

TEST_F(TargetTest, RestrictedTargetLeavesTheZoneAndExplodesInsideIt) {
    struct Case {
        Orvo::Vector3 position;
        bool leaves;
        // Expected centre of the explosion. Each axis that is passed moves back inside by 4, twice
        // the 2.0 given to Init: (12, 13) becomes (8, 9), and x = -1 becomes 3 while y stays 5.
        Orvo::Vector3 explosion;
    };
    // Zone x in [0, 10), y in [0, 10).
    const Case cases[] = {
        {{5, 5, 0}, false, {5, 5, 0}},  {{0, 5, 0}, false, {0, 5, 0}},
        {{10, 5, 0}, true, {10, 5, 0}}, // at xMax: outside, but no side is passed
        {{12, 13, 0}, true, {8, 9, 0}}, {{-1, 5, 0}, true, {3, 5, 0}},
    };
    for (const Case& c : cases) {
        reports.heard.clear();
        auto& target = MakeTarget<RestrictedTarget>(c.position);
        target.Init(Orvo::Rect(0, 0, 10, 10), 2.0f);
        Step();
        EXPECT_EQ(!reports.heard.empty(), c.leaves) << c.position.x;
        EXPECT_EQ(target.ExplosionPosition(), c.explosion) << c.position.x << "," << c.position.y;
        EXPECT_EQ(target.sceneObject().activeSelf(), !c.leaves);
    }
}

TEST_F(TargetTest, GemIsCollectedOnceAndOnlyByTheHero) {
    BodyRig rig = MakeBody("Gem", {}, 0);
    // Collider and timings are set while the object is off, so the gem becomes active with them in
    // place.
    rig.root->SetActive(false);
    auto& gem = rig.root->AddComponent<Gem>();
    gem.mainCollider = rig.colliders[0];
    gem.flyDuration = 0.1f;
    gem.gemDestroyDelay = 0.05f;
    rig.root->SetActive(true);
    int starts = 0, ends = 0;
    Gem::EventFlightStart::Action onStart{[&] { ++starts; }};
    Gem::EventFlightEnd::Action onEnd{[&] { ++ends; }};
    Gem::EventFlightStart::Subscribe(onStart);
    Gem::EventFlightEnd::Subscribe(onEnd);

    auto trigger = [&](PhysicalBody* other) {
        TriggerStarted::Register(
            TriggerInfo{InteractionPair(Orvo::Ref<PhysicalBody>(rig.body), Orvo::Ref<PhysicalBody>(other))});
        Step();
    };
    trigger(plank.body);
    EXPECT_EQ(starts, 0);
    trigger(hero.body);
    // The second touch of the hero comes while the gem is already collected and must not start
    // another flight.
    trigger(hero.body);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(rig.colliders[0]->enabled());
    EXPECT_FALSE(gem.IsPhysicsEnabled());
    // 20 steps of 0.02 make 0.4 s, well past the 0.1 s flight plus the 0.05 s delay, so the gem
    // has switched itself off by then.
    Step(0.02, 20);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(rig.root->activeSelf());
    EXPECT_TRUE(rig.colliders[0]->enabled()); // switched off: ready for its pool
    Gem::EventFlightStart::Unsubscribe(onStart);
    Gem::EventFlightEnd::Unsubscribe(onEnd);
}

} // namespace
} // namespace Tumblix::Testing
