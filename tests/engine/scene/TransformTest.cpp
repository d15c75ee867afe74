/*
 * Checks how parent and child transforms combine, using small poses whose results can be worked
 * out by hand. Make builds objects in the fixture's scene and ExpectNear compares vectors with a
 * tolerance. The tests cover composed poses and their inverses, reparenting, world-space setters
 * and motion, sibling order and lookup, refusal of cycles, and the version counter that grows when
 * a world pose changes. Several tests run as a sequence, where a step starts from the pose or
 * order the last one left.
 */
#include "engine/scene/Transform.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct TransformTest : SceneFixture {
    // The parent is given when the object is created, before the setters run, so p, euler and s
    // are relative to it. With a null parent they are also the world pose.
    Transform& Make(const char* name, Vector3 p, Vector3 euler = {}, Vector3 s = Vector3::one(),
                    Transform* parent = nullptr) {
        Transform& t = scene.CreateObject(name, parent).transform();
        t.SetLocalPosition(p);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(s);
        return t;
    }
};

// Compares axis by axis with an absolute tolerance of 1e-4. Angles get no wrap-around here, so an
// expected angle must be written in the range the getter returns: 270, not -90.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

} // namespace

TEST_F(TransformTest, WorldPoseComposesDownTheChain) {
    Transform& a = Make("a", {1, 0, 0}, {0, 0, 90}, {2, 2, 2});
    Transform& b = Make("b", {1, 0, 0}, {}, Vector3::one(), &a);
    // a turns +x to +y and doubles: b's local (1,0,0) lands at (1,2,0).
    ExpectNear(b.position(), {1, 2, 0}, "position");
    ExpectNear(b.lossyScale(), {2, 2, 2}, "lossyScale");
    ExpectNear(b.eulerAngles(), {0, 0, 90}, "eulerAngles");
    ExpectNear(b.right(), {0, 1, 0}, "right");
    ExpectNear(b.up(), {-1, 0, 0}, "up");
    ExpectNear(b.forward(), {0, 0, 1}, "forward");
    // Scale, then rotate, then translate: (0,1,0) doubles to (0,2,0), turns to (-2,0,0) and moves
    // by a's (1,0,0) to (-1,0,0).
    ExpectNear(a.TransformPoint({0, 1, 0}), {-1, 0, 0}, "TransformPoint");
    ExpectNear(a.InverseTransformPoint({-1, 0, 0}), {0, 1, 0}, "InverseTransformPoint");
    // A direction takes the rotation only and keeps its length, while TransformVector below also
    // scales, giving (0,2,0). Neither adds a's position.
    ExpectNear(a.TransformDirection({1, 0, 0}), {0, 1, 0}, "TransformDirection");
    ExpectNear(a.InverseTransformDirection({0, 1, 0}), {1, 0, 0}, "InverseTransformDirection");
    ExpectNear(a.TransformVector({1, 0, 0}), {0, 2, 0}, "TransformVector");
    ExpectNear(a.InverseTransformVector({0, 2, 0}), {1, 0, 0}, "InverseTransformVector");
    ExpectNear(b.worldToLocalMatrix().MultiplyPoint3x4(b.position()), {0, 0, 0}, "worldToLocal");
    ExpectNear(b.localToWorldMatrix().GetPosition(), {1, 2, 0}, "localToWorld");
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    struct Case {
        bool worldPositionStays;
        Vector3 localPosition, localEuler, localScale, worldPosition;
    };
    // The child starts as a root at (3,1,0), turned 90 about z, scale 1; the new parent sits at (1,1,0),
    // turned 90 about z, scale 2.
    const Case cases[] = {
        {true, {0, -1, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, {3, 1, 0}},
        {false, {3, 1, 0}, {0, 0, 90}, {1, 1, 1}, {-1, 7, 0}},
    };
    // World pose kept: the offset (2,0,0) turned back by 90 is (0,-2,0), halved to (0,-1,0). Local
    // pose kept: (3,1,0) doubles to (6,2,0), turns to (-2,6,0) and moves by (1,1,0) to (-1,7,0).
    for (const Case& c : cases) {
        Transform& parent = Make("parent", {1, 1, 0}, {0, 0, 90}, {2, 2, 2});
        Transform& child = Make("child", {3, 1, 0}, {0, 0, 90});
        child.SetParent(parent, c.worldPositionStays);
        std::string what = c.worldPositionStays ? "stays" : "local kept";
        ExpectNear(child.localPosition(), c.localPosition, what + " localPosition");
        ExpectNear(child.localEulerAngles(), c.localEuler, what + " localEuler");
        ExpectNear(child.localScale(), c.localScale, what + " localScale");
        ExpectNear(child.position(), c.worldPosition, what + " position");
        EXPECT_EQ(child.parent(), &parent);
        // Back to the root keeps the world pose too.
        Vector3 before = child.position();
        child.SetParent(nullptr);
        ExpectNear(child.position(), before, what + " unparented");
        EXPECT_EQ(child.parent(), nullptr);
        // The child is a root again by now, so it is no longer under the parent and needs its own
        // destroy.
        DestroyImmediate(parent.sceneObject());
        DestroyImmediate(child.sceneObject());
    }
}

TEST_F(TransformTest, WorldSettersAndMotion) {
    // The raised, turned parent makes world and local values differ, so a world setter that wrote
    // straight into the local pose would fail here.
    Transform& parent = Make("parent", {0, 5, 0}, {0, 90, 0});
    Transform& t = Make("t", {}, {}, Vector3::one(), &parent);
    t.SetPosition({1, 2, 3});
    ExpectNear(t.position(), {1, 2, 3}, "SetPosition");
    t.SetRotation(Quaternion::Euler(0, 0, 45));
    ExpectNear(t.eulerAngles(), {0, 0, 45}, "SetRotation");
    t.SetEulerAngles({});
    t.Translate({0, 0, 1}); // along its own forward, world +z
    ExpectNear(t.position(), {1, 2, 4}, "Translate self");
    t.Translate({1, 0, 0}, Space::World);
    ExpectNear(t.position(), {2, 2, 4}, "Translate world");
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0}, "Rotate");
    t.Rotate(Vector3::forward(), 90, Space::World);
    ExpectNear(t.forward(), {0, 1, 0}, "Rotate about the world z");
    t.LookAt({2, 2, 10});
    ExpectNear(t.forward(), {0, 0, 1}, "LookAt");
    // LookAt left the world rotation at zero, so the local yaw has to undo the parent's 90: -90,
    // which reads as 270.
    ExpectNear(t.localEulerAngles(), {0, 270, 0}, "read back in [0, 360)");
}

TEST_F(TransformTest, HierarchyOrderAndFind) {
    Transform& root = Make("root", {});
    Transform& a = Make("a", {}, {}, Vector3::one(), &root);
    Transform& b = Make("b", {}, {}, Vector3::one(), &root);
    Transform& c = Make("c", {}, {}, Vector3::one(), &root);
    Transform& deep = Make("deep", {}, {}, Vector3::one(), &b);
    EXPECT_EQ(root.childCount(), 3);
    EXPECT_EQ(&root.GetChild(1), &b);
    // The order goes from a, b, c to c, a, b, which pushes a to index 1.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    c.SetAsLastSibling();
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    // An index past the end is clamped: with three children 99 becomes 2, and the order ends as a,
    // c, b.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(root.Find("b/deep"), &deep);
    EXPECT_EQ(root.Find("deep"), nullptr) << "direct children only";
    deep.sceneObject().SetActive(false);
    EXPECT_EQ(root.Find("b/deep"), &deep) << "inactive ones included";
    EXPECT_EQ(&deep.root(), &root);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));
    EXPECT_THROW(root.GetChild(3), std::out_of_range);
    Make("second root", {});
    EXPECT_EQ(scene.rootCount(), 2);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    LogCapture log;
    Transform& a = Make("a", {});
    Transform& b = Make("b", {}, {}, Vector3::one(), &a);
    // Both calls would close a loop, the first through b and the second at a itself. Refusal means
    // a log message and an unchanged hierarchy, not an exception.
    a.SetParent(b);
    a.SetParent(a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(TransformTest, VersionGrowsOnEveryChangeThatMovesIt) {
    Transform& p = Make("p", {});
    Transform& q = Make("q", {10, 0, 0});
    Transform& t = Make("t", {}, {}, Vector3::one(), &p);
    uint64_t v = t.version();
    // Stores the new version after the check, so the next step is measured against this one and
    // not against the start.
    auto changed = [&](const char* what) {
        EXPECT_GT(t.version(), v) << what;
        v = t.version();
    };
    t.SetLocalPosition({1, 0, 0});
    changed("own position");
    // t's own local values stay untouched here; the parent's turn alone has to raise its version.
    p.SetLocalEulerAngles({0, 0, 10});
    changed("parent rotation");
    t.SetParent(q, false);
    changed("new parent");
    EXPECT_EQ(t.version(), v) << "reading does not count";
    // The local (1,0,0) is kept under q at (10,0,0), which gives 11. A pose still cached from p
    // would show up here.
    ExpectNear(t.position(), {11, 0, 0}, "cache refreshed");
}
