/*
 * Tests the shipped level objects as content: the catalogue is built item by item, compared with
 * the written level note, and then used in play. Objects come from the catalogue by index, receive
 * their record through SetData, are linked, and are started with StartGame. A cannon also needs
 * Init with an input before it can fire, and FinishGame before that input is destroyed. Two tests
 * run real physics, so hits and landings come from moving bodies.
 */
#include "engine/EngineRegistration.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "game/level/Input/CannonInput.h"
#include "game/level/LevelTypes.h"
#include "game/level/Levels/LevelObjectsContainer.h"
#include "game/level/LevelsRepository/LevelBody.h"
#include "game/level/Objects/CannonBase.h"
#include "game/level/Objects/Gem.h"
#include "game/level/Objects/Linker.h"
#include "game/level/Objects/Marker.h"
#include "game/level/Objects/Target.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"
#include "tests/game/level/Projectiles/ProjectileFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace Tumblix::Testing {
namespace {

// The shipped catalogue: every item builds, from one pool per template, as the kind its index promises.
struct LevelObjectsContentTest : PhysicalSystemFixture {
    LevelObjectsContentTest() {
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
        RegisterStandInCharacterView();
        // Drops templates cached by earlier tests, so the items here are built with the types
        // registered above.
        Orvo::Template::ClearCache();
    }
};

TEST_F(LevelObjectsContentTest, EveryCatalogueItemBuildsItsKindWithItsOwnIndex) {
    Level::LevelObjectsContainer& catalogue = Level::LevelObjectsContainer::Asset();
    ASSERT_FALSE(catalogue.items.empty());
    for (int index : catalogue.Indexes()) {
        Level::LevelObject* object = catalogue.Get(index);
        ASSERT_NE(object, nullptr) << index;
        EXPECT_EQ(object->Index(), index);
        // A marker is the one kind allowed to have no physical body; anything else without one
        // could not take part in collisions.
        EXPECT_NE(object->PhysicalBody() != nullptr || dynamic_cast<Level::Objects::Marker*>(object), false)
            << index;
    }
    // Level records refer to kinds by these numbers, so moving a cannon, target or gem to another
    // index would change existing levels.
    EXPECT_NE(dynamic_cast<Level::Objects::CannonBase*>(catalogue.Get(1)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::CannonBase*>(catalogue.Get(2)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::Target*>(catalogue.Get(10)), nullptr);
    EXPECT_NE(dynamic_cast<Level::Objects::Gem*>(catalogue.Get(12)), nullptr);
    // A template can still build after something in it went wrong, so errors logged along the way
    // fail the test too.
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, Orvo::LogLevel::Error) << entry.message;
}

// The catalogue is the one place an index is written; the level note's table of kinds must list each item
// with its template, and nothing the catalogue does not hold.
TEST_F(LevelObjectsContentTest, TheLevelNoteListsEveryCatalogueKindAndNoOther) {
    std::ifstream file(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "docs" / "levels.md");
    ASSERT_TRUE(file) << "docs/levels.md";
    std::map<int, std::string> listed;
    // A row counts when its first cell is a number and its second is text in backticks, so
    // headings and ordinary text are passed over.
    const std::regex row(R"(^\| (\d+) \| `([^`]+)` \|)");
    for (std::string line; std::getline(file, line);) {
        if (std::smatch m; std::regex_search(line, m, row)) {
            // emplace keeps the first entry and returns false for a number it already holds, which
            // is how a repeated row is found.
            EXPECT_TRUE(listed.emplace(std::stoi(m[1]), m[2]).second) << "listed twice: " << m[1];
        }
    }
    std::map<int, std::string> catalogue;
    for (const Level::LevelObjectsContainer::Item& item : Level::LevelObjectsContainer::Asset().items)
        catalogue.emplace(item.Index, item.Link);
    // The map silently drops a repeated index, so a smaller size than the item list gives the
    // duplicate away.
    ASSERT_EQ(catalogue.size(), Level::LevelObjectsContainer::Asset().items.size()) << "an index used twice";
    // Comparing whole maps finds missing rows, extra rows and wrong templates in one check.
    EXPECT_EQ(listed, catalogue);
}

// A bare ball of a figure: the cannon's road without the jointed hero.
struct StandInFigure : Orvo::Behaviour, Level::Objects::ICannonProjectile {
    void Init(Orvo::Vector3 position, Orvo::Rect, SkinConfig*) override { transform().SetPosition(position); }
    // Sets the full launch velocity at once. The object must carry a Rigidbody, as the template
    // below does; there is no check for a missing one.
    void FlyFromCannon(Orvo::Vector3 direction, float speed) override {
        sceneObject().GetComponent<Orvo::Rigidbody>()->SetVelocity(direction * speed);
    }
    bool IsActive() const override { return true; }
};

// The parameter chooses the figure: true keeps the hero of the shipped cannon, false puts in the
// simple ball.
struct FiredAtTarget : LevelObjectsContentTest, ::testing::WithParamInterface<bool> {};

// With the stand-in figure, and with the hero the shipped cannon names itself.
TEST_P(FiredAtTarget, ALevelBodyBuildsAimsFiresAndTheTargetIsHit) {
    const bool shippedHero = GetParam();
    Orvo::PhysicsSystem physics{engine};
    Orvo::TypeRegistry::Global().Register<StandInFigure>("StandInFigure");
    // One cannon, one target at its right and one gem out of the way. The cannon's additionalInfo
    // is JSON held in a string, so its quotes are escaped and it is parsed separately.
    auto body = Orvo::FromJsonText<LevelsRepository::LevelBody>(R"({"data": {"levelObjectsData": [
        {"index": 1, "position": {"x": 0, "y": 0, "z": 0}, "IsLockZ": true, "isActive": true,
         "additionalInfo": "{\"isFirst\": true, \"cameraPosition\": {\"x\": 4, \"y\": 3, \"z\": -20}}"},
        {"index": 10, "position": {"x": 7, "y": 0.45, "z": 0}, "IsLockZ": true, "isActive": true},
        {"index": 12, "position": {"x": 3, "y": 6, "z": 0}, "isActive": true}],
        "linkerData": {"links": []}}})");
    BodyRig floor = MakeBody("Floor", {Tag::Floor}, 0, false, {0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    static_cast<Orvo::BoxCollider*>(floor.colliders[0])->SetSize({60, 1, 4});
    std::vector<Level::LevelObject*> objects;
    for (const auto& record : body.data.levelObjectsData) {
        Level::LevelObject* object = Level::LevelObjectsContainer::Asset().Get(record.index);
        ASSERT_NE(object, nullptr);
        object->SetData(record);
        objects.push_back(object);
    }
    // Linking waits until all objects exist and have their data, and comes before the first
    // StartGame, so that no object starts without its links.
    Level::Linker::SetLinks(objects, body.data.linkerData);
    for (Level::LevelObject* object : objects)
        object->StartGame();
    // Objects were added in record order, so 0 is the cannon and 1 the target.
    auto* cannon = dynamic_cast<Level::Objects::CannonBase*>(objects[0]);
    auto* target = dynamic_cast<Level::Objects::Target*>(objects[1]);
    ASSERT_TRUE(cannon && target);
    EXPECT_EQ(cannon->ConnectedCameraPosition(), Orvo::Vector3(4, 3, -20));
    std::string error;
    // Checked before the replacement below, so the shipped cannon's own figure is confirmed in
    // both runs.
    ASSERT_TRUE(cannon->projectileProtoform) << "the cannon names its figure";
    if (!shippedHero)
        cannon->projectileProtoform = Orvo::Template::Parse(R"({"name": "Hero", "id": "hero", "components": [
        {"type": "Rigidbody", "fields": {"continuousCollision": true}}, {"type": "SphereCollider", "fields": {"radius": 0.3}},
        {"type": "CollisionNotifier", "fields": {"parentBody": {"ref": "hero"}}},
        {"type": "PhysicalBodyPart", "fields": {"parentBody": {"ref": "hero"}}},
        {"type": "PhysicalBody", "fields": {"defaultTags": [100], "notifiers": [{"ref": "hero"}]}},
        {"type": "StandInFigure"}]})",
                                                            "Hero", error);
    ASSERT_TRUE(cannon->projectileProtoform) << error;

    Step(); // the placed bodies reach the physics world
    Tumblix::CannonInputBase input;
    cannon->Init(nullptr, Orvo::Rect(-50, -50, 100, 100), &input, Level::Aiming::Type::SL1);
    // Given before the drag, so that the calculated trajectory can tell whether it reaches this
    // target.
    cannon->SetHitTarget(target);
    cannon->AllowShoot();
    std::vector<Level::Objects::Target*> hit;
    Level::Objects::Target::EventCollidedWithProjectile::Action onHit{
        [&](Level::Objects::Target* t) { hit.push_back(t); }};
    Level::Objects::Target::EventCollidedWithProjectile::Subscribe(onHit);
    // Touch the target itself: the auto-aim finds the arc, the path reaches the target, the cannon fires.
    input.StartDrag({7, 0.45f});
    // Released where it was touched: under SL1 the point itself is the aim, so no pull is needed
    // to get a shot.
    input.FinishDrag(true, {7, 0.45f});
    ASSERT_TRUE(cannon->LastCalculatedTrajectory());
    EXPECT_TRUE(cannon->LastCalculatedTrajectory()->wasTargetHit);
    EXPECT_EQ(cannon->CurrentState(), Level::Objects::CannonBase::State::Shot);
    // Stops at the first hit and gives up after 300 steps, about 6 s at 0.02 s each, so a miss
    // fails the test and does not hang it.
    for (int i = 0; i < 300 && hit.empty(); ++i)
        Step();
    EXPECT_EQ(hit, (std::vector<Level::Objects::Target*>{target}));
    target->Explode(true);
    EXPECT_FALSE(target->sceneObject().activeSelf());
    // The event is shared between tests while the handler writes to a local vector, so it must not
    // stay subscribed after this function ends.
    Level::Objects::Target::EventCollidedWithProjectile::Unsubscribe(onHit);
    cannon->FinishGame(); // lets go of the input before it goes
}
INSTANTIATE_TEST_SUITE_P(Figures, FiredAtTarget, ::testing::Bool());

// The hand-off: a figure falling onto any part of a waiting cannon lands in it, not only onto its base.
TEST_F(LevelObjectsContentTest, AWaitingCannonCatchesAFigureOnItsBaseBarrelOrMuzzle) {
    Orvo::PhysicsSystem physics{engine};
    // Gravity is shared state, so it is set here and not taken over from whatever ran before.
    Orvo::Physics::SetGravity({0, -9.81f, 0});
    // The waiting cannon stands its barrel up: the figure comes at the base, wheel and tube from the side
    // and drops into the muzzle from above.
    struct Case {
        const char* part;
        bool onBarrel; // the point is in the barrel's frame, else in the cannon's
        Orvo::Vector3 localPoint;
        Orvo::Vector3 from; // where the figure starts, from the point
        Orvo::Vector3 velocity;
    };
    // The sideways figures start 1.5 away at speed 8 and arrive in about 0.19 s; the muzzle figure
    // starts 1 above and already moves down at 2. All of them fit easily into the 60 steps allowed
    // below.
    const Case cases[] = {{"base", false, {0.0f, -0.55f, 0.0f}, {-1.5f, 0, 0}, {8, 0, 0}},
                          {"wheel", false, {0.0f, -0.1f, 0.0f}, {-1.5f, 0, 0}, {8, 0, 0}},
                          {"barrel", true, {0.7f, 0.0f, 0.0f}, {-1.5f, 0, 0}, {8, 0, 0}},
                          {"muzzle", true, {1.45f, 0.0f, 0.0f}, {0, 1.0f, 0}, {0, -2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Level::LevelObject::Data record;
        record.index = 1;
        record.isActive = true;
        // Not being the first cannon is what makes it wait for a figure.
        record.additionalInfo = R"({"isFirst": false})";
        auto* cannon =
            dynamic_cast<Level::Objects::CannonBase*>(Level::LevelObjectsContainer::Asset().Get(1));
        ASSERT_NE(cannon, nullptr);
        cannon->SetData(record);
        cannon->StartGame();
        Tumblix::CannonInputBase input;
        cannon->Init(nullptr, Orvo::Rect(-50, -50, 100, 100), &input, Level::Aiming::Type::SL1);
        Step();
        // Barrel points follow the barrel's rotation, so they are converted after the step above,
        // once the cannon has been set up.
        const Orvo::Transform& frame = c.onBarrel ? *cannon->barrel.Get() : cannon->transform();
        const Orvo::Vector3 point = frame.TransformPoint(c.localPoint);

        BodyRig figure = MakeBody("Figure", {Tag::Zubbo}, 0, true, point + c.from);
        // A small box keeps the contact on the part being tested; a larger one could touch its
        // neighbour first.
        static_cast<Orvo::BoxCollider*>(figure.colliders[0])->SetSize({0.2f, 0.2f, 0.2f});
        figure.rigidbody->SetVelocity(c.velocity);
        std::vector<Level::Objects::CannonBase*> caught;
        Level::Objects::CannonBase::EventCollisionWithProjectile::Action onLanding{
            [&](Level::Objects::CannonBase* by, PhysicalBody* body) {
                // The event must name the body that landed, since that is the figure to be handed
                // on.
                EXPECT_EQ(body, figure.body);
                caught.push_back(by);
            }};
        Level::Objects::CannonBase::EventCollisionWithProjectile::Subscribe(onLanding);
        for (int i = 0; i < 60 && caught.empty(); ++i)
            Step();
        // The handler refers to this case's figure and list, so it is removed before they go out
        // of scope and before the next figure flies.
        Level::Objects::CannonBase::EventCollisionWithProjectile::Unsubscribe(onLanding);
        EXPECT_EQ(caught, std::vector<Level::Objects::CannonBase*>{cannon});
        figure.root->SetActive(false);
        // The input is local to this pass of the loop, so the cannon has to let go of it first.
        cannon->FinishGame();
        // The next case uses the same place. Hiding the cannon and the figure, then stepping once,
        // keeps the old bodies from catching or blocking the next figure.
        cannon->sceneObject().SetActive(false);
        Step();
    }
}

} // namespace
} // namespace Tumblix::Testing
