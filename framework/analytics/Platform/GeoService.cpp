/*
 * Finds the player's country code through a lookup service and stores it in the statistics
 * manager. Initialize first rules out the cases that need no request or cannot make one, then
 * sends a single authorized request with a time limit. The answer is processed later on the main
 * thread's scheduler, and its result goes to onComplete as a bool. InitializeService translates
 * that bool for the start-up queue.
 */
#include "framework/analytics/Platform/GeoService.h"

#include "framework/analytics/Http/Cancellation.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/analytics/Platform/PlatformServiceSettings.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "framework/platform/Reachability/ReachabilityHandler.h"

namespace Modules::General {

bool GeoService::MaySendCredentialTo(const std::string& endpoint) {
    const std::string origin = Http::OrvoHttpClient::OriginOf(endpoint);
    if (origin.rfind("https://", 0) == 0)
        return true;
    return origin.rfind("http://127.0.0.1:", 0) == 0 || origin.rfind("http://localhost:", 0) == 0 ||
           origin.rfind("http://[::1]:", 0) == 0;
}

void GeoService::InitializeService(ServiceLocator::IServiceContainer& container,
                                   CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    auto statistics = ServiceLocator::GetService<Abstraction::IStatisticsManager>(container);
    // Without a statistics manager there is nowhere to put the code, hence Failed; a lookup that
    // merely did not work is reported below as Warning.
    if (!statistics) {
        onErrorCallback(*this, Abstraction::InitializationStatus::Failed);
        return;
    }
    // The bare `this` relies on Initialize: it either calls back before returning or does so while
    // holding a strong reference to the service.
    Initialize(statistics, [this, onCompleteCallback, onErrorCallback](bool result) {
        if (result)
            onCompleteCallback();
        else
            onErrorCallback(*this, Abstraction::InitializationStatus::Warning);
    });
}

void GeoService::Initialize(std::shared_ptr<Abstraction::IStatisticsManager> statisticsManager,
                            std::function<void(bool)> onComplete) {
    // A code that is already known counts as success and saves the request.
    if (!statisticsManager->CountryCode().empty()) {
        onComplete(true);
        return;
    }
    if (ReachabilityHandler::Instance().NetworkStatus() == NetworkStatus::NotReachable) {
        onComplete(false);
        return;
    }
    const auto& settings = GeoServiceSettings::Instance();
    // Checked before the request is built, so the key is never attached for an endpoint that fails
    // the test.
    if (settings.Endpoint.empty() || !MaySendCredentialTo(settings.Endpoint)) {
        CustomDebug::LogError(std::string("Geo: the lookup endpoint must be an https address"));
        onComplete(false);
        return;
    }
    auto client = std::make_shared<Http::OrvoHttpClient>(settings.Endpoint);
    auto request = client->Get(GeoUrl);
    // The client keeps "Authorization" to the endpoint's own origin and hides it in its logs.
    request->Headers().Set("Authorization", "Basic " + settings.AuthKey);
    auto cancellation = std::make_shared<Http::CancellationTokenSource>();
    cancellation->CancelAfter(RequestTimeoutMs);
    std::weak_ptr<GeoService> weak = weak_from_this();
    // The client and the cancellation source are captured so that they live until the answer
    // arrives. The service is held weakly: if it is gone by then, the answer is dropped and
    // onComplete is not called.
    request->SendAsync(cancellation->Token())
        .Then([weak, client, cancellation, statisticsManager,
               onComplete](const Http::Outcome<Http::GetResponsePtr>& outcome) {
            auto self = weak.lock();
            if (!self)
                return;
            // Captures `self` strongly, so the service cannot be destroyed between this point and
            // the scheduled call.
            auto finish = [self, outcome, cancellation, statisticsManager, onComplete] {
                // Stays false for a status other than 200 and for a successful answer without an
                // address object.
                bool result = false;
                try {
                    const auto& response = outcome.Get();
                    if (response && response->ResponseCode() == 200) {
                        // Read in place: the body is not copied again on the main thread.
                        const std::optional<std::string>& body = response->Body();
                        const auto json = body ? Orvo::Json::parse(*body) : Orvo::Json::parse("");
                        auto answer = Orvo::FromJson<Geo::PlaceResponse>(json);
                        const bool hasAddress = json.contains("place") && json["place"].is_object() &&
                                                json["place"].contains("address") &&
                                                json["place"]["address"].is_object();
                        // An answer that parses but reports another status still completes the
                        // step: the lookup worked and simply has no country to give, so the stored
                        // code is left alone.
                        if (answer.status != Geo::Status::SUCCESS) {
                            result = true;
                        } else if (hasAddress) {
                            statisticsManager->SetCountryCode(answer.place.address.country_code);
                            result = true;
                        }
                    }
                } catch (const std::exception& error) {
                    // A failed send or an answer that is not the lookup's: the queue goes on.
                    CustomDebug::LogError("Geo: " + std::string(error.what()));
                    result = false;
                }
                // Outside the try, so an exception from the callback is not logged as a lookup
                // error.
                onComplete(result);
            };
            // Parsing, the write to the statistics manager and the callback are left to the main
            // thread's scheduler, not done inside the continuation.
            NxJavaBridge::MainThreadScheduler().CallMethodWithDelay(self.get(), finish, 0, false);
        });
}

} // namespace Modules::General
