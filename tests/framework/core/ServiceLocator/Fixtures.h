/*
 * Supplies the interfaces, implementations and constructor shapes that the container tests
 * register and request. The nested ServiceBases and ServiceConstructors aliases describe a type's
 * bases and constructor signatures, and have to be kept in step with the declarations beside them.
 * Some types are built to fail on purpose, with ambiguous or absent constructors or a two-step
 * cycle.
 */
#pragma once

#include "framework/core/IDisposable.h"
#include "framework/core/Reflection/Type.h"

#include <memory>
#include <string>
#include <vector>

// Small services for the container tests. Named namespaces keep the display names in messages predictable.
namespace Fixture {

using Modules::General::IDisposable;
using Modules::General::Reflection::Bases;
using Modules::General::Reflection::Constructors;
using Modules::General::Reflection::ReadOnlyList;

struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct IC {
    virtual ~IC() = default;
};

struct A : IA {
    using ServiceBases = Bases<IA>;
};
struct A2 : IA {
    using ServiceBases = Bases<IA>;
};
struct A3 : IA {
    using ServiceBases = Bases<IA>;
};
struct B : IB {
    using ServiceBases = Bases<IB>;
};
struct C : IC {
    using ServiceBases = Bases<IC>;
};

// Constructors (A) and (A, B).
struct WithTwoConstructors {
    using ServiceConstructors = Constructors<WithTwoConstructors(std::shared_ptr<IA>),
                                             WithTwoConstructors(std::shared_ptr<IA>, std::shared_ptr<IB>)>;
    explicit WithTwoConstructors(std::shared_ptr<IA> a) : a(std::move(a)) {}
    // Only this constructor sets usedBoth, so a test can tell which one ran even when b is null.
    WithTwoConstructors(std::shared_ptr<IA> a, std::shared_ptr<IB> b)
        : a(std::move(a)), b(std::move(b)), usedBoth(true) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    bool usedBoth = false;
};

// Constructors (A, B) and (A, C): neither covers the other.
struct WithAmbiguousConstructors {
    using ServiceConstructors =
        Constructors<WithAmbiguousConstructors(std::shared_ptr<IA>, std::shared_ptr<IB>),
                     WithAmbiguousConstructors(std::shared_ptr<IA>, std::shared_ptr<IC>)>;
    WithAmbiguousConstructors(std::shared_ptr<IA>, std::shared_ptr<IB>) {}
    WithAmbiguousConstructors(std::shared_ptr<IA>, std::shared_ptr<IC>) {}
};

// The empty list is what makes it unbuildable for the container; the C++ type itself still has an
// implicit default constructor.
struct WithoutPublicConstructor {
    using ServiceConstructors = Constructors<>;
};

struct WithList {
    using ServiceConstructors = Constructors<WithList(ReadOnlyList<IA>)>;
    explicit WithList(ReadOnlyList<IA> all) : all(std::move(all)) {}
    ReadOnlyList<IA> all;
};

// CycleA names CycleB before its definition; a shared_ptr parameter needs no more than this
// declaration.
struct CycleB;
struct CycleA {
    using ServiceConstructors = Constructors<CycleA(std::shared_ptr<CycleB>)>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    using ServiceConstructors = Constructors<CycleB(std::shared_ptr<CycleA>)>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

// Writes "name" to a shared journal when disposed.
struct Journal {
    std::vector<std::string> entries;
};

// The journal may be null, in which case only the count changes. Objects sharing one journal leave
// their names in disposal order, and disposals exposes a repeated call, for example 2 after two.
struct Tracked : IDisposable {
    void Dispose() override {
        if (journal)
            journal->entries.push_back(name);
        ++disposals;
    }
    std::string name;
    std::shared_ptr<Journal> journal;
    int disposals = 0;
};

} // namespace Fixture
