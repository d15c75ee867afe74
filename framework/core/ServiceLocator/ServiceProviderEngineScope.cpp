/*
 * Holds the objects made in one scope until it ends. Requests go to the engine with this scope
 * passed along; FindResolved and AddResolved serve the cache, and CaptureDisposable fills the list
 * that Dispose works through. After Dispose, GetService throws.
 */
#include "framework/core/ServiceLocator/ServiceProviderEngineScope.h"

#include "engine/base/Log.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

namespace Modules::General::ServiceLocator {

ServiceProviderEngineScope::ServiceProviderEngineScope(ServiceProviderEngine& engine) : Engine(engine) {}

ServiceProviderEngineScope::~ServiceProviderEngineScope() {
    try {
        Dispose();
    } catch (const std::exception& failure) {
        Orvo::Log::Error(std::string("A service failed while its scope was destroyed: ") + failure.what());
    }
}

// This is the engine itself, so a request made through it runs in the root scope, not in this one.
IServiceContainer& ServiceProviderEngineScope::ServiceContainer() {
    return Engine;
}

Object ServiceProviderEngineScope::GetService(Type serviceType) {
    if (isDisposed.load(std::memory_order_acquire))
        throw ObjectDisposedException(ServiceProviderUtilities::ServiceProviderName);
    return Engine.GetService(serviceType, *this);
}

void ServiceProviderEngineScope::Dispose() {
    std::lock_guard guard(lock);
    if (isDisposed.exchange(true, std::memory_order_acq_rel))
        return;
    std::vector<Object> toDispose = std::move(disposables);
    disposables.clear();
    // Emptied before the objects go, so a Dispose that throws leaves no half-cleared scope behind.
    std::unordered_map<Type, Object> cache = std::move(resolvedServices);
    resolvedServices.clear();
    // The lock is still held here; being recursive, it lets a service call back into the scope on
    // this thread.
    for (auto it = toDispose.rbegin(); it != toDispose.rend(); ++it)
        it->AsDisposable()->Dispose();
}

Object ServiceProviderEngineScope::CaptureDisposable(Object service) {
    IDisposable* disposable = service.AsDisposable();
    // Compared as IDisposable pointers; leaving the scope out keeps it from being listed for its
    // own Dispose.
    if (!disposable || disposable == static_cast<IDisposable*>(this))
        return service;
    std::lock_guard guard(lock);
    disposables.push_back(service);
    return service;
}

// Takes no lock itself: hold Lock() while calling and while using the pointer, which refers into
// the map. Null means nothing is stored under the key.
const Object* ServiceProviderEngineScope::FindResolved(Type cacheKey) const {
    auto found = resolvedServices.find(cacheKey);
    return found == resolvedServices.end() ? nullptr : &found->second;
}

void ServiceProviderEngineScope::AddResolved(Type cacheKey, Object service) {
    resolvedServices.insert_or_assign(cacheKey, std::move(service));
}

} // namespace Modules::General::ServiceLocator
