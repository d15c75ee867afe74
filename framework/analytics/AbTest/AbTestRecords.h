#pragma once

#include "engine/json/Json.h"
#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Reflection/Type.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Modules::AbTest {

using General::Abstraction::IAbTestData;

// One registered A/B data record with what it takes to fill it from JSON.
struct AbTestRecord {
    General::Reflection::Type type;
    std::shared_ptr<IAbTestData> data;
    // Writes every member of the record whose JSON name is among the object's members (names matched
    // without regard to case) and leaves the others. A member whose value does not fit keeps its value;
    // the failures are returned as text, one per member.
    std::function<std::vector<std::string>(const Orvo::Json& values)> populate;
    std::function<Orvo::OrderedJson()> toJson;

    template <class T>
    static AbTestRecord Of(std::shared_ptr<T> record);
};

// The registered records in registration order; a record of a type already there replaces it in place.
class TestsDataMap {
public:
    void Set(AbTestRecord record);
    const std::vector<AbTestRecord>& Records() const { return records; }
    // The first record assignable to `type` (the type itself, or a registered base), or null.
    const AbTestRecord* Find(General::Reflection::Type type) const;

private:
    std::vector<AbTestRecord> records;
};

// Record types by full name ("Modules.General.Abstraction.ModulesSamplingAbTestData"), for the names the
// required-A/B-data settings list. Main thread only.
class AbTestDataFactory {
public:
    template <class T>
    static void Register() {
        Add(General::Reflection::Type::Of<T>().FullName(),
            [] { return AbTestRecord::Of(std::make_shared<T>()); });
    }
    // A new record of that type with its defaults, or none for an unknown name.
    static std::optional<AbTestRecord> Create(const std::string& fullName);

private:
    static void Add(const std::string& fullName, std::function<AbTestRecord()> make);
};

namespace Detail {
// The member names of a record's JSON form.
std::vector<std::string> MemberNames(const Orvo::Json& record);
// The members of `values` whose names match the record's (the exact name first, else one differing only
// in case), under the record's own names.
Orvo::Json MatchMembers(const std::vector<std::string>& names, const Orvo::Json& values);
} // namespace Detail

template <class T>
AbTestRecord AbTestRecord::Of(std::shared_ptr<T> record) {
    AbTestRecord entry;
    entry.type = General::Reflection::Type::Of<T>();
    entry.data = record;
    entry.populate = [record](const Orvo::Json& values) {
        std::vector<std::string> failures;
        // Reading leaves members absent from the object as they are, so only the matched ones are read.
        static const std::vector<std::string> names = Detail::MemberNames(Orvo::Json(Orvo::OrderedJson(T{})));
        Orvo::Json matched = Detail::MatchMembers(names, values);
        if (matched.empty())
            return failures;
        // All members at once first; only when that fails, one at a time, so one bad value spoils no other.
        try {
            T filled = *record;
            matched.get_to(filled);
            *record = std::move(filled);
            return failures;
        } catch (const std::exception&) {
        }
        for (auto member = matched.begin(); member != matched.end(); ++member) {
            try {
                T filled = *record;
                Orvo::Json{{member.key(), member.value()}}.get_to(filled);
                *record = std::move(filled);
            } catch (const std::exception& error) {
                failures.push_back(General::Reflection::Type::Of<T>().FullName() + "." + member.key() + ": " +
                                   error.what());
            }
        }
        return failures;
    };
    entry.toJson = [record] { return Orvo::OrderedJson(*record); };
    return entry;
}

} // namespace Modules::AbTest
