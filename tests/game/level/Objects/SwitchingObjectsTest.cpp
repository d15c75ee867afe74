// Buttons, switches, cages, portals, dynamite and floors from their catalogue templates.
#include "game/level/Objects/Switching/SwitchingObjects.h"
#include "game/level/Objects/Moving/PushingObjects.h"
#include "game/level/Objects/Portal.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/DestructionSystem.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "tests/game/level/Objects/ObjectsFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

namespace Tumblix::Testing {
namespace {

using namespace Level::Objects;
using Level::LevelObject;
using Level::MessageType;
using Orvo::Vector3;

constexpr int WoodenPlankIndex = 20, FanIndex = 24, ButtonIndex = 30, SwitchIndex = 31, CageIndex = 33,
              PortalIndex = 34, DynamiteIndex = 35, FloorIndex = 36;

// Contacts here are registered by hand, so each test decides which bodies meet, in what order and
// when. A test has to Step after Touch or Hit before it looks at the outcome.
struct SwitchingTest : CatalogueObjects<ScriptedFixture> {
    BodyRig hero = MakeBody("Hero", {Tag::Zubbo}, 0, true);
    BodyRig super = MakeBody("Super", {Tag::SuperZubbo}, 0, true);

    // The tests pass the pair both ways round, since an object has to find itself on either side
    // of it.
    static void Touch(PhysicalBody* a, PhysicalBody* b) {
        TriggerStarted::Register(
            TriggerInfo{InteractionPair(Orvo::Ref<PhysicalBody>(a), Orvo::Ref<PhysicalBody>(b))});
    }
    static void Hit(PhysicalBody* a, PhysicalBody* b) {
        CollisionStartInfo info;
        info.pair = CollisionPair(Orvo::Ref<PhysicalBody>(a), Orvo::Ref<PhysicalBody>(b));
        CollisionStarted::Register(info);
    }
    // Builds the record shared by buttons and switches: Activator(3, 4) gives {"messageType": 3,
    // "linkColor": 4}.
    std::string Activator(int message, int color) {
        return "{\"messageType\": " + std::to_string(message) + ", \"linkColor\": " + std::to_string(color) +
               "}";
    }
};

TEST_F(SwitchingTest, FloorStandsOnItsOriginSizedByItsRecord) {
    struct Case {
        Vector3 scale;
    };
    // A scale of (4, 1, 2) puts the box centre at (0, 0.5, 0), the top right back corner at (2, 1,
    // 1) and the bottom left front one at (-2, 0, -1), so the underside lies at height 0. These
    // sizes and their halves are exact in binary and survive the six decimals of std::to_string,
    // so the checks need no tolerance.
    for (const Case& c : {Case{{4, 1, 2}}, Case{{10, 0.5f, 3}}}) {
        auto& floor = Place<Floor>(FloorIndex, {0, 0, 0},
                                   "{\"scale\": {\"x\": " + std::to_string(c.scale.x) +
                                       ", \"y\": " + std::to_string(c.scale.y) +
                                       ", \"z\": " + std::to_string(c.scale.z) + "}}");
        EXPECT_EQ(floor.boxCollider->center(), (Vector3{0, c.scale.y / 2, 0}));
        EXPECT_EQ(floor.boxCollider->size(), c.scale);
        EXPECT_EQ(floor.topRightBackCorner->localPosition(),
                  (Vector3{c.scale.x / 2, c.scale.y, c.scale.z / 2}));
        EXPECT_EQ(floor.topLeftFrontCorner->localPosition(),
                  (Vector3{-c.scale.x / 2, c.scale.y, -c.scale.z / 2}));
        EXPECT_EQ(floor.bottomLeftFrontCorner->localPosition(), (Vector3{-c.scale.x / 2, 0, -c.scale.z / 2}));
        EXPECT_EQ(floor.bottomRightBackCorner->localPosition(), (Vector3{c.scale.x / 2, 0, c.scale.z / 2}));
    }
}

TEST_F(SwitchingTest, CageOpensOnlyForDeactivateOrTheSuperFigure) {
    struct Case {
        const char* by;
        bool opens;
    };
    // Two contacts and two messages, one of each kind opening the cage. The hero comes second in
    // its pair and the super figure first, so both orders are covered.
    for (const Case& c :
         {Case{"hero", false}, Case{"activate", false}, Case{"super", true}, Case{"deactivate", true}}) {
        auto& cage = Place<Cage>(CageIndex, {0, 0, 0});
        auto& crate = Place<LevelObject>(WoodenPlankIndex, {0, 1, 0});
        cage.SetLinks({&crate});
        cage.StartGame();
        EXPECT_TRUE(crate.IsInCage()) << c.by;
        std::string by = c.by;
        if (by == "hero")
            Hit(cage.PhysicalBody(), hero.body);
        else if (by == "super")
            Hit(super.body, cage.PhysicalBody());
        else
            cage.ProcessMessage(by == "activate" ? MessageType::Activate : MessageType::Deactivate);
        // Three steps make 0.06 s, enough for the contact or message to be handled but well short
        // of the second that the prisoners wait.
        Step(0.02, 3);
        EXPECT_EQ(!cage.IsCageActive(), c.opens) << c.by;
        // The template's closed state has one clip: the prisoners go a second after the cage opens.
        EXPECT_TRUE(crate.IsInCage()) << c.by;
        // With these 50 steps 1.06 s have passed since the trigger, just over the second.
        Step(0.02, 50);
        EXPECT_EQ(crate.IsInCage(), !c.opens) << c.by;
        EXPECT_EQ(cage.sceneObject().activeSelf(), !c.opens) << c.by;
        // An opened cage has switched itself off by now. One that stayed shut is switched off
        // here, and the crate with it, so the next round does not meet them at the same place.
        if (cage.sceneObject().activeSelf())
            cage.sceneObject().SetActive(false);
        crate.sceneObject().SetActive(false);
    }
}

TEST_F(SwitchingTest, ButtonIsPressedOnceAndSendsItsMessageAfterItsDelay) {
    auto& button = Place<Button>(ButtonIndex, {0, 0, 0}, Activator(3, 4), false);
    // The fan starts off because the message toggles it: one message leaves it on, a second would
    // turn it off again. Finding it on therefore also shows that the repeated touches sent nothing
    // more.
    auto& fan = Place<Fan>(FanIndex, {5, 0, 0}, "{\"activeZoneHeight\": 4, \"force\": 10}", false);
    button.SetLinks({&fan});
    button.StartGame();
    fan.StartGame();
    // Painted in the button's colour, and the fan with it.
    EXPECT_GT(button.colorLinkRenderers[0]->sharedMaterial()->color().r, 0.9f);
    EXPECT_LT(button.colorLinkRenderers[0]->sharedMaterial()->color().g, 0.3f);
    // Asserted, not expected, because the next line reads element 0.
    ASSERT_FALSE(fan.colorLinkRenderers.empty());
    EXPECT_EQ(fan.colorLinkRenderers[0]->sharedMaterial()->color(),
              button.colorLinkRenderers[0]->sharedMaterial()->color());
    Orvo::Transform* cap = button.transform().Find("CapMesh");
    const float up = cap->localPosition().y;
    Touch(button.triggerBody.Get(), button.PhysicalBody()); // its own base does not press it
    Step();
    // Half a second is longer than the wait that follows the hero's touch below, so a press by the
    // base would have shown by now.
    Step(0.1, 5);
    EXPECT_FALSE(button.IsActive());
    Touch(button.triggerBody.Get(), hero.body);
    Step();
    // The pair is also swapped this time, and it must neither restart the press nor add a second
    // message.
    Touch(hero.body, button.triggerBody.Get()); // again within the delay
    // Only 0.04 s and one default step after the press, the delay is still running; the 0.3 s that
    // follow take it past the end.
    Step(0.02, 2);
    EXPECT_FALSE(fan.IsActive());
    Step(0.1, 3);
    EXPECT_TRUE(button.IsActive());
    EXPECT_LT(cap->localPosition().y, up - 0.05f) << "the template's animator pressed the cap down";
    EXPECT_TRUE(fan.IsActive()); // one SwitchActivity: on, not back off
    // The press is over by now, so this checks that the button stays used up and is not merely
    // busy with its delay.
    Touch(button.triggerBody.Get(), hero.body);
    Step(0.1, 5);
    EXPECT_TRUE(fan.IsActive());
}

TEST_F(SwitchingTest, SwitchFlipsAfterItsCooldownAndSwapsItsLinkedObjects) {
    auto& lever = Place<Switch>(SwitchIndex, {0, 0, 0}, Activator(3, 2), false);
    // Short times set on this instance fix the timeline. The first touch is at 0 s and the flip is
    // checked at 0.3 s. The second touch, at 0.3 s, falls inside the 0.5 s cool-down, and the
    // third, at 0.8 s, comes after it, even if the cool-down is counted from the end of the 0.1 s
    // delay.
    lever.activationDelay = 0.1f;
    lever.activationCooldown = 0.5f;
    // The names tell how the fans start. Each flip inverts both, so after the first one "on" is
    // off and "off" is on, and after the second they are back as placed.
    auto& on = Place<Fan>(FanIndex, {5, 0, 0}, "{\"activeZoneHeight\": 4, \"force\": 10}", true);
    auto& off = Place<Fan>(FanIndex, {9, 0, 0}, "{\"activeZoneHeight\": 4, \"force\": 10}", false);
    lever.SetLinks({&on, &off});
    for (LevelObject* o : std::vector<LevelObject*>{&lever, &on, &off})
        o->StartGame();
    EXPECT_FALSE(lever.IsTurnedRight());
    // The template's animator leans the lever to the side it stands on.
    auto knobX = [&] { return lever.transform().Find("Knob")->localPosition().x; };
    // Gives the animator time to settle before the knob's position is read; negative x is left,
    // positive x is right.
    Step(0.1, 3);
    EXPECT_LT(knobX(), 0.0f);
    Touch(lever.triggerBody.Get(), hero.body);
    Step(0.1, 3);
    EXPECT_TRUE(lever.IsTurnedRight());
    EXPECT_FALSE(on.IsActive());
    EXPECT_TRUE(off.IsActive());
    Touch(lever.triggerBody.Get(), hero.body); // within the cool-down: nothing
    Step(0.1, 2);
    EXPECT_TRUE(lever.IsTurnedRight());
    EXPECT_GT(knobX(), 0.0f);
    EXPECT_TRUE(off.IsActive());
    Step(0.1, 3);
    // Checked before touching, so that a cool-down still running fails here and is not mistaken
    // for a lever that will not flip back.
    ASSERT_TRUE(lever.CanSwitch());
    Touch(lever.triggerBody.Get(), hero.body);
    Step(0.1, 3);
    EXPECT_FALSE(lever.IsTurnedRight());
    EXPECT_TRUE(on.IsActive());
    EXPECT_FALSE(off.IsActive());
    EXPECT_FALSE(lever.IsActive()); // its own activity stays
    Step(0.1, 2);
    EXPECT_LT(knobX(), 0.0f);
}

// A switch back from the pool still leans right when its next level starts it turned right: the trigger that
// start sets must not swing the lever back after the hero flips it.
TEST_F(SwitchingTest, ALeftoverTriggerDoesNotFlipTheLeverBack) {
    // The active flag in the record picks the starting side: placed active, this lever starts on
    // the right, while the one in the test above, placed inactive, starts on the left.
    auto& lever = Place<Switch>(SwitchIndex, {0, 0, 0}, Activator(3, 2), true);
    lever.activationCooldown = 0.1f;
    auto knobX = [&] { return lever.transform().Find("Knob")->localPosition().x; };
    lever.StartGame();
    Step(0.1, 5);
    ASSERT_GT(knobX(), 0.0f);
    // Back to the pool and out again for the next level.
    lever.FinishGame();
    // Switching the object off and on stands for its trip through the pool; the same instance is
    // then started a second time.
    lever.sceneObject().SetActive(false);
    lever.sceneObject().SetActive(true);
    lever.StartGame(); // "Activate" again, while the lever already leans right
    Step(0.1, 5);
    Touch(lever.triggerBody.Get(), hero.body);
    // A whole second leaves room for the delay, the flip and a late swing back, so the knob is
    // read after a leftover trigger would have acted.
    Step(0.1, 10);
    EXPECT_FALSE(lever.IsTurnedRight());
    EXPECT_LT(knobX(), 0.0f) << "the lever shows the side it is on";
}

// Keeps every explosion request.
struct ExplosionRequests {
    std::vector<std::pair<Vector3, ExplosionSystem::ExplosionParameters>> seen;
    // The action captures this, so the collector has to stay where it was built for as long as it
    // is subscribed.
    ExplosionSystem::EventRequest::Action action{
        [this](Vector3 at, ExplosionSystem::ExplosionParameters p) { seen.emplace_back(at, p); }};
    ExplosionRequests() { ExplosionSystem::EventRequest::Subscribe(action); }
    // Without this, a request raised after the test would call into a destroyed collector.
    ~ExplosionRequests() { ExplosionSystem::EventRequest::Unsubscribe(action); }
};

TEST_F(SwitchingTest, DynamiteIsLitByTheHeroOrADestructiveBlastAndExplodesOnceAfterItsFuse) {
    // Subscribed before the dynamite exists, so no request can be missed. The test needs no
    // explosion system: it looks at what the dynamite asks for.
    ExplosionRequests requests;
    auto& stick = Place<Dynamite>(DynamiteIndex, {0, 0, 0}, "{\"radius\": 4, \"power\": 900}");
    stick.StartGame();
    BodyRig safe = MakeBody("Safe", {Tag::SafeExplosion}, 0);
    // The same body arrives as a trigger and as a collision, and its tag must keep the fuse unlit
    // both ways.
    Touch(safe.body, stick.PhysicalBody());
    Hit(stick.PhysicalBody(), safe.body);
    Step();
    EXPECT_FALSE(stick.IsDetonated());
    Hit(hero.body, stick.PhysicalBody());
    Step();
    EXPECT_TRUE(stick.IsDetonated());
    EXPECT_TRUE(stick.vfxSparks->sceneObject().activeSelf()) << "the fuse burns";
    Hit(hero.body, stick.PhysicalBody());
    // The fuse is bracketed: nothing after 0.9 s, and the explosion within the next 0.2 s. The
    // second hit in between must not lead to a second request.
    Step(0.1, 9);
    EXPECT_TRUE(requests.seen.empty());
    Step(0.1, 2);
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_TRUE(requests.seen[0].second.isDestructive);
    // Radius and power come through unchanged from the record, 4 and 900.
    EXPECT_EQ(requests.seen[0].second.radius, 4.0f);
    EXPECT_EQ(requests.seen[0].second.power, 900.0f);
    ASSERT_NE(stick.vfxExplosion.Get(), nullptr) << "the template's blast";
    EXPECT_EQ(requests.seen[0].second.explosionEffect.Get(), stick.vfxExplosion.Get());
    EXPECT_FALSE(stick.sceneObject().activeSelf());

    auto& second = Place<Dynamite>(DynamiteIndex, {2, 0, 0}, "{\"radius\": 4, \"power\": 900}");
    second.StartGame();
    BodyRig blast = MakeBody("Blast", {Tag::DestructiveExplosion}, 0);
    // The blast reaches the stick as a trigger contact, where the hero's came as a collision.
    Touch(blast.body, second.PhysicalBody());
    Step();
    EXPECT_TRUE(second.IsDetonated()) << "destructive blasts chain";
    // Finished while the fuse is still burning, so the lit state has to be cleared here and not by
    // the explosion.
    second.FinishGame();
    EXPECT_FALSE(second.IsDetonated()) << "ready again for its next level";
}

// On the real physics with the hero template.
struct SwitchingSceneTest : CatalogueObjects<ProjectileFixture> {};

TEST_F(SwitchingSceneTest, APortalSendsTheFigureOutOfItsPartner) {
    auto& entry = Place<Portal>(PortalIndex, {0, 10, 0}, "{\"linkColor\": 3}", true, {0, 90, 0});
    auto& exit = Place<Portal>(PortalIndex, {20, 10, 0}, "{\"linkColor\": 3}", true, {0, -90, 0});
    // Each portal gets the other as its link, and both before StartGame; Pair is read after it.
    entry.SetLinks({&exit});
    exit.SetLinks({&entry});
    entry.StartGame();
    exit.StartGame();
    EXPECT_EQ(entry.Pair(), &exit);
    EXPECT_GT(entry.colorLinkRenderers[0]->sharedMaterial()->color().b, 0.8f) << "purple rim";
    EXPECT_FALSE(entry.inactivePortalCollider->sceneObject().activeSelf());
    Level::Projectile& hero = MakeHero({-3, 10, 0});
    // Gravity is taken off the main body and every part, or the figure would sink below the
    // portal's height of 10 on its way.
    hero.mainBody.Get()->SetUseGravity(false);
    for (const auto& part : hero.bodyParts)
        part.Get()->SetUseGravity(false);
    hero.AddForce({12, 0, 0}, Orvo::ForceMode::VelocityChange, true);
    // The greatest x is kept, so it does not matter where the figure drifts after coming out. At
    // 0.02 s a step, 40 steps at 12 units/s would carry it 9.6 units, from -3 to 6.6; passing 15
    // takes the jump to the partner at 20.
    float farthest = -100;
    for (int i = 0; i < 40; ++i) {
        Step();
        farthest = std::max(farthest, hero.mainBody.Get()->position().x);
    }
    EXPECT_GT(farthest, 15.0f) << "came out beside the far portal";
}

TEST_F(SwitchingSceneTest, TheFigureLightsDynamiteWhoseBlastBreaksThePlanks) {
    Orvo::SceneObject& systems = scene.CreateObject("systems");
    // Held inactive while it is put together and switched on only after explosionProtoform is set,
    // so the systems do not start half wired.
    systems.SetActive(false);
    auto& explosions = systems.AddComponent<ExplosionSystem>();
    systems.AddComponent<DestructionSystem>();
    Orvo::SceneObject& sphere = scene.CreateObject("sphere");
    // Stays inactive throughout, as it serves as the protoform and is not itself a blast in the
    // scene.
    sphere.SetActive(false);
    auto& collider = sphere.AddComponent<Orvo::SphereCollider>();
    collider.SetIsTrigger(true);
    auto& body = sphere.AddComponent<PhysicalBody>();
    auto& notifier = sphere.AddComponent<CollisionNotifier>();
    // Body, notifier and body part have to refer to one another: the notifier and the part name
    // their parent body, and the body lists its notifier.
    notifier.parentBody = &body;
    sphere.AddComponent<PhysicalBodyPart>().parentBody = &body;
    body.notifiers = {&notifier};
    auto& explosion = sphere.AddComponent<Explosion>();
    explosion.sphereCollider = &collider;
    explosion.body = &body;
    explosions.explosionProtoform = &explosion;
    systems.SetActive(true);

    Wall("floor", {0, -0.5f, 0}, {40, 1, 6}, {Tag::Floor});
    auto& stick = Place<Dynamite>(DynamiteIndex, {0, 0.5f, 0}, "{\"radius\": 4, \"power\": 2000}");
    // A 0.3 s fuse fits well inside the 50 steps of 0.02 s, one second in all, that follow the
    // lighting. The planks lie about 2 and 2.5 units away, both within the radius of 4.
    stick.explosionDelay = 0.3f;
    auto& left = Place<LevelObject>(WoodenPlankIndex, {-2, 0.2f, 0});
    auto& right = Place<LevelObject>(WoodenPlankIndex, {2.5f, 0.2f, 0});
    for (LevelObject* o : std::vector<LevelObject*>{&stick, &left, &right})
        o->StartGame();
    Level::Projectile& hero = MakeHero({0, 4, 0});
    (void)hero;
    // Stops at the step that lights the fuse, so the left plank is seen whole before the blast.
    // The limit of 60 steps ends the loop if the figure does not light it.
    for (int i = 0; i < 60 && !stick.IsDetonated(); ++i)
        Step();
    EXPECT_TRUE(stick.IsDetonated()) << "lit by the figure";
    EXPECT_TRUE(left.sceneObject().activeSelf());
    Step(0.02, 50);
    EXPECT_FALSE(stick.sceneObject().activeSelf()) << "exploded";
    EXPECT_FALSE(left.sceneObject().activeSelf()) << "broken by the blast";
    EXPECT_FALSE(right.sceneObject().activeSelf()) << "broken by the blast";
}

} // namespace
} // namespace Tumblix::Testing
