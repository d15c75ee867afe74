/*
 * Pins the defaults, the JSON text and the small selection rules of data types shared between
 * modules. Each test builds its own objects and keeps no state for the next, so they can run in
 * any order. Several expectations compare whole JSON strings or exact list positions, so a renamed
 * field, a renumbered enum or a reordered default list shows up here. The privacy test works
 * through a small stub that hands out fixed text objects.
 */
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/AdPlacement.h"
#include "framework/core/Abstraction/HubEvents.h"
#include "framework/core/Abstraction/Privacy/PrivacyPopupContentTexts.h"
#include "framework/core/Abstraction/RewardedVideo.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

using namespace Modules::General::Abstraction;
using namespace Modules::General::Abstraction::Privacy;

TEST(SharedContracts, AFreshRemoteAvailabilityEnablesTheApplication) {
    RemoteAvailabilityAbTestData data;
    EXPECT_TRUE(data.IsApplicationEnabled);
    auto read = Orvo::FromJsonText<RemoteAvailabilityAbTestData>(R"({"IsApplicationEnabled":false})");
    EXPECT_FALSE(read.IsApplicationEnabled);
    // This key is absent from the JSON and must still read as true, so a partial payload cannot
    // switch it off by omission.
    EXPECT_TRUE(read.IsAppsflyerInitializationEnabled);
}

TEST(SharedContracts, PopupDataPicksGdprUntilTheTargetIsReached) {
    AbTestPopupData data;
    EXPECT_TRUE(data.IsShowGdprPopup());
    EXPECT_FALSE(data.IsShowAttPopup());
    // The whole text is compared, which also pins that the two popup answers are not written out:
    // the target version is the sole key.
    EXPECT_EQ(Orvo::ToJsonText(data), R"({"AttPopupTargetIosVersion":"14.5"})");
    data.SetAttPopupTargetIosVersion("1.0");
    EXPECT_TRUE(data.IsShowAttPopup());
    EXPECT_FALSE(data.IsShowGdprPopup());
    // A target that arrives through JSON must steer the choice just as the setter does: 0.9 picks
    // the ATT popup, as 1.0 did above.
    auto read = Orvo::FromJsonText<AbTestPopupData>(R"({"AttPopupTargetIosVersion":"0.9"})");
    EXPECT_TRUE(read.IsShowAttPopup());
}

TEST(SharedContracts, SamplingDefaults) {
    SamplingAbTestData sampling;
    EXPECT_EQ(sampling.SamplingDropPercent, 95);
    // Stops the test on a wrong size, because index 22 and back() below would be undefined on a
    // shorter list.
    ASSERT_EQ(sampling.SamplingDropEvents.size(), 71u);
    EXPECT_EQ(sampling.SamplingDropEvents.front(), "mopub_interstitial_availability_check");
    // A probe inside the list: an entry inserted or removed before it shifts the position, even if
    // another change keeps the total at 71.
    EXPECT_EQ(sampling.SamplingDropEvents[22], "chests9_finish");
    EXPECT_EQ(sampling.SamplingDropEvents.back(), "huawei_video_close");

    ModulesSamplingAbTestData modules;
    EXPECT_FALSE(modules.IsSamplingMigrationAllowed);
    ASSERT_EQ(modules.SamplingTestDataPerModule.size(), 3u);
    const auto& firebase =
        modules.SamplingTestDataPerModule.at("Modules.Firebase.FirebaseAnalyticsServiceImplementor");
    // Defaults differ per module: this one drops 0 percent and lists no events, while the Adjust
    // entry drops 95 percent. The at() lookups throw if a module key is renamed.
    EXPECT_EQ(firebase.SamplingDropPercent, 0);
    EXPECT_TRUE(firebase.SamplingDropEvents.empty());
    EXPECT_EQ(modules.SamplingTestDataPerModule.at("Modules.Adjust.AdjustAnalyticsServiceImplementor")
                  .SamplingDropPercent,
              95);
}

TEST(SharedContracts, RewardedVideoDefaults) {
    using S = RewardedVideoShowingAdsState;
    AbTestRvSettings settings;
    EXPECT_EQ(settings.RewardedMain, (std::vector<S>{S::None, S::FreeReward, S::None, S::Rewarded}));
    EXPECT_EQ(settings.RewardedLoop, (std::vector<S>{S::Rewarded, S::None}));
    EXPECT_EQ(settings.RewardValue, 50.0f);
    // Enum values go out as numbers: None is 0, Rewarded 1 and FreeReward 2, so None, FreeReward,
    // None, Rewarded becomes [0,2,0,1]. Renumbering the enum would change the meaning of stored
    // JSON.
    EXPECT_EQ(Orvo::ToJsonText(settings),
              R"({"RewardedMain":[0,2,0,1],"RewardedLoop":[1,0],"RewardValue":50.0})");
    RewardedVideoPlacementSettings placement;
    EXPECT_EQ(placement.showAdsState, S::Rewarded);
    EXPECT_EQ(placement.reward, 0.0f);
}

TEST(SharedContracts, PlacementRecords) {
    AdAvailabilityParameter parameter(AdModule::Interstitial, "level",
                                      [](const std::string& p) { return p == "a"; });
    // No priority was passed, so this is the default; the availability answers below come from the
    // predicate handed in.
    EXPECT_EQ(parameter.Priority, 0);
    EXPECT_TRUE(parameter.IsAvailable("a"));
    EXPECT_FALSE(parameter.IsAvailable("b"));

    AdPlacementModel plain(AdModule::Banner, AdPlacementType::DefaultPlacement);
    EXPECT_EQ(plain.ExistedPlacementName(), "");
    EXPECT_TRUE(plain.AvailabilityParametersKeys().empty());
    // No checker was supplied, and what comes back tests false, so a caller can tell that there is
    // none.
    EXPECT_FALSE(plain.PlacementAvailabilityChecker());
    AdPlacementModel extending(AdModule::Interstitial, "Custom", std::string(AdPlacementType::BeforeResult),
                               std::vector<std::string>{"level"});
    EXPECT_EQ(extending.ExistedPlacementName(), "BeforeResult");
    EXPECT_EQ(extending.AvailabilityParametersKeys().size(), 1u);
    // Compares characters, not pointers. The text is not the constant's name, so neither can be
    // derived from the other.
    EXPECT_STREQ(AdPlacementType::NineChests, "9ChestInterstitial");
}

TEST(SharedContracts, SoundStateEventCarriesItsReason) {
    ChangeSoundStateEvent evt(true, "AdvertisingManager");
    EXPECT_TRUE(evt.IsMuted());
    EXPECT_EQ(evt.Reason(), "AdvertisingManager");
}

namespace {

// Hands out two distinct, non-null objects, so the tests can tell by pointer which one OfType
// picked.
class FixedTexts : public PrivacyPopupContentTexts {
public:
    Orvo::MulticastDelegate<>& OnSystemPopupsContentTextsChanged() override { return changed; }
    std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() override { return first; }
    std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() override { return second; }

    Orvo::MulticastDelegate<> changed;
    std::shared_ptr<PopupContentTexts> first = std::make_shared<PopupContentTexts>();
    std::shared_ptr<PopupContentTexts> second = std::make_shared<PopupContentTexts>();
};

} // namespace

TEST(SharedContracts, PrivacyTextsByPopupType) {
    FixedTexts texts;
    EXPECT_EQ(texts.OfType(SystemPopupType::None), nullptr);
    EXPECT_EQ(texts.OfType(SystemPopupType::First), texts.first);
    EXPECT_EQ(texts.OfType(SystemPopupType::Second), texts.second);
    // The cast forces a value outside the known types. It must throw, since a null result already
    // means None.
    EXPECT_THROW(texts.OfType(static_cast<SystemPopupType>(3)),
                 Modules::General::ArgumentOutOfRangeException);

    PopupContentTexts popup;
    // Compares addresses: each With call has to return the same popup, or the later links of the
    // chain would fill another object.
    EXPECT_EQ(&popup.WithHeader("h").WithMessage("m").WithFirstButtonText("1").WithSecondButtonText("2"),
              &popup);
    EXPECT_EQ(popup.Header + popup.Message + popup.FirstButtonText + popup.SecondButtonText, "hm12");
}
