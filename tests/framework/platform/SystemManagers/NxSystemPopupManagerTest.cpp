#include "framework/platform/SystemManagers/NxSystemPopupManager.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Exceptions.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Orvo::JavaStringArray;
using Orvo::JavaValue;

namespace {
using NxSystemPopupManagerTest = PlatformFixture;
}

TEST_F(NxSystemPopupManagerTest, EveryPopupCallBeforeInitializeFailsWithTheInitialisationMessage) {
    const std::vector<std::function<void()>> calls = {
        [] { NxSystemPopupManager::ShowPopupWithoutButtons("t", "m"); },
        [] { NxSystemPopupManager::HidePopupWithoutButtons(); },
        [] { NxSystemPopupManager::ShowPopUp("t", "m", "OK"); },
        [] { NxSystemPopupManager::ShowPopUpWithTwoButtons("t", "m", "Yes", "No"); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error before Initialize";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "NxSystemPopupManager: You need to Initialize() it first!");
        }
    }
    NxSystemPopupManager::Initialize();
    NxSystemPopupManager::Initialize();
    for (const auto& call : calls)
        EXPECT_NO_THROW(call());
    // Only the button-less popup reaches the native side.
    EXPECT_EQ(StaticCalls("NxActivityShowPopup").size(), 1u);
}

TEST_F(NxSystemPopupManagerTest, AButtonlessPopupSendsEmptyTextForNullAndNoButtons) {
    Orvo::LogCapture log;
    NxSystemPopupManager::Initialize();
    NxSystemPopupManager::ShowPopupWithoutButtons(std::nullopt, "x");
    EXPECT_TRUE(log.Contains("Provided value is null"));
    const Orvo::JavaArgs args = StaticCalls("NxActivityShowPopup").at(0).args;
    EXPECT_EQ(Orvo::ToString(args),
              Orvo::ToString(Orvo::JavaArgs{"", "x", false,
                                            JavaStringArray{std::nullopt, std::nullopt, std::nullopt},
                                            nullptr, nullptr, nullptr, false}));
}

TEST_F(NxSystemPopupManagerTest, AStoredCallbackIsCalledOnceByItsKeyAndUnknownKeysDoNothing) {
    int calls = 0;
    EXPECT_EQ(NxSystemPopupManager::CheckCallback({}), "");
    std::string key = NxSystemPopupManager::CheckCallback([&] { ++calls; });
    EXPECT_TRUE(
        std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    NxSystemPopupManager::PopUpManagerCallback("");
    NxSystemPopupManager::PopUpManagerCallback("not-a-key");
    EXPECT_EQ(calls, 0);
    NxSystemPopupManager::PopUpManagerCallback(key);
    NxSystemPopupManager::PopUpManagerCallback(key);
    EXPECT_EQ(calls, 1);
}
