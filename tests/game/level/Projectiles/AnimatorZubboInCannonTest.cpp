// The hero seated in the barrel, from its template.
#include "game/level/Projectiles/AnimatorZubboInCannon.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <set>
#include <string>

using namespace Tumblix;
using namespace Tumblix::Testing;
using Level::AnimatorZubboInCannon;

namespace {

struct AnimatorZubboInCannonTest : ProjectileFixture {
    std::vector<std::string> events;
    AnimatorZubboInCannon::EventIdle::Action onIdle{[this](Orvo::Ref<Orvo::Transform> t) {
        events.push_back("Idle " + (t ? t->sceneObject().name() : std::string("?")));
    }};
    AnimatorZubboInCannon::EventAiming::Action onAiming{[this](Orvo::Ref<Orvo::Transform> t) {
        events.push_back("Aiming " + (t ? t->sceneObject().name() : std::string("?")));
    }};
    AnimatorZubboInCannon::EventHide::Action onHide{[this] { events.push_back("Hide"); }};

    AnimatorZubboInCannonTest() {
        AnimatorZubboInCannon::EventIdle::Subscribe(onIdle);
        AnimatorZubboInCannon::EventAiming::Subscribe(onAiming);
        AnimatorZubboInCannon::EventHide::Subscribe(onHide);
    }
    ~AnimatorZubboInCannonTest() override {
        AnimatorZubboInCannon::EventIdle::Unsubscribe(onIdle);
        AnimatorZubboInCannon::EventAiming::Unsubscribe(onAiming);
        AnimatorZubboInCannon::EventHide::Unsubscribe(onHide);
    }

    AnimatorZubboInCannon& Seat() {
        auto asset = Orvo::Template::Load("Figures/HeroInCannon");
        EXPECT_TRUE(asset);
        Orvo::SceneObject* holder = Orvo::Instantiate(*asset, scene);
        return *holder->GetComponent<AnimatorZubboInCannon>();
    }
    bool AimingPose(const AnimatorZubboInCannon& seat) {
        return seat.target.Get()->GetBool(AnimatorZubboInCannon::BoolAiming);
    }
};

} // namespace

// Shown it idles, posing while the player aims, and hides at the shot; the announcers hear each change.
TEST_F(AnimatorZubboInCannonTest, ShowsAimsAndHidesWithItsEvents) {
    AnimatorZubboInCannon& seat = Seat();
    Orvo::SceneObject& figure = seat.target.Get()->sceneObject();
    seat.Hide();
    Step();
    EXPECT_FALSE(figure.activeSelf());
    events.clear();

    seat.Show();
    EXPECT_TRUE(figure.activeSelf());
    EXPECT_FALSE(seat.isFirstAppearence);
    seat.Aiming();
    EXPECT_TRUE(AimingPose(seat));
    seat.Idle();
    EXPECT_FALSE(AimingPose(seat));
    seat.Aiming();
    seat.Hide();
    EXPECT_FALSE(AimingPose(seat));
    EXPECT_FALSE(figure.activeSelf());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"Idle HeroInCannon", "Aiming HeroInCannon",
                                                "Idle HeroInCannon", "Aiming HeroInCannon", "Hide"}));
}

// Past the vertical the seated figure is mirrored in y, once per crossing; stopping on exactly 90 degrees
// is neither side.
TEST_F(AnimatorZubboInCannonTest, MirrorsOncePerSwingPastTheVertical) {
    struct Case {
        std::vector<float> angles;
        float scaleY; // after the swing, from 1
    };
    for (const Case& c : {Case{{45, 135}, -1}, Case{{45, 135, 45}, 1}, Case{{80, 90, 100}, 1},
                          Case{{135, 170}, -1}, Case{{100, 90, 80}, -1}}) {
        SCOPED_TRACE(c.angles.back());
        AnimatorZubboInCannon& seat = Seat();
        seat.transform().SetLocalPosition({0, 0.5f, 0});
        for (float angle : c.angles)
            seat.OnBarrelAngleUpdate(angle);
        EXPECT_EQ(seat.transform().localScale().y, c.scaleY);
        EXPECT_FLOAT_EQ(seat.transform().localPosition().y, 0.5f * c.scaleY);
    }
    AnimatorZubboInCannon& seat = Seat();
    seat.SetFlipped(true);
    EXPECT_EQ(seat.transform().localScale(), Orvo::Vector3(1, 1, -1));
    seat.SetFlipped(false);
    EXPECT_EQ(seat.transform().localScale(), Orvo::Vector3(1, 1, 1));
}

// Idle sounds never repeat a clip twice in a row (a single clip is always that one), and keep coming while
// the player aims: only a change of pose restarts the wait.
TEST_F(AnimatorZubboInCannonTest, IdleSoundsComeFromShowToHide) {
    AnimatorZubboInCannon& seat = Seat();
    ASSERT_EQ(seat.idleClips.size(), 3u);
    int last = seat.lastIdleClipIndex;
    for (int i = 0; i < 20; ++i) {
        seat.PlayIdleSound(0);
        EXPECT_NE(seat.lastIdleClipIndex, last);
        last = seat.lastIdleClipIndex;
    }
    seat.idleClips.resize(1);
    seat.lastIdleClipIndex = 0;
    seat.PlayIdleSound(0);
    EXPECT_EQ(seat.lastIdleClipIndex, 0);
    seat.idleClips.clear();
    seat.PlayIdleSound(0); // nothing to play, nothing breaks

    seat.idleClips.resize(3, Core::AudioManager::LoadClip("FigureIdle1"));
    seat.timeToPlayIdleSound = 0.5f;
    seat.Show();
    seat.Aiming();
    int sounds = 0;
    float previous = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        sounds += seat.idleSoundTimer < previous;
        previous = seat.idleSoundTimer;
    }
    EXPECT_EQ(sounds, 2) << "1.2 s of aiming with a sound every half second";
    seat.Hide();
    previous = seat.idleSoundTimer;
    Step(0.02, 30);
    EXPECT_EQ(seat.idleSoundTimer, previous) << "hidden, the wait stops";
}

// The seated hero's animator picks one of two idles after each pass and one of two aiming poses each time
// aiming starts.
TEST_F(AnimatorZubboInCannonTest, IdlesAndAimingPosesVaryAtRandom) {
    Core::RegisterRuntimeTypes();
    AnimatorZubboInCannon& seat = Seat();
    seat.Show();
    Orvo::Animator& animator = *seat.target.Get();
    auto in = [&](const char* state) { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); };
    std::set<std::string> idles, aims;
    for (int pass = 0; pass < 48; ++pass) {
        Step(0.05, 45);
        for (const char* s : {"IdleBreathe", "IdleLook"})
            if (in(s))
                idles.insert(s);
    }
    for (int attempt = 0; attempt < 24; ++attempt) {
        seat.Aiming();
        Step(0.05, 8);
        for (const char* s : {"AimBrace", "AimReach"})
            if (in(s))
                aims.insert(s);
        seat.Idle();
        Step(0.05, 8);
    }
    EXPECT_EQ(idles.size(), 2u);
    EXPECT_EQ(aims.size(), 2u);
}
