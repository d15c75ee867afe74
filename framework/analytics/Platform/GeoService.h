#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Abstraction/IStatisticsManager.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::General {

class IGeoService {
public:
    virtual ~IGeoService() = default;
    virtual void Initialize(std::shared_ptr<Abstraction::IStatisticsManager> statisticsManager,
                            std::function<void(bool)> onComplete) = 0;
};

namespace Geo {

struct Address {
    std::string city;
    std::string country;
    std::string country_code;
    std::string postcode;
    std::string state;
    ORVO_JSON_FIELDS(Address, city, country, country_code, postcode, state)
};

struct Place {
    Address address;
    double latitude = 0;
    double longitude = 0;
    ORVO_JSON_FIELDS(Place, address, latitude, longitude)
};

enum class Status : int32_t { NOT_FOUND = 0, SUCCESS = 1, FAILED = 2 };

struct PlaceResponse {
    Place place;
    Status status = Status::NOT_FOUND;
    ORVO_JSON_FIELDS(PlaceResponse, place, status)
};

} // namespace Geo

// Finds the player's country once: asks the geo lookup while the statistics manager has no country code
// and the network is up. Every failure is a Warning, so the start-up queue never waits on it. Main thread.
class GeoService final : public IGeoService,
                         public Abstraction::IInitializableService,
                         public std::enable_shared_from_this<GeoService> {
public:
    using QueueService = InitQueueService<-5, IGeoService>;

    static constexpr const char* GeoUrl = "/geo";
    // A lookup not answered by then is given up, so a server that never answers cannot hold the launch;
    // the launch goes on as it does offline.
    static constexpr int RequestTimeoutMs = 15000;

    void Initialize(std::shared_ptr<Abstraction::IStatisticsManager> statisticsManager,
                    std::function<void(bool)> onComplete) override;
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;

    // The credential goes only to an https endpoint, or to this machine's loopback.
    static bool MaySendCredentialTo(const std::string& endpoint);
};

} // namespace Modules::General
