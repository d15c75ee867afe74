/*
 * Checks what a request gives back once a registration has been found: lists, given instances,
 * singletons, scoped objects and factory results. Several tests compare object identity, asking
 * twice or asking through a scope, to tell shared objects from new ones. The last test runs
 * requests on four threads while the main thread adds and removes registrations.
 */
#include "Fixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using namespace Fixture;

TEST(CallSiteResolver, AListRequestAnswersEveryRegistrationInOrderOrNullWhenThereIsNone) {
    ServiceContainer container;
    // With no registration the list itself is null, not an empty list, through both the typed and
    // the untyped call.
    EXPECT_EQ(GetServices<IA>(container), nullptr);
    EXPECT_EQ(GetServices(container, Type::Of<IA>()), nullptr);

    AddSingletonService<A, IA>(container);
    AddTransientService<A2, IA>(container);
    AddScopedService<A3, IA>(container);
    auto all = GetRequiredServices<IA>(container);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<A>((*all)[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<A2>((*all)[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<A3>((*all)[2]));
    EXPECT_EQ((*all)[0], GetServices<IA>(container)->at(0)) << "the singleton is shared";
    // The list in all keeps the earlier transient alive, so the new object cannot land on the same
    // address.
    EXPECT_NE((*all)[1], GetServices<IA>(container)->at(1)) << "the transient is new";

    Reflection::Object untyped = GetRequiredServices(container, Type::Of<IA>());
    EXPECT_EQ(untyped.GetType().Info()->ListElements(untyped).size(), 3u);
}

TEST(CallSiteResolver, AnObjectThatIsNoTAnswersNullAndFailsAListRequest) {
    ServiceContainer container;
    // Registration does not check the binding; the request does.
    container.AddService(ServiceDescriptor<B>(ServiceLifetime::Singleton, {{Type::Of<IA>()}}));
    // The untyped request hands back the B as it is. The typed one turns it into null, the
    // required one treats that as an absent service, and the list request throws instead of
    // leaving the element out.
    EXPECT_TRUE(container.GetService(Type::Of<IA>()));
    EXPECT_EQ(GetService<IA>(container), nullptr);
    EXPECT_THROW(GetRequiredService<IA>(container), InvalidOperationException);
    EXPECT_THROW(GetServices<IA>(container), InvalidCastException);
}

TEST(CallSiteResolver, AnInstanceIsAnsweredAsItIsWhateverTheLifetime) {
    ServiceContainer container;
    auto instance = std::make_shared<Tracked>();
    container.AddService(ServiceDescriptor<Tracked>(instance, {{Type::Of<Tracked>()}}));
    ServiceDescriptor<> transient(Reflection::Object::Of(std::make_shared<A>()), {{Type::Of<IA>()}});
    container.AddService(transient);
    {
        auto scope = container.CreateScope();
        EXPECT_EQ(GetService<Tracked>(*scope), instance);
        EXPECT_EQ(GetService<Tracked>(*scope), instance);
        // Disposing the scope and then the container must both leave the instance alone, so its
        // count stays at 0.
        scope->Dispose();
    }
    container.Dispose();
    EXPECT_EQ(instance->disposals, 0) << "given instances belong to whoever gave them";
}

TEST(CallSiteResolver, ASingletonRemovedAndRegisteredAgainAnswersTheFirstObject) {
    ServiceContainer container;
    ServiceDescriptor<A> descriptor(ServiceLifetime::Singleton, {{Type::Of<IA>()}});
    container.AddService(descriptor);
    auto first = GetService<IA>(container);
    ASSERT_TRUE(container.RemoveService(descriptor));
    EXPECT_EQ(GetService<IA>(container), nullptr);
    // A separate but equal record, so the object made for the first registration must have
    // outlived its removal.
    container.AddService(ServiceDescriptor<A>(ServiceLifetime::Singleton, {{Type::Of<IA>()}}));
    EXPECT_EQ(GetService<IA>(container), first);
}

TEST(CallSiteResolver, AFactoryReceivesTheProviderOfItsLifetime) {
    ServiceContainer container;
    IServiceProvider* singletonProvider = nullptr;
    IServiceProvider* scopedProvider = nullptr;
    AddSingletonService<A, IA>(container, [&](IServiceProvider& provider) {
        singletonProvider = &provider;
        return std::make_shared<A>();
    });
    AddScopedService<B, IB>(container, [&](IServiceProvider& provider) {
        scopedProvider = &provider;
        return std::make_shared<B>();
    });
    auto scope = container.CreateScope();
    GetService<IA>(*scope);
    GetService<IB>(*scope);
    // The scoped factory gets the very scope the request came through; the singleton's factory
    // gets another provider even though its request also went through the scope.
    EXPECT_EQ(scopedProvider, scope.get());
    EXPECT_NE(singletonProvider, scope.get());
    EXPECT_NE(singletonProvider, nullptr);
}

namespace Fixture {
// Each N makes a distinct implementation type, which lets several of them be bound to IB in one
// container.
template <int N>
struct Numbered : IB {
    using ServiceBases = Bases<IB>;
};
} // namespace Fixture

TEST(CallSiteResolver, RequestsOnOtherThreadsSeeOneSingletonWhileRegistrationsChange) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    std::atomic<bool> stop{false};
    // One slot per thread, sized before any thread starts: each reader touches its own element, so
    // no lock is needed, and the main thread reads them only after the joins.
    std::vector<std::shared_ptr<IA>> seen(4);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&, i] {
            // At least one request each, however late the thread starts.
            do {
                auto service = GetService<IA>(container);
                if (!seen[i])
                    seen[i] = service;
                EXPECT_EQ(service, seen[i]);
                // The answer is ignored; the call is there to request the IB list while its
                // registrations change.
                GetServices<IB>(container);
            } while (!stop.load());
        });
    AddTransientService<Numbered<1>, IB>(container);
    AddTransientService<Numbered<2>, IB>(container);
    ServiceDescriptor<Numbered<3>> third(ServiceLifetime::Singleton, {{Type::Of<IB>()}});
    container.AddService(third);
    container.RemoveService(third);
    stop = true;
    for (auto& reader : readers)
        reader.join();
    for (const auto& service : seen)
        EXPECT_EQ(service, seen[0]);
    // Three IB registrations were added and the third removed, which leaves 2.
    EXPECT_EQ(GetServices<IB>(container)->size(), 2u);
}
