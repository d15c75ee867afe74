/*
 * Tests a scene object's component lookups, activation callbacks, tag, layer and ids, trigger
 * messages and the search by name or path. The small trees built here mix inactive objects and
 * disabled behaviours to show what a query or message skips. Callback order is read from the
 * fixture's journal, which Recorded components fill as soon as they are added.
 */
#include "engine/scene/SceneObject.h"
#include "engine/base/LogCapture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct IMarker {
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};
// Implements an interface unrelated to Component, so a lookup by IMarker has to go by the
// component's actual type.
struct Marked : Behaviour, IMarker {
    int value = 0;
    int Mark() const override { return value; }
};
struct Plain : Component {};

struct SceneObjectTest : SceneFixture {};

} // namespace

TEST_F(SceneObjectTest, ComponentQueriesWalkPreOrderAndSkipInactiveUnlessAsked) {
    // root(1) -> [a(2) -> [a1(3, inactive)], b(4, inactive object) -> [b1(5)]], c(6)
    SceneObject& root = scene.CreateObject("root");
    auto add = [&](const char* name, SceneObject* parent, int mark) -> SceneObject& {
        SceneObject& o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<Marked>().value = mark;
        return o;
    };
    root.AddComponent<Marked>().value = 1;
    SceneObject& a = add("a", &root, 2);
    add("a1", &a, 3).SetActive(false);
    SceneObject& b = add("b", &root, 4);
    SceneObject& b1 = add("b1", &b, 5);
    add("c", &root, 6);
    b.SetActive(false);

    auto marks = [](const std::vector<IMarker*>& list) {
        std::vector<int> out;
        for (IMarker* m : list)
            out.push_back(m->Mark());
        return out;
    };
    // a1 and b are switched off themselves, b1 (5) through its parent b, which leaves 1, 2 and 6.
    EXPECT_EQ(marks(root.GetComponentsInChildren<IMarker>()), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(marks(root.GetComponentsInChildren<IMarker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The search starts at b itself, so an inactive b yields nothing; with true the same start
    // gives 4.
    EXPECT_EQ(b.GetComponentInChildren<IMarker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<IMarker>(true)->Mark(), 4);
    EXPECT_EQ(b1.GetComponentInParent<IMarker>()->Mark(), 1) << "inactive ones skipped on the way up";
    EXPECT_EQ(b1.GetComponentInParent<IMarker>(true)->Mark(), 5);
    EXPECT_EQ(marks(b1.GetComponentsInParent<IMarker>(true)), (std::vector<int>{5, 4, 1}));
    EXPECT_EQ(a.GetComponentInParent<Marked>()->value, 2);
    EXPECT_EQ(root.GetComponent<Plain>(), nullptr);
    root.AddComponent<Plain>();
    EXPECT_NE(root.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(root.GetComponents<Component>().size(), 3u); // Transform, Marked, Plain
    EXPECT_EQ(root.GetComponents<Component>()[0], &root.transform());
}

TEST_F(SceneObjectTest, ComponentLookupsFollowTheComponentListAsItChanges) {
    SceneObject& o = scene.CreateObject("o");
    Marked& first = o.AddComponent<Marked>();
    first.value = 1;
    Marked& second = o.AddComponent<Marked>();
    second.value = 2;
    // Both types are looked up before the first change, so an answer kept from that lookup would
    // show up as a wrong result below.
    ASSERT_EQ(o.GetComponent<IMarker>()->Mark(), 1);
    ASSERT_EQ(o.GetComponent<Marked>(), &first);
    DestroyImmediate(first);
    EXPECT_EQ(o.GetComponent<Marked>(), &second) << "a destroyed component is not answered again";
    EXPECT_EQ(o.GetComponent<IMarker>()->Mark(), 2);
    DestroyImmediate(second);
    EXPECT_EQ(o.GetComponent<Marked>(), nullptr);
    EXPECT_EQ(o.GetComponent<IMarker>(), nullptr);
    o.AddComponent<Marked>().value = 3;
    EXPECT_EQ(o.GetComponent<IMarker>()->Mark(), 3) << "a remembered miss is forgotten when one is added";
}

TEST_F(SceneObjectTest, AwakeWaitsForTheFirstActivationAndEnableFollowsActivity) {
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    // AddRecorded supplies the journal before the component is constructed, so even an Awake
    // inside AddComponent would be noted. The empty journal therefore means that Awake has not
    // run.
    AddRecorded(child, journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    journal.clear();
    // Awake does not run a second time, and disabling an already disabled behaviour calls nothing:
    // four calls give three entries.
    parent.SetActive(false);
    parent.SetActive(true);
    child.GetComponent<Recorded>()->SetEnabled(false);
    child.GetComponent<Recorded>()->SetEnabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.OnDisable"}));

    // Moving under an inactive parent deactivates; back to the root reactivates (when enabled).
    journal.clear();
    child.GetComponent<Recorded>()->SetEnabled(true);
    SceneObject& off = scene.CreateObject("off");
    off.SetActive(false);
    child.transform().SetParent(off.transform());
    child.transform().SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneObjectTest, LayerTagAndIds) {
    LogCapture log;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    EXPECT_EQ(a.tag(), "Untagged");
    a.SetTag("Player");
    EXPECT_TRUE(a.CompareTag("Player"));
    a.SetLayer(31);
    // Layers run from 0 to 31; 32 and -1 each leave the layer alone and log one entry, which makes
    // the two counted below.
    a.SetLayer(32);
    a.SetLayer(-1);
    EXPECT_EQ(a.layer(), 31);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(&a.scene(), &scene);
    EXPECT_EQ(&a.transform().sceneObject(), &a);
}

TEST_F(SceneObjectTest, ContactsReachOnlyEnabledBehavioursOfActiveObjects) {
    struct Hit : Behaviour {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    SceneObject& o = scene.CreateObject("o");
    Hit& on = o.AddComponent<Hit>();
    // on and off sit on the same object, so the first send separates them by enabled alone; the
    // second send then tests the inactive object.
    Hit& off = o.AddComponent<Hit>();
    off.SetEnabled(false);
    Collider& fake = *reinterpret_cast<Collider*>(&o); // never dereferenced by the receivers
    o.SendTriggerEnter(fake);
    EXPECT_EQ(on.enters, 1);
    EXPECT_EQ(off.enters, 0);
    o.SetActive(false);
    o.SendTriggerEnter(fake);
    EXPECT_EQ(on.enters, 1);
}

TEST_F(SceneObjectTest, FindObjectSearchesActiveObjectsInSceneOrder) {
    // Scene order goes through a's subtree before the second root, so x1 comes ahead of the
    // root-level x. With x1 inactive, that x can still answer to the bare name but not to the path
    // a/x.
    SceneObject& a = scene.CreateObject("a");
    SceneObject& x1 = scene.CreateObject("x", &a.transform());
    scene.CreateObject("x");
    EXPECT_EQ(engine.FindObject("x"), &x1);
    EXPECT_EQ(engine.FindObject("a/x"), &x1);
    x1.SetActive(false);
    EXPECT_NE(engine.FindObject("x"), &x1);
    EXPECT_EQ(engine.FindObject("a/x"), nullptr);
    EXPECT_EQ(engine.FindObject("nobody"), nullptr);
}
