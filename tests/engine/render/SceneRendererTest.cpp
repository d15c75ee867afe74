/*
 * Runs cameras, boxes, sprites and lines through whole engine frames and checks what reaches the
 * headless device. Objects are set up first, Step then lets the scene renderer draw the enabled
 * renderers for each enabled camera, and the journal is read for the frame just drawn. The journal
 * also takes in work done between frames, such as a direct camera render or a copy, so tests that
 * count all passes depend on when they look.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderSceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

using SceneRendererTest = RenderSceneFixture;

TEST_F(SceneRendererTest, EveryEnabledCameraDrawsTheRenderersItsMaskTakesInByDepth) {
    // Added first but drawn last: depth 5 comes after the main camera's -1. The disabled camera's
    // depth 0 would fall between them, so a third pass would show up there.
    Camera& ui = AddCamera("UI Camera", 5);
    ui.cullingMask = 1u << 5;
    ui.clearFlags = CameraClear::Depth;
    Camera& world = AddCamera("Main Camera", -1);
    world.cullingMask = ~(1u << 5);
    AddBox("box", {1, 0, 0});
    AddBox("hud", {2, 0, 0}, 5);
    Camera& off = AddCamera("Off Camera", 0);
    off.SetEnabled(false);

    Step();
    EXPECT_EQ(LastFrame(), (std::vector<std::string>{"Main Camera: Box at 1", "UI Camera: Box at 2"}));
    auto passes = device.CameraPasses();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].camera, "Main Camera");
    EXPECT_EQ(passes[1].clearFlags, CameraClear::Depth);

    // Switched-off objects and renderers drop out; destroyed ones are gone for good.
    MeshDrawer& hidden = AddBox("hidden", {3, 0, 0});
    hidden.SetEnabled(false);
    MeshDrawer& inactive = AddBox("inactive", {4, 0, 0});
    inactive.sceneObject().SetActive(false);
    MeshDrawer& doomed = AddBox("doomed", {6, 0, 0});
    Destroy(doomed.sceneObject());
    // With this camera off, no remaining mask takes in layer 5, so the "hud" box vanishes from the
    // frame although it is still active.
    ui.sceneObject().SetActive(false);
    Step();
    Step();
    EXPECT_EQ(LastFrame(), (std::vector<std::string>{"Main Camera: Box at 1"}));
}

TEST_F(SceneRendererTest, CameraFollowsItsTransformAndMainIsTheTaggedOne) {
    Camera& a = AddCamera("Side Camera", 0, {5, 0, -10});
    // An enabled camera is not enough; the tag makes it the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& b = AddCamera("Main Camera", 0);
    b.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &b);
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // The camera stands at x 5 and looks straight at the point, which lands mid-screen at 1280 / 2
    // = 640. Moving the camera to x 0 below puts the same point right of the middle.
    Vector3 s = a.WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(s.x, 640.0f, 1e-2f);
    a.transform().SetPosition({0, 0, -10});
    EXPECT_GT(a.WorldToScreenPoint({5, 0, 0}).x, 640.0f);
    a.transform().SetRotation(Quaternion::Euler(0, 90, 0)); // now looking toward +x
    // z is the distance along the view direction: from (0, 0, -10) looking toward +x, a point at x
    // 5 is 5 ahead.
    EXPECT_NEAR(a.WorldToScreenPoint({5, 0, -10}).z, 5.0f, 1e-4f);
    EXPECT_EQ(a.viewName(), "Side Camera");

    // The tag stays on the object, but a disabled camera does not count as main.
    b.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneRendererTest, CameraRendersOnceIntoATargetForACopyThroughMaterialPasses) {
    Camera& main = AddCamera("Main Camera", 0);
    AddBox("box");
    auto target = renderer.CreateRenderTarget(1280, 720, 16);
    auto temporary = renderer.CreateRenderTarget(1280, 720, 16);
    auto blurred = renderer.CreateRenderTarget(1280, 720, 16);
    Material blur("Orvo/Blur");

    // As the popups' backdrop does it: point the camera at the target, render once, detach.
    main.targetTexture = target;
    // Draws at once, without a Step, which is why exactly one pass and one draw are expected
    // below.
    main.Render();
    // Left attached, the target would also receive the next frame, and the last pass would not
    // have the screen's id 0.
    main.targetTexture.reset();
    renderer.Copy(*target, temporary.get(), &blur, 0);
    renderer.Copy(*temporary, blurred.get(), &blur, 1);

    ASSERT_EQ(device.CameraPasses().size(), 1u);
    EXPECT_EQ(device.CameraPasses()[0].targetId, target->Id());
    ASSERT_EQ(device.Draws().size(), 1u);
    EXPECT_EQ(device.Draws()[0].targetId, target->Id());
    ASSERT_EQ(device.Copies().size(), 2u);
    EXPECT_EQ(device.Copies()[1].destinationId, blurred->Id());

    Step(); // the frame draws to the screen again
    ASSERT_FALSE(device.CameraPasses().empty());
    EXPECT_EQ(device.CameraPasses().back().targetId, 0u);
}

TEST_F(SceneRendererTest, RendererMaterialIsItsOwnCopyOfTheSharedOne) {
    AddCamera("Main Camera", 0);
    auto shared = std::make_shared<Material>("Orvo/Lit");
    shared->name = "cannon";
    MeshDrawer& first = AddBox("first");
    MeshDrawer& second = AddBox("second");
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);

    // The first call to material() copies the shared material and makes the copy this renderer's
    // own. Later calls return that same copy, so the 2 written here is read back on the next line
    // while the shared one stays at 0.
    first.material()->SetFloat("_EmissionIntensity", 2.0f);
    EXPECT_FLOAT_EQ(first.material()->GetFloat("_EmissionIntensity"), 2.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_EmissionIntensity"), 0.0f);
    EXPECT_EQ(second.sharedMaterial(), shared);
    EXPECT_NE(first.sharedMaterial(), shared);
    EXPECT_EQ(first.material()->name, "cannon");

    Step();
    auto draws = device.DrawsOfFrame(device.frame());
    ASSERT_EQ(draws.size(), 2u);
    // The addresses are compared, since both materials carry the same name and shader.
    EXPECT_EQ(draws[0].material, first.material());
    EXPECT_EQ(draws[1].material, shared.get());
}

TEST_F(SceneRendererTest, SpritesDrawTheirTextureBlendedAndLinesInWorldSpace) {
    AddCamera("Main Camera", 0);
    auto texture = std::make_shared<Texture>(64, 32);
    SceneObject& s = engine.CreateObject("sprite");
    s.transform().SetPosition({1, 0, 0});
    SpriteRenderer& sprite = s.AddComponent<SpriteRenderer>();
    // 64 by 32 pixels at 32 per unit gives a quad 2 by 1 units; the pivot in the middle makes x
    // run from -1 to 1.
    sprite.SetSprite(Sprite::Create(texture, {}, {0.5f, 0.5f}, 32.0f));
    sprite.SetColor(Color::red());

    SceneObject& l = engine.CreateObject("line");
    l.transform().SetPosition({0, 10, 0});
    LineRenderer& line = l.AddComponent<LineRenderer>();
    // The points are now relative to the object, so y 0 ends up at world y 10.
    line.useWorldSpace = false;
    line.SetPositions({{0, 0, 0}, {2, 0, 0}});

    Step();
    auto draws = device.DrawsOfFrame(device.frame());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, "Orvo/Sprite");
    EXPECT_EQ(draws[0].mainTextureId, texture->Id());
    EXPECT_GE(draws[0].renderQueue, RenderQueue::Transparent);
    EXPECT_EQ(sprite.mesh().colors()[0], Color::red());
    EXPECT_NEAR(sprite.mesh().vertices()[2].x, 1.0f, 1e-5f); // 64 pixels at 32 per unit, centred
    EXPECT_EQ(draws[1].shader, "Orvo/Line");
    // The strip is built at the object's place, so it is drawn unmoved.
    EXPECT_EQ(draws[1].objectToWorld.GetPosition(), Vector3::zero());
    // The strip's corners lie beside the line and not on it, hence the wider tolerance in y than
    // in x.
    EXPECT_NEAR(line.mesh().vertices()[0].y, 10.0f, 0.06f);
    EXPECT_NEAR(line.mesh().vertices()[3].x, 2.0f, 1e-5f);

    // One point makes no segment, so the line drops out and the sprite's draw is the one left.
    line.SetPositionCount(1);
    Step();
    EXPECT_EQ(device.DrawsOfFrame(device.frame()).size(), 1u);
}
