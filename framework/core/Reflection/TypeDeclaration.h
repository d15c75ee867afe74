#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace Modules::General::Reflection {

// How a class tells the run time what C++ cannot find out by itself: the classes and interfaces it may be
// viewed as, and the public constructors the service container may call.
//
//     class Consumer : public IConsumer {
//     public:
//         using ServiceBases = Bases<IConsumer>;
//         using ServiceConstructors = Constructors<Consumer(std::shared_ptr<IA>),
//                                                  Consumer(std::shared_ptr<IA>, ReadOnlyList<IB>)>;
//         ...
//     };
//
// Each constructor is written as a function type returning the class; its parameters are services
// (std::shared_ptr<T>) or lists of services (ReadOnlyList<T>). Both lists are checked at compile time: a base
// that is no base, a signature the class has no constructor for, or a parameter of another kind does not
// build. A class without ServiceConstructors offers its default constructor when it has one. For a class that
// cannot carry the members, specialise ServiceTraits.

template <class... T>
struct Bases {};

template <class... Signatures>
struct Constructors {};

// A request for every registration of T, in registration order.
template <class T>
using ReadOnlyList = std::vector<std::shared_ptr<T>>;

namespace Detail {

template <class T, class Signature>
struct ReturnsClass : std::false_type {};
template <class T, class... Args>
struct ReturnsClass<T, T(Args...)> : std::true_type {};

template <class T, class List>
struct AnyReturnsClass : std::false_type {};
template <class T, class... Signatures>
struct AnyReturnsClass<T, Constructors<Signatures...>>
    : std::bool_constant<(ReturnsClass<T, Signatures>::value || ...)> {};

template <class T>
concept DeclaresBases = requires {
    typename T::ServiceBases;
};

// A subclass sees its base's constructor list too; it is the subclass's own only when it names the subclass.
template <class T>
concept DeclaresConstructors = requires {
    typename T::ServiceConstructors;
}
&&(std::is_same_v<typename T::ServiceConstructors, Constructors<>> ||
   AnyReturnsClass<T, typename T::ServiceConstructors>::value);

template <class T>
auto DefaultConstructors() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return Constructors<T()>{};
    else
        return Constructors<>{};
}

template <class T>
auto DeclaredBases() {
    if constexpr (DeclaresBases<T>)
        return typename T::ServiceBases{};
    else
        return Bases<>{};
}

template <class T>
auto DeclaredConstructors() {
    if constexpr (DeclaresConstructors<T>)
        return typename T::ServiceConstructors{};
    else
        return DefaultConstructors<T>();
}

} // namespace Detail

template <class T>
struct ServiceTraits {
    using BaseList = decltype(Detail::DeclaredBases<T>());
    using ConstructorList = decltype(Detail::DeclaredConstructors<T>());
};

} // namespace Modules::General::Reflection
