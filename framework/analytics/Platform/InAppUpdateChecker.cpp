#include "framework/analytics/Platform/InAppUpdateChecker.h"

#include "engine/base/DateTime.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/NetworkAvailability.h"
#include "engine/platform/UrlOpener.h"
#include "framework/analytics/Http/Cancellation.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/analytics/Platform/PlatformServiceSettings.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Debug/TargetSettings.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Activity/NxActivity.h"
#include "framework/platform/Bridge/NxJavaBridge.h"

#include <regex>

namespace Modules::General {

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
    static const std::regex pattern(R"(^(\d+)\.(\d+)(?:\.(\d+))?(?:\.(\d+))?$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    AppVersion version;
    for (int i = 0; i < 4; ++i) {
        if (!match[i + 1].matched)
            continue;
        if (match[i + 1].length() > 9)
            return std::nullopt;
        version.parts[i] = std::stoi(match[i + 1].str());
    }
    return version;
}

std::string InAppUpdateChecker::AppUpdateUrl() {
    return InAppUpdateSettings::Instance().StorePageUrl +
           "?id=" + Orvo::HttpTransport::Escape(TargetSettings::ApplicationIdentifier());
}

std::string InAppUpdateChecker::AppInfoUrl() {
    return AppUpdateUrl() + "&hl=en";
}

std::optional<std::string> InAppUpdateChecker::GetVersion(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    static const std::regex search(std::string(R"(\[\[\[")") + VersionPattern + R"("\]\])");
    static const std::regex version(VersionPattern);
    std::smatch found;
    if (!std::regex_search(text, found, search))
        return std::nullopt;
    const std::string within = found.str();
    std::smatch number;
    if (!std::regex_search(within, number, version))
        return std::nullopt;
    return number.str();
}

void InAppUpdateChecker::InitializeService(ServiceLocator::IServiceContainer&,
                                           CompleteCallback onCompleteCallback,
                                           ErrorCallback onErrorCallback) {
    if (!inAppUpdateAbTestData) {
        if (auto abTests = Services::AbTestService())
            inAppUpdateAbTestData = abTests->GetTestData<InAppUpdateAbTestData>();
        if (!inAppUpdateAbTestData)
            inAppUpdateAbTestData = std::make_shared<InAppUpdateAbTestData>();
    }
    CheckForUpdates([this, onCompleteCallback, onErrorCallback](bool result) {
        if (result)
            onCompleteCallback();
        else
            onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
    });
}

void InAppUpdateChecker::CheckForUpdates(std::function<void(bool)> onChecked) {
    callback = std::move(onChecked);
    if (!inAppUpdateAbTestData)
        inAppUpdateAbTestData = std::make_shared<InAppUpdateAbTestData>();
    if (Orvo::NetworkAvailability::Current() == Orvo::NetworkReachability::NotReachable) {
        Finish();
        return;
    }
    auto client = std::make_shared<Http::OrvoHttpClient>(AppInfoUrl());
    auto request = client->Get(AppInfoUrl());
    auto timeLimit = std::make_shared<Http::CancellationTokenSource>();
    timeLimit->CancelAfter(StoreRequestTimeoutMs);
    std::weak_ptr<InAppUpdateChecker> weak = weak_from_this();
    request->SendAsync(timeLimit->Token())
        .Then([weak, client, timeLimit](const Http::Outcome<Http::GetResponsePtr>& outcome) {
            auto self = weak.lock();
            if (!self)
                return;
            std::optional<std::string> page;
            if (outcome.Failed()) {
                CustomDebug::Log(std::string("[InAppUpdateChecker - CheckVersion] request aborted"));
            } else if (const auto& response = outcome.Get();
                       response && response->ResponseCode() >= 200 && response->ResponseCode() < 300) {
                page = response->Body();
            }
            NxJavaBridge::MainThreadScheduler().CallMethodWithDelay(
                self.get(), [self, page] { self->OnStoreVersion(page); }, 0, false);
        });
}

void InAppUpdateChecker::OnStoreVersion(const std::optional<std::string>& page) {
    const auto storeText = page ? GetVersion(*page) : std::nullopt;
    storeVersion = storeText ? AppVersion::Parse(*storeText) : std::nullopt;
    forcedUpdateVersion = inAppUpdateAbTestData->ForcedUpdateVersion.empty()
                              ? std::nullopt
                              : AppVersion::Parse(inAppUpdateAbTestData->ForcedUpdateVersion);
    appVersion = AppVersion::Parse(TargetSettings::VersionName());
    // An unreadable version on either side cannot justify a popup, least of all one that blocks start-up.
    if (!appVersion) {
        CustomDebug::LogWarning("[InAppUpdateChecker] the application version '" +
                                TargetSettings::VersionName() + "' is not a version number");
        Finish();
        return;
    }
    if (IsForcedUpdateEnabled()) {
        isForcedUpdate = true;
        ShowUpdatePopup();
    } else if (IsSoftUpdateEnabled()) {
        isForcedUpdate = false;
        ShowUpdatePopup();
    } else {
        Finish();
    }
}

bool InAppUpdateChecker::IsForcedUpdateEnabled() const {
    return forcedUpdateVersion && storeVersion && appVersion && *appVersion < *forcedUpdateVersion &&
           *forcedUpdateVersion <= *storeVersion;
}

bool InAppUpdateChecker::IsSoftUpdateEnabled() const {
    if (!inAppUpdateAbTestData || !inAppUpdateAbTestData->IsSoftUpdateEnabled || !storeVersion ||
        !appVersion || !(*appVersion < *storeVersion))
        return false;
    if (!CustomPrefstore::HasKey(LastSoftUpdateDateKey))
        return true;
    const auto last = CustomPrefstore::GetDateTime(LastSoftUpdateDateKey);
    const auto days = (Orvo::DateTime::Now() - last).Ticks() / Orvo::TimeSpan::TicksPerDay;
    return days > SoftUpdateCooldown - 1;
}

void InAppUpdateChecker::ShowUpdatePopup() {
    std::weak_ptr<InAppUpdateChecker> weak = weak_from_this();
    // The popup answers on the Java thread; the answer is handled on the main thread.
    auto onMain = [weak](void (InAppUpdateChecker::*handler)()) {
        return Orvo::Delegate<void()>([weak, handler] {
            NxJavaBridge::MainThreadScheduler().CallMethodFromOrvoThread(weak.lock().get(), [weak, handler] {
                if (auto self = weak.lock())
                    (self.get()->*handler)();
            });
        });
    };
    std::vector<NxAndroidButtonOnPopup> buttons;
    if (!isForcedUpdate) {
        CustomPrefstore::SetDateTime(LastSoftUpdateDateKey, Orvo::DateTime::Now());
        buttons.push_back({SkipButtonText, onMain(&InAppUpdateChecker::OnSkipButtonClick),
                           NxAndroidButtonOnPopup::ButtonIndex::Neutral});
    }
    buttons.push_back({UpdateButtonText, onMain(&InAppUpdateChecker::OnUpdateButtonClick),
                       NxAndroidButtonOnPopup::ButtonIndex::Positive});
    NxActivity::ShowPopup(HeaderText, MessageText, false, buttons, true);
}

void InAppUpdateChecker::OnSkipButtonClick() {
    Finish();
}

void InAppUpdateChecker::Finish() {
    // Let go of the caller's callback once it has its answer: it may hold this checker.
    auto done = std::move(callback);
    callback = nullptr;
    if (done)
        done(true);
}

void InAppUpdateChecker::OnUpdateButtonClick() {
    const auto url = AppUpdateUrl();
    // Only the store's https page, through the system opener (argument vector, no shell).
    if (url.rfind("https://", 0) == 0)
        Orvo::UrlOpener::Open(url);
    else
        CustomDebug::LogError("[InAppUpdateChecker] the store page is not an https address: " + url);
    ShowUpdatePopup();
}

} // namespace Modules::General
