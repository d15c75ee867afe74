/*
 * Builds cameras and renderers from JSON descriptions and reads back what the registered types
 * made of them. Two setups serve this: SceneFolder writes a whole scene file for the engine to
 * load, while RenderTypesTest builds single components in a ready scene beside a small picture on
 * disk. Types must be registered before a description is read. The content root is shared by the
 * whole process, so SceneFolder puts the previous one back. Bad descriptions are checked too: they
 * must leave no object behind.
 */
#include "engine/render/RenderRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailStripRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"
#include "tests/engine/resources/ContentFixture.h"
#include "tests/engine/scene/FieldTableCheck.h"
#include "tests/engine/scene/SceneFixture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Orvo;

namespace {
// A content folder holding one scene description.
struct SceneFolder {
    TestSupport::TempDir tempDir{"render_registration"};
    std::filesystem::path root = tempDir.path();
    // Read while the members are initialised, before the constructor body sets the new root, so
    // the destructor has the earlier root to restore.
    std::filesystem::path previous = Resources::contentRoot();
    explicit SceneFolder(const std::string& text) {
        std::filesystem::create_directories(root);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything can load the scene.
        std::ofstream(root / "S.json") << text;
        Resources::SetContentRoot(root);
        // The template cache is not tied to a root. It is cleared at both changes of folder so
        // that a template read from one cannot be served for the same name in the other.
        Template::ClearCache();
    }
    ~SceneFolder() {
        Resources::SetContentRoot(previous);
        Template::ClearCache();
        std::filesystem::remove_all(root);
    }
};
} // namespace

TEST(RenderRegistration, SceneDescriptionsAuthorCamerasAndPrimitiveRenderers) {
    // Other tests in this process make the same call, so registering again has to be harmless.
    RegisterRenderTypes();
    SceneFolder folder(R"({"name": "S", "objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "depth": 2}}]},
        {"name": "Ball", "components": [{"type": "MeshDrawer", "fields": {
            "mesh": "Sphere", "material": {"shader": "Orvo/Unlit", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}}}]}
    ]})");
    ManualClock clock;
    Engine engine(clock);
    ASSERT_NE(engine.LoadScene("S"), nullptr);
    // The components are looked up after the load rather than built in code, so this covers the
    // whole way from the file's type names and fields to live members.
    Camera* camera = engine.FindObject("Cam")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->depth, 2.0f);
    ASSERT_NE(engine.FindObject("Ball"), nullptr);
    MeshDrawer* ball = engine.FindObject("Ball")->GetComponent<MeshDrawer>();
    ASSERT_NE(ball, nullptr);
    // The name "Sphere" must give the very mesh that Primitives::Get hands out, not a new one of
    // the same shape.
    EXPECT_EQ(ball->mesh, Primitives::Get(PrimitiveShape::Sphere));
    EXPECT_EQ(ball->sharedMaterial()->shader(), Shader::Find("Orvo/Unlit"));
    EXPECT_TRUE(ball->sharedMaterial()->color() == Color::red());
}

TEST(RenderRegistration, AnUnknownMeshIsAClearErrorAndLeavesNothing) {
    RegisterRenderTypes();
    SceneFolder folder(R"({"name": "S", "objects": [{"name": "X", "components": [
        {"type": "MeshDrawer", "fields": {"mesh": "Teapot"}}]}]})");
    ManualClock clock;
    Engine engine(clock);
    engine.LoadScene("S");
    // The object itself is well formed and only a field of its component is bad, yet the whole
    // object has to be gone, not left without its drawer.
    EXPECT_EQ(engine.FindObject("X"), nullptr);
}

namespace {

// A scene and a content folder holding one 4x2 picture, "Textures/Spark".
struct RenderTypesTest : Orvo::Testing::SceneFixture {
    Orvo::Testing::TempContent content;
    // Runs before each test body, so the types are known and the picture is on disk when a
    // description names it.
    RenderTypesTest() {
        RegisterRenderTypes();
        Image image;
        image.width = 4;
        image.height = 2;
        // Eight pixels, 4 * 2, to match the width and height set above.
        image.pixels.assign(8, Color32{255, 200, 0, 255});
        std::filesystem::create_directories(content.root / "Textures");
        std::string error;
        // EXPECT is used because the fatal ASSERT macros do not compile in a constructor.
        EXPECT_TRUE(SavePng((content.root / "Textures/Spark.png").string(), image, error)) << error;
    }
};

const Json kRed = {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}};
// The four channels all differ, so a copy that swaps or drops one shows up.
const Json kGlow = {{"r", 1}, {"g", 0.8}, {"b", 0.2}, {"a", 0.5}};

} // namespace

TEST_F(RenderTypesTest, EveryCameraFieldSurvivesACopy) {
    Json fields = {{"fieldOfView", 35},
                   {"nearClipPlane", 0.5},
                   {"farClipPlane", 200},
                   {"orthographic", true},
                   {"orthographicSize", 7.5},
                   {"rect", {{"x", 0.1}, {"y", 0}, {"width", 0.5}, {"height", 1}}},
                   {"depth", 3},
                   {"cullingMask", 5},
                   {"clearFlags", "Depth"},
                   {"backgroundColor", kGlow}};
    Camera* copy = Orvo::Testing::BuildAndCopy<Camera>(scene, "Camera", fields);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->orthographic);
    EXPECT_FLOAT_EQ(copy->rect.width, 0.5f);
    // The flag is written in the description as its name, "Depth", and must come back as the enum
    // value; the mask is written as a plain number.
    EXPECT_EQ(copy->clearFlags, CameraClear::Depth);
    EXPECT_EQ(copy->cullingMask, 5u);
}

TEST_F(RenderTypesTest, RenderersAuthorTheirMaterialTextureAndSorting) {
    Json material = {{"shader", "Orvo/Unlit"}, {"color", kGlow}, {"texture", "Textures/Spark"}};
    Json fields = {{"mesh", "Quad"}, {"material", material}, {"sortingLayer", 2}, {"sortingOrder", -4}};
    MeshDrawer* mesh = Orvo::Testing::BuildAndCopy<MeshDrawer>(scene, "MeshDrawer", fields);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->mesh, Primitives::Get(PrimitiveShape::Quad));
    EXPECT_EQ(mesh->sortingOrder, -4);
    // This one is fatal because the next line reads through the pointer. A width of 4 shows that
    // the fixture's picture was loaded.
    ASSERT_TRUE(mesh->sharedMaterial()->mainTexture());
    EXPECT_EQ(mesh->sharedMaterial()->mainTexture()->width(), 4);

    // The remaining fields are common to the renderers, so the same description serves the other
    // two types once the mesh is taken out.
    fields.erase("mesh");
    for (const char* type : {"ParticleDrawer", "TrailStripRenderer"}) {
        SCOPED_TRACE(type);
        // Asking for the base type Renderer lets one loop body check both concrete types.
        Renderer* r = Orvo::Testing::BuildAndCopy<Renderer>(scene, type, fields);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->sharedMaterial()->shader(), Shader::Find("Orvo/Unlit"));
        // Compares identity, not content: these renderers come from separate builds, and a second
        // read of the same picture would give a different texture.
        EXPECT_EQ(r->sharedMaterial()->mainTexture(), mesh->sharedMaterial()->mainTexture())
            << "a texture is read once and shared";
        EXPECT_EQ(r->sortingLayer, 2);
    }
}

TEST_F(RenderTypesTest, AMaterialWithoutAShaderKeepsTheRenderersOwn) {
    std::string error;
    // The material names only a colour. A drawer that started from a blank material would lose its
    // shader, and one that ignored the partial description would keep its old colour; the two
    // checks below tell these apart.
    auto t =
        Template::Parse(Orvo::Testing::HolderTemplate("ParticleDrawer", {{"material", {{"color", kRed}}}}),
                        "Templates/Red", error);
    ASSERT_TRUE(t) << error;
    SceneObject* o = Instantiate(*t, scene);
    ASSERT_TRUE(o);
    const Material& m = *o->GetComponent<ParticleDrawer>()->sharedMaterial();
    EXPECT_EQ(m.shader(), Shader::Find("Orvo/Sprite"));
    EXPECT_TRUE(m.color() == Color::red());
}

TEST_F(RenderTypesTest, CopiesKeepSharingAnUnchangedMaterial) {
    SceneObject& o = engine.CreateObject("Line");
    LineRenderer& line = o.AddComponent<LineRenderer>();
    LineRenderer& copied = *Instantiate(o).GetComponent<LineRenderer>();
    // Both must hold the same material object. A new one with equal settings would look alike but
    // would fail here.
    EXPECT_EQ(copied.sharedMaterial(), line.sharedMaterial());
}

TEST_F(RenderTypesTest, EverySpriteFieldSurvivesACopy) {
    Json sprite = {{"texture", "Textures/Spark"},
                   {"rect", {{"x", 1}, {"y", 0}, {"width", 2}, {"height", 2}}},
                   {"pivot", {{"x", 0.5}, {"y", 0}}},
                   {"pixelsPerUnit", 32}};
    Json fields = {{"sprite", sprite},
                   {"color", kGlow},
                   {"flipX", true},
                   {"flipY", false},
                   {"material", {{"shader", "Orvo/Sprite"}, {"color", kRed}, {"texture", ""}}},
                   {"sortingLayer", 1},
                   {"sortingOrder", 9}};
    SpriteRenderer* copy = Orvo::Testing::BuildAndCopy<SpriteRenderer>(scene, "SpriteRenderer", fields);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->sprite());
    EXPECT_FLOAT_EQ(copy->sprite()->pixelsPerUnit, 32.0f);
    EXPECT_TRUE(copy->sprite()->pivot == Vector2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(copy->sprite()->size().x, 2.0f / 32.0f);
    EXPECT_TRUE(copy->flipX());
    EXPECT_TRUE(copy->color() == Color(1.0f, 0.8f, 0.2f, 0.5f));
    EXPECT_EQ(copy->sortingOrder, 9);

    // The second build turns both flips round and gives the sprite as null. That must make a
    // working renderer without a sprite, which differs from the malformed sprites that are refused
    // in a later test.
    SpriteRenderer* none = Orvo::Testing::BuildAndCopy<SpriteRenderer>(
        scene, "SpriteRenderer",
        {{"sprite", nullptr},
         {"color", kRed},
         {"flipX", false},
         {"flipY", true},
         {"material",
          {{"shader", "Orvo/Sprite"}, {"color", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}}, {"texture", ""}}},
         {"sortingLayer", 0},
         {"sortingOrder", 0}});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->sprite());
}

TEST_F(RenderTypesTest, EveryLineFieldSurvivesACopy) {
    // The line has one optional part set, widthCurve, and one null, colorGradient, so a copy has
    // to keep a present value and also an absent one.
    Json fields = {
        {"positions", Json::array({{{"x", 0}, {"y", 0}, {"z", 0}},
                                   {{"x", 1}, {"y", 2}, {"z", 0}},
                                   {{"x", 3}, {"y", 0}, {"z", 1}}})},
        {"startWidth", 0.2},
        {"endWidth", 0.05},
        {"startColor", kRed},
        {"endColor", kGlow},
        {"loop", true},
        {"widthCurve", Json::parse(R"({"keys": [{"time": 0, "value": 0.3, "inTangent": 0, "outTangent": 0},
                                                           {"time": 1, "value": 0.1, "inTangent": 0, "outTangent": 0}],
                                                  "preWrap": "Clamp", "postWrap": "Clamp"})")},
        {"colorGradient", nullptr},
        {"useWorldSpace", false},
        {"material", {{"shader", "Orvo/Line"}, {"color", kGlow}, {"texture", ""}}},
        {"sortingLayer", 0},
        {"sortingOrder", 1}};
    LineRenderer* copy = Orvo::Testing::BuildAndCopy<LineRenderer>(scene, "LineRenderer", fields);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->positionCount(), 3);
    // The middle point is checked because its coordinates differ from each other, so a mix-up of
    // axes or of the order of points would show.
    EXPECT_TRUE(copy->GetPosition(1) == Vector3(1, 2, 0));
    EXPECT_TRUE(copy->style.loop);
    EXPECT_FLOAT_EQ(copy->style.endWidth, 0.05f);
    ASSERT_TRUE(copy->style.widthCurve);
    // At time 1 the curve is on its last key, so the result is that key's value, 0.1, whatever the
    // tangents are.
    EXPECT_FLOAT_EQ(copy->style.widthCurve->Evaluate(1.0f), 0.1f);
    EXPECT_FALSE(copy->style.colorGradient);
    EXPECT_FALSE(copy->useWorldSpace);
}

TEST_F(RenderTypesTest, AWrongKindOfValueIsAClearErrorAndLeavesNothing) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    // Being of the right kind is not enough: "Sky", "Orvo/Nothing" and "Textures/Missing" are
    // strings that name nothing known. A sprite needs an object with a texture in it, so both the
    // bare path and the object with only pixelsPerUnit are refused. For flipX the number 1 does
    // not pass as true.
    const Case cases[] = {
        {"Camera", "fieldOfView", "wide"},
        {"Camera", "rect", 5},
        {"Camera", "clearFlags", "Sky"},
        {"MeshDrawer", "material", {{"shader", "Orvo/Nothing"}}},
        {"MeshDrawer", "material", {{"texture", "Textures/Missing"}}},
        {"MeshDrawer", "material", "red"},
        {"MeshDrawer", "sortingOrder", "front"},
        {"SpriteRenderer", "sprite", {{"texture", 3}}},
        {"SpriteRenderer", "sprite", {{"pixelsPerUnit", 16}}},
        {"SpriteRenderer", "sprite", "Textures/Spark"},
        {"SpriteRenderer", "color", "red"},
        {"SpriteRenderer", "flipX", 1},
        {"LineRenderer", "positions", "here"},
        {"LineRenderer", "loop", "yes"},
        {"TrailStripRenderer", "material", Json::array()},
    };
    // The rows share one scene, and each carries a single bad field, so a rejection can be traced
    // to that field.
    for (const Case& c : cases)
        Orvo::Testing::ExpectRejected(scene, c.type, c.field, c.value);
}

TEST_F(RenderTypesTest, ACopyCannotNameATextureMadeInCode) {
    SceneObject& o = engine.CreateObject("Painted");
    auto& r = o.AddComponent<SpriteRenderer>();
    // This texture was not read from the content folder, so there is no path by which a copy could
    // name it. The copy throws instead of quietly coming out without its picture.
    r.SetSprite(Sprite::Create(std::make_shared<Texture>(2, 2)));
    EXPECT_THROW(Instantiate(o), std::logic_error);
}
