#pragma once

#include <string>
#include <string_view>

namespace Modules::General::Reflection {

namespace Detail {

// The compiler spells the type inside the signature of this function; we cut it out once per type.
template <class T>
constexpr const char* SignatureOf() {
    return __PRETTY_FUNCTION__;
}

// "Modules::General::Foo<int, Bar::Baz>" -> "Modules.General.Foo<int, Bar.Baz>"
std::string ToDisplayName(std::string_view compilerSpelling);
std::string_view CutTypeFromSignature(std::string_view signature);

} // namespace Detail

// Full display name of a type as messages show it: dotted namespaces, template arguments written out.
// Specialise for a type whose compiler spelling reads badly (aliases of standard containers, say).
template <class T>
struct TypeName {
    static std::string Get() {
        return Detail::ToDisplayName(Detail::CutTypeFromSignature(Detail::SignatureOf<T>()));
    }
};

template <class T>
std::string TypeNameOf() {
    return TypeName<T>::Get();
}

// The last dotted name outside template arguments: "A.B.Foo<C.D>" -> "Foo<C.D>".
std::string SimpleTypeName(std::string_view fullName);

} // namespace Modules::General::Reflection
