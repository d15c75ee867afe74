#include "engine/render/RenderRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Clock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Orvo;

namespace {
// A content folder holding one scene description.
struct SceneFolder {
    Testing::TempDir tempDir{"render_registration"};
    std::filesystem::path root = tempDir.path();
    std::filesystem::path previous = Resources::contentRoot();
    explicit SceneFolder(const std::string& text) {
        std::filesystem::create_directories(root);
        std::ofstream(root / "S.json") << text;
        Resources::SetContentRoot(root);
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
    RegisterRenderTypes();
    SceneFolder folder(R"({"name": "S", "objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "depth": 2}}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "Sphere", "material": {"shader": "Orvo/Unlit", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}}}]}
    ]})");
    ManualClock clock;
    Engine engine(clock);
    ASSERT_NE(engine.LoadScene("S"), nullptr);
    Camera* camera = engine.FindObject("Cam")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->depth, 2.0f);
    ASSERT_NE(engine.FindObject("Ball"), nullptr);
    MeshRenderer* ball = engine.FindObject("Ball")->GetComponent<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, Primitives::Get(PrimitiveType::Sphere));
    EXPECT_EQ(ball->sharedMaterial()->shader(), Shader::Find("Orvo/Unlit"));
    EXPECT_TRUE(ball->sharedMaterial()->color() == Color::red());
}

TEST(RenderRegistration, AnUnknownMeshIsAClearErrorAndLeavesNothing) {
    RegisterRenderTypes();
    SceneFolder folder(R"({"name": "S", "objects": [{"name": "X", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Teapot"}}]}]})");
    ManualClock clock;
    Engine engine(clock);
    engine.LoadScene("S");
    EXPECT_EQ(engine.FindObject("X"), nullptr);
}
