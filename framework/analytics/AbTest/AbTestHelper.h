/*
 * Obtains the description of one A/B test, settles the player's group in preferences and hands out
 * the typed configuration that belongs to it. On creation it either reads local text when there is
 * no network or starts a download, whose answer is posted through the Scheduler to OnDownloaded.
 * Downloaded and local text both pass through LoadFromString and then GeneratePlayerGroup before
 * OnDataLoad fires. Getters that need the description load local text first if nothing has arrived
 * yet. Calls posted from other threads check the shared `alive` flag, which OnDestroyed clears.
 */
#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/json/Json.h"
#include "engine/net/HttpTransport.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Modules::AbTest {

// The description of a single-test A/B experiment.
struct AbTestInfo {
    bool IsTestEnabled = true;
    // Relative weights by group index; they need not add up to 100. {1, 3} gives the groups a
    // quarter and three quarters of the draws.
    std::vector<int> GroupWeights{50, 50};
    // This and the next field hold text inside the JSON, which the subclass parses in a second
    // step.
    std::string DefaultPlayerConfigs;
    std::string PlayerGroupsConfigs;

    ORVO_JSON_FIELDS(AbTestInfo, IsTestEnabled, GroupWeights, DefaultPlayerConfigs, PlayerGroupsConfigs)
};

namespace Detail {
// The group of a draw `r` in [0, sum of weights]: the first index whose weight covers what is left of r.
inline int GroupOfDraw(const std::vector<int>& weights, float r) {
    // With weights {50, 50}, a draw of 30 gives group 0. A draw of 70 exceeds the first weight,
    // leaves 20 and gives group 1. A draw of exactly 50 still belongs to group 0.
    for (size_t index = 0; index < weights.size(); ++index) {
        if (r <= static_cast<float>(weights[index]))
            return static_cast<int>(index);
        r -= static_cast<float>(weights[index]);
    }
    // Reached with an empty list, or when r is larger than the sum of the weights.
    return 0;
}
} // namespace Detail

// The earlier single-test A/B client: downloads one test description from a fixed link, draws a weighted
// group once per installation and hands out the configuration of type T for that group. A concrete test
// derives from it (as Derived) and supplies the four conversions. Main thread; the download runs on a
// worker thread and comes back through the framework scheduler.
template <class Derived, class T>
class AbTestHelper : public General::SingletonBehaviour<Derived> {
public:
    static constexpr const char* SavedTestDataKey = "{0}TestData";
    static constexpr const char* abTestDefaultKey = "ab_test_{0}_group";
    static constexpr const char* abTestConfigsPath = "Assets/Resources/AbTestsConfigs";

    // The static lives in a template, so each concrete test class has an event of its own.
    static Orvo::MulticastDelegate<>& OnDataLoad() {
        static Orvo::MulticastDelegate<> event;
        return event;
    }

    // Authored data of the scene.
    std::string abTestName;
    std::string abTestLink;
    // The built-in test description (the text of a resource); none when not authored.
    std::optional<std::string> defaultConfigsAsset;
    bool mustGenerateConfigsFile = false;

    bool WasDataLoaded() const { return abTestInfo.has_value(); }
    // Looks at the stored key, not at memory, so a group from an earlier run counts as generated.
    bool WasGroupGenerated() const { return General::CustomPrefstore::HasKey(AbTestKey()); }
    // May load local text on the spot. If none can be parsed, the test counts as disabled.
    bool IsTestEnabled() {
        EnsureLoaded();
        return abTestInfo && abTestInfo->IsTestEnabled;
    }
    int CurrentPlayerGroup() {
        EnsureLoaded();
        // A missing value reads as 0, which is also the index of the first group;
        // WasGroupGenerated tells the two apart.
        return General::CustomPrefstore::GetInt(AbTestKey(), 0);
    }
    // Storing a group here also makes WasGroupGenerated true, so no later draw replaces it.
    void SetCurrentPlayerGroup(int group) { General::CustomPrefstore::SetInt(AbTestKey(), group); }
    T CurrentPlayerConfigs() {
        if (IsTestEnabled()) {
            const int group = CurrentPlayerGroup();
            // The stored group may come from an earlier description with more groups, so an index
            // outside the current list falls through to the default configuration.
            if (group >= 0 && static_cast<size_t>(group) < playerGroupsConfigs.size())
                return playerGroupsConfigs[static_cast<size_t>(group)];
        }
        return defaultPlayerConfigs;
    }
    // The key is built on first use and then cached, so abTestName must be set before that. A test
    // named "shop" gets "ab_test_shop_group".
    const std::string& AbTestKey() const {
        if (abTestKey.empty())
            abTestKey = Orvo::Format(abTestDefaultKey, abTestName);
        return abTestKey;
    }
    std::string SavedData() const {
        return General::CustomPrefstore::GetString(Orvo::Format(SavedTestDataKey, abTestName));
    }
    void SetSavedData(const std::string& value) {
        General::CustomPrefstore::SetString(Orvo::Format(SavedTestDataKey, abTestName), value);
    }

    void Initialize(bool isForceInitialize) {
        // Forcing skips the network and loads local text before returning, which EnsureLoaded
        // relies on. The other path returns at once and the data arrives later.
        if (isForceInitialize || General::ReachabilityHandler::Instance().NetworkStatus() ==
                                     General::NetworkStatus::NotReachable) {
            LoadDefaultConfigs();
            return;
        }
        StartDownload(abTestLink);
    }

    // What a subclass supplies, in this order.
    virtual std::optional<T> LoadDefaultConfigs(const std::string& text) = 0;
    virtual std::optional<std::vector<T>> LoadPlayerGroupsConfigs(const std::string& text) = 0;
    virtual std::string SerializeDefaultConfigs(const T& configs) = 0;
    virtual std::string SerializeGroupConfigs(const std::vector<T>& configs) = 0;

protected:
    void OnCreated() override {
        General::SingletonBehaviour<Derived>::OnCreated();
        // After an offline start, this subscription is what begins the download once a connection
        // is reported.
        General::ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(reachabilityHandler);
        Initialize(false);
    }
    void OnDestroyed() override {
        General::SingletonBehaviour<Derived>::OnDestroyed();
        General::ReachabilityHandler::Instance().RemoveNetworkReachabilityStatusChanged(reachabilityHandler);
        *alive = false;
        // Removes calls still queued under this target. An answer posted after this point is
        // stopped by the cleared `alive` flag instead.
        if (General::Abstraction::IScheduler* scheduler = General::Scheduler::InstanceIfExist())
            scheduler->UnscheduleAllMethodForTarget(alive.get());
    }

    void LoadDefaultConfigs() {
        const std::string saved = SavedData();
        // Text saved from an earlier download takes precedence over the built-in description.
        if (!saved.empty())
            LoadFromString(saved);
        else if (defaultConfigsAsset)
            LoadFromString(*defaultConfigsAsset);
        else
            General::CustomDebug::Log("File not found for defaultConfigsAsset");
        GeneratePlayerGroup();
        // Fires even when no description could be read, so listeners must check WasDataLoaded().
        OnDataLoad()();
    }

    void LoadFromString(const std::string& text) {
        std::optional<AbTestInfo> info;
        // A syntax error and a failed conversion both end with `info` empty, and the data loaded
        // before stays untouched.
        try {
            info = Orvo::ParseJson(text).get<AbTestInfo>();
        } catch (const std::exception&) {
        }
        if (!info) {
            General::CustomDebug::Log("Incorrect format of json");
            return;
        }
        // From here the description counts as loaded, even if one of the two inner texts is
        // rejected. A rejected part keeps its previous value.
        abTestInfo = info;
        if (std::optional<std::vector<T>> groups = LoadPlayerGroupsConfigs(info->PlayerGroupsConfigs))
            playerGroupsConfigs = std::move(*groups);
        else
            General::CustomDebug::Log("Incorrect format of playerGroupsConfigs");
        if (std::optional<T> defaults = LoadDefaultConfigs(info->DefaultPlayerConfigs))
            defaultPlayerConfigs = std::move(*defaults);
        else
            General::CustomDebug::Log("Incorrect format of defaultPlayerConfigs");
    }

    void GeneratePlayerGroup() {
        // A stored group is kept when new weights arrive, so a player does not change group
        // between descriptions.
        if (WasGroupGenerated() || !abTestInfo)
            return;
        float total = 0;
        for (int weight : abTestInfo->GroupWeights)
            total += static_cast<float>(weight);
        // The draw spans the sum of the weights: {20, 30} gives 0 to 50, and a draw of 35 leaves
        // 15 after the first weight, which selects group 1.
        const float r = Orvo::Random::Range(0.0f, total);
        General::CustomPrefstore::SetInt(AbTestKey(), Detail::GroupOfDraw(abTestInfo->GroupWeights, r));
    }

    // The answer of a download, on the main thread; `text` none when it failed with `error`.
    void OnDownloaded(const std::optional<std::string>& text, const std::string& error) {
        if (!text) {
            General::CustomDebug::Log("Fail to download ab test info with error: " + error);
        } else {
            SetSavedData(*text);
            LoadFromString(*text);
            GeneratePlayerGroup();
            // Once a text has arrived, later reconnects start no further download. After a failure
            // the subscription stays, so the next reconnect tries again.
            General::ReachabilityHandler::Instance().RemoveNetworkReachabilityStatusChanged(
                reachabilityHandler);
        }
        // Local text is the fallback only while nothing is in memory; a failed download does not
        // replace data that was loaded before.
        if (!WasDataLoaded())
            LoadDefaultConfigs();
        OnDataLoad()();
    }

    std::optional<AbTestInfo> abTestInfo;
    T defaultPlayerConfigs{};
    std::vector<T> playerGroupsConfigs;

private:
    void EnsureLoaded() {
        if (!abTestInfo)
            Initialize(true);
    }

    void StartDownload(const std::string& url) {
        // Taken before the thread starts, so the worker uses its own copies and does not touch the
        // object's fields.
        std::weak_ptr<bool> weakAlive = alive;
        const void* target = alive.get();
        std::thread([this, url, weakAlive, target] {
            Orvo::HttpTransferRequest request;
            request.url = url;
            Orvo::HttpTransferResult result = Orvo::HttpTransport::Perform(request);
            std::optional<std::string> text;
            std::string error = result.error;
            // Codes from 200 to 399 count as success. Otherwise the transport's own error text is
            // preferred, and a bare status such as 404 is reported as "HTTP/1.1 404".
            if (!result.networkError && !result.aborted && result.code >= 200 && result.code < 400)
                text = result.body;
            else if (error.empty())
                error = "HTTP/1.1 " + std::to_string(result.code);
            // An answer that comes after the scheduler has gone (the process is ending) is dropped.
            General::Scheduler::PostFromAnyThread(target, [this, weakAlive, text, error] {
                // The pointer has expired if the object is gone, and the flag is false if
                // OnDestroyed has run; either way `this` must not be used. The check works because
                // it runs on the main thread, like OnDestroyed.
                if (auto living = weakAlive.lock(); living && *living)
                    OnDownloaded(text, error);
            });
        }).detach();
    }

    void OnReachabilityChanged(General::NetworkStatus status) {
        if (status == General::NetworkStatus::NotReachable)
            return;
        // Reachability reports come on a Java thread; the download starts from the main thread.
        std::weak_ptr<bool> weakAlive = alive;
        General::Scheduler::PostFromAnyThread(alive.get(), [this, weakAlive] {
            if (auto living = weakAlive.lock(); living && *living)
                StartDownload(abTestLink);
        });
    }

    // Mutable so that the const AbTestKey() can fill it on first use.
    mutable std::string abTestKey;
    // Serves two purposes: the value says whether the object may still be used, and the address is
    // the scheduler target for its posted calls.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Kept as a member so that adding and removing the subscription use the same delegate.
    General::ReachabilityHandler::StatusChanged reachabilityHandler{this,
                                                                    &AbTestHelper::OnReachabilityChanged};
};

} // namespace Modules::AbTest
