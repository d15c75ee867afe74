/*
 * Turns an A/B manifest document into the values settled for one player, then stores them or
 * applies them to registered records. FromText parses with the key order kept, FromJson validates
 * and fills the model, and ToManifest draws a test group and copies its values beside the remote
 * config. The resulting AbTestManifest is written and read back by its own ToJson and FromJson,
 * and PopulateTestsData passes its values on. Parts of the wrong type raise Orvo::JsonError, while
 * missing or null parts are left unset or get a default.
 */
#include "framework/analytics/AbTest/AbTestManifest.h"

#include "engine/base/Random.h"
#include "engine/json/JsonChecks.h"
#include "framework/core/Debug/CustomDebug.h"

#include <algorithm>
#include <cctype>

namespace Modules::AbTest {

namespace {

using General::CustomDebug;

// Compares byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The member whose name matches without regard to case; end() when none.
Orvo::Json::const_iterator FindIgnoringCase(const Orvo::Json& object, const std::string& name) {
    // The exact spelling wins when an object holds names that differ just by case; otherwise the
    // first match in iteration order is taken.
    auto exact = object.find(name);
    if (exact != object.end())
        return exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return it;
    }
    return object.end();
}

// Treats a null member like a missing one. The pointer refers into `object`, so it is valid only
// while that object lives unchanged.
const Orvo::Json* Member(const Orvo::Json& object, const std::string& name) {
    auto it = FindIgnoringCase(object, name);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void WrongType(const std::string& what) {
    throw Orvo::JsonError("A/B manifest: " + what);
}

// Conversions and copies of a value recurse, so a document nesting deeper than the limit is refused first.
template <typename BasicJson>
void RequireShallow(const BasicJson& json) {
    if (!Orvo::NestsWithin(json))
        WrongType("the document nests deeper than " + std::to_string(Orvo::MaxJsonDepth) + " levels");
}

// Null means absent, while a wrong type throws. `where` is just the path prefix for the message:
// "config." and "Data" are reported as "config.Data".
const Orvo::Json* ObjectMember(const Orvo::Json& object, const std::string& name, const std::string& where) {
    const Orvo::Json* value = Member(object, name);
    if (value && !value->is_object())
        WrongType("\"" + where + name + "\" is not an object");
    return value;
}

std::optional<std::string> StringMember(const Orvo::Json& object, const std::string& name,
                                        const std::string& where) {
    const Orvo::Json* value = Member(object, name);
    // Absence stays distinct from an empty string, so each caller chooses its own default.
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        WrongType("\"" + where + name + "\" is not a string");
    return value->get<std::string>();
}

} // namespace

int AbTestDataModel::GetTestGroupPercent(const std::string& name, const Orvo::Json& group) {
    if (group.is_object()) {
        // The property name must match exactly here, unlike the lookups through Member.
        auto it = group.find(TestGroupPercentPropertyName);
        if (it != group.end() && it->is_number())
            return it->get<int>();
    }
    CustomDebug::Log("Test group `" + name + "` data has no `distributionPercent` property");
    // Zero keeps the group out of the draw, since Draw accepts positive percents only.
    return 0;
}

std::optional<std::pair<std::string, Orvo::Json>> AbTestDataModel::Draw(int participation, int share) const {
    if (!data.is_object() || data.empty())
        return std::nullopt;
    // `percent` is the share of players who take part: 30 admits participation values 0 to 29, and
    // 0 admits nobody.
    if (participation >= percent)
        return std::nullopt;
    std::vector<std::string> names;
    // Starts from the order of the document, because that order decides between groups of equal
    // percent below.
    for (const std::string& name : groupOrder)
        if (data.contains(name))
            names.push_back(name);
    // The recorded order is unusable if it misses a group or repeats one, for example when the
    // model came from FromJson alone. The object's own key order then replaces it.
    if (names.size() != data.size()) {
        names.clear();
        for (auto it = data.begin(); it != data.end(); ++it)
            names.push_back(it.key());
    }
    std::vector<std::pair<std::string, int>> groups;
    for (const std::string& name : names) {
        int groupPercent = GetTestGroupPercent(name, data.at(name));
        if (groupPercent > 0)
            groups.emplace_back(name, groupPercent);
    }
    // Smaller groups come first. The sort must be stable so that groups of equal percent keep
    // their order and the same share selects the same group.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    int sum = 0;
    for (const auto& [name, groupPercent] : groups) {
        sum += groupPercent;
        // The running sum forms adjoining ranges. Groups A 50, B 20 and C 30 are sorted to B, C,
        // A, so shares 0 to 19 give B, 20 to 49 give C and 50 to 99 give A.
        if (share < sum) {
            const Orvo::Json& value = data.at(name);
            return std::make_pair(name, value.is_object() ? value : Orvo::Json());
        }
    }
    // Percents that add up to less than 100 leave the remaining shares without a group: with 20
    // and 30, a share of 50 or more gets none.
    return std::nullopt;
}

std::optional<std::pair<std::string, Orvo::Json>> AbTestDataModel::GetRandomTestData() const {
    if (!data.is_object() || data.empty())
        return std::nullopt;
    int participation = Orvo::Random::Range(0, 100);
    // Draw repeats this check, but testing it here spares the second random number for a player
    // who does not take part.
    if (participation >= percent)
        return std::nullopt;
    // The share is drawn separately from participation, so the size of the test does not skew the
    // split between its groups.
    return Draw(participation, Orvo::Random::Range(0, 100));
}

AbTestManifestModel AbTestManifestModel::FromJson(const Orvo::Json& json) {
    if (!json.is_object())
        WrongType("the document is not an object");
    // Must come before the sections are copied into the model below.
    RequireShallow(json);
    AbTestManifestModel model;
    if (const Orvo::Json* config = ObjectMember(json, "config", "")) {
        RemoteConfigModel remote;
        // A section without a version gets an empty one; the whole section is unset only when
        // "config" is missing or null.
        remote.version = StringMember(*config, "Version", "config.").value_or("");
        if (const Orvo::Json* data = ObjectMember(*config, "Data", "config."))
            remote.data = *data;
        model.remoteConfigModel = std::move(remote);
    }
    if (const Orvo::Json* test = ObjectMember(json, "ab_test", "")) {
        AbTestDataModel part;
        if (const Orvo::Json* percent = Member(*test, "percent")) {
            // A group's percent may be any number, but this one must be an integer or the whole
            // document is refused.
            if (!percent->is_number_integer())
                WrongType("\"ab_test.percent\" is not an integer");
            part.percent = percent->get<int>();
        }
        if (const Orvo::Json* data = ObjectMember(*test, "data", "ab_test."))
            part.data = *data;
        model.abTestDataModel = std::move(part);
    }
    return model;
}

AbTestManifestModel AbTestManifestModel::FromText(std::string_view text) {
    // Parsed with the order kept because the names for groupOrder are collected from this form;
    // the model itself holds plain Json.
    Orvo::OrderedJson ordered = Orvo::ParseOrderedJson(text);
    RequireShallow(ordered);
    AbTestManifestModel model = FromJson(Orvo::Json(ordered));
    if (model.abTestDataModel && ordered.is_object()) {
        for (auto part = ordered.begin(); part != ordered.end(); ++part) {
            // Names are matched without regard to case, as in FromJson. If several spellings
            // occur, names from all of them are collected, and Draw and ToJson check the count
            // before they rely on the order.
            if (!EqualsIgnoringCase(part.key(), "ab_test") || !part->is_object())
                continue;
            for (auto member = part->begin(); member != part->end(); ++member)
                if (EqualsIgnoringCase(member.key(), "data") && member->is_object())
                    for (auto group = member->begin(); group != member->end(); ++group)
                        model.abTestDataModel->groupOrder.push_back(group.key());
        }
    }
    return model;
}

Orvo::OrderedJson AbTestManifestModel::ToJson() const {
    Orvo::OrderedJson json = Orvo::OrderedJson::object();
    // Unset sections are left out entirely, so reading the result back leaves them unset too.
    if (remoteConfigModel) {
        json["config"]["Version"] = remoteConfigModel->version;
        json["config"]["Data"] = Orvo::OrderedJson(remoteConfigModel->data);
    }
    if (abTestDataModel) {
        json["ab_test"]["percent"] = abTestDataModel->percent;
        Orvo::OrderedJson groups = Orvo::OrderedJson::object();
        for (const std::string& name : abTestDataModel->groupOrder)
            if (abTestDataModel->data.contains(name))
                groups[name] = Orvo::OrderedJson(abTestDataModel->data.at(name));
        // A differing count means the recorded order does not cover the data, so the whole object
        // is written in its own key order and no group is lost.
        if (groups.size() != abTestDataModel->data.size())
            groups = Orvo::OrderedJson(abTestDataModel->data);
        json["ab_test"]["data"] = groups;
    }
    return json;
}

// Each call draws anew, so a caller that wants the player to stay in one group must keep the
// returned manifest.
std::shared_ptr<AbTestManifest> AbTestManifestModel::ToManifest() const {
    auto manifest = std::make_shared<AbTestManifest>();
    std::optional<std::pair<std::string, Orvo::Json>> drawn;
    if (abTestDataModel)
        drawn = abTestDataModel->GetRandomTestData();
    // The default name covers a missing test section, a player who does not take part and a share
    // beyond the last group.
    manifest->abTestGroupName = drawn ? drawn->first : AbTestManifest::DefaultGroupName;
    if (remoteConfigModel) {
        manifest->remoteConfigVersion = remoteConfigModel->version;
        manifest->remoteConfigData = remoteConfigModel->data;
    }
    if (drawn && drawn->second.is_object())
        manifest->abTestData = drawn->second;
    return manifest;
}

// With data present and version "12" the alias is "12_default"; without data it is the plain
// default group name, whatever the version.
std::string AbTestManifest::RemoteConfigAlias() const {
    if (!remoteConfigData.is_null())
        return remoteConfigVersion.value_or("") + "_default";
    return DefaultGroupName;
}

std::shared_ptr<AbTestManifest> AbTestManifest::CreateDefault() {
    return std::make_shared<AbTestManifest>();
}

Orvo::OrderedJson AbTestManifest::ToJson() const {
    Orvo::OrderedJson json = Orvo::OrderedJson::object();
    // An absent optional is written as null, which FromJson reads as absent again.
    json["ETag"] = eTag ? Orvo::OrderedJson(*eTag) : Orvo::OrderedJson();
    json["RemoteConfigVersion"] =
        remoteConfigVersion ? Orvo::OrderedJson(*remoteConfigVersion) : Orvo::OrderedJson();
    json["RemoteConfigData"] = Orvo::OrderedJson(remoteConfigData);
    json["AbTestGroupName"] = abTestGroupName;
    json["AbTestData"] = Orvo::OrderedJson(abTestData);
    return json;
}

std::shared_ptr<AbTestManifest> AbTestManifest::FromJson(const Orvo::Json& json) {
    if (!json.is_object())
        throw Orvo::JsonError("A stored A/B manifest is not an object");
    // Checked before any value is copied out of the stored document.
    RequireShallow(json);
    auto manifest = std::make_shared<AbTestManifest>();
    manifest->eTag = StringMember(json, "ETag", "");
    manifest->remoteConfigVersion = StringMember(json, "RemoteConfigVersion", "");
    if (const Orvo::Json* data = ObjectMember(json, "RemoteConfigData", ""))
        manifest->remoteConfigData = *data;
    // A stored manifest without a group name counts as belonging to the default group.
    manifest->abTestGroupName = StringMember(json, "AbTestGroupName", "").value_or(DefaultGroupName);
    if (const Orvo::Json* data = ObjectMember(json, "AbTestData", ""))
        manifest->abTestData = *data;
    return manifest;
}

void AbTestManifest::PopulateTestsData(const TestsDataMap& testsData,
                                       const std::function<void(const std::string&)>& onFailure) const {
    for (const auto& record : testsData.Records()) {
        // The remote config goes first and the test data second, so each record receives the
        // values of the player's group last.
        for (const Orvo::Json* values : {&remoteConfigData, &abTestData}) {
            if (values->is_null())
                continue;
            // Failures are reported one by one and do not stop the remaining records. The callback
            // may be empty, in which case they are dropped.
            for (const std::string& failure : record.populate(*values))
                if (onFailure)
                    onFailure(failure);
        }
    }
}

} // namespace Modules::AbTest
