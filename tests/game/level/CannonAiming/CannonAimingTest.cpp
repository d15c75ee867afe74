/*
 * Checks three ways of turning a touch into a shot, each giving an angle in degrees, a speed and
 * two permission flags. The slingshot measures the pull from where the drag began and shoots the
 * opposite way; the classic auto-aim computes an arc to a point; the ricochet aim goes straight at
 * the point. No scene or physics is needed.
 */
#include "game/level/CannonAiming/CannonAiming.h"

#include <gtest/gtest.h>

namespace Tumblix::Level::CannonAiming {
namespace {

// Without a camera and cannon, screen points are taken as world points and the barrel sits at the origin.
CannonDragAiming Slingshot() {
    // Starts the drag at the origin, so the finger position given to Drag is the pull itself.
    CannonDragAimingInfo info;
    info.cancelZoneSize = {1, 1};
    info.minProjectileSpeed = 10;
    info.maxProjectileSpeed = 30;
    info.distanceForMaxSpeed = 10;
    CannonDragAiming aiming({}, info);
    aiming.StartDrag({0, 0});
    return aiming;
}

TEST(CannonDragAimingTest, PullSetsAngleAndSpeedAndTheCancelZoneRefusesTheShot) {
    struct Case {
        Orvo::Vector2 finger;
        bool canShoot, canRotate;
        float angle, speed;
    };
    // The speed grows from 10 to 30 over a pull of 10. A pull of (-3, -4) is 5 long, so 10 + 0.5 *
    // 20 = 20, and it shoots along (3, 4), at 53.13 degrees. (30, 40) is 50 long and is held at
    // 30. (-0.4, 0.3) lies in the cancel zone, yet still turns the barrel; a zero pull has no
    // direction and does neither.
    const Case cases[] = {
        {{-3, -4}, true, true, 53.13f, 20.0f},
        {{0, 0}, false, false, 0.0f, 0.0f},
        {{-0.4f, 0.3f}, false, true, -36.87f, 11.0f},
        {{30, 40}, true, true, -126.87f, 30.0f},
    };
    for (const Case& c : cases) {
        CannonDragAiming aiming = Slingshot();
        DragInfo info = aiming.Drag(c.finger);
        EXPECT_EQ(info.canShoot, c.canShoot) << c.finger.x;
        EXPECT_EQ(info.canRotate, c.canRotate) << c.finger.x;
        EXPECT_NEAR(info.angle, c.angle, 0.01f) << c.finger.x;
        EXPECT_NEAR(info.speed, c.speed, 0.01f) << c.finger.x;
    }
}

TEST(ClassicCannonAutoAimingTest, ArcAimAndItsBoundedSpeedSearch) {
    ClassicCannonAutoAimingInfo info;
    // Equal limits fix the flight at 1 s, which makes the arc easy to work out by hand.
    info.minProjectileFlyTime = info.maxProjectileFlyTime = 1.0f;
    info.minProjectileSpeed = 5.0f;
    info.addedTimeForLowSpeed = 0.1f;

    DragInfo aim = ClassicCannonAutoAiming::Aim(info, {}, {10, 0}, 1.0f, -9.81f, 40.0f);
    EXPECT_TRUE(aim.canShoot && aim.canRotate);
    // In 1 s the shot must cover 10 across and make up 4.905 of fall, and atan(4.905 / 10) is
    // 26.13 degrees. That vector is 11.14 long; the expected 10.14 is 1 less, which fits an arc
    // that starts 1.0 along the barrel.
    EXPECT_NEAR(aim.angle, 26.13f, 0.01f);
    EXPECT_NEAR(aim.speed, 10.14f, 0.01f);

    DragInfo behind = ClassicCannonAutoAiming::Aim(info, {}, {-10, 0}, 1.0f, -9.81f, 40.0f);
    // A target on the left needs an angle past the vertical; an arctangent of the plain ratio
    // would fold it back to the right.
    EXPECT_GT(behind.angle, 90.0f);
    EXPECT_LT(behind.angle, 270.0f);

    // Straight above the barrel, or no added time while too slow: the search ends at the top speed.
    DragInfo above = ClassicCannonAutoAiming::Aim(info, {}, {0, 5}, 1.0f, -9.81f, 40.0f);
    EXPECT_NEAR(above.angle, 90.0f, 0.01f);
    EXPECT_EQ(above.speed, 40.0f);
    info.addedTimeForLowSpeed = 0.0f;
    info.minProjectileSpeed = 100.0f;
    EXPECT_EQ(ClassicCannonAutoAiming::Aim(info, {}, {10, 0}, 1.0f, -9.81f, 40.0f).speed, 40.0f);
    // Negative added time would shorten the flight on each try, so the search must end here too.
    info.addedTimeForLowSpeed = -1.0f;
    EXPECT_EQ(ClassicCannonAutoAiming::Aim(info, {}, {10, 0}, 1.0f, -9.81f, 40.0f).speed, 40.0f);
}

TEST(RicochetAutoAimingTest, StraightAtThePointAtTheFixedSpeed) {
    RicochetAutoAiming aiming({}, RicochetAutoAimingInfo{25.0f});
    // There is no StartDrag: the point itself is the aim, so (-1, 1) gives 135 degrees, and its
    // distance does not affect the speed.
    DragInfo info = aiming.Drag({-1, 1});
    EXPECT_TRUE(info.canShoot && info.canRotate);
    EXPECT_NEAR(info.angle, 135.0f, 1e-3f);
    EXPECT_EQ(info.speed, 25.0f);
}

} // namespace
} // namespace Tumblix::Level::CannonAiming
