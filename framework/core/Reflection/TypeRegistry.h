#pragma once

#include "framework/core/Reflection/Type.h"

#include <string_view>
#include <vector>

namespace Modules::General::Reflection {

// Every Type made so far, by full name. A type joins on its first Type::Of; classes that are only ever named
// in authored data (the start-up queue's configuration) are registered at start-up with Register<T>().
// Thread-safe.
class TypeRegistry {
public:
    template <class T>
    static Type Register() {
        return Type::Of<T>();
    }

    // The type of that full name ("Modules.General.Scheduler"), or no type.
    static Type Find(std::string_view fullName);
    // The registered type of a C++ class, or no type.
    static Type Find(const std::type_info& cppType);
    static std::vector<Type> All();
};

} // namespace Modules::General::Reflection
