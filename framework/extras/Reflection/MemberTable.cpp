/*
 * Keeps one member table per type in a process-wide map: Edit creates or reopens a table for
 * declaring, Of reads it, and the Find methods search it by name.
 */
#include "framework/extras/Reflection/MemberTable.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Modules::General::Reflection {

namespace {

// A function-local static is built on first use, so declarations made during static initialization
// find it ready.
std::mutex& TablesLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<Type, std::unique_ptr<MemberTable>>& Tables() {
    static std::unordered_map<Type, std::unique_ptr<MemberTable>> tables;
    return tables;
}

// The first match in declaration order wins, so a later overload of the same name is not reached.
// The pointer leads into the vector and may dangle once more members are added.
template <class Info>
const Info* Find(const std::vector<Info>& list, std::string_view name, bool isStatic) {
    auto found = std::find_if(list.begin(), list.end(), [&](const Info& info) {
        return info.name == name && info.isStatic == isStatic;
    });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

MemberTable& MemberTable::Edit(Type type) {
    // The lock covers the map, not the later filling of the table.
    std::lock_guard lock(TablesLock());
    auto& table = Tables()[type];
    if (!table)
        table = std::make_unique<MemberTable>();
    return *table;
}

const MemberTable& MemberTable::Of(Type type) {
    static const MemberTable empty;
    std::lock_guard lock(TablesLock());
    auto found = Tables().find(type);
    return found == Tables().end() ? empty : *found->second;
}

bool FieldInfo::HasMarker(std::string_view marker) const {
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

const FieldInfo* MemberTable::FindField(std::string_view name, bool isStatic) const {
    return Find(fields, name, isStatic);
}
const PropertyInfo* MemberTable::FindProperty(std::string_view name, bool isStatic) const {
    return Find(properties, name, isStatic);
}
const MethodInfo* MemberTable::FindMethod(std::string_view name, bool isStatic) const {
    return Find(methods, name, isStatic);
}

} // namespace Modules::General::Reflection
