#include "framework/analytics/AbTest/AbTestServiceSettings.h"

#include "engine/base/Log.h"
#include "framework/analytics/AbTest/ApiClient.h"
#include "framework/core/Platform/RequiredAbDataStorage.h"
#include "framework/core/ServiceLocator/Services.h"

namespace Modules::AbTest {

AbTestServiceSettings::AbTestServiceSettings() : Endpoint(AbTestServerSettings::Instance().Endpoint) {
    for (const auto& type : General::RequiredAbDataStorage::Instance().GetAllTestDataTypes()) {
        if (auto record = AbTestDataFactory::Create(type.FullName()))
            testsData.Set(std::move(*record));
        else
            Orvo::Log::Error("A/B test data " + type.FullName() + " cannot be made: it is not registered.");
    }
}

AbTestServiceSettings::AbTestServiceSettings(std::string assetPath) : AbTestServiceSettings() {
    testManifestAssetPath = std::move(assetPath);
}

std::shared_ptr<ApiClient> AbTestServiceSettings::CreateApiClient() {
    if (!eventLogger)
        eventLogger = General::Services::AnalyticsManager();
    if (!eventLogger)
        Orvo::Log::Warning(
            "A/B test service requires analytics service. Please set it up before build release.");
    if (testManifestAssetPath)
        return std::make_shared<TestApiClient>(eventLogger, *testManifestAssetPath);
    return std::make_shared<WebApiClient>(eventLogger, Endpoint,
                                          ProjectName.empty() ? ProjectName : FormatProjectName(ProjectName));
}

std::string FormatProjectName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
        if (!kept)
            c = '_';
    }
    return out;
}

bool IsValidProjectName(const std::string& name) {
    std::string formatted = FormatProjectName(name);
    return formatted.size() == name.size() &&
           std::equal(name.begin(), name.end(), formatted.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace Modules::AbTest
