/*
 * Keeps an offset between the device clock and the time server, and derives the current time from
 * it. A trigger (start-up, return to the foreground, network change) leads to TryCheckServerTime,
 * which sends the request from the main thread and passes the answer to OnResponse. Only a valid
 * answer changes the offset and the stored last confirmed time. The offset lives in memory and
 * starts at zero, while the stored time is kept in preferences and serves as a lower bound for
 * CheckedDate.
 */
#include "framework/analytics/Platform/CheckServerTimeService.h"

#include "engine/json/Json.h"
#include "framework/analytics/Http/Cancellation.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/analytics/Platform/PlatformServiceSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Debug/TargetSettings.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"

#include "engine/net/HttpTransport.h"

#include <regex>

namespace Modules::General {

// The handlers are rebuilt from the same object and methods that InitializeService registered, so
// that they name the same subscriptions. Nothing is removed if that never ran.
CheckServerTimeService::~CheckServerTimeService() {
    if (!subscribed)
        return;
    NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
        NxApplicationStateRegister::Handler(this, &CheckServerTimeService::OnEnteredBackground));
    ReachabilityHandler::Instance().RemoveNetworkReachabilityStatusChanged(
        ReachabilityHandler::StatusChanged(this, &CheckServerTimeService::OnReachabilityChanged));
}

Orvo::DateTime CheckServerTimeService::LastRealUtcTime() {
    return CustomPrefstore::GetDateTime(LastRealUtcTimeKey, Orvo::DateTime::MinValue());
}

void CheckServerTimeService::SetLastRealUtcTime(Orvo::DateTime value) {
    CustomPrefstore::SetDateTime(LastRealUtcTimeKey, value);
}

// The offset is device time minus server time. If the device shows 12:10 when the server says
// 12:00, the offset is ten minutes, and a device reading of 12:25 later gives 12:15. Until the
// first valid answer the offset is zero and the device clock passes through unchanged.
Orvo::DateTime CheckServerTimeService::RealUtcTime() const {
    return Orvo::DateTime::SpecifyKind(deviceUtcNow() - Orvo::TimeSpan(cheatedTicks.load()),
                                       Orvo::DateTimeKind::Utc);
}

Orvo::DateTime CheckServerTimeService::CheckedDate() const {
    const auto last = LastRealUtcTime();
    const auto real = RealUtcTime();
    // Covers the time before an answer arrives: with 12:00 stored and the device set back to
    // 11:00, the result is 12:00. MinValue means nothing has been stored yet, so there is no
    // bound.
    if (last != Orvo::DateTime::MinValue() && real < last)
        return last;
    return real;
}

// The lazy groups stop at the earliest dots, so "com.example.game.beta" gives "game.beta", while
// "com.example" does not match and gives an empty name.
std::string CheckServerTimeService::BuildName(const std::string& applicationIdentifier) {
    static const std::regex pattern(R"(^.+?\..+?\.(.*)$)");
    std::smatch match;
    return std::regex_match(applicationIdentifier, match, pattern) ? match[1].str() : std::string();
}

// Built on first use and then kept. The return is a copy, so callers hold no reference to the
// string that the lock guards.
std::string CheckServerTimeService::WebRequestUrl() {
    std::lock_guard lock(urlLock);
    if (webRequestUrl.empty()) {
        // The build name and version are URL query text; escape them so an identifier cannot add parameters.
        webRequestUrl = ServerTimeSettings::Instance().ServerUrl +
                        Orvo::HttpTransport::Escape(BuildName(TargetSettings::ApplicationIdentifier()) +
                                                    TargetSettings::VersionName());
    }
    return webRequestUrl;
}

std::optional<Orvo::DateTime> CheckServerTimeService::ParseTime(const std::string& text) {
    static const std::regex pattern(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})\.(\d{3})Z$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    // The pattern allows at most four digits per group, so stoi cannot go out of range.
    int part[7];
    for (int i = 0; i < 7; ++i)
        part[i] = std::stoi(match[i + 1].str());
    // The month is checked before DaysInMonth is called with it. "2023-02-29T00:00:00.000Z"
    // matches the pattern but fails here, as that February has 28 days; the same day in 2024
    // passes. Second 60 is refused as well.
    if (part[0] < 1 || part[1] < 1 || part[1] > 12 || part[2] < 1 ||
        part[2] > Orvo::DateTime::DaysInMonth(part[0], part[1]) || part[3] > 23 || part[4] > 59 ||
        part[5] > 59)
        return std::nullopt;
    return Orvo::DateTime(part[0], part[1], part[2], part[3], part[4], part[5], part[6],
                          Orvo::DateTimeKind::Utc);
}

void CheckServerTimeService::InitializeService(ServiceLocator::IServiceContainer&,
                                               CompleteCallback onCompleteCallback, ErrorCallback) {
    // Start-up does not wait for this: the completion callback below runs whatever the request's
    // outcome, so early readers may still see the uncorrected device clock.
    TryCheckServerTime();
    // A repeated initialization asks the server again but does not subscribe twice.
    if (!subscribed) {
        subscribed = true;
        NxApplicationStateRegister::AddOnApplicationEnteredBackground(
            NxApplicationStateRegister::Handler(this, &CheckServerTimeService::OnEnteredBackground));
        ReachabilityHandler::Instance().AddNetworkReachabilityStatusChanged(
            ReachabilityHandler::StatusChanged(this, &CheckServerTimeService::OnReachabilityChanged));
    }
    if (onCompleteCallback)
        onCompleteCallback();
}

// `entered` is false on the return to the foreground, the moment when the device clock may have
// been changed meanwhile.
void CheckServerTimeService::OnEnteredBackground(bool entered) {
    if (!entered)
        TryCheckServerTime();
}

void CheckServerTimeService::OnReachabilityChanged(NetworkStatus status) {
    if (status != NetworkStatus::NotReachable)
        TryCheckServerTime();
}

void CheckServerTimeService::TryCheckServerTime() {
    // The triggers may come on a Java thread; requests are made on the main thread, and the answer comes
    // back there too, so the offset and the stored value are only written on the main thread.
    std::weak_ptr<CheckServerTimeService> weak = weak_from_this();
    // Holds only a weak reference, so a queued start or a late answer does nothing once the
    // service is destroyed.
    auto start = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        auto client = std::make_shared<Http::OrvoHttpClient>(self->WebRequestUrl());
        auto request = client->Get(self->WebRequestUrl());
        auto timeLimit = std::make_shared<Http::CancellationTokenSource>();
        timeLimit->CancelAfter(RequestTimeoutMs);
        // The continuation captures the client and the time limit to keep both alive until the
        // answer comes.
        request->SendAsync(timeLimit->Token())
            .Then([weak, client, timeLimit](const Http::Outcome<Http::GetResponsePtr>& outcome) {
                auto service = weak.lock();
                if (!service)
                    return;
                // A timeout arrives here as a failed outcome; -1 stands for "no status".
                if (outcome.Failed() || !outcome.Get()) {
                    service->OnResponse(-1, std::nullopt, true);
                    return;
                }
                const auto& response = *outcome.Get();
                service->OnResponse(response.ResponseCode(), response.Body(), response.ResponseCode() <= 0);
            });
    };
    if (NxJavaBridge::IsMainThread())
        start();
    else
        NxJavaBridge::MainThreadScheduler().CallMethodFromOrvoThread(static_cast<const void*>(this), start);
}

// Each early return leaves both the offset and the stored time untouched, so a bad answer never
// discards an earlier good one.
void CheckServerTimeService::OnResponse(int code, const std::optional<std::string>& body, bool networkError) {
    if (code != 200) {
        // Other statuses, such as 500, are dropped without a log entry.
        if (networkError)
            CustomDebug::LogError(std::string("Check time: network problem!"));
        return;
    }
    if (!body || body->empty()) {
        CustomDebug::LogError(std::string("Check time: Data cannot be handled"));
        return;
    }
    // Anything but one JSON text in the time format leaves the clock as it was.
    Orvo::Json value;
    try {
        value = Orvo::Json::parse(*body);
    } catch (const std::exception&) {
        CustomDebug::LogError(std::string("Check time: Data cannot be handled"));
        return;
    }
    // A JSON null is ignored quietly, unlike other values that are not strings.
    if (value.is_null())
        return;
    if (!value.is_string()) {
        CustomDebug::LogError(std::string("Check time: Data cannot be handled"));
        return;
    }
    const auto serverTime = ParseTime(value.get<std::string>());
    if (!serverTime) {
        CustomDebug::LogError(std::string("Check time: Data cannot be handled"));
        return;
    }
    // Read once and used for both the offset and the stored value. As now - (now - serverTime) is
    // serverTime, what gets stored is the server's own time; a second reading would add the time
    // passed in between.
    const auto now = deviceUtcNow();
    cheatedTicks = (now - *serverTime).Ticks();
    SetLastRealUtcTime(
        Orvo::DateTime::SpecifyKind(now - Orvo::TimeSpan(cheatedTicks.load()), Orvo::DateTimeKind::Utc));
}

} // namespace Modules::General
