#pragma once

#include "engine/json/Json.h"
#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/core/Abstraction/IEventLogger.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <memory>
#include <optional>
#include <string>

namespace Modules::AbTest {

class ApiClient;

// Where the manifest server is: authored content ("AbTestServerSettings"), so no host is built in.
struct AbTestServerSettings : General::AssetSingleton<AbTestServerSettings> {
    std::string Endpoint;
    ORVO_JSON_FIELDS(AbTestServerSettings, Endpoint)
};

class IAbTestServiceSettings {
public:
    virtual ~IAbTestServiceSettings() = default;
    virtual int ManifestRequestingTimeout() const = 0;
    virtual const TestsDataMap& TestsData() const = 0;
    virtual std::shared_ptr<ApiClient> CreateApiClient() = 0;
};

class AbTestServiceSettings final : public IAbTestServiceSettings {
public:
    // Registers a new record of every type the required-A/B-data settings list, in list order.
    AbTestServiceSettings();
    // Reads the manifest from the content text at that path instead of the server.
    explicit AbTestServiceSettings(std::string testManifestAssetPath);

    // Base URL of the manifest server; from AbTestServerSettings.
    std::string Endpoint;
    std::string ProjectName;
    // Seconds; 0 or less: no limit.
    int manifestRequestingTimeout = 3;
    std::shared_ptr<General::Abstraction::IEventLogger> eventLogger;

    int ManifestRequestingTimeout() const override { return manifestRequestingTimeout; }
    const TestsDataMap& TestsData() const override { return testsData; }
    // Each record under its own type, replacing one of that type in place.
    template <class T>
    void AddTestData(std::shared_ptr<T> record) {
        testsData.Set(AbTestRecord::Of(std::move(record)));
    }
    void SetTestData(AbTestRecord record) { testsData.Set(std::move(record)); }
    std::shared_ptr<ApiClient> CreateApiClient() override;

private:
    TestsDataMap testsData;
    std::optional<std::string> testManifestAssetPath;
};

struct AbTestServiceUtils {
    // Turns every character other than an ASCII letter, digit, "_" or "-" into "_".
    static std::string FormatProjectName(const std::string& name);
    // The name equals its formatted form, letters compared without regard to case.
    static bool IsValidProjectName(const std::string& name);
    // One JSON object of every record's members (lists merged as a union), appended as a line of text to
    // the file at `path`, which is created when missing. Tooling.
    static void DumpTestsData(const std::string& path, const TestsDataMap& records);
};

} // namespace Modules::AbTest
