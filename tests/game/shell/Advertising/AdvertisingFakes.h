/*
 * Puts a scripted advert network under the game's own manager and records what the manager
 * reports, so that tests can compare whole sequences. A test sets the availability, calls the
 * manager's static functions, then replies to the stored request through Answer or presets a reply
 * that is given inside the request. The manager's events end up as short strings in one list,
 * which tests read after pumping the shell with Deliver or Step.
 */
#pragma once

#include "engine/platform/NetworkAvailability.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Rules/AdLimiter.h"
#include "tests/game/shell/ShellFixture.h"

#include <map>
#include <string>
#include <vector>

namespace Tumblix::Testing {

// The game's manager over a network the test plays: availability per module, show requests kept with their
// answer callbacks (or answered at once), locks and hides recorded.
struct FakeAdvertisingManager : CustomAdvertisingManager {
    using AdResultCallback = Modules::Advertising::AdResultCallback;

    // A module that was not set counts as unavailable, because operator[] inserts false for it;
    // clearing the map therefore withdraws all adverts at once.
    std::map<AdModule, bool> available;
    // When set, a show request is answered inside the request with this result.
    std::optional<AdActionResultType> answerAtOnce;
    // Open requests in order of arrival. A request answered at once is never stored here.
    std::vector<std::pair<AdModule, AdResultCallback>> shows;
    std::vector<std::string> locks; // "lock reason" / "unlock reason"
    int bannerHides = 0;

    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placement,
                                        const Modules::Advertising::AvailabilityCallback&) override {
        EXPECT_EQ(placement, AD_PLACEMENT_NAME);
        return available[module];
    }
    void TryShowAdByModule(AdModule module, const std::string& placement,
                           AdResultCallback callback) override {
        EXPECT_EQ(placement, AD_PLACEMENT_NAME);
        // The preset reply is not used up: later requests get it too until the test resets it.
        if (answerAtOnce) {
            if (callback)
                callback(*answerAtOnce);
            return;
        }
        shows.emplace_back(module, std::move(callback));
    }
    void TryHideAdByModule(AdModule module, AdResultCallback) override {
        if (module == AdModule::Banner)
            ++bannerHides;
    }
    // Records the call without forwarding it to the base class. Locks on other modules leave no
    // trace in the list.
    void LockAd(AdModule module, const std::string& reason) override {
        if (module == AdModule::Banner)
            locks.push_back("lock " + reason);
    }
    void UnlockAd(AdModule module, const std::string& reason) override {
        if (module == AdModule::Banner)
            locks.push_back("unlock " + reason);
    }
    // Answers the oldest open request.
    void Answer(AdActionResultType result) {
        // On an empty list this assertion returns from the function, so front() below is not
        // reached.
        ASSERT_FALSE(shows.empty()) << "no open show request";
        // The callback is moved out and its entry erased before the call, so a new show request
        // made inside the callback can safely append to the list.
        AdResultCallback callback = std::move(shows.front().second);
        shows.erase(shows.begin());
        if (callback)
            callback(result);
    }
};

// A shell with the fake manager serving the game's static advert calls, events recorded in order.
struct AdvertisingShellFixture : ShellFixture {
    using AdType = CustomAdvertisingManager::AdType;
    using AdModule = CustomAdvertisingManager::AdModule;
    using Answer = CustomAdvertisingManager::AdActionResultType;

    std::shared_ptr<FakeAdvertisingManager> ads = std::make_shared<FakeAdvertisingManager>();
    std::vector<std::string> adEvents;

    AdvertisingShellFixture() {
        // The static advert calls need an instance to reach, so the fake is installed before it is
        // initialized and before a test body runs.
        CustomAdvertisingManager::SetInstance(ads);
        ads->Initialize({}, nullptr, {}, {}, {});
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
        CustomAdvertisingManager::EventAdShow::Subscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnShow));
        CustomAdvertisingManager::EventAdHide::Subscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnHide));
        CustomAdvertisingManager::EventAdClick::Subscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnClick));
        CustomAdvertisingManager::EventBannerLoaded::Subscribe(
            Orvo::Delegate<void(bool)>(this, &AdvertisingShellFixture::OnLoaded));
    }
    // The delegates hold a pointer to this fixture, so each subscription made in the constructor
    // has its matching removal here.
    ~AdvertisingShellFixture() override {
        CustomAdvertisingManager::EventAdShow::Unsubscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnShow));
        CustomAdvertisingManager::EventAdHide::Unsubscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnHide));
        CustomAdvertisingManager::EventAdClick::Unsubscribe(
            Orvo::Delegate<void(AdType)>(this, &AdvertisingShellFixture::OnClick));
        CustomAdvertisingManager::EventBannerLoaded::Unsubscribe(
            Orvo::Delegate<void(bool)>(this, &AdvertisingShellFixture::OnLoaded));
        // Runs after the handlers are gone but while the members still exist.
        Deliver();
        // Reachability is static state, so a test that went offline must not leave the next one
        // offline.
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void SetOnline(bool online) {
        Orvo::NetworkAvailability::Set(online ? Orvo::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : Orvo::NetworkReachability::NotReachable);
    }

    static std::string Name(AdType type) {
        switch (type) {
        case AdType::Interstitial:
            return "interstitial";
        case AdType::Video:
            return "video";
        case AdType::Banner:
            return "banner";
        }
        return "?";
    }
    void OnShow(AdType type) { adEvents.push_back("show " + Name(type)); }
    void OnHide(AdType type) { adEvents.push_back("hide " + Name(type)); }
    void OnClick(AdType type) { adEvents.push_back("click " + Name(type)); }
    void OnLoaded(bool loaded) { adEvents.push_back(loaded ? "loaded banner" : "failed banner"); }
};

} // namespace Tumblix::Testing
