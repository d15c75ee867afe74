// The classic figure fired the way a cannon fires it, on the real physics and the hero template.
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"

#include <algorithm>
#include <cmath>

using namespace Tumblix;
using namespace Tumblix::Testing;
using Orvo::Vector3;

namespace {

struct ProjectileTest : ProjectileFixture {};

} // namespace

// The fastest launch into a static plank 0.2 m thick, head first into an upright one or falling from high up
// side first onto a flat one with nothing below: the figure goes limp on the way in, no limb gets into the
// plank, and it lies still within a few seconds of the first contact.
struct Shot {
    float speed;
    Vector3 direction;
    bool fromAbove = false;
};

class FiredIntoPlank : public ProjectileFixture, public ::testing::WithParamInterface<Shot> {};

TEST_P(FiredIntoPlank, StopsAtThePlankAndComesToRest) {
    const Shot shot = GetParam();
    constexpr float half = 0.1f, plankX = 6;
    if (shot.fromAbove) {
        Wall("plank", {0, -half, 0}, {60, 2 * half, 6}, {Tag::Wood});
    } else {
        Wall("floor", {0, -0.5f, 0}, {80, 1, 20}, {Tag::Floor});
        Wall("plank", {plankX, 2, 0}, {2 * half, 4, 6}, {Tag::Wood});
    }
    Level::Projectile& hero = MakeHero({0, shot.fromAbove ? 45.0f : 1.5f, 0});
    const JointGaps joints(hero);
    ASSERT_EQ(joints.probes.size(), 10u);
    hero.FlyFromCannon(shot.direction, shot.speed);

    // How far the limbs got into the plank, from its near face.
    float deepest = -1e9f, widestGap = 0;
    int limpAt = -1, restAt = -1;
    for (int step = 0; step < 600 && restAt < 0; ++step) {
        Step();
        for (Orvo::Rigidbody* limb : Limbs(hero)) {
            const Vector3 p = limb->transform().position();
            deepest = std::max(deepest, shot.fromAbove ? -p.y : p.x - (plankX - half));
        }
        if (limpAt < 0 && hero.IsLimp())
            limpAt = step;
        if (limpAt >= 0)
            widestGap = std::max(widestGap, joints.Widest());
        if (limpAt >= 0 && !hero.IsActive())
            restAt = step;
    }
    ASSERT_GE(limpAt, 0) << "went limp";
    EXPECT_LT(deepest, 0.0f) << "no limb got into or through the plank";
    EXPECT_LT(widestGap, 0.1f) << "no joint opens";
    ASSERT_GE(restAt, 0) << "never came to rest";
    EXPECT_LE((restAt - limpAt) * 0.02f, 4.0f) << "seconds from the first contact to rest";
}

INSTANTIATE_TEST_SUITE_P(Shots, FiredIntoPlank,
                         ::testing::Values(Shot{30, {1, 0.05f, 0}}, Shot{20, {1, 0.1f, 0}},
                                           Shot{30, {1, 0.4f, 0}}, Shot{10, {1, 0, 0}},
                                           Shot{8, {1, 0.1f, 0}, true}, Shot{5, {0.2f, 1, 0}, true}));

// Born inside its cannon, the figure stays posed there; once its trigger has left the cannon, falling back
// into it makes it limp.
TEST_F(ProjectileTest, GoesLimpOnFirstContactButNotInItsOwnCannon) {
    Wall("cannon", {0, 1.5f, 0}, {1.5f, 3, 1.5f}, {Tag::Cannon});
    Level::Projectile& hero = MakeHero({0, 1.5f, 0});
    hero.FlyFromCannon({0, 1, 0}, 9);
    Step(0.02, 5);
    EXPECT_FALSE(hero.IsLimp()) << "the overlap with its own cannon does not count";
    EXPECT_FALSE(hero.HasStoppedCollidingWithCannon());

    bool left = false;
    for (int step = 0; step < 150 && !hero.IsLimp(); ++step) {
        Step();
        left = left || hero.HasStoppedCollidingWithCannon();
        if (!left) {
            EXPECT_FALSE(hero.IsLimp());
        }
    }
    EXPECT_TRUE(left) << "its trigger left the cannon";
    EXPECT_TRUE(hero.IsLimp()) << "falling back into the cannon counts";
    EXPECT_LT(hero.transform().position().y, 5.0f);
}

// Going limp hands the flight on to the limbs: even when the posed body's shell met the plank in the same
// step, the limbs carry the speed the figure flew at, and their weight moves a loose plank.
TEST_F(ProjectileTest, LimbsCarryOnTheFlightWhenLimp) {
    BodyRig plank = MakeBody("plank", {Tag::Wood}, 0, true, {3, 1.5f, 0}, 10.0f);
    static_cast<Orvo::BoxCollider*>(plank.colliders[0])->SetSize({0.2f, 3, 2});
    plank.rigidbody->SetUseGravity(false);
    Level::Projectile& hero = MakeHero({0, 1.5f, 0});
    Orvo::SceneObject& trigger = *hero.trigger.Get();
    EXPECT_FALSE(hero.pelvis.Get()->activeSelf()) << "posed in the pool";
    hero.FlyFromCannon({1, 0, 0}, 15);
    EXPECT_TRUE(trigger.activeSelf());
    for (int step = 0; step < 50 && !hero.IsLimp(); ++step)
        Step();
    ASSERT_TRUE(hero.IsLimp());
    EXPECT_FALSE(trigger.activeSelf());
    EXPECT_FALSE(hero.animator.Get()->enabled());
    Step(0.02, 10);
    EXPECT_GT(plank.rigidbody->velocity().x, 3.0f) << "an 8 kg figure at 15 m/s shoves a 10 kg plank";
}

// After one physics step the figure flies at the launch speed along the barrel, plus one step of gravity,
// whatever the main body weighs.
TEST_F(ProjectileTest, LaunchGivesTheStartingSpeedWhateverTheMass) {
    for (float mass : {0.2f, 8.0f}) {
        SCOPED_TRACE(mass);
        Level::Projectile& hero = MakeHero({0, 20, 0});
        hero.mainBody.Get()->SetMass(mass);
        const Vector3 direction = Vector3(1, 1, 0).Normalized();
        hero.FlyFromCannon(direction * 3, 12);
        Step();
        const Vector3 v = hero.mainBody.Get()->velocity();
        EXPECT_NEAR(v.x, direction.x * 12, 1e-3f);
        EXPECT_NEAR(v.y, direction.y * 12 - 9.81f * 0.02f, 1e-3f);
        EXPECT_NEAR(hero.FlyingDirection().x, v.x, 1e-6f);
        hero.sceneObject().SetActive(false);
    }
}

// The rest test on the main body's speed: below 0.1 m/s for more than 0.2 s is at rest and ends the
// trails; a push makes the figure active again at once.
TEST_F(ProjectileTest, RestsAfterAFifthOfASecondBelowATenthOfAMetrePerSecond) {
    struct Case {
        float speed;
        bool rests;
    };
    for (Case c : {Case{0.09f, true}, Case{0.1f, false}, Case{0, true}}) {
        SCOPED_TRACE(c.speed);
        Level::Projectile& hero = MakeHero({0, 20, 0});
        Orvo::Rigidbody& body = *hero.mainBody.Get();
        body.SetUseGravity(false);
        ASSERT_EQ(look.playing, 1) << "trails from Init";
        for (int frame = 0; frame < 13; ++frame) {
            body.SetVelocity({c.speed, 0, 0});
            Step();
        }
        EXPECT_EQ(hero.IsActive(), !c.rests) << "after 0.26 s";
        EXPECT_EQ(look.playing, c.rests ? 0 : 1) << "trails end at rest";
        body.SetVelocity({0, 3, 0});
        Step();
        EXPECT_TRUE(hero.IsActive()) << "a push makes it move again";
        hero.sceneObject().SetActive(false);
        look.playing = 0;
    }
}

// Leaving the life zone through the bottom switches the figure off at the next physics step, which leaves
// it still and without trails for its pool.
TEST_F(ProjectileTest, LeavingTheLifeZoneSwitchesTheFigureOff) {
    Level::Projectile& hero = MakeHero({0, 0.5f, 0});
    hero.Init({0, 0.5f, 0}, Orvo::Rect(-10, 0, 20, 20), nullptr);
    hero.FlyFromCannon({0, -1, 0}, 30);
    while (hero.transform().position().y >= 0) {
        EXPECT_TRUE(hero.sceneObject().activeSelf());
        Step();
    }
    EXPECT_TRUE(hero.sceneObject().activeSelf()) << "left in this step";
    Step();
    EXPECT_FALSE(hero.sceneObject().activeSelf());
    EXPECT_FALSE(hero.IsActive());
    EXPECT_EQ(look.playing, 0);
    EXPECT_EQ(hero.mainBody.Get()->velocity(), Vector3::zero());
}

// Init dresses the figure and starts its trails on its five limb anchors; the first contact ends them.
TEST_F(ProjectileTest, InitDressesAndTheFirstContactEndsTheTrails) {
    Wall("floor", {0, -0.5f, 0}, {40, 1, 10}, {Tag::Floor});
    Level::Projectile& hero = MakeHero({0, 1, 0});
    ASSERT_EQ(look.applied.size(), 1u);
    EXPECT_EQ(look.calls, std::vector<std::string>{"Play"});
    EXPECT_TRUE(look.place.pelvis && look.place.footLeft && look.place.footRight && look.place.handLeft &&
                look.place.handRight);
    hero.FlyFromCannon({1, 0, 0}, 2);
    for (int step = 0; step < 100 && look.playing; ++step)
        Step();
    EXPECT_EQ(look.playing, 0) << "trails end at the first contact";
    EXPECT_TRUE(hero.IsLimp());
}

// Drawing a flight animation or pose other than the last one. With a single choice there is no other one, so
// the draw must give that choice rather than keep drawing for one that cannot come up.
TEST(ProjectileDraw, AnotherIndexThanTheLast) {
    struct Case {
        int count, last;
        std::vector<int> allowed;
    };
    for (const Case& c : {Case{1, 0, {0}}, Case{1, -1, {0}}, Case{0, 0, {0}}, Case{2, 0, {1}},
                          Case{2, 1, {0}}, Case{2, -1, {0, 1}}, Case{3, 1, {0, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " after " << c.last);
        std::vector<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int index = Level::ProjectileBase::DrawOtherIndex(c.count, c.last);
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), index), c.allowed.end()) << index;
            if (std::find(seen.begin(), seen.end(), index) == seen.end())
                seen.push_back(index);
        }
        EXPECT_EQ(seen.size(), c.allowed.size()) << "every other choice comes up";
    }
}

// Two launches in a row never show the same flight animation or pose, and a figure authored with one of
// each still launches.
TEST_F(ProjectileTest, TwoLaunchesInARowShowOtherAnimationsAndPoses) {
    Level::Projectile& first = MakeHero({0, 20, 0});
    Level::Projectile& second = MakeHero({5, 20, 0});
    int lastAnimation = -1, lastPose = -1;
    for (int shot = 0; shot < 6; ++shot) {
        Level::Projectile& hero = shot % 2 ? second : first;
        hero.FlyFromCannon({1, 0, 0}, 1);
        Orvo::Animator& a = *hero.animator.Get();
        EXPECT_NE(a.GetInteger(Level::Projectile::FlightAnimationIndex), lastAnimation);
        EXPECT_NE(a.GetInteger(Level::Projectile::PoseIndex), lastPose);
        lastAnimation = a.GetInteger(Level::Projectile::FlightAnimationIndex);
        lastPose = a.GetInteger(Level::Projectile::PoseIndex);
    }
    first.animationsCount = first.posesCount = 1;
    first.FlyFromCannon({1, 0, 0}, 1);
    EXPECT_EQ(first.animator.Get()->GetInteger(Level::Projectile::FlightAnimationIndex), 0);
}

// The limbs read as one body: every limb joint lies inside a mesh of the limb and inside a mesh of the body
// it hangs on, so a joint that bends or opens a little at an impact shows no gap. Each mesh is tested as the
// capsule (or sphere) its vertices make, in its own unscaled frame.
TEST_F(ProjectileTest, EveryJointLiesInsideTheMeshesOnBothSides) {
    Level::Projectile& hero = MakeHero();
    auto inside = [](const Orvo::Transform& body, Vector3 point) {
        for (int i = 0; i < body.childCount(); ++i) {
            const Orvo::Transform& child = body.GetChild(i);
            auto* drawer = child.GetComponent<Orvo::MeshDrawer>();
            if (!drawer || !drawer->mesh)
                continue;
            float radius = 0, top = 0;
            for (const Vector3& v : drawer->mesh->vertices()) {
                radius = std::max(radius, std::sqrt(v.x * v.x + v.z * v.z));
                top = std::max(top, std::abs(v.y));
            }
            const float half = std::max(top - radius, 0.0f);
            const Vector3 p = child.InverseTransformPoint(point);
            const Vector3 onAxis{0, std::clamp(p.y, -half, half), 0};
            if (Vector3::Distance(p, onAxis) < radius)
                return true;
        }
        return false;
    };
    int joints = 0;
    for (const auto& ref : hero.bodyParts) {
        auto* joint = ref.Get()->GetComponent<Orvo::ConeTwistJoint>();
        if (!joint)
            continue;
        ++joints;
        const Orvo::Transform& limb = ref.Get()->transform();
        const Vector3 at = limb.TransformPoint(joint->anchor());
        SCOPED_TRACE(limb.name());
        EXPECT_TRUE(inside(limb, at)) << "inside the limb's own mesh";
        EXPECT_TRUE(inside(joint->connectedBody()->transform(), at)) << "inside the mesh it hangs on";
    }
    EXPECT_EQ(joints, 10);
}
