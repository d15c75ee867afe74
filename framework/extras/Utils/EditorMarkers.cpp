#include "framework/extras/Utils/EditorMarkers.h"

#include "engine/scene/Object.h"
#include "framework/extras/Reflection/MemberTable.h"

#include <cstdint>

namespace Modules::General {

ResourceLinkAttribute::ResourceLinkAttribute() : resourceType(Reflection::Type::Of<Orvo::Object>()) {}

EnumAttribute::EnumAttribute(Reflection::Type sourceClassConstFields)
    : listSourceClass(sourceClassConstFields) {
    FromConstants();
}

EnumAttribute::EnumAttribute(Reflection::Type sourceClassList, std::string sourceMethodList)
    : listSourceClass(sourceClassList), listSourceMethod(std::move(sourceMethodList)) {
    if (!listSourceMethod.empty())
        FromMethod();
}

EnumAttribute::EnumAttribute(const std::vector<std::any>& list) {
    for (const std::any& element : list)
        listForEnum.push_back(TextOf(element));
}

EnumAttribute::EnumAttribute(std::vector<std::string> list) : listForEnum(std::move(list)) {}

const std::vector<std::string>& EnumAttribute::ListForEnum() {
    if (listSourceClass)
        Refresh();
    return listForEnum;
}

void EnumAttribute::Refresh() {
    if (!listSourceMethod.empty())
        FromMethod();
    else
        FromConstants();
}

void EnumAttribute::FromConstants() {
    std::vector<std::string> texts;
    for (const Reflection::FieldInfo& field : Reflection::MemberTable::Of(listSourceClass).Fields())
        if (field.isStatic && field.isConstant)
            if (std::any value = field.get(nullptr); value.has_value())
                texts.push_back(TextOf(value));
    listForEnum = std::move(texts);
}

void EnumAttribute::FromMethod() {
    const Reflection::MethodInfo* method =
        Reflection::MemberTable::Of(listSourceClass).FindMethod(listSourceMethod, true);
    if (!method || !method->parameters.empty())
        return;
    std::any result = method->invoke(nullptr, {});
    std::vector<std::string> texts;
    if (const auto* values = std::any_cast<std::vector<std::any>>(&result))
        for (const std::any& element : *values)
            texts.push_back(TextOf(element));
    else if (const auto* strings = std::any_cast<std::vector<std::string>>(&result))
        texts = *strings;
    // An empty answer keeps the previous list.
    if (!texts.empty())
        listForEnum = std::move(texts);
}

std::string EnumAttribute::TextOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    if (const auto* chars = std::any_cast<const char*>(&value))
        return *chars ? *chars : "";
    if (const auto* i = std::any_cast<int>(&value))
        return std::to_string(*i);
    if (const auto* l = std::any_cast<int64_t>(&value))
        return std::to_string(*l);
    if (const auto* f = std::any_cast<float>(&value)) {
        std::string text = std::to_string(*f);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    if (const auto* b = std::any_cast<bool>(&value))
        return *b ? "True" : "False";
    return {};
}

} // namespace Modules::General
