// Fans, trampolines and portals acting on the fired figure through its adapters.
#include "game/level/Projectiles/ProjectileAdapters.h"
#include "game/level/Objects/Portal.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

using namespace Tumblix;
using namespace Tumblix::Testing;
using Orvo::Vector3;

namespace {

struct ProjectileAdaptersTest : ProjectileFixture {
    // A posed figure drifting at `velocity` without gravity, so each push reads exactly.
    Level::Projectile& Drifting(Vector3 velocity, Vector3 at = {0, 20, 0}) {
        Level::Projectile& hero = MakeHero(at);
        hero.mainBody.Get()->SetUseGravity(false);
        hero.mainBody.Get()->SetVelocity(velocity);
        return hero;
    }
    Vector3 Velocity(const Level::Projectile& hero) { return hero.mainBody.Get()->velocity(); }

    Level::Objects::Portal& MakePortal(Vector3 at, Vector3 forward) {
        Orvo::SceneObject& o = scene.CreateObject("portal");
        o.transform().SetPositionAndRotation(at, Orvo::Quaternion::LookRotation(forward));
        return o.AddComponent<Level::Objects::Portal>();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

// A fan 2 m away with force 8 accelerates the figure by 2 m/s² along its direction; 4 m away, by 0.5.
TEST_F(ProjectileAdaptersTest, AFanPushFallsOffWithTheSquareOfTheDistance) {
    for (float distance : {2.0f, 4.0f}) {
        SCOPED_TRACE(distance);
        Level::Projectile& hero = Drifting({});
        auto* fan = hero.GetComponent<Level::ProjectileFanTarget>();
        ASSERT_NE(fan, nullptr) << "on the hero template";
        fan->AddForce({0, 20 - distance, 0}, {1, 0, 0}, 8);
        Step();
        ExpectNear(Velocity(hero), Vector3(8 / (distance * distance) * 0.02f, 0, 0));
        hero.sceneObject().SetActive(false);
    }
}

// Flying into a trampoline the figure leaves mirrored on its normal at the same speed, plus the impulse;
// flying away from it (up past it from below) nothing happens.
TEST_F(ProjectileAdaptersTest, ATrampolineMirrorsAFigureFlyingIntoIt) {
    struct Case {
        Vector3 velocity, normal;
        float impulse;
        Vector3 after; // after one step, for a main body of 0.2 kg
    };
    for (const Case& c :
         {Case{{0, -5, 0}, {0, 1, 0}, 0, {0, 5, 0}}, Case{{0, -5, 0}, {0, 1, 0}, 1, {0, 10, 0}},
          Case{{3, -4, 0}, {0, 1, 0}, 0, {3, 4, 0}}, Case{{0, 5, 0}, {0, 1, 0}, 1, {0, 5, 0}},
          Case{{-6, 0, 0}, {1, 0, 0}, 0, {6, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y << " impulse " << c.impulse);
        Level::Projectile& hero = Drifting(c.velocity);
        hero.GetComponent<Level::Objects::ProjectileTrampolineTarget>()->Spring(c.normal, c.impulse);
        Step();
        ExpectNear(Velocity(hero), c.after);
        hero.sceneObject().SetActive(false);
    }
}

// Entering a portal's mouth the figure comes out behind the exit portal, on along the exit's axis at the
// speed it had, its trails paused and resumed around the move; moving against the mouth it stays.
TEST_F(ProjectileAdaptersTest, APortalMovesAFigureEnteringItsMouthOnly) {
    Level::Objects::Portal& entry = MakePortal({0, 20, 0}, {1, 0, 0});
    Level::Objects::Portal& exit = MakePortal({10, 20, 0}, {-1, 0, 0});

    Level::Projectile& against = Drifting({-5, 0, 0}, {-1, 20, 0});
    look.calls.clear();
    EXPECT_FALSE(against.GetComponent<Level::TeleportableProjectile>()->TryTeleport(entry, exit, 1));
    ExpectNear(against.transform().position(), {-1, 20, 0});
    EXPECT_TRUE(look.calls.empty());
    against.sceneObject().SetActive(false);

    Level::Projectile& hero = Drifting({5, 0, 0}, {-1, 20, 0});
    look.calls.clear();
    EXPECT_TRUE(hero.GetComponent<Level::TeleportableProjectile>()->TryTeleport(entry, exit, 1));
    ExpectNear(hero.transform().position(), {11, 20, 0});
    ExpectNear(Velocity(hero), {5, 0, 0});
    EXPECT_EQ(look.calls, (std::vector<std::string>{"Pause", "Resume"}));
}
