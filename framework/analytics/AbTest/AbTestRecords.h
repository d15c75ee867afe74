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
// The record's member names matched to `values` without regard to case: a copy of `current` with the
// matched members replaced.
std::vector<std::pair<std::string, Orvo::Json>> MatchMembers(const Orvo::Json& current,
                                                             const Orvo::Json& values);
} // namespace Detail

template <class T>
AbTestRecord AbTestRecord::Of(std::shared_ptr<T> record) {
    AbTestRecord entry;
    entry.type = General::Reflection::Type::Of<T>();
    entry.data = record;
    entry.populate = [record](const Orvo::Json& values) {
        std::vector<std::string> failures;
        Orvo::Json current = Orvo::Json(Orvo::OrderedJson(*record));
        for (auto& [name, value] : Detail::MatchMembers(current, values)) {
            Orvo::Json trial = current;
            trial[name] = value;
            try {
                T check{};
                trial.get_to(check);
                current = std::move(trial);
            } catch (const std::exception& error) {
                failures.push_back(General::Reflection::Type::Of<T>().FullName() + "." + name + ": " +
                                   error.what());
            }
        }
        current.get_to(*record);
        return failures;
    };
    entry.toJson = [record] { return Orvo::OrderedJson(*record); };
    return entry;
}

} // namespace Modules::AbTest
