#pragma once

#include "framework/core/Reflection/Type.h"
#include "framework/core/Reflection/TypeName.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace Modules::General::Abstraction {

// Which analytics back end a typed record is meant for: the full name of the back end's class
// ("Modules.Firebase.FirebaseAnalyticsServiceImplementor"). Kept as text so a record stored in one run still
// names its back end in the next, before that class has been seen. Empty: all back ends.
class AnalyticsServiceType {
public:
    AnalyticsServiceType() = default;
    AnalyticsServiceType(Reflection::Type type) : fullName(type ? type.FullName() : std::string()) {}
    explicit AnalyticsServiceType(std::string fullName) : fullName(std::move(fullName)) {}

    template <class T>
    static AnalyticsServiceType Of() {
        return AnalyticsServiceType(Reflection::TypeNameOf<T>());
    }
    // The concrete class of a live object.
    template <class T>
    static AnalyticsServiceType OfObject(const T& object) {
        return OfTypeInfo(typeid(object));
    }
    static AnalyticsServiceType OfTypeInfo(const std::type_info& type);

    const std::string& FullName() const { return fullName; }
    bool IsEmpty() const { return fullName.empty(); }
    explicit operator bool() const { return !fullName.empty(); }
    bool operator==(const AnalyticsServiceType& other) const = default;
    auto operator<=>(const AnalyticsServiceType& other) const = default;

private:
    std::string fullName;
};

} // namespace Modules::General::Abstraction
