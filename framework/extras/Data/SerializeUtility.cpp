#include "framework/extras/Data/SerializeUtility.h"

#include "engine/base/Log.h"
#include "framework/core/Exceptions.h"

#include <algorithm>
#include <unordered_set>

namespace Modules::General {

using Reflection::BindingFlags;
using Reflection::FieldInfo;
using Reflection::Type;

namespace {

constexpr int InstanceFields = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;

bool Admits(const FieldInfo& field, int flags) {
    if (!(flags & (field.isStatic ? BindingFlags::Static : BindingFlags::Instance)))
        return false;
    return (flags & (BindingFlags::Public | BindingFlags::NonPublic)) != 0;
}

// The type, then its bases breadth-first; a base reached twice is visited once.
std::vector<Type> TypeAndBases(Type type) {
    std::vector<Type> order;
    if (!type)
        return order;
    std::unordered_set<Type> seen{type};
    order.push_back(type);
    for (size_t next = 0; next < order.size(); ++next)
        for (Type base : order[next].BaseTypes())
            if (seen.insert(base).second)
                order.push_back(base);
    return order;
}

struct FoundField {
    DeepField field;
    std::any value;
};

std::vector<std::pair<std::string, FoundField>> Collect(const Reflection::Object& object,
                                                        std::string_view marker) {
    std::vector<std::pair<std::string, FoundField>> found;
    if (!object || marker.empty())
        return found;
    for (const DeepField& field : SerializeUtility::GetDeepFields(object.GetType(), InstanceFields)) {
        if (!field.info->HasMarker(marker))
            continue;
        const std::string& name = field.info->name;
        if (std::any_of(found.begin(), found.end(), [&](const auto& entry) { return entry.first == name; }))
            continue;
        void* view = object.GetType().Info()->CastTo(object.Get(), field.declaringType.Info());
        found.push_back({name, {field, field.info->get(view)}});
    }
    return found;
}

std::string JsonOf(const FoundField& found) {
    const FieldInfo& info = *found.field.info;
    if (!info.toJson)
        throw InvalidOperationException("The field '" + info.name + "' of " +
                                        found.field.declaringType.FullName() + " has no JSON form.");
    return info.toJson(found.value);
}

} // namespace

DeepField SerializeUtility::GetDeepField(Type type, std::string_view name, int flags) {
    for (Type owner : TypeAndBases(type))
        for (const FieldInfo& field : Reflection::MemberTable::Of(owner).Fields())
            if (field.name == name && Admits(field, flags))
                return {owner, &field};
    return {};
}

std::vector<DeepField> SerializeUtility::GetDeepFields(Type type, int flags) {
    std::vector<DeepField> fields;
    for (Type owner : TypeAndBases(type))
        for (const FieldInfo& field : Reflection::MemberTable::Of(owner).Fields())
            if (Admits(field, flags) && !field.HasMarker(NonSerializedMarker))
                fields.push_back({owner, &field});
    return fields;
}

FieldValues SerializeUtility::FindFields(const Reflection::Object& orvoObject, std::string_view attribute) {
    FieldValues values;
    for (auto& [name, found] : Collect(orvoObject, attribute))
        values.emplace_back(name, std::move(found.value));
    return values;
}

std::vector<SerializedField> SerializeUtility::DiffFields(const Reflection::Object& original,
                                                          const Reflection::Object& instance,
                                                          std::string_view attribute) {
    auto originals = Collect(original, attribute);
    std::vector<SerializedField> changed;
    for (const auto& [name, found] : Collect(instance, attribute)) {
        auto before = std::find_if(originals.begin(), originals.end(),
                                   [&](const auto& entry) { return entry.first == name; });
        if (before == originals.end())
            continue;
        std::string text = JsonOf(found);
        if (text == JsonOf(before->second))
            continue;
        Orvo::Log::Info(name + " : " + text);
        changed.push_back({name, std::move(text)});
    }
    return changed;
}

} // namespace Modules::General
