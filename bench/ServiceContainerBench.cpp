// Service container resolution against the same objects built or looked up by hand.
// Prints, after the table, how many times slower the container is than the bare baseline.

#include "framework/core/IDisposable.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceDescriptorExtensions.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

using namespace Modules::General;
using namespace Modules::General::ServiceLocator;
using Modules::General::Reflection::Bases;
using Modules::General::Reflection::Constructors;

namespace Bench {

// Empty contract: resolving it times the lookup and the shared_ptr handling, with no work in the
// object itself.
struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct IC {
    virtual ~IC() = default;
};
struct A : IA {};
struct B : IB {};
struct C : IC {};
// Takes three contracts, so one request for it makes the container resolve three more. The
// signature in ServiceConstructors has to change together with the constructor below.
struct Consumer {
    using ServiceConstructors =
        Constructors<Consumer(std::shared_ptr<IA>, std::shared_ptr<IB>, std::shared_ptr<IC>)>;
    // Parameters come by value and are moved into the members, so each dependency costs one
    // reference count increment, made when the caller copies its pointer. In the initialiser list
    // the inner names are the parameters.
    Consumer(std::shared_ptr<IA> a, std::shared_ptr<IB> b, std::shared_ptr<IC> c)
        : a(std::move(a)), b(std::move(b)), c(std::move(c)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    std::shared_ptr<IC> c;
};
struct Session : IDisposable {
    // ClobberMemory is a compiler barrier, so the call stays a real step in the timed loop though
    // there is nothing to release.
    void Dispose() override { benchmark::ClobberMemory(); }
};
// Depends on Session, so a single request for it resolves two objects in a scope.
struct SessionUser : IDisposable {
    using ServiceConstructors = Constructors<SessionUser(std::shared_ptr<Session>)>;
    explicit SessionUser(std::shared_ptr<Session> session) : session(std::move(session)) {}
    void Dispose() override { benchmark::ClobberMemory(); }
    // Shared ownership keeps the session alive for as long as its user.
    std::shared_ptr<Session> session;
};

} // namespace Bench

using namespace Bench;

static void SingletonResolve_Container(benchmark::State& state) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    // Resolved once before the loop, so a first-request construction is not part of the timed
    // iterations.
    GetService<IA>(container);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetService<IA>(container));
}
BENCHMARK(SingletonResolve_Container);

// The honest baseline: a map keyed by the type's address, as the container keys its registrations (by the
// address of the type's run-time record), holding the object as the container holds it.
static void SingletonResolve_MapByTypeAddress(benchmark::State& state) {
    // Only the addresses serve as keys. The four objects are distinct, so their addresses differ
    // although their values are equal.
    static const char ia = 0, ib = 0, ic = 0, consumer = 0;
    std::unordered_map<const void*, std::shared_ptr<IA>> services;
    services.emplace(&ia, std::make_shared<A>());
    // A few neighbours, as the container holds its own contracts too.
    services.emplace(&ib, nullptr);
    services.emplace(&ic, nullptr);
    services.emplace(&consumer, nullptr);
    for (auto _ : state) {
        auto found = services.find(&ia);
        // The conditional yields a shared_ptr by value, so a hit copies the pointer and pays for
        // raising and lowering the reference count, not for the lookup alone.
        benchmark::DoNotOptimize(found == services.end() ? nullptr : found->second);
    }
}
BENCHMARK(SingletonResolve_MapByTypeAddress);

// For reference only: keyed by std::type_index, which hashes the type's name on every lookup.
static void SingletonResolve_MapByTypeIndex(benchmark::State& state) {
    std::unordered_map<std::type_index, std::shared_ptr<IA>> services;
    services.emplace(typeid(IA), std::make_shared<A>());
    // The null entries bring this map to the same four keys as the map above, so the two differ in
    // key type and not in size.
    services.emplace(typeid(IB), nullptr);
    services.emplace(typeid(IC), nullptr);
    services.emplace(typeid(Consumer), nullptr);
    for (auto _ : state) {
        auto found = services.find(typeid(IA));
        benchmark::DoNotOptimize(found == services.end() ? nullptr : found->second);
    }
}
BENCHMARK(SingletonResolve_MapByTypeIndex);

// The three dependencies are singletons and only Consumer is transient, so an iteration measures
// finding three shared objects and building one new one.
static void TransientWithThreeDependencies_Container(benchmark::State& state) {
    ServiceContainer container;
    AddSingletonService<A, IA>(container);
    AddSingletonService<B, IB>(container);
    AddSingletonService<C, IC>(container);
    AddTransientService<Consumer>(container);
    // A first resolve ahead of the loop keeps one-time work, such as making the singletons, out of
    // the timing.
    GetService<Consumer>(container);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetService<Consumer>(container));
}
BENCHMARK(TransientWithThreeDependencies_Container);

// The dependencies are made once outside the loop, standing in for the singletons. An iteration is
// then one make_shared and three pointer copies.
static void TransientWithThreeDependencies_ByHand(benchmark::State& state) {
    std::shared_ptr<IA> a = std::make_shared<A>();
    std::shared_ptr<IB> b = std::make_shared<B>();
    std::shared_ptr<IC> c = std::make_shared<C>();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_shared<Consumer>(a, b, c));
}
BENCHMARK(TransientWithThreeDependencies_ByHand);

static void ScopeCreateResolveDispose_Container(benchmark::State& state) {
    ServiceContainer container;
    AddScopedService<Session>(container);
    AddScopedService<SessionUser>(container);
    for (auto _ : state) {
        // A new scope in each iteration means that scoped objects of an earlier pass cannot be
        // handed out again.
        auto scope = container.CreateScope();
        benchmark::DoNotOptimize(GetService<SessionUser>(*scope));
        // Disposed inside the loop, so the cost of the clean-up counts along with creation and
        // resolution.
        scope->Dispose();
    }
}
BENCHMARK(ScopeCreateResolveDispose_Container);

static void ScopeCreateResolveDispose_ByHand(benchmark::State& state) {
    for (auto _ : state) {
        auto session = std::make_shared<Session>();
        auto user = std::make_shared<SessionUser>(session);
        benchmark::DoNotOptimize(user);
        // The user goes before the session it holds, so a dependent is never left with a disposed
        // dependency.
        user->Dispose();
        session->Dispose();
    }
}
BENCHMARK(ScopeCreateResolveDispose_ByHand);

int main(int argc, char** argv) {
    // Initialize removes the flags it recognises from argc and argv; whatever is left over is then
    // reported as unknown and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The names must equal the benchmark function names, which are the keys the reporter files its
    // samples under. When a filter leaves out either side, PrintRatio finds no samples for it and
    // prints no line.
    reporter.PrintRatio("singleton resolve (aim: within 2x)", "SingletonResolve_Container",
                        "SingletonResolve_MapByTypeAddress");
    reporter.PrintRatio("transient with three dependencies", "TransientWithThreeDependencies_Container",
                        "TransientWithThreeDependencies_ByHand");
    reporter.PrintRatio("scope create, resolve two, dispose", "ScopeCreateResolveDispose_Container",
                        "ScopeCreateResolveDispose_ByHand");
    benchmark::Shutdown();
    return 0;
}
