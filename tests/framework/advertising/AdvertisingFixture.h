/*
 * Provides a manager over one fake network, with a clock, a player level and advert readiness that
 * a test sets directly. A show request travels from the manager to a fake implementor, which just
 * records the placement name. Nothing reports back by itself, so the test plays the network and
 * raises the show, click and hide events through the implementor's Invoke_ methods. Results are
 * then read from the recorded analytics and the list of sound changes. Start must be called before
 * a test requests adverts, because the constructor leaves the manager uninitialized.
 */
#pragma once

#include "framework/advertising/AdvertisingManager.h"
#include "framework/core/Abstraction/HubEvents.h"
#include "framework/core/Events/EventDispatcher.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"
#include "platform/desktop/android/NxToolsetDesktop.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/framework/analytics/RecordingAnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Modules::Advertising::Testing {

// Implementors whose readiness the test sets and whose show requests it records.
template <class Base>
struct Fake : Base {
    using Base::Base;
    // The value the availability queries return. It stays as set when an advert is shown, so a
    // test that wants the cache to look empty must clear it.
    bool ready = false;
    // Placement names in the order the manager asked for them. A name here means that a show was
    // requested, not that it was reported as shown.
    std::vector<std::string> shows;
};
struct FakeInterstitial : Fake<InterstitialModuleImplementor> {
    using Fake::Fake;
    bool IsInterstitialAvailable() const override { return ready; }
    void SetIsInterstitialAvailable(bool v) override { ready = v; }
    void ShowInterstitial(const std::string& p) override { shows.push_back(p); }
};
struct FakeRewarded : Fake<RewardedVideoModuleImplementor> {
    using Fake::Fake;
    bool IsVideoAvailable() const override { return ready; }
    void SetIsVideoAvailable(bool v) override { ready = v; }
    void ShowVideo(const std::string& p) override { shows.push_back(p); }
};
struct FakeBanner : Fake<BannerModuleImplementor> {
    using Fake::Fake;
    int hides = 0;
    bool IsBannerAvailable() const override { return ready; }
    void SetIsBannerAvailable(bool v) override { ready = v; }
    void ShowBanner(const std::string& p) override { shows.push_back(p); }
    void HideBanner() override { ++hides; }
};

// A network starting on the calling thread.
struct FakeService : IAdvertisingService {
    explicit FakeService(std::string name = "fake") : name(std::move(name)) {
        // The list shares ownership with the three typed members, so a change made through
        // service->banner is seen by the manager as well. Member initializers run before this
        // body, so the pointers are already set.
        modules = {interstitial, rewarded, banner};
    }
    InitializedEvent onInitialized;
    std::string name;
    // The implementors receive a pointer to this service while it is being built, and they keep
    // working with this one object. Tests therefore hold the service through a shared_ptr and
    // don't copy it.
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>(this);
    std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>(this);
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>(this);
    std::vector<std::shared_ptr<IEventAds>> modules;

    InitializedEvent& OnServiceInitialized() override { return onInitialized; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports success before returning, so a handler must be subscribed before this call to hear
    // of it.
    void Initialize() override { onInitialized(this, InitializationStatus::Success); }
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return name; }
    const std::vector<std::shared_ptr<IEventAds>>& SupportedAdsModules() const override { return modules; }
};

struct FakeInfo : IAdvertisingNecessaryInfo {
    // Changing this value raises no event. A test that needs the level-change reaction must invoke
    // levelUpdate itself, and doing so leaves this value as it was.
    int level = 5;
    Orvo::MulticastDelegate<> deleting;
    Orvo::MulticastDelegate<int> levelUpdate;
    bool IsPersonalDataDeleted() override { return false; }
    Orvo::MulticastDelegate<>& OnPersonalDataDeletingDetect() override { return deleting; }
    int CurrentPlayerLevel() override { return level; }
    Orvo::MulticastDelegate<int>& OnPlayerLevelUpdate() override { return levelUpdate; }
};

// A manager on a clock the test moves.
struct TestManager : AdvertisingManager {
    // Stands still unless a test adds to it, so delays between adverts pass only on request.
    double now = 1'000'000.0;
    double NowSeconds() const override { return now; }
};

// A started manager over one fake network, with analytics recorded and sound events counted.
struct AdvertisingFixture : Analytics::Testing::AnalyticsFixture {
    Orvo::NxToolsetDesktop library{java};
    std::shared_ptr<Analytics::Testing::RecordingAnalyticsManager> analytics =
        std::make_shared<Analytics::Testing::RecordingAnalyticsManager>();
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeInfo> info = std::make_shared<FakeInfo>();
    std::shared_ptr<DefaultAdvertisingTestData> inGame = std::make_shared<DefaultAdvertisingTestData>();
    std::shared_ptr<TestManager> manager = std::make_shared<TestManager>();
    std::vector<std::string> sound; // "mute" / "unmute"
    General::Ioc::SubscriptionToken soundToken;

    AdvertisingFixture() {
        Analytics::AnalyticsManager::SetInstance(analytics);
        // The reachability handler is a shared instance. Setting it here keeps a test that went
        // offline from affecting the next one.
        General::ReachabilityHandler::Instance().SetNetworkStatus(General::NetworkStatus::ReachableViaWiFi);
        soundToken = General::Ioc::EventDispatcher::Subscribe<General::Abstraction::ChangeSoundStateEvent>(
            [this](const General::Abstraction::ChangeSoundStateEvent& e) {
                sound.push_back(e.IsMuted() ? "mute" : "unmute");
            });
    }
    ~AdvertisingFixture() override {
        // The handler captures this fixture, so it has to go before the fixture does.
        // Unsubscribing ahead of the manager also means that no sound change raised during its
        // destruction is recorded.
        General::Ioc::EventDispatcher::Unsubscribe(soundToken);
        manager.reset();
    }

    // Without arguments the manager runs on inGame alone. A caller that passes its own list must
    // include inGame if the test relies on it, since it is added just for an empty list.
    void Start(std::vector<std::shared_ptr<IAdvertisingAbTestData>> records = {}) {
        if (records.empty())
            records.push_back(inGame);
        manager->Initialize({service}, info, records, {}, {});
        Step();
    }
    void SetOnline(bool online) {
        General::ReachabilityHandler::Instance().SetNetworkStatus(
            online ? General::NetworkStatus::ReachableViaWiFi : General::NetworkStatus::NotReachable);
    }
    // Returns the recorded event names that begin with prefix, in recording order. Searching
    // backwards from position 0 can match at the very start only, so a name with the prefix in its
    // middle is left out.
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& name : analytics->Names())
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        return names;
    }
};

} // namespace Modules::Advertising::Testing
