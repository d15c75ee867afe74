#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

#include <array>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::General {

struct InAppUpdateAbTestData : Abstraction::IAbTestData {
    bool IsSoftUpdateEnabled = false;
    // Empty: no forced update.
    std::string ForcedUpdateVersion;
    ORVO_JSON_FIELDS(InAppUpdateAbTestData, IsSoftUpdateEnabled, ForcedUpdateVersion)
};

// Two to four dot-separated non-negative numbers; a missing component is lower than any present one.
struct AppVersion {
    std::array<int, 4> parts{-1, -1, -1, -1};

    // Nullopt for anything else.
    static std::optional<AppVersion> Parse(const std::string& text);
    friend auto operator<=>(const AppVersion&, const AppVersion&) = default;
};

class IInAppUpdateChecker {
public:
    virtual ~IInAppUpdateChecker() = default;
    virtual void CheckForUpdates(std::function<void(bool)> callback) = 0;
};

// Compares the application's version with the store page's at start-up: a soft update popup at most once
// per 7 days, or a forced one that holds start-up. An unreadable version anywhere means no update. Main
// thread; the popup's answers are moved there from the Java thread.
class InAppUpdateChecker final : public IInAppUpdateChecker,
                                 public Abstraction::IInitializableService,
                                 public std::enable_shared_from_this<InAppUpdateChecker> {
public:
    using QueueService = InitQueueService<3, IInAppUpdateChecker>;

    static constexpr const char* LastSoftUpdateDateKey = "lastSoftUpdateDate";
    static constexpr const char* HeaderText = "Update your app";
    static constexpr const char* MessageText = "Please update your app to enjoy latest features!";
    static constexpr const char* UpdateButtonText = "Update now";
    static constexpr const char* SkipButtonText = "Remind later";
    static constexpr const char* VersionPattern = R"(\d{1,3}\.\d{1,3}\.\d{1,3})";
    static constexpr int SoftUpdateCooldown = 7;
    static constexpr int StoreRequestTimeoutMs = 15000;

    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;
    void CheckForUpdates(std::function<void(bool)> callback) override;

    static std::string AppUpdateUrl();
    static std::string AppInfoUrl();
    // The version where the store page's data holds it: [[["1.2.3"]]; nullopt without one.
    static std::optional<std::string> GetVersion(const std::string& text);

    bool IsForcedUpdateEnabled() const;
    bool IsSoftUpdateEnabled() const;
    bool IsForcedUpdate() const { return isForcedUpdate; }

    void SetAbTestData(std::shared_ptr<InAppUpdateAbTestData> data) {
        inAppUpdateAbTestData = std::move(data);
    }

private:
    void OnStoreVersion(const std::optional<std::string>& storeText);
    void ShowUpdatePopup();
    void OnSkipButtonClick();
    // Start-up may go on.
    void Finish();
    void OnUpdateButtonClick();

    std::function<void(bool)> callback;
    std::shared_ptr<InAppUpdateAbTestData> inAppUpdateAbTestData;
    std::optional<AppVersion> forcedUpdateVersion;
    std::optional<AppVersion> appVersion;
    std::optional<AppVersion> storeVersion;
    bool isForcedUpdate = false;
};

} // namespace Modules::General
