#pragma once

#include "engine/base/Delegate.h"
#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/analytics/AbTest/AbTestServiceSettings.h"
#include "framework/analytics/AbTest/ApiClient.h"
#include "framework/analytics/Http/Async.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

#include <functional>
#include <memory>

namespace Modules::AbTest {

enum class AbTestServiceStatus : int32_t { None = 0, Starting = 1, Ready = 2 };

// The A/B test client of the start-up queue: fetches the manifest (waiting at most the settings' time-out),
// keeps the user's group in stored settings and fills every registered A/B data record in place, first
// with the configuration values, then with the group's. It always completes once settings exist; without
// a manifest the records keep the stored manifest's values or their defaults. Main thread only.
class AbTestService final : public General::Abstraction::IAbTestService,
                            public General::Abstraction::IInitializableService,
                            public std::enable_shared_from_this<AbTestService> {
public:
    using QueueService = General::InitQueueService<-202, General::Abstraction::IAbTestService>;
    static constexpr const char* AbServiceDataStorage = "ab_service_data_storage";
    static constexpr const char* TestUrlToggleState = "test_url_toggle_state";

    AbTestServiceStatus Status() const { return status; }
    bool IsReady() const override { return status == AbTestServiceStatus::Ready; }
    const TestsDataMap& TestsData() const { return testsData; }
    bool ShouldUseTestUrl() const override;
    void SetShouldUseTestUrl(bool value) override;
    std::shared_ptr<const IAbTestManifestModel> RemoteManifestModel() const override {
        return remoteManifestModel;
    }
    std::optional<std::string> CurrentGroupName() const override;

    // Throws std::logic_error "The service is not ready." before the service is ready, and
    // std::out_of_range "Test data of type '<full name>' does not exist in the collection." for a type with
    // no record assignable to it.
    std::shared_ptr<IAbTestData> GetTestData(General::Reflection::Type type) override;
    using IAbTestService::GetTestData;

    // The stored record, or a new empty one (an unreadable one is logged and kept under a side key).
    std::shared_ptr<General::Abstraction::IAbTestServiceData> LoadServiceData() override;
    std::shared_ptr<AbTestServiceData> LoadStoredServiceData();
    void SaveServiceData(const AbTestServiceData& serviceData);
    // Binds the device to that group of the model and fills the records from it at once.
    void SetManifest(const IAbTestManifestModel* model, const std::string& groupName,
                     const Orvo::Json& groupData, const std::optional<std::string>& eTag) override;
    // Removes the A/B keys, then every stored setting.
    void ResetAbTestData() override;

    void InitializeService(General::ServiceLocator::IServiceContainer& container,
                           CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) override;
    // Runs the start and calls `callback` when it ends, successfully or not.
    void Initialize(std::shared_ptr<IAbTestServiceSettings> settings, std::function<void()> callback);

    static Orvo::MulticastDelegate<>& OnAbTestServiceInitialized();
    // A process-wide service made on first use, for callers outside the container; it is not the queue's
    // service and shares with it only what lives in stored settings.
    static std::shared_ptr<AbTestService> Instance();

private:
    Http::Async<Http::Unit> InitializeAsync(std::shared_ptr<IAbTestServiceSettings> settings);
    void Populate(const AbTestManifest& manifest);

    AbTestServiceStatus status = AbTestServiceStatus::None;
    TestsDataMap testsData;
    std::shared_ptr<ApiClient> apiClient;
    std::shared_ptr<const IAbTestManifestModel> remoteManifestModel;
    std::shared_ptr<IAbTestServiceSettings> keptSettings;
    std::unique_ptr<Http::CancellationTokenSource> timeout;
};

} // namespace Modules::AbTest
