#include "engine/platform/UrlOpener.h"
#include "framework/platform/SystemManagers/NxApplicationVersionComparator.h"
#include "framework/platform/SystemManagers/NxApplicationWebViewController.h"
#include "framework/platform/SystemManagers/NxMemoryWarningManager.h"
#include "framework/platform/SystemManagers/NxTextureManager.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;

namespace {
using NxSystemManagersTest = PlatformFixture;
}

TEST_F(NxSystemManagersTest, TheWebViewOpensOnlyWebAddressesInTheSystemOpener) {
    std::vector<std::vector<std::string>> launched;
    Orvo::UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_TRUE(NxApplicationWebViewController::ShowUrlInApplication("https://example.com/update", "Update"));
    EXPECT_FALSE(NxApplicationWebViewController::ShowUrlInApplication("file:///home", "Files"));
    Orvo::UrlOpener::SetLauncher(nullptr);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/update"}}));
}

TEST_F(NxSystemManagersTest, TheVersionIsLatestUnlessTheStoreSaysAnUpdateIsNeeded) {
    EXPECT_TRUE(NxApplicationVersionComparator::IsCurrentGameVersionLatest());
    library.SetNeedToUpdate(true);
    EXPECT_FALSE(NxApplicationVersionComparator::IsCurrentGameVersionLatest());
}

TEST_F(NxSystemManagersTest, NativeReportsReachTheCallbacksRegisteredForThem) {
    int warnings = 0;
    NxMemoryWarningManager::Callback onWarning([&] { ++warnings; });
    NxMemoryWarningManager::RegisterMemoryWarning(onWarning);
    EXPECT_TRUE(NxMemoryWarningManager::IsInitialized());
    NxMemoryWarningManager::MemoryWarningCallback();
    NxMemoryWarningManager::UnregisterMemoryWarning(onWarning);
    NxMemoryWarningManager::MemoryWarningCallback();
    EXPECT_EQ(warnings, 1);
    Orvo::Testing::ResetProcessState();

    std::vector<std::pair<intptr_t, intptr_t>> loaded, failed;
    NxTextureManager::NxTextureLoader::Init([&](intptr_t id, intptr_t p) { loaded.emplace_back(id, p); },
                                            [&](intptr_t id, intptr_t p) { failed.emplace_back(id, p); });
    NxTextureManager::NxTextureLoader::OnTextureLoad(1, 100);
    NxTextureManager::NxTextureLoader::OnTextureFail(2, 0);
    NxTextureManager::NxTextureLoader::Deinit();
    NxTextureManager::NxTextureLoader::OnTextureLoad(3, 300);
    EXPECT_EQ(loaded, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 100}}));
    EXPECT_EQ(failed, (std::vector<std::pair<intptr_t, intptr_t>>{{2, 0}}));
}
