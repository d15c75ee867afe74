/*
 * Collects what a start of the A/B service needs: the records to fill, the server address and the
 * choice of client. Construction makes the records from the list of required types, and
 * CreateApiClient later picks the web client or the one that reads a content text. The utilities
 * clean project names for use in the manifest's path and dump records as JSON.
 */
#include "framework/analytics/AbTest/AbTestServiceSettings.h"

#include "engine/base/Log.h"
#include "framework/analytics/AbTest/ApiClient.h"
#include "framework/core/Platform/RequiredAbDataStorage.h"
#include "framework/core/ServiceLocator/Services.h"

#include <fstream>

namespace Modules::AbTest {

AbTestServiceSettings::AbTestServiceSettings() : Endpoint(AbTestServerSettings::Instance().Endpoint) {
    for (const auto& type : General::RequiredAbDataStorage::Instance().GetAllTestDataTypes()) {
        // An unregistered type is logged and skipped, so one bad entry doesn't cost the others
        // their records.
        if (auto record = AbTestDataFactory::Create(type.FullName()))
            testsData.Set(std::move(*record));
        else
            Orvo::Log::Error("A/B test data " + type.FullName() + " cannot be made: it is not registered.");
    }
}

// Delegates first, so the records and the endpoint are set up here too. The path alone makes
// CreateApiClient choose the test client.
AbTestServiceSettings::AbTestServiceSettings(std::string assetPath) : AbTestServiceSettings() {
    testManifestAssetPath = std::move(assetPath);
}

std::shared_ptr<ApiClient> AbTestServiceSettings::CreateApiClient() {
    if (!eventLogger)
        eventLogger = General::Services::AnalyticsManager();
    // Only a warning: the client skips its events when it has no logger.
    if (!eventLogger)
        Orvo::Log::Warning(
            "A/B test service requires analytics service. Please set it up before build release.");
    if (testManifestAssetPath)
        return std::make_shared<TestApiClient>(eventLogger, *testManifestAssetPath);
    return std::make_shared<WebApiClient>(
        eventLogger, Endpoint,
        ProjectName.empty() ? ProjectName : AbTestServiceUtils::FormatProjectName(ProjectName));
}

// Works byte by byte, so the length never changes: "My Game-2" becomes "My_Game-2", while a
// two-byte UTF-8 letter becomes "__".
std::string AbTestServiceUtils::FormatProjectName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
        if (!kept)
            c = '_';
    }
    return out;
}

bool AbTestServiceUtils::IsValidProjectName(const std::string& name) {
    std::string formatted = FormatProjectName(name);
    return formatted.size() == name.size() &&
           std::equal(name.begin(), name.end(), formatted.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

namespace {

// Objects merge member by member and lists gain the items they lack: [1,2] with [2,3] gives
// [1,2,3]. In other cases, including differing kinds, the later source wins.
void MergeInto(Orvo::OrderedJson& target, const Orvo::OrderedJson& source) {
    for (auto member = source.begin(); member != source.end(); ++member) {
        auto existing = target.find(member.key());
        if (existing == target.end()) {
            target[member.key()] = member.value();
        } else if (existing->is_object() && member->is_object()) {
            MergeInto(*existing, *member);
        } else if (existing->is_array() && member->is_array()) {
            for (const auto& item : *member)
                if (std::find(existing->begin(), existing->end(), item) == existing->end())
                    existing->push_back(item);
        } else {
            *existing = member.value();
        }
    }
}

} // namespace

void AbTestServiceUtils::DumpTestsData(const std::string& path, const TestsDataMap& records) {
    Orvo::OrderedJson merged = Orvo::OrderedJson::object();
    for (const auto& record : records.Records())
        MergeInto(merged, record.toJson());
    // Opened for appending, so each call adds one line and earlier dumps stay.
    std::ofstream out(path, std::ios::app);
    out << merged.dump() << "\n";
}

} // namespace Modules::AbTest
