#pragma once

#include "engine/json/Json.h"
#include "framework/analytics/AbTest/AbTestRecords.h"
#include "framework/core/Abstraction/IAbTestService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::AbTest {

using General::Abstraction::IAbTestDataModel;
using General::Abstraction::IAbTestManifestInfo;
using General::Abstraction::IAbTestManifestModel;
using General::Abstraction::IRemoteConfigModel;

class AbTestManifest;

// The "config" part of a manifest.
class RemoteConfigModel final : public IRemoteConfigModel {
public:
    std::string version;
    Orvo::Json data; // null: none

    const std::string& Version() const override { return version; }
    const Orvo::Json& Data() const override { return data; }
};

// The "ab_test" part: who takes part and the groups.
class AbTestDataModel final : public IAbTestDataModel {
public:
    static constexpr const char* TestGroupPercentPropertyName = "distributionPercent";

    int percent = 0;
    Orvo::Json data; // null: none
    // The groups in document order, which breaks ties between equal shares; empty: the order of `data`.
    std::vector<std::string> groupOrder;

    int Percent() const override { return percent; }
    const Orvo::Json& Data() const override { return data; }
    std::optional<std::pair<std::string, Orvo::Json>> GetRandomTestData() const override;
    // The draw with its two numbers given (each in [0, 100)): `participation` at or above the percent takes
    // no part; `share` picks the group by the running sum of the groups' shares in ascending order.
    std::optional<std::pair<std::string, Orvo::Json>> Draw(int participation, int share) const;
    static int GetTestGroupPercent(const std::string& name, const Orvo::Json& group);
};

// A manifest document as the server sends it; member names match without regard to case, except
// "distributionPercent".
class AbTestManifestModel final : public IAbTestManifestModel {
public:
    std::optional<RemoteConfigModel> remoteConfigModel;
    std::optional<AbTestDataModel> abTestDataModel;

    const IAbTestDataModel* AbTest() const override { return abTestDataModel ? &*abTestDataModel : nullptr; }
    const IRemoteConfigModel* RemoteConfig() const override {
        return remoteConfigModel ? &*remoteConfigModel : nullptr;
    }

    // Throws Orvo::JsonError for a document that is not an object or whose parts have the wrong types.
    static AbTestManifestModel FromJson(const Orvo::Json& json);
    // Parses the text too, keeping the groups' document order; throws Orvo::JsonError.
    static AbTestManifestModel FromText(std::string_view text);
    // {"config": {"Version", "Data"}, "ab_test": {"percent", "data"}}, parts present only when held.
    Orvo::OrderedJson ToJson() const;
    // A local manifest with a fresh draw of the group.
    std::shared_ptr<AbTestManifest> ToManifest() const;
};

// What the device keeps of the manifest: its entity tag, the configuration and the user's group.
class AbTestManifest final : public IAbTestManifestInfo {
public:
    static constexpr const char* FormatVersion = "2.0";
    static constexpr const char* DefaultGroupName = "hardcoded";

    std::optional<std::string> eTag;
    std::optional<std::string> remoteConfigVersion;
    Orvo::Json remoteConfigData; // null: none
    std::string abTestGroupName = DefaultGroupName;
    Orvo::Json abTestData; // null: none

    std::string AbTestGroupName() const override { return abTestGroupName; }
    std::optional<std::string> ETag() const override { return eTag; }
    // The configuration version + "_default" when there is configuration data, else "hardcoded".
    std::string RemoteConfigAlias() const;

    static std::shared_ptr<AbTestManifest> CreateDefault();
    // Members in the order "ETag", "RemoteConfigVersion", "RemoteConfigData", "AbTestGroupName",
    // "AbTestData".
    Orvo::OrderedJson ToJson() const;
    // Throws Orvo::JsonError when the object does not read as a local manifest.
    static std::shared_ptr<AbTestManifest> FromJson(const Orvo::Json& json);

    // Fills every record, in order, from the configuration values and then from the group's values.
    // Members that do not fit keep their values and are reported through `onFailure`.
    void PopulateTestsData(const TestsDataMap& testsData,
                           const std::function<void(const std::string&)>& onFailure = {}) const;
};

} // namespace Modules::AbTest
