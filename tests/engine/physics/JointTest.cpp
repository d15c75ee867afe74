/*
 * Hangs balls from a kinematic anchor by joints and lets gravity show whether the joints hold. A
 * joint that works keeps the ball within a few centimetres of its start; one that is gone lets it
 * fall far past the tolerance. The tests also switch objects off and on, since a joint must then
 * be undone, rebuilt and returned to the rest pose it first had.
 */
#include "engine/physics/Joint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {
struct JointTest : PhysicsFixture {};
} // namespace

TEST_F(JointTest, FixedJointsAreMadeAndUndoneAtRunTime) {
    SceneObject& anchor = Ball("anchor", {0, 5, 0});
    // Kinematic, so gravity does not pull the anchor down along with what hangs from it.
    anchor.GetComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject& hanging = Ball("hanging", {0, 3.5f, 0});
    auto& joint = hanging.AddComponent<FixedJoint>();
    joint.SetConnectedBody(anchor.GetComponent<Rigidbody>());
    EXPECT_TRUE(joint.isJoined());
    Step(0.02, 20);
    EXPECT_NEAR(hanging.transform().position().y, 3.5f, 0.02f);
    DestroyImmediate(joint);
    // 0.4 s of free fall is about 0.78 m, which takes the ball from 3.5 to about 2.7 and so below
    // 3.
    Step(0.02, 20);
    EXPECT_LT(hanging.transform().position().y, 3);
}

TEST_F(JointTest, ARigLeavesAndReturnsWithItsRoot) {
    SceneObject& root = scene.CreateObject("figure");
    // The root has no body of its own; it is there so that one switch takes the whole chain out
    // and back.
    SceneObject& pelvis = Ball("pelvis", {0, 5, 0}, 0.2f, &root.transform());
    pelvis.GetComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject& thigh = Ball("thigh", {0, 4.5f, 0}, 0.2f, &pelvis.transform());
    auto& hip = thigh.AddComponent<ConeTwistJoint>();
    hip.SetConnectedBody(pelvis.GetComponent<Rigidbody>());
    // 0.25 above the thigh's centre is 4.75, halfway to the pelvis at 5. The balls, 0.2 in radius
    // and 0.5 apart, leave a gap of 0.1.
    hip.SetAnchor({0, 0.25f, 0});
    hip.SetAxis({0, -1, 0});
    hip.SetLimits(30, 30, 10);
    SceneObject& shin = Ball("shin", {0, 4.0f, 0}, 0.2f, &thigh.transform());
    auto& knee = shin.AddComponent<HingeJoint>();
    knee.SetConnectedBody(thigh.GetComponent<Rigidbody>());
    knee.SetAnchor({0, 0.25f, 0});
    knee.SetLimits(true, 0, 90);
    auto& rootNotes = pelvis.AddComponent<ContactRecorder>();
    Step(0.02, 25);
    EXPECT_TRUE(hip.isJoined());
    EXPECT_TRUE(knee.isJoined());
    EXPECT_TRUE(rootNotes.notes.empty()) << "joined limbs do not touch";
    // Without its joints the shin would have dropped about 1.2 m in these 0.5 s.
    EXPECT_NEAR(Vector3::Distance(shin.transform().position(), {0, 4, 0}), 0, 0.05f);

    root.SetActive(false);
    // Switching off undoes the joint at once, with no Step needed.
    EXPECT_FALSE(hip.isJoined());
    EXPECT_FALSE(Physics::Raycast({0, 8, 0}, {0, -1, 0}));
    Step(0.02, 5);
    root.SetActive(true);
    Step();
    EXPECT_TRUE(hip.isJoined());
    EXPECT_TRUE(knee.isJoined());
    Step(0.02, 25);
    EXPECT_NEAR(Vector3::Distance(shin.transform().position(), {0, 4, 0}), 0, 0.05f)
        << "still hangs as a rig";
}

TEST_F(JointTest, ASwitchedOffJointComesBackToItsFirstRestPose) {
    SceneObject& anchor = Ball("anchor", {0, 5, 0});
    anchor.GetComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject& hanging = Ball("hanging", {0, 3.5f, 0});
    auto& joint = hanging.AddComponent<FixedJoint>();
    joint.SetConnectedBody(anchor.GetComponent<Rigidbody>());
    Step();
    // Posed elsewhere while off (as an animation would), then let go.
    hanging.SetActive(false);
    hanging.transform().SetPosition({1, 3.8f, 0});
    hanging.transform().SetRotation(Quaternion::Euler(0, 0, 40));
    hanging.SetActive(true);
    Step(0.02, 50);
    // The target is the offset held at the first joining, 1.5 below the anchor and unturned, not
    // the pose it had when switched back on.
    EXPECT_NEAR(Vector3::Distance(hanging.transform().position(), {0, 3.5f, 0}), 0, 0.05f);
    EXPECT_LT(Quaternion::Angle(hanging.transform().rotation(), Quaternion::identity()), 3);

    // A new anchor takes a new rest pose from where the bodies are, transforms moved just now included.
    hanging.transform().SetPosition({2, 3.5f, 0});
    // No Step lies between the move and this call, so the new rest pose has to take in the
    // transform's x of 2. Taken from the body's old place, it would pull the ball back towards x
    // 0.
    joint.SetAnchor({0, 0.1f, 0});
    Step(0.02, 20);
    EXPECT_NEAR(hanging.transform().position().x, 2, 0.05f);
}
