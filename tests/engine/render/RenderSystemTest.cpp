/*
 * Checks the render system, materials and screen state against a headless device that journals
 * what it is asked to do. A test submits render items through a camera view, copies between
 * targets or draws a mesh at once, then reads passes, draws, copies and targets back from the
 * device. The render system tests share one fixture, while the material and screen tests use
 * neither system nor device. Screen keeps its size in static state, so the tests that set it leave
 * it at 1280 by 720.
 */
#include "engine/render/RenderSystem.h"

#include "engine/base/LogCapture.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

using namespace Orvo;

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() : system(std::make_unique<NullRenderDevice>()) {
        Screen::SetSize(1280, 720);
        // Borrowed from system, which owns the device, so the pointer is good for as long as
        // system lives.
        device = static_cast<NullRenderDevice*>(&system.Device());
        camera.label = "Main";
    }

    // The item keeps the addresses of the mesh and the material, so pass a named material that
    // lives until the render call; a temporary would leave a dangling pointer.
    RenderItem Item(const Material& m, Vector3 position, int layer = 0, int order = 0) {
        RenderItem item;
        item.mesh = quad.get();
        item.material = &m;
        item.objectToWorld = Mat4::Translate(position);
        item.layer = layer;
        item.sortingOrder = order;
        return item;
    }

    // Reads the whole journal, not just one frame, so the result lists a single render only if the
    // test has rendered once.
    std::vector<std::string> DrawnMaterials() const {
        std::vector<std::string> names;
        for (const auto& d : device->Draws())
            names.push_back(d.materialName);
        return names;
    }

    RenderSystem system;
    NullRenderDevice* device = nullptr;
    CameraView camera;
    std::shared_ptr<const Mesh> quad = Primitives::Get(PrimitiveShape::Quad);
};

// The name is what the journal reports for a draw or copy, which lets tests tell materials with
// the same shader apart.
Material Named(const char* shader, const char* name) {
    Material m(shader);
    m.name = name;
    return m;
}

} // namespace

TEST_F(RenderSystemTest, AnEngineDrawsWithTheRenderSystemAddedLastWhileItLives) {
    Engine engine;
    EXPECT_EQ(engine.render(), nullptr);
    system.AddTo(engine);
    EXPECT_EQ(engine.render(), &system);
    {
        // Adding inner puts it in front of system. Its destructor at the closing brace takes it
        // off the engine again, so render() falls back to system and not to null.
        RenderSystem inner(std::make_unique<NullRenderDevice>());
        inner.AddTo(engine);
        EXPECT_EQ(engine.render(), &inner);
    }
    EXPECT_EQ(engine.render(), &system) << "the one added before is the engine's again";
    {
        auto shortLived = std::make_unique<Engine>();
        // Here the engine dies first, by the reset below. The destructor of outliving then runs at
        // the closing brace and must not reach for the dead engine.
        RenderSystem outliving(std::make_unique<NullRenderDevice>());
        outliving.AddTo(*shortLived);
        shortLived.reset(); // the engine goes first: the render system forgets it
    }
    EXPECT_EQ(engine.render(), &system);
}

TEST_F(RenderSystemTest, RenderTargetsAreListedWithSizeAndDepthUntilReleased) {
    auto withDepth = system.CreateRenderTarget(1280, 720, 16);
    auto colourOnly = system.CreateRenderTarget(64, 32, 0);
    ASSERT_EQ(device->RenderTargets().size(), 2u);
    const auto* a = device->FindTarget(withDepth->Id());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 1280);
    EXPECT_EQ(a->height, 720);
    EXPECT_EQ(a->depthBits, 16);
    EXPECT_TRUE(withDepth->hasDepth());
    EXPECT_FALSE(colourOnly->hasDepth());
    EXPECT_EQ(device->FindTarget(colourOnly->Id())->depthBits, 0);

    // The id is read before the reset because the handle is gone afterwards. The device keeps its
    // record of the target and marks it released, so FindTarget still finds it.
    uint64_t id = colourOnly->Id();
    colourOnly.reset();
    EXPECT_TRUE(device->FindTarget(id)->released);
    EXPECT_FALSE(device->FindTarget(withDepth->Id())->released);
}

TEST_F(RenderSystemTest, CameraRendersIntoItsTargetElseTheActiveTargetElseTheScreen) {
    Material m = Named("Orvo/Unlit", "box");
    RenderItem items[] = {Item(m, {0, 0, 0})};
    auto own = system.CreateRenderTarget(320, 180, 24);
    auto active = system.CreateRenderTarget(200, 100, 16);

    // The three renders cover the choices in turn: no target at all, then the camera's own, then
    // the active one once the camera's own is cleared.
    system.RenderCamera(camera, items);
    camera.targetTexture = own;
    system.RenderCamera(camera, items);
    camera.targetTexture.reset();
    system.SetActiveTarget(active);
    system.RenderCamera(camera, items);
    system.SetActiveTarget(nullptr);

    const auto& passes = device->CameraPasses();
    ASSERT_EQ(passes.size(), 3u);
    // Id 0 means the screen, whose viewport is the full Screen size; a render into a target takes
    // that target's size.
    EXPECT_EQ(passes[0].targetId, 0u);
    EXPECT_EQ(passes[0].viewport, Rect(0, 0, 1280, 720));
    EXPECT_EQ(passes[1].targetId, own->Id());
    EXPECT_EQ(passes[1].viewport, Rect(0, 0, 320, 180));
    EXPECT_EQ(passes[2].targetId, active->Id());
    EXPECT_EQ(passes[2].viewport, Rect(0, 0, 200, 100));
    for (const auto& p : passes)
        EXPECT_EQ(p.camera, "Main");
    ASSERT_EQ(device->Draws().size(), 3u);
    EXPECT_EQ(device->Draws()[1].targetId, own->Id());
    EXPECT_EQ(device->Draws()[1].camera, "Main");
}

TEST_F(RenderSystemTest, CopiesGoThroughTheChosenPassOrEveryPassInTurn) {
    auto capture = system.CreateRenderTarget(128, 72, 16);
    auto temporary = system.CreateRenderTarget(128, 72, 16);
    auto blurred = system.CreateRenderTarget(128, 72, 16);
    Material blur = Named("Orvo/Blur", "blur");
    ASSERT_EQ(blur.passCount(), 2);

    // With a pass number a copy runs that pass alone, without one it runs each pass of the
    // material. The five calls therefore journal 1 + 1 + 1 + 2 + 0 = 5 copies.
    system.Copy(*capture, temporary.get(), &blur, 0);
    system.Copy(*temporary, blurred.get(), &blur, 1);
    system.Copy(*blurred, nullptr);
    system.Copy(*capture, temporary.get(), &blur);    // both passes
    system.Copy(*capture, temporary.get(), &blur, 2); // no such pass: nothing

    const auto& copies = device->Copies();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[0].sourceId, capture->Id());
    EXPECT_EQ(copies[0].destinationId, temporary->Id());
    EXPECT_EQ(copies[0].material, "blur");
    EXPECT_EQ(copies[0].pass, 0);
    EXPECT_EQ(copies[1].sourceId, temporary->Id());
    EXPECT_EQ(copies[1].destinationId, blurred->Id());
    EXPECT_EQ(copies[1].pass, 1);
    // A null destination is journaled as the screen's id 0, and a copy without a material goes
    // through the plain copy shader.
    EXPECT_EQ(copies[2].destinationId, 0u);
    EXPECT_EQ(copies[2].shader, "Orvo/Copy");
    EXPECT_EQ(copies[3].pass, 0);
    EXPECT_EQ(copies[4].pass, 1);
}

TEST_F(RenderSystemTest, CopyIntoItselfIsRefused) {
    // Must exist before the copy so that the message is captured.
    LogCapture log;
    auto target = system.CreateRenderTarget(8, 8, 0);
    system.Copy(*target, target.get());
    EXPECT_TRUE(device->Copies().empty());
    EXPECT_TRUE(log.Contains("cannot be copied into itself"));
}

TEST_F(RenderSystemTest, OpaqueDrawsKeepOrderThenBlendedDrawBackToFrontBySortingOrder) {
    Material opaqueA = Named("Orvo/Lit", "opaque A");
    Material opaqueB = Named("Orvo/Unlit", "opaque B");
    Material nearSprite = Named("Orvo/Sprite", "near sprite");
    Material farSprite = Named("Orvo/Sprite", "far sprite");
    Material onTop = Named("Orvo/Sprite", "on top");
    Material background = Named("Orvo/Unlit", "background");
    background.SetRenderQueue(RenderQueue::Background);
    RenderItem items[] = {
        Item(nearSprite, {0, 0, 1}), Item(opaqueA, {0, 0, 50}), Item(onTop, {0, 0, 0}, 0, 5),
        Item(farSprite, {0, 0, 20}), Item(opaqueB, {0, 0, 1}),  Item(background, {0, 0, 90}),
    };
    // The background queue comes first although it was submitted last. The opaque items keep their
    // submitted order, A at z 50 before B at z 1. Among the blended ones sorting order decides
    // first, so "on top" with 5 ends the list; the other two share order 0 and go far to near, z
    // 20 before z 1.
    system.RenderCamera(camera, items);
    EXPECT_EQ(DrawnMaterials(), (std::vector<std::string>{"background", "opaque A", "opaque B", "far sprite",
                                                          "near sprite", "on top"}));
    // Index 3 is the first blended draw; its queue comes from the sprite shader, as the test sets
    // none.
    EXPECT_EQ(device->Draws()[3].renderQueue, RenderQueue::Transparent);
}

TEST_F(RenderSystemTest, CullingMaskSkipsLayersAndCamerasDrawByDepth) {
    Material world = Named("Orvo/Unlit", "world");
    Material ui = Named("Orvo/Unlit", "ui");
    RenderItem items[] = {Item(world, {0, 0, 0}, 0), Item(ui, {0, 0, 0}, 5)};
    CameraView uiCamera;
    uiCamera.label = "UI";
    uiCamera.depth = 1;
    // Bit n of the mask admits layer n: this camera takes layer 5 alone, and the complement given
    // to the main camera takes all layers but 5.
    uiCamera.cullingMask = 1u << 5;
    uiCamera.clearFlags = CameraClear::Depth;
    camera.cullingMask = ~(1u << 5);
    // The UI camera is listed first on purpose: its depth of 1 must still place it after the main
    // camera.
    const CameraView* cameras[] = {&uiCamera, &camera};

    system.BeginFrame();
    system.RenderCameras(cameras, items);
    system.EndFrame();

    const auto& passes = device->CameraPasses();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].camera, "Main");
    EXPECT_EQ(passes[0].clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(passes[1].camera, "UI");
    EXPECT_EQ(passes[1].clearFlags, CameraClear::Depth);
    // The frame number still names the frame just ended, so its draws can be fetched after
    // EndFrame.
    auto draws = device->DrawsOfFrame(device->frame());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].camera, "Main");
    EXPECT_EQ(draws[0].materialName, "world");
    EXPECT_EQ(draws[1].camera, "UI");
    EXPECT_EQ(draws[1].materialName, "ui");
}

TEST_F(RenderSystemTest, ImmediateDrawsGoToTheActiveTargetWithoutACameraPass) {
    auto target = system.CreateRenderTarget(64, 64, 16);
    system.SetActiveTarget(target);
    Material m = Named("Orvo/Lit", "figure");
    system.DrawMeshNow(*quad, Mat4::Translate({1, 2, 3}), m);
    // Pass 3 does not exist, so this call journals nothing and a single draw remains.
    system.DrawMeshNow(*quad, Mat4::identity(), m, 3); // no such pass

    EXPECT_TRUE(device->CameraPasses().empty());
    ASSERT_EQ(device->Draws().size(), 1u);
    EXPECT_EQ(device->Draws()[0].targetId, target->Id());
    EXPECT_EQ(device->Draws()[0].camera, "");
    EXPECT_EQ(device->Draws()[0].objectToWorld.GetPosition(), Vector3(1, 2, 3));
    // Clearing drops the recorded draws but not the target records, so the target is still listed.
    device->ClearJournal();
    EXPECT_TRUE(device->Draws().empty());
    EXPECT_EQ(device->RenderTargets().size(), 1u);
}

TEST(Material, PropertiesFallBackToTheShaderDefaults) {
    Material m("Orvo/Lit");
    // A property counts as present when the shader declares it, even if never set. "_AO" is not
    // declared by this shader and appears only once the material itself gets a value.
    EXPECT_TRUE(m.HasProperty("_EmissionIntensity"));
    EXPECT_TRUE(m.HasProperty("_TransitionFactor"));
    EXPECT_FALSE(m.HasProperty("_AO"));
    EXPECT_FLOAT_EQ(m.GetFloat("_EmissionIntensity"), 0.0f);
    EXPECT_EQ(m.color(), Color::white());

    m.SetFloat("_TransitionFactor", 1.0f);
    m.SetColor(Color::red());
    m.SetFloat("_AO", 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_TransitionFactor"), 1.0f);
    EXPECT_EQ(m.color(), Color::red());
    EXPECT_TRUE(m.HasProperty("_AO"));
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    // A copy is an instance: changing it leaves the original alone.
    Material copy = m;
    copy.SetFloat("_TransitionFactor", 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_TransitionFactor"), 1.0f);

    Material blur("Orvo/Blur");
    std::vector<float> kernel = blur.GetFloatArray("_GaussCoeffs");
    ASSERT_EQ(kernel.size(), 29u);
    // Index 14 is the middle of 29 coefficients, with 14 on either side.
    EXPECT_FLOAT_EQ(kernel[14], 1.0f);
    // 29 equal weights of 1/29 add up to about 1.
    std::vector<float> coeffs(29, 1.0f / 29.0f);
    blur.SetFloatArray("_GaussCoeffs", coeffs);
    EXPECT_EQ(blur.GetFloatArray("_GaussCoeffs"), coeffs);
}

TEST(Material, QueueFollowsTheShaderUnlessSet) {
    Material opaque("Orvo/Lit");
    Material sprite("Orvo/Sprite");
    EXPECT_EQ(opaque.renderQueue(), RenderQueue::Opaque);
    EXPECT_TRUE(sprite.IsTransparent());
    // Transparency is a range and not one value: ten past the transparent queue still counts.
    opaque.SetRenderQueue(RenderQueue::Transparent + 10);
    EXPECT_TRUE(opaque.IsTransparent());
    // -1 removes the material's own queue, so the shader's applies again.
    opaque.SetRenderQueue(-1);
    EXPECT_EQ(opaque.renderQueue(), RenderQueue::Opaque);
    // An unknown shader name draws unlit rather than not at all.
    Material unknown("No/Such/Shader");
    EXPECT_EQ(unknown.shader()->name, "Orvo/Unlit");
}

TEST(Screen, SafeAreaIsTheWholeScreenUnlessInset) {
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));
    // With no inset set, the safe area follows each change of size.
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1920, 1080));
    Screen::SetSafeArea({80, 0, 1760, 1040});
    EXPECT_EQ(Screen::safeArea(), Rect(80, 0, 1760, 1040));
    // Drops the inset, which is static state too, so the area spans the whole screen again.
    Screen::ResetSafeArea();
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));
}
