/*
 * Loads textures through a manager in three ways: from disk at once, from disk over later frames,
 * and through a registered external loader. A small PNG written by the fixture serves the disk
 * tests, and a fake loader lets a test decide when a native texture arrives. The manager's loader
 * and waiting list are static, so each test begins from fresh process state. Size and colour tell
 * the real image from the 4x4 black placeholder.
 */
#include "framework/extras/Utils/TextureManager.h"

#include "engine/base/LogCapture.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Modules::General;
namespace fs = std::filesystem;

namespace {

// The process state is declared first, so it is renewed before anything else is built and outlives
// the other members. The paths depend on the folder and must follow it in this order.
struct TextureManagerTest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    TestSupport::TempDir temp{"textures"};
    fs::path root = temp.path();
    std::string image = (root / "red.png").string();

    TextureManagerTest() {
        fs::create_directories(root);
        Orvo::Image red;
        red.width = 2;
        red.height = 3;
        // Six pixels for 2 by 3. Neither side equals the placeholder's 4, and unequal sides expose
        // a swap of width and height.
        red.pixels.assign(6, Orvo::Color32{255, 0, 0, 255});
        std::string error;
        EXPECT_TRUE(Orvo::SavePng(image, red, error)) << error;
    }
};

// Init stores the manager's callbacks, so a test can play the part of the native side and report a
// finished load whenever it likes.
struct FakeLoader : ITextureLoader {
    Callback loaded, failed;
    std::vector<NativeTexturePtr> released;
    int deinits = 0;
    void Init(Callback load, Callback fail) override {
        loaded = std::move(load);
        failed = std::move(fail);
    }
    // Only "there.png" is reported as existing; any other path gets false with the same 8 by 16
    // size.
    TextureInfo GetInfo(const std::string& path) override { return {path == "there.png", 8, 16}; }
    // The synchronous and the asynchronous load return different pointers, 77 and 42, so a test
    // can tell which one was used.
    NativeTexturePtr LoadTexture(const std::string&, bool) override { return 77; }
    NativeTexturePtr LoadTextureAsync(const std::string&, bool) override { return 42; }
    void ReleaseTexture(NativeTexturePtr pointer) override { released.push_back(pointer); }
    void Deinit() override { ++deinits; }
};

} // namespace

TEST_F(TextureManagerTest, ASynchronousLoadReadsTheImageOrLeavesTheBlackPlaceholder) {
    auto texture = TextureManager::LoadTexture(image, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0).r, 255);
    EXPECT_EQ(texture->wrapMode, Orvo::TextureWrap::Clamp);

    auto missing = TextureManager::LoadTexture((root / "none.png").string(), false);
    ASSERT_NE(missing, nullptr);
    // A missing file still gives a texture, not null; its width of 4 and black pixel mark it as
    // the placeholder.
    EXPECT_EQ(missing->width(), 4);
    EXPECT_EQ(missing->GetPixel(0, 0).r, 0);
}

TEST_F(TextureManagerTest, AnAsynchronousLoadAnswersAPlaceholderAtOnceThatTheImageReplaces) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    auto texture = TextureManager::LoadTextureAsync(image, false, 64, 64);
    ASSERT_NE(texture, nullptr);
    // The placeholder is 4 wide even though 64 by 64 was asked for.
    EXPECT_EQ(texture->width(), 4);
    // Ten frames are the limit, so a load that never ends fails the check below instead of hanging
    // the test.
    for (int frame = 0; frame < 10 && TextureManager::WaitingCount() > 0; ++frame) {
        clock.Advance(0.02);
        engine.RunFrame();
    }
    EXPECT_EQ(TextureManager::WaitingCount(), 0);
    // The texture returned at the start is itself updated, so holders of the pointer see the image
    // without asking again.
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(1, 2).r, 255);
}

TEST_F(TextureManagerTest, AnExternalLoaderGivesTheTexturesAndHearsTheirRelease) {
    auto loader = std::make_shared<FakeLoader>();
    // Registering null first must neither fail nor keep the real loader from being used.
    TextureManager::RegisterLoader(nullptr);
    TextureManager::RegisterLoader(loader);
    auto now = std::dynamic_pointer_cast<ManagedTexture>(TextureManager::LoadTexture("there.png", false));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetNativeTexturePtr(), 77);
    EXPECT_EQ(now->height(), 16);
    EXPECT_EQ(TextureManager::LoadTexture("absent.png", false)->width(), 4); // the fresh 4x4

    auto later =
        std::dynamic_pointer_cast<ManagedTexture>(TextureManager::LoadTextureAsync("there.png", false, 0, 0));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(TextureManager::WaitingCount(), 1);
    loader->loaded(42, 0); // no new texture: still waiting
    EXPECT_EQ(TextureManager::WaitingCount(), 1);
    // The first argument is the pointer handed out by LoadTextureAsync, which finds the waiting
    // texture; the second is the one that replaces it.
    loader->loaded(42, 99);
    EXPECT_EQ(later->GetNativeTexturePtr(), 99);
    EXPECT_EQ(TextureManager::WaitingCount(), 0);

    TextureManager::UnloadTexture(later);
    // The loader is told to release the current pointer 99, not the earlier 42.
    EXPECT_EQ(loader->released, std::vector<NativeTexturePtr>{99});
    TextureManager::RegisterLoader(std::make_shared<FakeLoader>());
    // A load follows the registration before the count is read: by then the replaced loader must
    // have been shut down exactly once.
    TextureManager::LoadTexture("there.png", false);
    EXPECT_EQ(loader->deinits, 1);
}

TEST_F(TextureManagerTest, TheEditorLoadReportsAMissingFileOrABrokenImage) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture log;
    EXPECT_NE(TextureManager::LoadTextureEditor(image, false), nullptr);
    const std::string missing = (root / "none.png").string();
    EXPECT_EQ(TextureManager::LoadTextureEditor(missing, false), nullptr);
    EXPECT_TRUE(log.Contains("File <" + missing + "> does not exist"));
    // A missing file leaves two messages, one for the path and one for the absent bytes, while the
    // broken file below fails only at decoding.
    EXPECT_TRUE(log.Contains("Image bytes is null"));
    std::ofstream(root / "broken.png") << "not an image";
    EXPECT_EQ(TextureManager::LoadTextureEditor((root / "broken.png").string(), false), nullptr);
    EXPECT_TRUE(log.Contains("Can't load image"));
    Orvo::Testing::ResetProcessState();
}
