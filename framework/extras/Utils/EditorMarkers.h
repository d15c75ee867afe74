#pragma once

#include "framework/core/Reflection/Type.h"

#include <any>
#include <string>
#include <vector>

// Annotations on authored fields that the editor's drawers read. C++ fields carry no attributes, so a
// field's marker is an object kept beside it in its class's authoring description.

namespace Modules::General {

struct ButtonAttribute {};
struct VectorCompactAttribute {};
// A plain field marker, not a drawer marker.
struct OverrideAttribute {};

struct PropertyValueAttribute {
    explicit PropertyValueAttribute(std::string propertySetter) : propertyName(std::move(propertySetter)) {}
    const std::string& PropertyName() const { return propertyName; }
    std::string propertyName;
};

// Marks an asset link; `resourceType` is what the picker offers (the engine's base object by default).
struct ResourceLinkAttribute {
    ResourceLinkAttribute();
    explicit ResourceLinkAttribute(Reflection::Type resourceType) : resourceType(resourceType) {}
    Reflection::Type resourceType;
};

// The texts a field may take: given, or read from a class's constants or from one of its static methods
// (through its member table).
class EnumAttribute {
public:
    EnumAttribute() = default;
    // The texts of the class's constants, in declaration order.
    explicit EnumAttribute(Reflection::Type sourceClassConstFields);
    // The texts of the array the class's static method answers.
    EnumAttribute(Reflection::Type sourceClassList, std::string sourceMethodList);
    // The texts of the elements (a null element leaves an empty text); an empty list leaves it unset.
    explicit EnumAttribute(const std::vector<std::any>& list);
    explicit EnumAttribute(std::vector<std::string> list);

    // Refreshed from the source class first when there is one.
    const std::vector<std::string>& ListForEnum();

    // The text of a value: text, numbers and booleans; empty for null or other kinds.
    static std::string TextOf(const std::any& value);

private:
    void Refresh();
    void FromConstants();
    void FromMethod();

    std::vector<std::string> listForEnum;
    Reflection::Type listSourceClass;
    std::string listSourceMethod;
};

} // namespace Modules::General
