/*
 * Checks how long a container and its scopes keep the objects they make, and in what order they
 * dispose them. `AddNamed` registers factories that give each object a name and a shared journal,
 * and the tests then read the journal to see what was disposed and when. Scoped objects belong to
 * the scope that was asked, singletons to the container, and transients are tracked just when the
 * options say so. The last test asks one scope from several threads at once.
 */
#include "Fixtures.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using namespace Fixture;

namespace Fixture {

struct First : Tracked {};
struct Second : Tracked {};
// Made after its dependency, so disposed before it.
struct Third : Tracked {
    using ServiceConstructors = Constructors<Third(std::shared_ptr<Second>)>;
    // The dependency is held by the object, so `Second` stays usable while `Third` is being
    // disposed.
    explicit Third(std::shared_ptr<Second> second) : second(std::move(second)) {}
    std::shared_ptr<Second> second;
};
struct Transient : Tracked {};

} // namespace Fixture

namespace {

// Each service writes its own name to the shared journal when disposed.
template <class T>
void AddNamed(IServiceContainer& container, ServiceLifetime lifetime, const char* name,
              const std::shared_ptr<Journal>& journal) {
    // The factory copies the shared journal pointer but only the bare `name` pointer, so `name`
    // must stay valid as long as the factory can run. The callers pass string literals.
    container.AddService(ServiceDescriptor<T>(lifetime, {{Type::Of<T>()}}, [=](IServiceProvider& provider) {
        std::shared_ptr<T> service;
        // `Third` has no default constructor, and `if constexpr` drops the `make_shared<T>()`
        // branch for it. Its `Second` is asked from the same provider, so both land in one scope.
        if constexpr (std::is_same_v<T, Third>)
            service = std::make_shared<T>(GetRequiredService<Second>(provider));
        else
            service = std::make_shared<T>();
        service->name = name;
        service->journal = journal;
        return service;
    }));
}

} // namespace

TEST(ServiceProviderEngineScope, ScopedObjectsAreOnePerScopeAndTheContainerActsAsTheRootScope) {
    ServiceContainer container;
    AddScopedService<A, IA>(container);
    auto scope1 = container.CreateScope();
    auto scope2 = container.CreateScope();
    auto inScope1 = GetService<IA>(*scope1);
    EXPECT_EQ(GetService<IA>(*scope1), inScope1);
    EXPECT_NE(GetService<IA>(*scope2), inScope1);
    // The container keeps a scoped object of its own, apart from those of the two scopes.
    auto inRoot = GetService<IA>(container);
    EXPECT_EQ(GetService<IA>(container), inRoot);
    EXPECT_NE(inRoot, inScope1);
}

TEST(ServiceProviderEngineScope, DisposingDisposesLastCreatedFirstOnceAndThenRefusesRequests) {
    auto journal = std::make_shared<Journal>();
    ServiceContainer container;
    AddNamed<First>(container, ServiceLifetime::Scoped, "first", journal);
    AddNamed<Second>(container, ServiceLifetime::Scoped, "second", journal);
    AddNamed<Third>(container, ServiceLifetime::Scoped, "third", journal);
    AddNamed<Transient>(container, ServiceLifetime::Transient, "transient", journal);
    AddNamed<Tracked>(container, ServiceLifetime::Singleton, "singleton", journal);

    auto scope = container.CreateScope();
    // The result is dropped at once, so the scope itself has to hold the object for the later
    // disposal to reach it.
    GetService<First>(*scope);
    GetService<Third>(*scope); // makes Second, then Third
    GetService<Transient>(*scope);
    GetService<Tracked>(*scope);
    scope->Dispose();
    // Creation ran first, second, third, so disposal is the reverse. The transient is absent
    // because the default options do not capture it, and the singleton because the container owns
    // it.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"third", "second", "first"}));
    scope->Dispose();
    EXPECT_EQ(journal->entries.size(), 3u) << "a second Dispose does nothing";
    try {
        // A type that this scope has already answered is refused too, so an object kept from
        // before is not handed out again.
        scope->GetService(Type::Of<First>());
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.ObjectName(), "IServiceProvider");
    }

    container.Dispose();
    EXPECT_EQ(journal->entries.back(), "singleton") << "singletons belong to the root scope";
    // Three scoped entries plus the singleton make 4; the scope's objects are not disposed a
    // second time.
    EXPECT_EQ(journal->entries.size(), 4u);
}

TEST(ServiceProviderEngineScope, DisposableTransientsAreDisposedWithTheirScopeOnlyWhenAskedFor) {
    for (bool capture : {false, true}) {
        SCOPED_TRACE(capture ? "captured" : "not captured");
        auto journal = std::make_shared<Journal>();
        ServiceContainerOptions options;
        options.CaptureDisposableTransientServices = capture;
        ServiceContainer container(options);
        AddNamed<Transient>(container, ServiceLifetime::Transient, "transient", journal);
        auto scope = container.CreateScope();
        GetService<Transient>(*scope);
        GetService<Transient>(*scope);
        scope->Dispose();
        // Two requests make two transients, so capturing gives 2 entries and not capturing leaves
        // the journal empty.
        EXPECT_EQ(journal->entries.size(), capture ? 2u : 0u);
    }
}

TEST(ServiceProviderEngineScope, DestroyingAnUndisposedScopeDisposesIt) {
    auto journal = std::make_shared<Journal>();
    ServiceContainer container;
    AddNamed<First>(container, ServiceLifetime::Scoped, "first", journal);
    {
        // Nothing calls `Dispose` here; leaving the block destroys the scope, and the entry must
        // exist by then.
        auto scope = container.CreateScope();
        GetService<First>(*scope);
    }
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"first"}));
}

TEST(ServiceProviderEngineScope, ThreadsAskingOneScopeShareOneObject) {
    ServiceContainer container;
    AddScopedService<A, IA>(container);
    AddSingletonService<B, IB>(container);
    auto scope = container.CreateScope();
    // Sized before the threads start, so each thread writes its own slot and the vectors need no
    // lock.
    std::vector<std::shared_ptr<IA>> scoped(8);
    std::vector<std::shared_ptr<IB>> singletons(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            scoped[i] = GetService<IA>(*scope);
            singletons[i] = GetService<IB>(*scope);
        });
    // Joining first makes the threads' writes visible to the comparisons below.
    for (auto& thread : threads)
        thread.join();
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(scoped[i], scoped[0]);
        EXPECT_EQ(singletons[i], singletons[0]);
    }
}
