/*
 * Loads templates from JSON files in temporary content, instantiates them and checks the resulting
 * objects, fields and references, along with the error logged for documents that are refused. Load
 * finds faults in structure, names, references and nesting, while a field value of the wrong kind
 * comes to light in Instantiate. The test components are registered in the global type registry,
 * whose field names are the ones the documents use. Loaded templates are cached by path, so the
 * tests call ClearCache before loading a path again with new text.
 */
#include "engine/scene/Template.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// The last three members are not registered as fields: they record what Awake saw and how often it
// ran. The initial -1 and false differ from the values the tests expect Awake to find after a
// complete setup.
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

// Negative masses become 0 in the setter, so a document's -3 read back as 0 proves that loading
// went through SetMass and did not write mass directly.
struct Weight : Component {
    float mass = 0;
    float Mass() const { return mass; }
    void SetMass(float m) { mass = m < 0 ? 0 : m; }
};

// Left out of RegisterTestTypes, so that copying an object with it has to fail.
struct Unregistered : Behaviour {};

// Holds other templates, as a cannon holds its projectile's.
struct Launcher : Behaviour {
    std::shared_ptr<const Template> projectile;
    std::shared_ptr<const Template> spare;
};

void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Spring>("Spring")
        .Field("stiffness", &Spring::stiffness)
        .Field("axis", &Spring::axis)
        .Field("label", &Spring::label)
        .Field("anchor", &Spring::anchor)
        .Field("partner", &Spring::partner)
        .Field("points", &Spring::points);
    // Registered as a property with a getter and a setter, unlike Spring's members, which are
    // bound by member pointer.
    r.Register<Weight>("Weight").Property<float>(
        "mass", [](const Weight& w) { return w.Mass(); }, [](Weight& w, float m) { w.SetMass(m); });
    r.Register<Launcher>("Launcher")
        .Field("projectile", &Launcher::projectile)
        .Field("spare", &Launcher::spare);
}

// {"name": "L<depth>", "children": [ ... ]} nested `depth` objects deep, `innermost` in the last.
std::string ChildChain(int depth, const std::string& innermost = "") {
    // Each level opens an object and an array, so depth d makes 2d levels of JSON. ChildChain(2)
    // has L0 holding L1, whose children array is empty or holds innermost. Loops instead of
    // recursion keep depths such as 20000 off the call stack.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += innermost;
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// The root's references point forward to children that come later in the text. One id serves
// different field types: right gives partner a Spring and points a Transform. The quaternion (0,
// 0.6, 0, 0.8) has length 1, as 0.36 + 0.64 = 1, so its y can be compared after loading without
// rescaling.
const char* kBridge = R"({
  "name": "Bridge", "position": {"x": 1, "y": 2, "z": 0}, "euler": {"x": 0, "y": 0, "z": 90},
  "components": [{"type": "Spring", "fields": {"stiffness": 4.5, "label": "main",
                                               "partner": {"ref": "right"}, "anchor": {"ref": "left"},
                                               "points": [{"ref": "left"}, {"ref": "right"}]}}],
  "children": [
    {"name": "Left", "id": "left", "scale": {"x": 2, "y": 2, "z": 2},
     "rotation": {"x": 0, "y": 0.6, "z": 0, "w": 0.8}},
    {"name": "Right", "id": "right", "active": false, "tag": "Plank", "layer": 5,
     "components": [{"type": "Spring", "enabled": false, "fields": {"axis": {"x": 0, "y": 1, "z": 0}}},
                    {"type": "Weight", "fields": {"mass": -3}}]}
  ]
})";

struct TemplateTest : SceneFixture {
    TempContent content;
    TemplateTest() {
        RegisterTestTypes();
        // The counter is static and would otherwise carry over from an earlier test in the same
        // process.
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
    EXPECT_NEAR(left.transform().localRotation().y, 0.6f, 1e-6);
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
    // text is the whole document and error a part of the message it must log. Several errors
    // include the path to the fault, such as root 'A', child 0, override 0 (Spring), counted from
    // 0.
    struct Case {
        const char* text;
        const char* error;
    };
    // The override cases rely on the tree in kBridge: it has no child Middle, Left carries no
    // Spring, and Right carries one. An override without an index means index 0, and the index
    // counts components of the named type, so index 1 on Right finds nothing even though a Weight
    // follows the Spring there.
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
        {R"({"name": "A", "components": [{"type": "Launcher", "fields": {"projectile": {"template": 3}}}]})",
         "root 'A', component 0 (Launcher), field 'projectile': a template is {\"template\": \"<path>\"}"},
        {R"({"name": "A", "components": [{"type": "Launcher", "fields": {"spare": {"templateGuid": "x"}}}]})",
         "no template has the asset id 'x'"},
        {R"({"name": "A", "overrides": []})", "root 'A': 'overrides' needs a placed 'template'"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"target": "Middle", "type": "Spring", "fields": {}}]}]})",
         "root 'A', child 0, override 0 (Spring): the template 'Templates/Bridge' has no child 'Middle'"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"target": "Left", "type": "Spring", "fields": {}}]}]})",
         "override 0 (Spring): 'Left' has no Spring at 0"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"type": "Spring", "fields": {"stifness": 2}}]}]})",
         "override 0 (Spring): 'Spring' has no field 'stifness'"},
        // Each member is checked as what it is, and the fault is named where it lies.
        {R"({"template": 5})", "root: 'template' must be a path"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "name": 3}]})",
         "root 'A', child 0: 'name' must be a string"},
        {R"({"name": "A", "tag": 1})", "root 'A': 'tag' must be a string"},
        {R"({"name": "A", "active": "yes"})", "root 'A': 'active' must be true or false"},
        {R"({"name": "A", "id": 7})", "root 'A': 'id' must be a string"},
        {R"({"name": "A", "rotation": {"w": "one"}})", "root 'A': 'rotation'"},
        {R"({"name": "A", "children": [{"name": "B", "components": {}}]})",
         "root 'A', child 0 'B': 'components' must be an array"},
        {R"({"name": "A", "children": {}})", "root 'A': 'children' must be an array"},
        {R"({"name": "A", "components": [{"type": "Spring", "enabled": 1}]})",
         "root 'A', component 0 (Spring): 'enabled' must be true or false"},
        {R"({"name": "A", "components": [{"type": "Spring", "colour": 1}]})",
         "root 'A', component 0 (Spring): unknown member 'colour'"},
        {R"({"name": "A", "components": [{"type": "Spring", "fields": [1]}]})",
         "root 'A', component 0 (Spring): 'fields' must be an object"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": {}}]})",
         "root 'A', child 0: 'overrides' must be an array"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"target": 1, "type": "Spring"}]}]})",
         "root 'A', child 0, override 0 (Spring): 'target' must be a child path"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"type": "Spring", "index": -1}]}]})",
         "override 0 (Spring): 'index' must be a whole number from 0"},
        {R"({"name": "A", "children": [{"template": "Templates/Bridge", "overrides": [
            {"target": "Right", "type": "Spring", "index": 1}]}]})",
         "override 0 (Spring): 'Right' has no Spring at 1"},
    };
    content.Write("Templates/Bridge.json", kBridge);
    for (const Case& c : cases) {
        // Each round reuses the path Templates/Bad, so the cache is emptied to keep results of an
        // earlier round out of this one.
        Template::ClearCache();
        content.Write("Templates/Bad.json", c.text);
        LogCapture log;
        EXPECT_FALSE(Template::Load("Templates/Bad")) << c.text;
        // A single entry is required even where the fault lies in loading a template that this one
        // places, so the nested load must not add a report of its own.
        EXPECT_EQ(log.Entries().size(), 1u) << "reported once: " << c.text;
        EXPECT_TRUE(log.Contains(c.error))
            << c.text << "\n  got: " << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
    // Loading, including that of Bridge inside the override cases, puts nothing into the scene.
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(TemplateTest, AFieldValueOfTheWrongKindLeavesNothingBehind) {
    content.Write("Templates/Wrong.json", R"({"name": "A", "components": [{"type": "Spring"}],
        "children": [{"name": "B", "components": [{"type": "Spring", "fields": {"stiffness": "hard"}}]}]})");
    auto t = Template::Load("Templates/Wrong");
    ASSERT_TRUE(t) << "the value kinds of fields are only known when set";
    LogCapture log;
    // The root's Spring is valid and comes before the faulty child, yet it must neither remain nor
    // wake: Awake waits until the whole tree has been built.
    EXPECT_EQ(Instantiate(*t, scene), nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_EQ(Spring::awakes, 0);
    EXPECT_TRUE(
        log.Contains("Template 'Templates/Wrong' could not be built: root 'A', child 0 'B', component 0 "
                     "(Spring), field 'stiffness'"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    Step(); // nothing dangling
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
    content.Write("Templates/Bridge.json", kBridge);
    // First takes its own name and position but no rotation, and an override without a target
    // addresses the template's root. second is an id of this document, which an override can name
    // although Bridge itself does not know it.
    content.Write("Templates/Pair.json", R"({"name": "Pair", "children": [
        {"template": "Templates/Bridge", "name": "First", "position": {"x": 5, "y": 0, "z": 0},
         "overrides": [{"type": "Spring", "fields": {"stiffness": 9, "anchor": {"ref": "second"}}},
                       {"target": "Right", "type": "Spring", "fields": {"axis": {"x": 1, "y": 0, "z": 0}}},
                       {"target": "Right", "type": "Weight", "fields": {"mass": 2}}]},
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
    Spring& firstSpring = *first.GetComponent<Spring>();
    EXPECT_FLOAT_EQ(firstSpring.stiffness, 9) << "an override wins over the template's value";
    EXPECT_FLOAT_EQ(firstSpring.stiffnessAtAwake, 9) << "and is set before Awake";
    EXPECT_EQ(firstSpring.label, "main") << "fields not overridden keep the template's value";
    EXPECT_EQ(firstSpring.anchor.Get(), &second) << "an override's reference names the placing document";
    EXPECT_EQ(firstSpring.partner.Get(), first.transform().GetChild(1).sceneObject().GetComponent<Spring>())
        << "the template's own references stay inside it";
    SceneObject& right = first.transform().GetChild(1).sceneObject();
    EXPECT_EQ(right.GetComponent<Spring>()->axis, Vector3(1, 0, 0));
    // 2 replaces the template's -3 and passes the setter unchanged.
    EXPECT_FLOAT_EQ(right.GetComponent<Weight>()->mass, 2);
    Spring& secondSpring = *second.GetComponent<Spring>();
    EXPECT_FLOAT_EQ(secondSpring.stiffness, 4.5f) << "the other placement is untouched";
    EXPECT_EQ(secondSpring.anchor.Get(), &second.transform().GetChild(0).sceneObject());
    // Four Springs exist, two for each Bridge. The root Spring of First wakes; the one on its
    // Right is on an inactive object, and everything under second is inactive.
    EXPECT_EQ(Spring::awakes, 1);

    content.Write("Templates/Wrong.json", R"({"name": "W", "children": [{"template": "Templates/Bridge",
        "overrides": [{"type": "Spring", "fields": {"stiffness": "hard"}}]}]})");
    auto wrong = Template::Load("Templates/Wrong");
    ASSERT_TRUE(wrong);
    LogCapture log;
    EXPECT_EQ(Instantiate(*wrong, scene), nullptr);
    // The location follows the placing document, since that is where the bad value is written, and
    // not the Spring's place in Bridge.
    EXPECT_TRUE(log.Contains("root 'W', child 0, override 0 (Spring), field 'stiffness'"));
    EXPECT_EQ(scene.rootCount(), 1) << "only the pair";
}

TEST_F(TemplateTest, AFieldReceivesTheTemplateItNamesByPathOrAssetId) {
    content.Write("Templates/Ball.json", R"({"name": "Ball", "components": [{"type": "Weight"}]})");
    content.Write("Templates/Cannon.json", R"({"name": "Cannon", "components": [{"type": "Launcher",
        "fields": {"projectile": {"template": "Templates/Ball"}, "spare": {"templateGuid": "ball-guid"}}}]})");
    // This resolver knows just the id used in Cannon; it maps to the same path that projectile
    // names, so both fields must end up with one asset.
    Template::SetGuidResolver(
        [](std::string_view guid) { return guid == "ball-guid" ? "Templates/Ball" : ""; });
    auto cannon = Template::Load("Templates/Cannon");
    // Cleared before instantiating, so the checks on spare show that the id was resolved during
    // Load. It also keeps the resolver from reaching later tests.
    Template::SetGuidResolver(nullptr);
    ASSERT_TRUE(cannon);
    SceneObject* first = Instantiate(*cannon, scene);
    SceneObject* second = Instantiate(*cannon, scene);
    ASSERT_TRUE(first && second);
    // Loaded last, yet it must be the very template the launchers hold, which works because the
    // cache answers for the path.
    auto ball = Template::Load("Templates/Ball");
    const Launcher& a = *first->GetComponent<Launcher>();
    const Launcher& b = *second->GetComponent<Launcher>();
    EXPECT_EQ(a.projectile, ball) << "the template asset itself, not a copy of its objects";
    EXPECT_EQ(b.projectile, ball);
    EXPECT_EQ(a.spare, ball) << "by asset id";
    EXPECT_EQ(scene.rootCount(), 2) << "naming a template builds nothing";

    SceneObject& copy = Instantiate(*first);
    EXPECT_EQ(copy.GetComponent<Launcher>()->projectile, ball)
        << "a copy of a live object holds the same asset";
}

TEST_F(TemplateTest, ACycleOfTemplatesIsRefusedNamingTheFiles) {
    struct Case {
        const char* a;
        const char* b;
        const char* error;
    };
    // Holding a template in a field counts as a reference just like placing it as a child, so a
    // cycle may mix the two. In the first case A holds B in a field and B places A.
    const char* holdsB = R"({"name": "A", "components": [{"type": "Launcher",
                              "fields": {"projectile": {"template": "Templates/B"}}}]})";
    const Case cases[] = {
        {holdsB, R"({"name": "B", "children": [{"template": "Templates/A"}]})",
         "Template 'Templates/A' is broken: the templates 'Templates/A' -> 'Templates/B' -> 'Templates/A' "
         "reference each other in a cycle"},
        {holdsB,
         R"({"name": "B", "components": [{"type": "Launcher", "fields": {"spare": {"template": "Templates/C"}}}]})",
         "Template 'Templates/A' is broken: the templates 'Templates/A' -> 'Templates/B' -> 'Templates/C' -> "
         "'Templates/A' reference each other in a cycle"},
        {R"({"name": "A", "components": [{"type": "Launcher", "fields": {"projectile": {"template": "Templates/A"}}}]})",
         "{}", "Template 'Templates/A' is broken: the template 'Templates/A' contains itself"},
    };
    // The second case alone leads here: A holds B, B holds C, C places A. The file stays the same
    // for the other rounds.
    content.Write("Templates/C.json", R"({"name": "C", "children": [{"template": "Templates/A"}]})");
    for (const Case& c : cases) {
        Template::ClearCache();
        content.Write("Templates/A.json", c.a);
        content.Write("Templates/B.json", c.b);
        LogCapture log;
        EXPECT_FALSE(Template::Load("Templates/A")) << c.error;
        ASSERT_EQ(log.Entries().size(), 1u) << c.error;
        // Compared in full, so the order of the paths in the chain matters, and the self-reference
        // must get its own wording instead of a chain.
        EXPECT_EQ(log.Entries()[0].message, c.error);
    }
    content.Write("Templates/A.json", holdsB);
    content.Write("Templates/B.json", R"({"name": "B"})");
    Template::ClearCache();
    EXPECT_TRUE(Template::Load("Templates/A")) << "once the cycle is broken";
}

TEST_F(TemplateTest, HostileNestingIsRefusedNamingTheFile) {
    // A field value 100k arrays deep and children beyond the limit: refused whole, never a stack overflow.
    std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
    content.Write("Templates/DeepField.json", R"({"name": "A", "components": [{"type": "Spring",
        "fields": {"points": )" + deepValue + "}}]}");
    // 20000 objects make 40000 levels of JSON, far beyond the 256 allowed. The scene below wraps
    // the same chain, showing that scene files obey the limit too.
    content.Write("Templates/DeepChildren.json", ChildChain(20000));
    content.Write("Scenes/Deep.json", R"({"objects": [)" + ChildChain(20000) + "]}");
    for (const char* path : {"Templates/DeepField", "Templates/DeepChildren"}) {
        LogCapture log;
        EXPECT_FALSE(Template::Load(path));
        EXPECT_TRUE(log.Contains("Template '" + std::string(path) +
                                 "' is broken: it nests deeper than 256 levels of arrays and objects"))
            << path;
    }
    LogCapture log;
    EXPECT_EQ(engine.LoadScene("Scenes/Deep"), nullptr);
    EXPECT_TRUE(log.Contains("Scene 'Scenes/Deep' is broken: it nests deeper than 256 levels"));

    // A chain of templates each placing the next.
    for (int i = 0; i < 40; ++i)
        content.Write("Templates/Chain" + std::to_string(i) + ".json",
                      R"({"name": "C", "children": [{"template": "Templates/Chain)" + std::to_string(i + 1) +
                          R"("}]})");
    content.Write("Templates/Chain40.json", R"({"name": "End"})");
    // No file here nests deeply by itself: Chain0 to Chain40 form a chain of 41 templates, which
    // is over the limit of 32. Starting at Chain20 leaves 21 templates, which is within it.
    LogCapture chainLog;
    EXPECT_FALSE(Template::Load("Templates/Chain0"));
    // One entry for the whole chain, though the load passed through many files.
    ASSERT_EQ(chainLog.Entries().size(), 1u);
    EXPECT_TRUE(
        chainLog.Contains("Template 'Templates/Chain0' is broken: templates hold templates more than 32 "
                          "deep ('Templates/Chain0' -> 'Templates/Chain1' -> "));
    EXPECT_TRUE(Template::Load("Templates/Chain20")) << "twenty deep is fine";

    // Objects 100 deep each placing the next template at the bottom: three of them build 298 deep.
    content.Write("Templates/Tall2.json", ChildChain(100));
    // Tall1 and Tall0 put 99 objects above the next placement, so Tall1 builds 99 + 100 = 199 deep
    // and Tall0 99 + 99 + 100 = 298. Each file alone has at most 200 levels of JSON and passes
    // that check, so the refusal must come from counting through the placements.
    for (int i : {0, 1})
        content.Write("Templates/Tall" + std::to_string(i) + ".json",
                      ChildChain(99, R"({"template": "Templates/Tall)" + std::to_string(i + 1) + R"("})"));
    EXPECT_TRUE(Template::Load("Templates/Tall1")) << "199 deep is fine";
    LogCapture tallLog;
    EXPECT_FALSE(Template::Load("Templates/Tall0"));
    // The message is checked at both ends, leaving out the long list of children in between.
    EXPECT_TRUE(tallLog.Contains("Template 'Templates/Tall0' is broken: root 'L0'"));
    EXPECT_TRUE(tallLog.Contains(", child 0: objects nest more than 256 deep, counting placed templates"));
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(TemplateTest, DeepDocumentsWithinTheLimitBuildAndNameEveryLevelOfAFault) {
    // 127 levels of children: the JSON of the innermost object sits 253 levels deep.
    content.Write("Templates/Deep.json", ChildChain(127));
    auto deep = Template::Load("Templates/Deep");
    ASSERT_TRUE(deep);
    SceneObject* root = Instantiate(*deep, scene);
    ASSERT_TRUE(root);
    // Starts at 1 for the root, and each step down adds one, so 126 steps give 127.
    int levels = 1;
    for (Transform* t = &root->transform(); t->childCount() > 0; t = &t->GetChild(0))
        ++levels;
    EXPECT_EQ(levels, 127);

    // 100 levels and the component in Bottom reach 204 levels of JSON, under the limit, so the
    // fault reported must be the unknown field and not the nesting.
    content.Write(
        "Templates/DeepFault.json",
        ChildChain(100, R"({"name": "Bottom", "components": [{"type": "Spring", "fields": {"x": 1}}]})"));
    LogCapture log;
    EXPECT_FALSE(Template::Load("Templates/DeepFault"));
    // Builds the expected location: L0 is the root, L1 to L99 follow as children, and Bottom comes
    // last.
    std::string where = "root 'L0'";
    for (int i = 1; i < 100; ++i)
        where += ", child 0 'L" + std::to_string(i) + "'";
    where += ", child 0 'Bottom', component 0 (Spring): 'Spring' has no field 'x'";
    EXPECT_TRUE(log.Contains("Template 'Templates/DeepFault' is broken: " + where))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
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
    // Both states are set after AddComponent, and the copy must take over each: the object's
    // inactive flag and the behaviour's disabled one.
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
    // A component whose type is not in the registry has no field table to copy from, so the copy
    // throws instead of leaving the component out.
    EXPECT_THROW(Instantiate(other), std::logic_error);
    // The four are outside, Rig, its copy and other; the arms are children, and the failed copy
    // has left no root behind.
    EXPECT_EQ(scene.rootCount(), 4);
}
