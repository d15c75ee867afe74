/*
 * Runs the start-up of A/B testing: it loads the stored service data, asks the API client for the
 * manifest, fills the records and saves what changed. The status goes from None through Starting
 * to Ready and never back, so one service object starts once. The start can end in two ways, with
 * the final answer or early on a first error answer, and both complete the same Async. After an
 * early end the late answer is still stored but no longer touches the records.
 */
#include "framework/analytics/AbTest/AbTestService.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AbTest/AbTestStorage.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <stdexcept>

namespace Modules::AbTest {

using Http::Async;
using Http::Outcome;
using Http::Unit;

bool AbTestService::ShouldUseTestUrl() const {
    return AbTestStorage::ShouldUseTestUrl();
}

void AbTestService::SetShouldUseTestUrl(bool value) {
    AbTestStorage::SetShouldUseTestUrl(value);
}

std::optional<std::string> AbTestService::CurrentGroupName() const {
    // The client is made during the start, so until then there is no group to name.
    if (!apiClient)
        return std::nullopt;
    return apiClient->LocalManifestGroup();
}

std::shared_ptr<IAbTestData> AbTestService::GetTestData(General::Reflection::Type type) {
    if (!IsReady())
        throw std::logic_error("The service is not ready.");
    if (const AbTestRecord* record = testsData.Find(type))
        return record->data;
    throw std::out_of_range("Test data of type '" + type.FullName() + "' does not exist in the collection.");
}

std::shared_ptr<General::Abstraction::IAbTestServiceData> AbTestService::LoadServiceData() {
    return LoadStoredServiceData();
}

std::shared_ptr<AbTestServiceData> AbTestService::LoadStoredServiceData() {
    std::string text = AbTestStorage::Read(AbServiceDataStorage);
    if (text.empty())
        return std::make_shared<AbTestServiceData>();
    try {
        return AbTestServiceData::FromJsonText(text);
    } catch (const std::exception& error) {
        Orvo::Log::Error(std::string("The stored A/B service data is unreadable; starting without it: ") +
                         error.what());
        AbTestStorage::KeepUnreadable(AbServiceDataStorage, text);
        // Marked as modified so that the start writes a clean record over the unreadable text,
        // even if the request itself changes nothing.
        auto fresh = std::make_shared<AbTestServiceData>();
        fresh->SetModified();
        return fresh;
    }
}

void AbTestService::SaveServiceData(const AbTestServiceData& serviceData) {
    AbTestStorage::Write(AbServiceDataStorage, Orvo::JsonDetail::Dump(serviceData.ToJson(), -1));
}

void AbTestService::Populate(const AbTestManifest& manifest) {
    manifest.PopulateTestsData(testsData, [](const std::string& failure) {
        Orvo::Log::Error("A/B test data member left at its value, the manifest's does not fit: " + failure);
    });
}

// Builds a local manifest from the given group without a draw and without sending an event. A null
// model, or one without a configuration part, leaves the configuration empty. The records are
// filled in place whatever the service's status, so holders of a record see the new values at
// once.
void AbTestService::SetManifest(const IAbTestManifestModel* model, const std::string& groupName,
                                const Orvo::Json& groupData, const std::optional<std::string>& eTag) {
    AbTestManifest manifest;
    manifest.abTestGroupName = groupName;
    if (model && model->RemoteConfig()) {
        manifest.remoteConfigData = model->RemoteConfig()->Data();
        manifest.remoteConfigVersion = model->RemoteConfig()->Version();
    }
    manifest.eTag = eTag;
    manifest.abTestData = groupData;
    auto serviceData = LoadStoredServiceData();
    // The request drops a stored manifest whose version isn't this one, so the version has to be
    // written together with the data.
    serviceData->ManifestVersion = AbTestManifest::FormatVersion;
    serviceData->manifestData = Orvo::Json(manifest.ToJson());
    SaveServiceData(*serviceData);
    Populate(manifest);
}

void AbTestService::ResetAbTestData() {
    AbTestStorage::Remove(AbServiceDataStorage);
    AbTestStorage::Remove(ApiClient::AbTestManifestStorage);
    General::CustomPrefstore::DeleteAll();
}

void AbTestService::InitializeService(General::ServiceLocator::IServiceContainer&,
                                      CompleteCallback onCompleteCallback, ErrorCallback onErrorCallback) {
    // Without settings the status stays None, so a later call can still start the service.
    auto settings = General::Services::GetService<IAbTestServiceSettings>();
    if (!settings) {
        if (onErrorCallback)
            onErrorCallback(*this, General::Abstraction::InitializationStatus::Failed);
        return;
    }
    Initialize(settings, [onCompleteCallback] {
        if (onCompleteCallback)
            onCompleteCallback();
    });
}

void AbTestService::Initialize(std::shared_ptr<IAbTestServiceSettings> settings,
                               std::function<void()> callback) {
    InitializeAsync(std::move(settings)).Then([callback](const Outcome<Unit>& outcome) {
        // A failure is logged and then treated like a success: the callback runs and the event
        // fires, so the start-up queue isn't left waiting.
        if (outcome.Failed()) {
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& error) {
                Orvo::Log::Error(error.what());
            }
        }
        if (callback)
            callback();
        OnAbTestServiceInitialized().Invoke();
    });
}

Async<Unit> AbTestService::InitializeAsync(std::shared_ptr<IAbTestServiceSettings> settings) {
    // A second start gets a failed Async instead of an exception, so Initialize logs it and still
    // calls its callback. The running start isn't disturbed.
    if (status != AbTestServiceStatus::None)
        return Async<Unit>::FromException(
            std::make_exception_ptr(std::logic_error("Service is already running or starting.")));
    status = AbTestServiceStatus::Starting;
    keptSettings = settings;
    // The map is copied but its records are shared pointers, so filling them also changes the
    // objects the settings hold.
    testsData = settings->TestsData();
    apiClient = settings->CreateApiClient();
    auto serviceData = LoadStoredServiceData();
    timeout = std::make_unique<Http::CancellationTokenSource>();
    int seconds = settings->ManifestRequestingTimeout();
    // The setting is in seconds and the token source is given milliseconds: 3 becomes 3000. With 0
    // or less no cancellation is set up and the request may take as long as it needs.
    if (seconds > 0)
        timeout->CancelAfter(seconds * 1000);

    Async<Unit> done;
    // The continuation of the request holds this strong pointer, which keeps the service alive
    // until the answer comes. The retry callback holds a weak one, because the service owns the
    // client that stores it and a strong one would make a cycle.
    auto self = shared_from_this();
    // A first answer of an error status: the start-up goes on at once with the stored or default manifest
    // instead of holding the queue (and the first menu frame) for the retry; the retry, still bounded by the
    // time-out, stores what it gets for the next start. The records keep what they got here.
    apiClient->OnRetrying = [weak = std::weak_ptr<AbTestService>(self),
                             done](std::shared_ptr<AbTestManifest> manifest) {
        auto service = weak.lock();
        if (!service || service->status != AbTestServiceStatus::Starting)
            return;
        // The records are filled before the status turns Ready, since GetTestData hands them out
        // from then on.
        service->Populate(*manifest);
        service->status = AbTestServiceStatus::Ready;
        done.TrySetResult(Unit{});
    };
    apiClient->RequestAbTestManifestAsync(serviceData, timeout->Token())
        .Then([self, serviceData, done](const Outcome<std::shared_ptr<AbTestManifest>>& outcome) {
            std::shared_ptr<AbTestManifest> manifest;
            if (outcome.Failed()) {
                try {
                    std::rethrow_exception(outcome.error);
                } catch (const std::exception& error) {
                    Orvo::Log::Error(error.what());
                }
            } else {
                manifest = *outcome.value;
            }
            // Read again here because the request may have parsed a new model or reloaded the
            // stored one just before completing.
            self->remoteManifestModel = self->apiClient->RemoteManifestModel();
            self->timeout.reset();
            // The status is already Ready when the start ended early. The late manifest is then
            // not applied, so values don't change under code that has read them.
            if (manifest && self->status == AbTestServiceStatus::Starting)
                self->Populate(*manifest);
            // Saved even after an early end, so the next start begins with what the retry brought.
            if (serviceData->IsModified)
                self->SaveServiceData(*serviceData);
            self->status = AbTestServiceStatus::Ready;
            // After an early end this Async already has its result, hence the Try form.
            done.TrySetResult(Unit{});
        });
    return done;
}

std::shared_ptr<AbTestService> AbTestService::Instance() {
    static std::shared_ptr<AbTestService> instance = std::make_shared<AbTestService>();
    return instance;
}

Orvo::MulticastDelegate<>& AbTestService::OnAbTestServiceInitialized() {
    static Orvo::MulticastDelegate<> event;
    return event;
}

} // namespace Modules::AbTest
