/*
 * Builds a pendulum from template text and checks that the authored values and links arrive in
 * live physics components. The text is parsed, instantiated into the scene and stepped, and then
 * the live object is itself copied. Type names in the text are matched to component types by
 * registration, so that has to happen before the template is used.
 */
#include "engine/physics/PhysicsRegistration.h"
#include "engine/scene/Template.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct PhysicsRegistrationTest : PhysicsFixture {
    // Done in the constructor so that the types are known before the test body parses its
    // template.
    PhysicsRegistrationTest() { RegisterPhysicsTypes(); }
};

const char* kPendulum = R"({
  "name": "Pendulum",
  "children": [
    {"name": "Pivot", "id": "pivot", "position": {"x": 0, "y": 5, "z": 0},
     "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                    {"type": "SphereCollider", "fields": {"radius": 0.2}}]},
    {"name": "Bob", "position": {"x": 0, "y": 4, "z": 0},
     "components": [{"type": "Rigidbody", "fields": {"mass": 2, "angularDrag": 0.5, "continuousCollision": true,
                                                     "sleepThreshold": 0.3, "angularSleepThreshold": 0.4}},
                    {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 1, "friction": 0.3}},
                    {"type": "ConeTwistJoint", "fields": {"connectedBody": {"ref": "pivot"},
                                                          "anchor": {"x": 0, "y": 0.5, "z": 0},
                                                          "axis": {"x": 0, "y": 1, "z": 0},
                                                          "swing1": 20, "swing2": 20, "twist": 5,
                                                          "damping": 4, "limitSoftness": 0.9}}]}
  ]
})";

} // namespace

TEST_F(PhysicsRegistrationTest, TemplatesAuthorBodiesCollidersAndJoints) {
    std::string error;
    auto t = Template::Parse(kPendulum, "Templates/Pendulum", error);
    // Stops the test here with the parser's message, as the template is dereferenced next.
    ASSERT_TRUE(t) << error;
    SceneObject* root = Instantiate(*t, scene);
    ASSERT_TRUE(root);
    SceneObject& bob = root->transform().Find("Bob")->sceneObject();
    Rigidbody& rb = *bob.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb.mass(), 2);
    EXPECT_TRUE(rb.continuousCollision());
    EXPECT_FLOAT_EQ(rb.sleepThreshold(), 0.3f);
    EXPECT_FLOAT_EQ(rb.angularSleepThreshold(), 0.4f);
    EXPECT_FLOAT_EQ(bob.GetComponent<CapsuleCollider>()->friction(), 0.3f);
    auto& joint = *bob.GetComponent<ConeTwistJoint>();
    EXPECT_FLOAT_EQ(joint.damping(), 4);
    EXPECT_FLOAT_EQ(joint.limitSoftness(), 0.9f);
    // The reference must resolve to the body in this instance, so the pointers themselves are
    // compared.
    EXPECT_EQ(joint.connectedBody(),
              root->transform().Find("Pivot")->sceneObject().GetComponent<Rigidbody>());
    // Let go at 3 m/s for 1 s, the bob would end 3 m to the side and nearly 5 m down, so staying
    // within 0.5 m shows that the joint holds it.
    rb.SetVelocity({3, 0, 0});
    Step(0.02, 50);
    EXPECT_TRUE(joint.isJoined());
    EXPECT_NEAR(Vector3::Distance(bob.transform().position(), {0, 4, 0}), 0, 0.5f) << "held near the pivot";

    // A live copy (as a pool makes) is joined to its own pivot.
    SceneObject& copy = Instantiate(*root);
    SceneObject& copiedBob = copy.transform().Find("Bob")->sceneObject();
    // The copy's link has to be redirected: a plain copy of the pointer would tie the new bob to
    // the old pivot.
    EXPECT_EQ(copiedBob.GetComponent<ConeTwistJoint>()->connectedBody(),
              copy.transform().Find("Pivot")->sceneObject().GetComponent<Rigidbody>());
    // 2 is the authored mass, so the copy takes its field values from the live object as well.
    EXPECT_FLOAT_EQ(copiedBob.GetComponent<Rigidbody>()->mass(), 2);
}
