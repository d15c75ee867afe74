#pragma once

#include "framework/analytics/AbTest/AbTestManifest.h"
#include "framework/analytics/Http/Async.h"
#include "framework/analytics/Http/Cancellation.h"
#include "framework/core/Abstraction/IEventLogger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::Http {
class OrvoHttpClient;
}

namespace Modules::AbTest {

enum class AbTestManifestErrorStatus : int32_t {
    None = 0,
    NoInternet = 1,
    TimedOut = 2,
    Corrupted = 3,
    // The server answered with an HTTP status other than 200 or 304.
    HttpError = 4,
};

// The stored A/B service record: {"ManifestVersion", "ManifestData"}.
class AbTestServiceData final : public General::Abstraction::IAbTestServiceData {
public:
    std::optional<std::string> ManifestVersion;
    Orvo::Json manifestData; // null: none
    bool IsModified = false;

    const Orvo::Json& ManifestData() const override { return manifestData; }
    std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() const override;
    void SetModified() { IsModified = true; }

    Orvo::OrderedJson ToJson() const;
    // Throws Orvo::JsonError for text that does not read as the record.
    static std::shared_ptr<AbTestServiceData> FromJsonText(const std::string& text);
};

// Fetches the manifest, draws the user's group the first time one arrives, merges later ones into what
// the device keeps and reports joining, leaving and configuration changes. Main thread only.
class ApiClient {
public:
    static constexpr const char* AbTestManifestStorage = "ab_test_manifest_storage";
    static constexpr const char* AbTestManifestNoInternetErrorDescription =
        "Failed to receive remote manifest due to lack of internet connection.";
    static constexpr const char* AbTestManifestTimedOutErrorDescription =
        "Failed to receive remote manifest due to timeout.";
    static constexpr const char* AbTestManifestParseErrorDescription = "Failed to parse AB Test manifest.";
    static constexpr const char* AbTestManifestNoErrorDescription = "";

    struct Download {
        int code = 0;
        std::shared_ptr<AbTestManifest> manifest;
        std::optional<std::string> eTag;
        // The body was there but was no usable manifest.
        bool corrupted = false;
    };

    explicit ApiClient(std::shared_ptr<General::Abstraction::IEventLogger> eventLogger)
        : EventLogger(std::move(eventLogger)) {}
    virtual ~ApiClient() = default;

    // The local manifest (never null); changes `serviceData` in memory and marks it modified when it did.
    virtual Http::Async<std::shared_ptr<AbTestManifest>>
    RequestAbTestManifestAsync(std::shared_ptr<AbTestServiceData> serviceData, Http::CancellationToken token);
    virtual std::optional<std::string> LocalManifestGroup() const { return localManifestGroup; }
    std::shared_ptr<const AbTestManifestModel> RemoteManifestModel() const { return remoteManifestModel; }

    virtual Http::Async<Download> DownloadManifestAsync(std::optional<std::string> eTag,
                                                        Http::CancellationToken token) = 0;

    std::shared_ptr<General::Abstraction::IEventLogger> EventLogger;

    // Called at most once per request, on the main thread, when the first answer is an error status and a
    // retry is to follow: the local manifest the start-up can go on with meanwhile (the stored one, or the
    // default). The request itself goes on and stores what it gets for the next start.
    std::function<void(std::shared_ptr<AbTestManifest>)> OnRetrying;

protected:
    // The downloaded form; none (and `corrupted`) for a text that is not a JSON object or a document of
    // the wrong types.
    std::shared_ptr<AbTestManifest> CreateManifestFromJson(const std::string& text, bool& corrupted);

    // For the subclasses whose download retries: reports the first answer of the current request.
    void FirstAnswer(int code);

    std::shared_ptr<const AbTestManifestModel> remoteManifestModel;
    std::optional<std::string> localManifestGroup;

private:
    std::shared_ptr<AbTestManifest> requestLocal;
    bool firstAnswerSeen = false;

    void Finish(std::shared_ptr<AbTestServiceData> serviceData, std::shared_ptr<AbTestManifest> local,
                const Download& download, AbTestManifestErrorStatus status);
    bool MergeManifests(std::shared_ptr<AbTestManifest>& local, const Download& download);
    void SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status, int code);
    void Send(const std::string& name, const std::map<std::string, std::string>& parameters);
};

// Downloads the manifest from the server: a conditional GET of
// <endpoint>[/test]/<store>/<project>.json, sent twice at most.
class WebApiClient final : public ApiClient {
public:
    static constexpr const char* TestUrlPrefix = "test";

    WebApiClient(std::shared_ptr<General::Abstraction::IEventLogger> eventLogger, const std::string& endpoint,
                 std::string projectName);
    // Reads the A/B service's test-endpoint switch each time.
    std::string ManifestUrl() const;
    Http::Async<Download> DownloadManifestAsync(std::optional<std::string> eTag,
                                                Http::CancellationToken token) override;

private:
    std::shared_ptr<Http::OrvoHttpClient> httpClient;
    std::string projectName;
};

// Reads the manifest from a content text after a second's wait.
class TestApiClient final : public ApiClient {
public:
    TestApiClient(std::shared_ptr<General::Abstraction::IEventLogger> eventLogger,
                  std::string assetPath = "ab_manifest_test")
        : ApiClient(std::move(eventLogger)), assetPath(assetPath.empty() ? "ab_manifest_test" : assetPath) {}
    Http::Async<Download> DownloadManifestAsync(std::optional<std::string> eTag,
                                                Http::CancellationToken token) override;

private:
    std::string assetPath;
};

} // namespace Modules::AbTest
