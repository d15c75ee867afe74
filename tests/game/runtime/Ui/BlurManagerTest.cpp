/*
 * Checks how BlurManager renders a camera into a cached set of three render targets, blurs it
 * through two material passes and lends out the result. The tests drive its static calls against a
 * null device that records camera passes, copies and targets, so they read that record and the
 * cache order instead of pixels. A set counts as in use from GetBluredTexture until its texture
 * comes back through ReturnBluredTexture, and each test counts from an empty cache.
 */
#include "game/runtime/Ui/BlurManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace {

using Core::BlurManager;

struct BlurManagerTest : Core::Testing::RuntimeFixture {
    // The unique_ptr inside renderer owns the device; this raw pointer is kept to read the record.
    // It must be declared before renderer, which is built from it, and must not be deleted here.
    Orvo::NullRenderDevice* device = new Orvo::NullRenderDevice();
    Orvo::RenderSystem renderer{std::unique_ptr<Orvo::RenderDevice>(device)};
    Orvo::Material blur{"Orvo/Blur"};
    Orvo::Camera& camera = engine.CreateObject("Main Camera").AddComponent<Orvo::Camera>();

    BlurManagerTest() {
        renderer.AddTo(engine);
        blur.name = "blur";
    }
    size_t Sets() const { return BlurManager::TexturesForBlurCache().size(); }
    const BlurManager::TexturesForBlur& Set(size_t i) const { return BlurManager::TexturesForBlurCache()[i]; }
};

TEST_F(BlurManagerTest, RendersTheCameraOnceAndBlursThroughBothPasses) {
    auto previous = renderer.CreateRenderTarget(8, 8, 0);
    // With an 8x8 target active beforehand, putting it back can be told apart from merely clearing
    // the active target.
    renderer.SetActiveTarget(previous);
    std::shared_ptr<Orvo::RenderTarget> texture = BlurManager::GetBluredTexture(camera, blur);
    ASSERT_EQ(Sets(), 1u);
    const auto& set = Set(0);
    EXPECT_EQ(texture, set.bluredTexture);
    for (const auto& t : {set.bluredTexture, set.temporaryTexture, set.targetTexture}) {
        EXPECT_EQ(t->width(), Orvo::Screen::width());
        EXPECT_EQ(t->height(), Orvo::Screen::height());
        EXPECT_EQ(t->depthBits(), 16);
    }
    ASSERT_EQ(device->CameraPasses().size(), 1u);
    EXPECT_EQ(device->CameraPasses()[0].targetId, set.targetTexture->Id());
    ASSERT_EQ(device->Copies().size(), 2u);
    // The copies form a chain: the camera's picture goes to the temporary target with pass 0, then
    // from there to the blurred texture with pass 1.
    EXPECT_EQ(device->Copies()[0].sourceId, set.targetTexture->Id());
    EXPECT_EQ(device->Copies()[0].destinationId, set.temporaryTexture->Id());
    EXPECT_EQ(device->Copies()[0].pass, 0);
    EXPECT_EQ(device->Copies()[1].sourceId, set.temporaryTexture->Id());
    EXPECT_EQ(device->Copies()[1].destinationId, set.bluredTexture->Id());
    EXPECT_EQ(device->Copies()[1].pass, 1);
    EXPECT_EQ(camera.targetTexture, nullptr) << "the camera is detached again";
    EXPECT_EQ(renderer.activeTarget(), previous) << "the active target is put back";
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 1);
}

TEST_F(BlurManagerTest, ReturnedSetsGoToTheEndAndAreHandedOutNextWithoutNewTargets) {
    auto first = BlurManager::GetBluredTexture(camera, blur);
    auto second = BlurManager::GetBluredTexture(camera, blur);
    ASSERT_EQ(Sets(), 2u);
    EXPECT_NE(first, second);
    const size_t targets = device->RenderTargets().size();

    BlurManager::ReturnBluredTexture(first);
    EXPECT_EQ(Set(0).bluredTexture, second) << "the set in use stays at the front";
    EXPECT_EQ(Set(1).bluredTexture, first);
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 1);

    EXPECT_EQ(BlurManager::GetBluredTexture(camera, blur), first) << "the returned set is next";
    EXPECT_EQ(device->RenderTargets().size(), targets) << "nothing new is allocated";
    // Returning second and then first leaves second ahead among the free sets, so the next request
    // gets second: sets are reused in the order they came back.
    BlurManager::ReturnBluredTexture(second);
    BlurManager::ReturnBluredTexture(first);
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 0);
    EXPECT_EQ(BlurManager::GetBluredTexture(camera, blur), second);
}

TEST_F(BlurManagerTest, AStrangerOrASecondReturnIsRefusedAndCountsNothing) {
    auto texture = BlurManager::GetBluredTexture(camera, blur);
    BlurManager::ReturnBluredTexture(renderer.CreateRenderTarget(4, 4, 0));
    BlurManager::ReturnBluredTexture(nullptr);
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 1);
    BlurManager::ReturnBluredTexture(texture);
    // The set is already free, so this call must not lower the count a second time, to -1.
    BlurManager::ReturnBluredTexture(texture);
    EXPECT_EQ(BlurManager::CurrentBlurredScreensCount(), 0);
    EXPECT_TRUE(Logged("not in use"));
}

} // namespace
