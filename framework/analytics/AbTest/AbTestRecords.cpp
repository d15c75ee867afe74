/*
 * Keeps A/B data records by type and turns loose JSON into members a record can read. Startup
 * registration puts makers into a process-wide table, and the settings later ask that table for
 * new records by full type name. When a record is filled, MatchMembers narrows the incoming values
 * to the record's own member names before anything is read.
 */
#include "framework/analytics/AbTest/AbTestRecords.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Modules::AbTest {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A local static is built on first use, so a registration made before main still finds the table
// constructed.
std::map<std::string, std::function<AbTestRecord()>>& Makers() {
    static std::map<std::string, std::function<AbTestRecord()>> makers;
    return makers;
}

} // namespace

std::vector<std::string> Detail::MemberNames(const Orvo::Json& record) {
    std::vector<std::string> names;
    if (record.is_object())
        for (auto member = record.begin(); member != record.end(); ++member)
            names.push_back(member.key());
    return names;
}

Orvo::Json Detail::MatchMembers(const std::vector<std::string>& names, const Orvo::Json& values) {
    Orvo::Json matched = Orvo::Json::object();
    if (!values.is_object())
        return matched;
    // The exact spelling wins over another case: for the name "Rate", values holding both "rate"
    // and "Rate" give the latter. Names without a match are left out, so those members keep their
    // values.
    for (const std::string& name : names) {
        auto exact = values.find(name);
        if (exact != values.end()) {
            matched[name] = *exact;
            continue;
        }
        for (auto value = values.begin(); value != values.end(); ++value)
            if (SameIgnoringCase(name, value.key())) {
                matched[name] = value.value();
                break;
            }
    }
    return matched;
}

void TestsDataMap::Set(AbTestRecord record) {
    // Replacing in place keeps the record's position, which decides both the fill order and which
    // record Find meets first.
    for (auto& existing : records)
        if (existing.type == record.type) {
            existing = std::move(record);
            return;
        }
    records.push_back(std::move(record));
}

const AbTestRecord* TestsDataMap::Find(General::Reflection::Type type) const {
    for (const auto& record : records)
        if (record.type == type || record.type.IsAssignableTo(type))
            return &record;
    return nullptr;
}

std::optional<AbTestRecord> AbTestDataFactory::Create(const std::string& fullName) {
    auto it = Makers().find(fullName);
    if (it == Makers().end())
        return std::nullopt;
    return it->second();
}

void AbTestDataFactory::Add(const std::string& fullName, std::function<AbTestRecord()> make) {
    Makers()[fullName] = std::move(make);
}

} // namespace Modules::AbTest
