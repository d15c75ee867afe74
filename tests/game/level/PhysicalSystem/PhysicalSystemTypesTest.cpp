/*
 * Builds bodies from template text, as authored content is, and checks that the registered types
 * turn its fields into working components. Parsing gives a template or an error text, and
 * instantiating the template creates the object, fills in the fields, resolves the references and
 * wakes the components. The tests then read the components directly, with a step where a value is
 * not taken until then, and also cover copying a live object and refusing malformed fields.
 */
#include "game/level/LevelTypes.h"

#include "engine/scene/Template.h"
#include "game/level/PhysicalSystem/DestructionInfo.h"
#include "game/level/PhysicalSystem/Explosion.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

using namespace Tumblix::Testing;

namespace {

struct PhysicalSystemTypesTest : PhysicalSystemFixture {};

TEST_F(PhysicalSystemTypesTest, AnAuthoredBreakablePlankIsBuiltWithItsBodyPartsAndSettings) {
    // Each "ref" names the object's id, and the type of the field decides which component it
    // yields: the same "plank" gives a CollisionNotifier in notifiers and a PhysicalBody in
    // parentBody.
    const char* text = R"({
        "name": "Plank", "id": "plank",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 3}},
            {"type": "BoxCollider"},
            {"type": "PhysicalBody", "fields": {"notifiers": [{"ref": "plank"}], "defaultTags": [1, 202]}},
            {"type": "CollisionNotifier", "fields": {"parentBody": {"ref": "plank"}}},
            {"type": "PhysicalBodyPart", "fields": {"parentBody": {"ref": "plank"}, "shouldBeIgnored": true}},
            {"type": "DestructionInfo", "fields": {"impulseToBreak": 12.5,
                "explosionParameters": {"power": 300, "radius": 2, "isDestructive": true}}}
        ]})";
    std::string error;
    auto plankTemplate = Orvo::Template::Parse(text, "Plank", error);
    // Stops here with the parser's message, since the lines below dereference the template.
    ASSERT_TRUE(plankTemplate) << error;
    Orvo::SceneObject* plank = Orvo::Instantiate(*plankTemplate);
    ASSERT_NE(plank, nullptr);
    auto* body = plank->GetComponent<PhysicalBody>();
    auto* notifier = plank->GetComponent<CollisionNotifier>();
    ASSERT_TRUE(body && notifier);
    ASSERT_EQ(body->notifiers.size(), 1u);
    EXPECT_EQ(body->notifiers[0].Get(), notifier);
    EXPECT_EQ(notifier->ParentBody(), body);
    EXPECT_TRUE(plank->GetComponent<PhysicalBodyPart>()->ShouldBeIgnored());
    EXPECT_TRUE(body->HasTag(Tag::Wood));
    EXPECT_TRUE(body->HasTag(Tag::Destructible));
    EXPECT_EQ(body->Rigidbody(), plank->GetComponent<Orvo::Rigidbody>());
    auto* info = plank->GetComponent<DestructionInfo>();
    EXPECT_FLOAT_EQ(info->ImpulseToBreak(), 12.5f);
    EXPECT_FLOAT_EQ(info->explosionParameters.power, 300);
    EXPECT_TRUE(info->explosionParameters.isDestructive);
    // The body takes its mass during a step, not when it is built.
    Step();
    EXPECT_FLOAT_EQ(body->Mass(), 3);

    // A live copy (as the explosion system makes its spheres) keeps its references inside the copy.
    Orvo::SceneObject& copy = Orvo::Instantiate(*plank);
    auto* copiedBody = copy.GetComponent<PhysicalBody>();
    // A reference still pointing at the original would tie the copied body to the first plank's
    // notifier.
    EXPECT_EQ(copiedBody->notifiers[0].Get(), copy.GetComponent<CollisionNotifier>());
    EXPECT_FLOAT_EQ(copy.GetComponent<DestructionInfo>()->explosionParameters.radius, 2);
}

TEST_F(PhysicalSystemTypesTest, BreakableSettingsTagTheBodyWhicheverComponentWakesFirst) {
    // DestructionInfo is listed ahead of the body here, the reverse of the plank above. The
    // default tags hold just 1, which gives Wood, so Destructible has to come from the break
    // settings and must survive the body filling its own set.
    const char* text = R"({"name": "Crate", "components": [
        {"type": "DestructionInfo", "fields": {"impulseToBreak": 3}},
        {"type": "PhysicalBody", "fields": {"defaultTags": [1]}}]})";
    std::string error;
    auto crateTemplate = Orvo::Template::Parse(text, "Crate", error);
    ASSERT_TRUE(crateTemplate) << error;
    Orvo::SceneObject* crate = Orvo::Instantiate(*crateTemplate);
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<PhysicalBody>();
    EXPECT_TRUE(body->HasTag(Tag::Wood));
    EXPECT_TRUE(body->HasTag(Tag::Destructible));
}

TEST_F(PhysicalSystemTypesTest, BrokenExplosionParametersAreReportedAndNothingIsBuilt) {
    // A plain number stands where an object of parameters is expected.
    const char* text = R"({"name": "Plank", "components": [
        {"type": "DestructionInfo", "fields": {"explosionParameters": 5}}]})";
    std::string error;
    auto plankTemplate = Orvo::Template::Parse(text, "Plank", error);
    // The error may surface while parsing or while instantiating; either way the result must be
    // null.
    Orvo::SceneObject* plank = plankTemplate ? Orvo::Instantiate(*plankTemplate) : nullptr;
    EXPECT_EQ(plank, nullptr);
    // A null result alone could hide a half-built object left in the scene, so the engine is
    // searched by name too.
    EXPECT_EQ(engine.FindObject("Plank"), nullptr);
}

} // namespace
