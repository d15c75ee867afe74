/*
 * Covers the container's registry: adding, binding, exclusive abstractions, removal, the built-in
 * contracts, error texts, disposal and memory use. Tables of cases drive several tests, with each
 * row run in turn under its own trace label. A new container already holds 3 registrations, so the
 * expected counts are 3 plus what a test added and did not remove. Some refusals are followed by
 * checks that the registry is unchanged.
 */
#include "Fixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <utility>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using namespace Fixture;

namespace {

struct FailureCase {
    const char* name;
    std::function<void(ServiceContainer&)> action;
    std::string message;
};

// Wraps a single binding in the vector a descriptor takes; without options the binding is None, so
// others may share the abstraction.
std::vector<ServiceBinding> To(Type type, ServiceBindingOptions options = ServiceBindingOptions::None) {
    return {{type, options}};
}

} // namespace

namespace Fixture {
struct Base : IA {};
struct Derived : Base {
    using ServiceBases = Bases<Base>;
};
} // namespace Fixture

TEST(ServiceContainer, InvalidOperationsFailWithTheirFixedMessages) {
    const std::vector<FailureCase> cases = {
        {"same implementation type twice, other abstraction",
         [](ServiceContainer& c) {
             // The two calls use different abstractions, so no binding clashes; the second is
             // refused because A is already present as an implementation type.
             AddSingletonService<A, IA>(c);
             AddSingletonService<A, A>(c);
         },
         "Unable to add a new service of type 'Fixture.A'. The service container already contains a service "
         "with "
         "the same type."},
        {"binding onto an exclusive abstraction",
         [](ServiceContainer& c) {
             // The exclusive holder comes first, so even a plain second binding is refused. The
             // next row reverses the roles: the first binding is plain and the exclusive request
             // fails.
             AddSingletonService<A, IA>(c, ServiceBindingOptions::Exclusive);
             AddSingletonService<A2, IA>(c);
         },
         "Unable to make a binding between a service of type 'Fixture.A2' and a service abstraction of type "
         "'Fixture.IA' because the abstraction is already reserved by another service and marked as "
         "exclusive."},
        {"exclusive binding onto a used abstraction",
         [](ServiceContainer& c) {
             AddSingletonService<A, IA>(c);
             AddSingletonService<A2, IA>(c, ServiceBindingOptions::Exclusive);
         },
         "Unable to make an exclusive binding between a service of type 'Fixture.A2' and a service "
         "abstraction of "
         "type 'Fixture.IA' because the abstraction is already reserved by other services."},
        {"no public constructor",
         [](ServiceContainer& c) {
             // Adding succeeds; the lack of a constructor is noticed only when the type is
             // requested.
             AddTransientService<WithoutPublicConstructor>(c);
             c.GetService(Type::Of<WithoutPublicConstructor>());
         },
         "A suitable constructor for type 'Fixture.WithoutPublicConstructor' could not be located. Ensure "
         "the type "
         "is concrete and services are registered for all parameters of a public constructor."},
        {"no constructor can be satisfied",
         [](ServiceContainer& c) {
             // Both constructors need an IA and none is registered, so the shorter one fails as
             // well.
             AddTransientService<WithTwoConstructors>(c);
             c.GetService(Type::Of<WithTwoConstructors>());
         },
         "No constructor for type 'Fixture.WithTwoConstructors' can be instantiated using services from the "
         "service "
         "container and default values."},
        {"two constructors, neither covering the other",
         [](ServiceContainer& c) {
             // All three interfaces are registered, so both constructors can be satisfied. Each
             // has two parameters and lacks one the other has: IB against IC.
             AddSingletonService<A, IA>(c);
             AddSingletonService<B, IB>(c);
             AddSingletonService<C, IC>(c);
             AddTransientService<WithAmbiguousConstructors>(c);
             c.GetService(Type::Of<WithAmbiguousConstructors>());
         },
         "Unable to activate type 'Fixture.WithAmbiguousConstructors'. The following constructors are "
         "ambiguous:\n"
         "Fixture.WithAmbiguousConstructors(Fixture.IA, Fixture.IB)\n"
         "Fixture.WithAmbiguousConstructors(Fixture.IA, Fixture.IC)"},
        {"circular dependency",
         [](ServiceContainer& c) {
             AddTransientService<CycleA>(c);
             AddTransientService<CycleB>(c);
             c.GetService(Type::Of<CycleA>());
         },
         "A circular dependency was detected for the service of type 'Fixture.CycleA'.\nFixture.CycleA ->\n"
         "Fixture.CycleB ->\nFixture.CycleA"},
        {"required service absent", [](ServiceContainer& c) { GetRequiredService<IB>(c); },
         "There is no service of type 'Fixture.IB'."},
        {"required list absent", [](ServiceContainer& c) { GetRequiredServices<IB>(c); },
         "There is no service of type 'Fixture.IB'."},
        {"required service of a type given at run time",
         [](ServiceContainer& c) { GetRequiredService(c, Type::Of<IC>()); },
         "There is no service of type 'Fixture.IC'."},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        // A new container for each row, since registrations left by an earlier row could change
        // the outcome of the next.
        ServiceContainer container;
        try {
            failure.action(container);
            ADD_FAILURE() << "no failure";
        } catch (const ObjectDisposedException&) {
            // This handler comes first so that a disposed-container error is not accepted by the
            // handler below, whatever its base class.
            ADD_FAILURE() << "wrong kind";
        } catch (const InvalidOperationException& e) {
            EXPECT_EQ(e.what(), failure.message);
        }
    }
}

TEST(ServiceContainer, OtherFailuresHaveTheirOwnKinds) {
    ServiceContainerOptions unknownMode;
    unknownMode.Mode = static_cast<ServiceContainerMode>(3);
    try {
        // The mode is checked by the constructor itself, so the failure comes before any service
        // can be registered.
        ServiceContainer refused(&unknownMode);
        ADD_FAILURE();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "Mode");
    }

    ServiceContainer container;
    // A lifetime outside the known values is accepted on adding and fails at the request, so this
    // record stays in the container.
    container.AddService(ServiceDescriptor<A>(static_cast<ServiceLifetime>(7), To(Type::Of<IA>())));
    try {
        container.GetService(Type::Of<IA>());
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "descriptorLifetime");
    }

    // A record without an implementation type is refused before anything changes.
    ServiceDescriptor<> untyped(ServiceLifetime::Singleton, Type(), To(Type::Of<IB>()));
    EXPECT_THROW(container.AddService(untyped), ArgumentException);
    // The 3 built-in registrations plus the A with the odd lifetime make 4; the refused record
    // adds nothing.
    EXPECT_EQ(container.Count(), 4);
    EXPECT_EQ(container.GetService(Type::Of<IB>()), nullptr);
}

TEST(ServiceContainer, ANewContainerHoldsItsThreeContractsAnsweredByTheEngine) {
    ServiceContainer container;
    EXPECT_EQ(container.Count(), 3);
    IServiceContainer* engine = &container.Engine();
    EXPECT_EQ(GetService<IServiceContainer>(container).get(), engine);
    // The engine is cast to the same interface first, because pointers to different bases of one
    // object can hold different addresses.
    EXPECT_EQ(GetService<IServiceProvider>(container).get(),
              static_cast<IServiceProvider*>(&container.Engine()));
    EXPECT_EQ(GetService<IServiceScopeFactory>(container).get(),
              static_cast<IServiceScopeFactory*>(&container.Engine()));
    auto scope = container.CreateScope();
    // A scope also answers with the engine, not with itself.
    EXPECT_EQ(GetService<IServiceContainer>(*scope).get(), engine);
}

TEST(ServiceContainer, TheLaterOfTwoBindingsAnswersAndBothAreKept) {
    ServiceContainer container;
    auto first = std::make_shared<A>();
    auto second = std::make_shared<A2>();
    AddSingletonService<A, IA>(container, first);
    AddSingletonService<A2, IA>(container, second);
    // 3 built-in plus 2: the second binding hides the first for single requests but does not
    // replace it.
    EXPECT_EQ(container.Count(), 5);
    EXPECT_EQ(GetService<IA>(container), second);
    auto all = GetServices<IA>(container);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (ReadOnlyList<IA>{first, second}));
}

TEST(ServiceContainer, RemovingTheExclusiveHolderFreesTheAbstraction) {
    ServiceContainer container;
    auto holder = std::make_shared<A>();
    ServiceDescriptor<A> exclusive(holder, To(Type::Of<IA>(), ServiceBindingOptions::Exclusive));
    container.AddService(exclusive);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((AddSingletonService<A2, IA>(container)), InvalidOperationException);
    EXPECT_TRUE(container.RemoveService(exclusive));
    AddSingletonService<A2, IA>(container);
    AddSingletonService<A3, IA>(container);
    EXPECT_EQ(GetServices<IA>(container)->size(), 2u);
}

TEST(ServiceContainer, AFailedSecondBindingLeavesEveryAbstractionAsItWas) {
    ServiceContainer container;
    auto exclusiveB = std::make_shared<B>();
    AddSingletonService<B, IB>(container, exclusiveB, ServiceBindingOptions::Exclusive);
    struct AB : IA, IB {};
    // IA is free and comes first, IB is taken exclusively and comes second. If bindings were
    // applied one by one without undoing, IA would stay bound after the failure.
    std::vector<ServiceBinding> both = {{Type::Of<IA>(), ServiceBindingOptions::None},
                                        {Type::Of<IB>(), ServiceBindingOptions::None}};
    EXPECT_THROW(container.AddService(ServiceDescriptor<AB>(ServiceLifetime::Singleton, std::move(both))),
                 InvalidOperationException);
    EXPECT_EQ(container.Count(), 4);
    EXPECT_EQ(container.GetService(Type::Of<IA>()), nullptr);
    EXPECT_EQ(GetService<IB>(container), exclusiveB);
    // The implementation type was not taken either.
    EXPECT_NO_THROW(
        container.AddService(ServiceDescriptor<AB>(ServiceLifetime::Singleton, To(Type::Of<IA>()))));
}

TEST(ServiceContainer, RemoveNeedsTheSameRecordInEveryRespect) {
    auto instance = std::make_shared<A>();
    // The records that should agree on the factory are all given this one object; the factory row
    // builds its own and must count as different.
    ServiceFactory factory([](IServiceProvider&) { return Reflection::Object::Of(std::make_shared<A>()); });
    ServiceDescriptor<> added(ServiceLifetime::Scoped, Type::Of<A>(), To(Type::Of<IA>()), factory);

    // Up to the instance row, each record differs from added in one respect, so a match would mean
    // that this respect is ignored. The instance row carries an object and no factory.
    const std::vector<std::pair<const char*, ServiceDescriptor<>>> different = {
        {"lifetime",
         ServiceDescriptor<>(ServiceLifetime::Transient, Type::Of<A>(), To(Type::Of<IA>()), factory)},
        {"factory",
         ServiceDescriptor<>(ServiceLifetime::Scoped, Type::Of<A>(), To(Type::Of<IA>()),
                             ServiceFactory([](IServiceProvider&) { return Reflection::Object(); }))},
        {"no factory", ServiceDescriptor<>(ServiceLifetime::Scoped, Type::Of<A>(), To(Type::Of<IA>()))},
        {"binding options",
         ServiceDescriptor<>(ServiceLifetime::Scoped, Type::Of<A>(),
                             To(Type::Of<IA>(), ServiceBindingOptions::Exclusive), factory)},
        {"binding type",
         ServiceDescriptor<>(ServiceLifetime::Scoped, Type::Of<A>(), To(Type::Of<A>()), factory)},
        {"instance", ServiceDescriptor<>(Reflection::Object::Of(instance), To(Type::Of<IA>()))},
    };
    ServiceContainer container;
    container.AddService(added);
    for (const auto& [name, descriptor] : different) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(container.RemoveService(descriptor));
        EXPECT_EQ(container.Count(), 4);
        EXPECT_TRUE(GetService<IA>(container));
    }
    // A separate record with equal contents is enough for removal; it need not be the object that
    // was added.
    ServiceDescriptor<> copy(ServiceLifetime::Scoped, Type::Of<A>(), To(Type::Of<IA>()), factory);
    EXPECT_TRUE(container.RemoveService(copy));
    EXPECT_EQ(container.Count(), 3);
    EXPECT_EQ(container.GetService(Type::Of<IA>()), nullptr);
}

TEST(ServiceContainer, AnUntypedInstanceRecordIsKeyedByTheRunTimeClassATypedOneByItsTypeArgument) {
    // Derived is put in the registry before the instance is seen through a Base pointer, as the
    // untyped record has to find the run-time class.
    Reflection::TypeRegistry::Register<Derived>();
    std::shared_ptr<Base> instance = std::make_shared<Derived>();

    ServiceDescriptor<> untyped(Reflection::Object::From(instance), To(Type::Of<Base>()));
    EXPECT_EQ(untyped.ImplementationType(), Type::Of<Derived>());
    ServiceDescriptor<Base> typed(instance, To(Type::Of<Base>()));
    EXPECT_EQ(typed.ImplementationType(), Type::Of<Base>());

    ServiceContainer container;
    container.AddService(untyped);
    EXPECT_EQ(GetService<Base>(container), instance);
    // The untyped record has taken Derived as its implementation type, so adding Derived again is
    // refused although the first record was made from a Base pointer.
    EXPECT_THROW(
        container.AddService(ServiceDescriptor<Derived>(ServiceLifetime::Singleton, To(Type::Of<Base>()))),
        InvalidOperationException);
}

TEST(ServiceContainer, EveryOperationOfADisposedContainerFailsNamingItsContract) {
    ServiceContainer container;
    container.Dispose();
    ServiceDescriptor<A> descriptor(ServiceLifetime::Singleton, To(Type::Of<IA>()));
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"AddService", [&] { container.AddService(descriptor); }},
        {"RemoveService", [&] { container.RemoveService(descriptor); }},
        {"GetService", [&] { container.GetService(Type::Of<IA>()); }},
        {"CreateScope", [&] { container.CreateScope(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE();
        } catch (const ObjectDisposedException& e) {
            EXPECT_EQ(e.ObjectName(), "IServiceContainer");
        }
    }
}

namespace {

// Each N is a type of its own, so the container accepts all of them; one type could be added only
// once.
template <int N>
struct Numbered {};

// The fold over the comma operator registers one singleton per number: a sequence of 0 to 95 gives
// 96 registrations.
template <int... N>
void AddNumbered(ServiceContainer& container, std::integer_sequence<int, N...>) {
    (AddSingletonService<Numbered<N>>(container), ...);
}

} // namespace

// The lookup table behind single requests is kept in step with the registry, not copied on every change.
TEST(ServiceContainer, AddRemoveChurnDoesNotGrowMemoryWithTheNumberOfAbstractions) {
    ServiceContainer container;
    AddNumbered(container, std::make_integer_sequence<int, 96>());
    auto instance = std::make_shared<A>();
    ServiceDescriptor<A> churned(instance, To(Type::Of<IA>()));
    // An ASSERT macro returns from the function it is in, so a failure here ends the lambda but
    // not the test. Requesting in every round makes the lookup part of the measured work.
    const auto churn = [&](int times) {
        for (int i = 0; i < times; ++i) {
            container.AddService(churned);
            ASSERT_EQ(GetService<IA>(container), instance);
            ASSERT_TRUE(container.RemoveService(churned));
        }
    };
    churn(50); // first-use allocations out of the way
    // uordblks is the number of bytes malloc has handed out and not got back, so comparing two
    // readings gives what the 500 rounds kept.
    const size_t before = mallinfo2().uordblks;
    churn(500);
    const size_t after = mallinfo2().uordblks;
    // The values are unsigned, so a drop in memory would wrap to a huge number; it counts as 0
    // growth instead.
    const size_t grown = after > before ? after - before : 0;
    // A removed registration is kept (a request on another thread may still walk it); a copy of the table
    // per change would cost some kilobytes each with this many abstractions.
    EXPECT_LT(grown / 500, 1024u) << grown << " bytes after 500 changes";
}
