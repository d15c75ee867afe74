// A figure fired into a wall or a pile of planks, the way a cannon fires the hero.
#include "tests/engine/physics/FigureFixture.h"

#include <gtest/gtest.h>

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

constexpr float Dt = 0.02f;

struct Shot {
    float speed;
    bool pile; // a pile of dynamic planks in place of the static wall
};

std::string Name(const ::testing::TestParamInfo<Shot>& info) {
    // The cast keeps the decimal point out of the test name, giving for example Pile10. Names must
    // be unique within the suite, so two shots of one kind need speeds that differ in their whole
    // part.
    return std::string(info.param.pile ? "Pile" : "Wall") +
           std::to_string(static_cast<int>(info.param.speed));
}

class FiredFigure : public ::testing::TestWithParam<Shot> {};

} // namespace

TEST_P(FiredFigure, HoldsTogetherNeverTunnelsAndComesToRest) {
    const Shot shot = GetParam();
    PhysicsWorld world;
    ColliderDesc floorDesc;
    floorDesc.size = {60, 1, 20};
    // The slab is 1 thick and centred at -0.5, which puts its top at y 0. The empty body id makes
    // it static.
    ColliderId floor = world.CreateCollider(floorDesc, {}, {{0, -0.5f, 0}, {}});
    constexpr float wallX = 5, wallHalf = 0.1f;
    if (shot.pile) {
        for (int layer = 0; layer < 10; ++layer) {
            BodyDesc d;
            // Centres run from 0.1 to 1.9, so the planks, each 0.2 high, rest face to face from
            // the floor up to y 2.
            d.pose.position = {wallX, 0.1f + layer * 0.2f, 0};
            d.mass = 10; // a light wooden plank of this size
            ColliderDesc plank;
            plank.size = {0.6f, 0.2f, 1.0f};
            world.CreateCollider(plank, world.CreateBody(d));
        }
    } else {
        ColliderDesc wall;
        wall.size = {2 * wallHalf, 4, 6};
        world.CreateCollider(wall, {}, {{wallX, 2, 0}, {}});
    }
    // At speed 30 a limb covers 0.6 in a step, three times the wall's thickness of 0.2, so
    // checking overlap only at step ends could miss the wall.
    Figure figure(world, {0, 1.5f, 0}, {shot.speed, 0.5f, 0});
    auto isLimb = [&](BodyId b) {
        return std::any_of(figure.limbs.begin(), figure.limbs.end(),
                           [&](const Figure::Limb& l) { return l.body == b; });
    };

    bool touched = false;
    // For the three step indices, -1 means not yet happened; each is set once and then kept.
    int landed = -1, restedAt = -1, asleepAt = -1, stillSteps = 0;
    float flightGap = 0, impactGap = 0, deepest = -1e9f;
    for (int step = 0; step < 500; ++step) {
        world.Step(Dt);
        for (const ContactReport& r : world.ContactReports()) {
            if (!r.begin)
                continue;
            ASSERT_FALSE(isLimb(r.body[0]) && isLimb(r.body[1])) << "limbs of one figure never touch";
            if (!isLimb(r.body[0]) && !isLimb(r.body[1]))
                continue;
            // Set before the gap is recorded below, so the step of first contact already counts
            // against the looser impact limit.
            touched = true;
            // The floor is recognised by its collider because it was created without a body.
            if ((r.collider[0] == floor || r.collider[1] == floor) && landed < 0)
                landed = step;
        }
        (touched ? impactGap : flightGap) = std::max(touched ? impactGap : flightGap, figure.WidestGap());
        deepest = std::max(deepest, figure.MaxX());
        // Counts consecutive still steps after landing; one moving step resets it, so a brief
        // pause, or a slow moment against the wall before landing, does not pass for rest.
        stillSteps = landed >= 0 && figure.AtRest() ? stillSteps + 1 : 0;
        // Rest is dated at the tenth still step in a row, so those ten steps count towards the
        // time limit.
        if (stillSteps == 10 && restedAt < 0)
            restedAt = step;
        if (asleepAt < 0 && figure.Asleep())
            asleepAt = step;
    }
    EXPECT_LT(flightGap, 0.02f) << "joint gap in flight";
    EXPECT_LT(impactGap, 0.05f) << "joint gap from impact on";
    if (!shot.pile) {
        // The wall's near face is at 5 - 0.1 = 4.9, and the furthest x over the whole run must
        // stay short of it. The planks can be pushed away, so the pile has no such fixed limit.
        EXPECT_LT(deepest, wallX - wallHalf) << "no limb got into or past the wall";
    }
    ASSERT_GE(landed, 0);
    ASSERT_GE(restedAt, 0) << "never came to rest";
    // Three seconds are 150 steps of 0.02, well inside the 500 steps simulated.
    EXPECT_LE((restedAt - landed) * Dt, 3.0f) << "seconds from landing to rest";
    // A limp figure costs about 25 times a sleeping one per step; it must not rock on for long past rest.
    ASSERT_GE(asleepAt, 0) << "never fell asleep";
    EXPECT_LE((asleepAt - landed) * Dt, 6.0f) << "seconds from landing to asleep";
}

INSTANTIATE_TEST_SUITE_P(Shots, FiredFigure,
                         ::testing::Values(Shot{10, false}, Shot{20, false}, Shot{30, false}, Shot{10, true},
                                           Shot{20, true}, Shot{30, true}),
                         Name);

// A fast swept limb goes straight through a body of its own rig (no contact, no sweep stop), and is stopped
// by the same body outside the rig.
TEST(Rigs, RigMatesNeverTouchEvenInSweeps) {
    for (bool sameRig : {true, false}) {
        SCOPED_TRACE(sameRig ? "same rig" : "no rig");
        PhysicsWorld world;
        std::uint32_t rig = world.NewRig();
        BodyDesc limb;
        limb.useGravity = false;
        limb.continuous = true;
        // Rig 0 stands for no rig, so in the second pass the two bodies are unrelated and must
        // collide.
        limb.rig = sameRig ? rig : 0;
        BodyId fast = world.CreateBody(limb);
        ColliderDesc ball;
        ball.shape = ColliderShape::Sphere;
        ball.radius = 0.05f;
        world.CreateCollider(ball, fast);
        limb.pose.position = {0.3f, 0, 0};
        // The description is reused for the second body, which therefore shares the rig value;
        // only the ball stays continuous.
        limb.continuous = false;
        BodyId mate = world.CreateBody(limb);
        ColliderDesc slab;
        slab.size = {0.1f, 1, 1};
        world.CreateCollider(slab, mate);
        // In one step the ball goes from 0 to 0.6, while the slab spans 0.25 to 0.35. It overlaps
        // the slab at neither end, so only the sweep can catch it.
        world.SetVelocity(fast, {30, 0, 0});
        world.Step(Dt);
        if (sameRig) {
            EXPECT_NEAR(world.GetPose(fast).position.x, 0.6f, 1e-3f) << "a full step's travel, unswept";
            EXPECT_NEAR(world.GetVelocity(fast).x, 30, 1e-3f);
            EXPECT_EQ(world.LiveContactCount(), 0u);
        } else {
            // An unswept ball would end at 0.6; staying below the slab's far face at 0.35 shows
            // that the sweep cut the move short.
            EXPECT_LT(world.GetPose(fast).position.x, 0.35f) << "stopped at the slab";
        }
    }
    PhysicsWorld world;
    BodyId b = world.CreateBody({});
    std::uint32_t rig = world.NewRig();
    world.SetBodyRig(b, rig);
    EXPECT_EQ(world.GetBodyRig(b), rig);
    // Rig ids must keep growing even after one is assigned to an existing body, or a later figure
    // could share a rig and pass through this one.
    EXPECT_GT(world.NewRig(), rig) << "fresh ids stay fresh";
}
