#include "engine/scene/Template.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct Spring : Behaviour {
    float stiffness = 1.0f;
    Vector3 axis;
    std::string label;
    Ref<SceneObject> anchor;
    Ref<Spring> partner;
    std::vector<Ref<Transform>> points;
    float stiffnessAtAwake = -1.0f;
    bool partnerAtAwake = false;
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        stiffnessAtAwake = stiffness;
        partnerAtAwake = static_cast<bool>(partner);
    }
};

struct Weight : Component {
    float mass = 0;
    float Mass() const { return mass; }
    void SetMass(float m) { mass = m < 0 ? 0 : m; }
};

struct Unregistered : Behaviour {};

void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Spring>("Spring")
        .Field("stiffness", &Spring::stiffness)
        .Field("axis", &Spring::axis)
        .Field("label", &Spring::label)
        .Field("anchor", &Spring::anchor)
        .Field("partner", &Spring::partner)
        .Field("points", &Spring::points);
    r.Register<Weight>("Weight").Property<float>(
        "mass", [](const Weight& w) { return w.Mass(); }, [](Weight& w, float m) { w.SetMass(m); });
}

const char* kBridge = R"({
  "name": "Bridge", "position": {"x": 1, "y": 2, "z": 0}, "euler": {"x": 0, "y": 0, "z": 90},
  "components": [{"type": "Spring", "fields": {"stiffness": 4.5, "label": "main",
                                               "partner": {"ref": "right"}, "anchor": {"ref": "left"},
                                               "points": [{"ref": "left"}, {"ref": "right"}]}}],
  "children": [
    {"name": "Left", "id": "left", "scale": {"x": 2, "y": 2, "z": 2}},
    {"name": "Right", "id": "right", "active": false, "tag": "Plank", "layer": 5,
     "components": [{"type": "Spring", "enabled": false, "fields": {"axis": {"x": 0, "y": 1, "z": 0}}},
                    {"type": "Weight", "fields": {"mass": -3}}]}
  ]
})";

struct TemplateTest : SceneFixture {
    TempContent content;
    TemplateTest() {
        RegisterTestTypes();
        Spring::awakes = 0;
    }
};

} // namespace

TEST_F(TemplateTest, BuildsObjectsComponentsFieldsAndReferences) {
    content.Write("Templates/Bridge.json", kBridge);
    auto t = Template::Load("Templates/Bridge");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "Bridge");
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject* bridge = Instantiate(*t, &holder.transform());
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->name(), "Bridge");
    EXPECT_EQ(bridge->transform().parent(), &holder.transform());
    EXPECT_EQ(bridge->transform().localPosition(), Vector3(1, 2, 0));
    EXPECT_NEAR(bridge->transform().localEulerAngles().z, 90, 1e-3);

    Spring& s = *bridge->GetComponent<Spring>();
    SceneObject& left = bridge->transform().GetChild(0).sceneObject();
    SceneObject& right = bridge->transform().GetChild(1).sceneObject();
    EXPECT_FLOAT_EQ(s.stiffness, 4.5f);
    EXPECT_EQ(s.label, "main");
    EXPECT_EQ(s.anchor.Get(), &left);
    EXPECT_EQ(s.partner.Get(), right.GetComponent<Spring>())
        << "a component field takes the object's component";
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_EQ(s.points[1].Get(), &right.transform());
    EXPECT_FLOAT_EQ(s.stiffnessAtAwake, 4.5f) << "fields are set before Awake";
    EXPECT_TRUE(s.partnerAtAwake);
    EXPECT_EQ(left.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(right.activeSelf());
    EXPECT_EQ(right.tag(), "Plank");
    EXPECT_EQ(right.layer(), 5);
    EXPECT_FALSE(right.GetComponent<Spring>()->enabled());
    EXPECT_EQ(right.GetComponent<Spring>()->axis, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(right.GetComponent<Weight>()->mass, 0) << "set through the property's setter";
    EXPECT_EQ(Spring::awakes, 1) << "the inactive child's Spring has not woken";
    EXPECT_EQ(Template::Load("Templates/Bridge"), t) << "cached";
}

TEST_F(TemplateTest, ABrokenTemplateGivesAClearErrorAndNoObjects) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "A", )", "Template 'Templates/Bad' is broken: malformed JSON"},
        {R"([1, 2])", "an object must be a JSON object"},
        {R"({"components": []})", "'name' must be a string"},
        {R"({"name": "A", "colour": 1})", "unknown member 'colour'"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "no component type is registered as 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Spring", "fields": {"stifness": 1}}]})",
         "'Spring' has no field 'stifness'"},
        {R"({"name": "A", "components": [{"type": "Spring", "fields": {"anchor": {"ref": "b"}}}]})",
         "no object has the id 'b'"},
        {R"({"name": "A", "id": "x", "children": [{"name": "B", "id": "x"}]})", "the id 'x' is used twice"},
        {R"({"name": "A", "layer": 40})", "'layer' must be a whole number 0..31"},
        {R"({"name": "A", "position": {"x": "far"}})", "'position'"},
        {R"({"name": "A", "children": [{"template": "Templates/Bad"}]})", "contains itself"},
        {R"({"name": "A", "children": [{"template": "Templates/None"}]})",
         "the template 'Templates/None' could not be loaded"},
    };
    for (const Case& c : cases) {
        Template::ClearCache();
        content.Write("Templates/Bad.json", c.text);
        LogCapture log;
        EXPECT_FALSE(Template::Load("Templates/Bad")) << c.text;
        EXPECT_EQ(log.Entries().size(), 1u) << "reported once: " << c.text;
        EXPECT_TRUE(log.Contains(c.error))
            << c.text << "\n  got: " << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(TemplateTest, AFieldValueOfTheWrongKindLeavesNothingBehind) {
    content.Write("Templates/Wrong.json", R"({"name": "A", "components": [{"type": "Spring"}],
        "children": [{"name": "B", "components": [{"type": "Spring", "fields": {"stiffness": "hard"}}]}]})");
    auto t = Template::Load("Templates/Wrong");
    ASSERT_TRUE(t) << "the value kinds of fields are only known when set";
    LogCapture log;
    EXPECT_EQ(Instantiate(*t, scene), nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(Spring::awakes, 0);
    EXPECT_TRUE(
        log.Contains("Template 'Templates/Wrong' could not be built: root 'A', child 0 'B', component 0 "
                     "(Spring), field 'stiffness'"))
        << log.Entries().back().message;
    Step(); // nothing dangling
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
    content.Write("Templates/Bridge.json", kBridge);
    content.Write("Templates/Pair.json", R"({"name": "Pair", "children": [
        {"template": "Templates/Bridge", "name": "First", "position": {"x": 5, "y": 0, "z": 0}},
        {"template": "Templates/Bridge", "id": "second", "active": false}]})");
    auto t = Template::Load("Templates/Pair");
    ASSERT_TRUE(t);
    SceneObject* pair = Instantiate(*t, scene);
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->transform().childCount(), 2);
    SceneObject& first = pair->transform().GetChild(0).sceneObject();
    SceneObject& second = pair->transform().GetChild(1).sceneObject();
    EXPECT_EQ(first.name(), "First");
    EXPECT_EQ(first.transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_NEAR(first.transform().localEulerAngles().z, 90, 1e-3) << "kept from the template";
    EXPECT_EQ(second.name(), "Bridge");
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(first.GetComponent<Spring>()->anchor.Get(), &first.transform().GetChild(0).sceneObject())
        << "references stay inside their own template";
    EXPECT_EQ(Spring::awakes, 1);
}

TEST_F(TemplateTest, InstantiatingALiveObjectCopiesItThroughTheFieldTables) {
    SceneObject& outside = scene.CreateObject("outside");
    SceneObject& root = scene.CreateObject("Rig");
    root.transform().SetPosition({3, 0, 0});
    SceneObject& arm = scene.CreateObject("Arm", &root.transform());
    Spring& s = root.AddComponent<Spring>();
    s.stiffness = 7;
    s.partner = arm.AddComponent<Spring>();
    s.anchor = outside;
    arm.GetComponent<Spring>()->SetEnabled(false);
    arm.SetActive(false);

    SceneObject& copy = Instantiate(root);
    EXPECT_NE(&copy, &root);
    EXPECT_EQ(copy.name(), "Rig");
    EXPECT_EQ(copy.transform().position(), Vector3(3, 0, 0));
    Spring& cs = *copy.GetComponent<Spring>();
    SceneObject& copiedArm = copy.transform().GetChild(0).sceneObject();
    EXPECT_FLOAT_EQ(cs.stiffness, 7);
    EXPECT_EQ(cs.partner.Get(), copiedArm.GetComponent<Spring>()) << "inside references point into the copy";
    EXPECT_EQ(cs.anchor.Get(), &outside) << "outside references stay";
    EXPECT_FALSE(copiedArm.activeSelf());
    EXPECT_FALSE(copiedArm.GetComponent<Spring>()->enabled());

    SceneObject& other = scene.CreateObject("other");
    other.AddComponent<Unregistered>();
    EXPECT_THROW(Instantiate(other), std::logic_error);
    EXPECT_EQ(scene.rootCount(), 4);
}
