#pragma once

#include "engine/base/DateTime.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"
#include "framework/platform/Reachability/NetworkStatus.h"

#include <functional>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Modules::General {

// A clock the player cannot move by changing the device clock.
class IServerTimeChecker {
public:
    virtual ~IServerTimeChecker() = default;
    // Never earlier than the last time the server confirmed.
    virtual Orvo::DateTime CheckedDate() const = 0;
    virtual Orvo::DateTime RealUtcTime() const = 0;
};

// Asks the time server at start-up, on every return from the background and whenever the network comes
// back; completes its start-up at once. Answers arrive on the main thread; triggers may come from any.
// Thread-safe: the offset is atomic and the URL is built under a lock.
class CheckServerTimeService final : public IServerTimeChecker,
                                     public Abstraction::IInitializableService,
                                     public std::enable_shared_from_this<CheckServerTimeService> {
public:
    using QueueService = InitQueueService<-10000, IServerTimeChecker>;

    static constexpr const char* TimeFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";
    static constexpr const char* LastRealUtcTimeKey = "last_real_utc_time";
    // A time request not answered by then is given up as a network problem.
    static constexpr int RequestTimeoutMs = 15000;

    ~CheckServerTimeService() override;

    Orvo::DateTime CheckedDate() const override;
    Orvo::DateTime RealUtcTime() const override;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;

    static Orvo::DateTime LastRealUtcTime();
    static void SetLastRealUtcTime(Orvo::DateTime value);
    // The settings' server URL followed by the build name and the application version.
    std::string WebRequestUrl();
    // Everything after the application identifier's second dot; empty with fewer than three parts.
    static std::string BuildName(const std::string& applicationIdentifier);
    // "yyyy-MM-ddTHH:mm:ss.fffZ" exactly, as UTC; nullopt otherwise.
    static std::optional<Orvo::DateTime> ParseTime(const std::string& text);

    void TryCheckServerTime();

    // Tests: the device's UTC clock.
    std::function<Orvo::DateTime()> deviceUtcNow = [] { return Orvo::DateTime::UtcNow(); };

private:
    void OnResponse(int code, const std::optional<std::string>& body, bool networkError);
    void OnEnteredBackground(bool entered);
    void OnReachabilityChanged(NetworkStatus status);

    std::atomic<int64_t> cheatedTicks{0};
    std::mutex urlLock;
    std::string webRequestUrl;
    bool subscribed = false;
};

} // namespace Modules::General
