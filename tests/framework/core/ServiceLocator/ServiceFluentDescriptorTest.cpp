/*
 * Registers services through the fluent calls and checks which type each registration is keyed by
 * and which object is answered. `CreateService` starts a descriptor, the `SetImplementation...`
 * and `BindTo` calls fill it, and `AsSingleton` or `AsTransient` ends the chain and hands it to
 * the container. Refusals, such as a duplicate or a missing type, therefore surface at that last
 * call. Each test builds its own container, so registrations do not carry over.
 */
#include "Fixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using Modules::General::Reflection::Object;
using namespace Fixture;

namespace Fixture {
struct Special : A {
    using ServiceBases = Bases<A>;
};
} // namespace Fixture

TEST(ServiceFluentDescriptor, AnUntypedDescriptorFromAnInstanceIsKeyedByItsRunTimeClass) {
    Reflection::TypeRegistry::Register<Special>();
    ServiceContainer container;
    // The pointer is typed `A` while the object is a `Special`, so the key `Special` can only come
    // from the object itself.
    std::shared_ptr<A> instance = std::make_shared<Special>();
    CreateService(container, Object::From(instance)).BindTo<IA>().AsSingleton();
    EXPECT_EQ(GetService<IA>(container), instance);
    EXPECT_EQ(GetService<Special>(container), nullptr) << "bound to IA only";
    try {
        // The instance above was filed under `Special`, so this fails even though it binds `A`
        // rather than `IA`.
        CreateService(container, Type::Of<Special>()).BindTo<A>().AsSingleton();
        ADD_FAILURE();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Unable to add a new service of type 'Fixture.Special'. The service container "
                               "already contains a service with the same type.");
    }
}

TEST(ServiceFluentDescriptor, ATypedDescriptorOfAnAbstractionIsKeyedByTheAbstraction) {
    ServiceContainer container;
    auto instance = std::make_shared<A>();
    CreateService<IA>(container, instance).BindTo<IA>().AsSingleton();
    EXPECT_EQ(GetService<IA>(container), instance);
    // The duplicate check looks at the service type `IA`, so choosing another lifetime does not
    // avoid the clash.
    EXPECT_THROW(CreateService<IA>(container).BindTo<IA>().AsTransient(), InvalidOperationException);
    CreateService<A>(container).BindTo<A>().AsSingleton(); // A itself is still free
}

TEST(ServiceFluentDescriptor, TheFinishingCallSetsTheLifetimeButAnInstanceStillWins) {
    ServiceContainer container;
    auto instance = std::make_shared<A>();
    CreateService<A>(container, instance)
        .SetImplementationFactory([](IServiceProvider&) { return std::make_shared<A>(); })
        .BindTo<IA>()
        .AsTransient();
    // Neither the factory nor the transient lifetime produces a new `A`; both requests return the
    // instance.
    EXPECT_EQ(GetService<IA>(container), instance);
    EXPECT_EQ(GetService<IA>(container), instance);

    CreateService<B>(container).BindTo<IB>().BindTo<B>().AsTransient();
    EXPECT_NE(GetService<IB>(container), GetService<IB>(container));
    EXPECT_TRUE(GetService<B>(container));
}

TEST(ServiceFluentDescriptor, RunTimeTypesRegisterAsTheStartUpQueueDoes) {
    // Classes named only in authored data are registered at start-up.
    Reflection::TypeRegistry::Register<A>();
    Reflection::TypeRegistry::Register<IA>();
    ServiceContainer container;
    // What the queue has: a type found by name, an object made by plain construction, a binding type.
    Type serviceType = Reflection::TypeRegistry::Find("Fixture.A");
    ASSERT_TRUE(serviceType);
    Object created = serviceType.CreateInstance();
    CreateService(container)
        .SetImplementationType(serviceType)
        .SetImplementationInstance(created)
        .BindTo(Reflection::TypeRegistry::Find("Fixture.IA"))
        .AsSingleton();
    // Comparing addresses after the conversion to `IA` shows that the singleton is the object
    // passed in, not a second construction.
    EXPECT_EQ(GetService<IA>(container).get(), created.As<IA>().get());
}

TEST(ServiceFluentDescriptor, ADescriptorWithOnlyAFactoryHasNoTypeAndIsRefused) {
    ServiceContainer container;
    auto descriptor = CreateService(container);
    descriptor.SetImplementationFactory([](IServiceProvider&) { return Object::Of(std::make_shared<A>()); })
        .BindTo<IA>();
    // The descriptor sits in a variable so that the expectation covers the finishing call alone.
    EXPECT_THROW(descriptor.AsSingleton(), ArgumentException);
    // The refused descriptor adds nothing; 3 is the count with no service registered by the
    // caller.
    EXPECT_EQ(container.Count(), 3);
}
