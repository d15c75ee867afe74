#include "framework/extras/Reflection/ReflectionHelper.h"

namespace Modules::General::Reflection {

const FieldInfo* ReflectionHelper::GetFieldInfo(Type type, void* obj, std::string_view fieldName) {
    return type ? MemberTable::Of(type).FindField(fieldName, obj == nullptr) : nullptr;
}

const PropertyInfo* ReflectionHelper::GetPropertyInfo(Type type, void* obj, std::string_view propertyName) {
    return type ? MemberTable::Of(type).FindProperty(propertyName, obj == nullptr) : nullptr;
}

void ReflectionHelper::SetFieldValue(Type type, void* obj, std::string_view fieldName,
                                     const std::any& fieldValue) {
    const FieldInfo* field = GetFieldInfo(type, obj, fieldName);
    if (field && field->set)
        field->set(obj, fieldValue);
}

void ReflectionHelper::SetPropertyValue(Type type, void* obj, std::string_view propertyName,
                                        const std::any& propertyValue) {
    const PropertyInfo* property = GetPropertyInfo(type, obj, propertyName);
    if (property && property->set)
        property->set(obj, propertyValue);
}

void ReflectionHelper::ThrowBindFailure() {
    throw ArgumentException("Cannot bind to the target method because its signature is not compatible with "
                            "that of the delegate type.");
}

const PropertyInfo* ReflectionHelper::RequireProperty(Type type, void* obj, std::string_view propertyName) {
    const PropertyInfo* property = GetPropertyInfo(type, obj, propertyName);
    if (!property)
        throw ArgumentException("No property '" + std::string(propertyName) + "' on " + type.FullName() + ".",
                                "propertyName");
    return property;
}

const MethodInfo* ReflectionHelper::RequireMethod(Type type, std::string_view methodName, int bindingFlags) {
    const MethodInfo* found = nullptr;
    if (type) {
        const MemberTable& table = MemberTable::Of(type);
        for (bool isStatic : {false, true}) {
            if (!(bindingFlags & (isStatic ? Static : Instance)))
                continue;
            const MethodInfo* method = table.FindMethod(methodName, isStatic);
            if (method && (bindingFlags & (method->isPublic ? Public : NonPublic))) {
                found = method;
                break;
            }
        }
    }
    if (!found)
        throw ArgumentException("No method '" + std::string(methodName) + "' on " + type.FullName() + ".",
                                "methodName");
    return found;
}

DynamicMethod ReflectionHelper::CreateDelegateToMethod(Type objectType, std::string_view methodName,
                                                       int bindingFlags) {
    const MethodInfo* method = RequireMethod(objectType, methodName, bindingFlags);
    auto invoke = method->invoke;
    return {method->parameters,
            [invoke](std::span<const std::any> arguments) { return invoke(nullptr, arguments); }};
}

} // namespace Modules::General::Reflection
