/*
 * Keeps the container's registrations and answers requests from them. AddService and RemoveService
 * change two maps under the registry lock, one by implementation type and one by abstraction, and
 * publish the entity bound last to a table of atomic slots. A request goes to the resolver
 * together with the scope it was made in; GetLastServiceEntity reads the slot first and takes the
 * lock only when that gives no answer. After Dispose, requests and registrations throw.
 */
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"

#include "engine/base/Log.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceDescriptor.h"
#include "framework/core/ServiceLocator/ServiceEntity.h"
#include "framework/core/ServiceLocator/ServiceProviderUtilities.h"

namespace Modules::General::ServiceLocator {

namespace {

// The engine answers for its own contracts; it does not own itself, so these references do not keep it alive.
template <class T>
void RegisterSelf(ServiceProviderEngine& engine) {
    // Aliasing an empty owner gives a non-null pointer with a use count of zero, so dropping the
    // last copy deletes nothing.
    std::shared_ptr<T> self(std::shared_ptr<void>(), static_cast<T*>(&engine));
    engine.AddService(ServiceDescriptor<T>(self, {{Type::Of<T>(), ServiceBindingOptions::None}}));
}

void ThrowNullKey() {
    throw ArgumentException("Value cannot be null. (Parameter 'key')", "key");
}

} // namespace

// The registrations come in the body, when all members exist, because AddService already uses the
// maps and slots. They are ordinary ones, so a new engine has a Count of 3.
ServiceProviderEngine::ServiceProviderEngine(const ServiceContainerOptions& options)
    : slotBlocks(std::make_unique<std::atomic<SlotBlock*>[]>(SlotBlockCount)), options(options),
      rootScope(std::make_unique<ServiceProviderEngineScope>(*this)) {
    RegisterSelf<IServiceProvider>(*this);
    RegisterSelf<IServiceContainer>(*this);
    RegisterSelf<IServiceScopeFactory>(*this);
}

ServiceProviderEngine::~ServiceProviderEngine() {
    try {
        Dispose();
    } catch (const std::exception& failure) {
        Orvo::Log::Error(std::string("A service failed while its container was destroyed: ") +
                         failure.what());
    }
}

void ServiceProviderEngine::ThrowIfDisposed() const {
    if (isDisposed.load(std::memory_order_acquire))
        throw ObjectDisposedException(ServiceProviderUtilities::ServiceContainerName);
}

int ServiceProviderEngine::Count() {
    std::lock_guard lock(registryLock);
    return static_cast<int>(implementations.size());
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& serviceDescriptor) {
    ThrowIfDisposed();
    auto entity = std::make_shared<ServiceEntity>(serviceDescriptor);
    std::lock_guard lock(registryLock);
    const Type implementationType = entity->ImplementationType;
    if (!implementationType)
        ThrowNullKey();
    if (implementations.contains(implementationType))
        throw InvalidOperationException(
            ServiceProviderUtilities::ServiceAlreadyRegistered(implementationType));

    // Every binding is checked before anything is stored, so a failed one leaves the registry as it was.
    std::vector<std::pair<Type, ServiceEntityCollection>> updated;
    updated.reserve(entity->Bindings.size());
    for (const ServiceBinding& binding : entity->Bindings) {
        if (!binding.Type)
            ThrowNullKey();
        auto found = bindings.find(binding.Type);
        ServiceEntityCollection current = found == bindings.end() ? ServiceEntityCollection() : found->second;
        // Starts from the stored collection, not from an earlier result of this loop: if a
        // descriptor names one abstraction twice, the later binding's result wins and the entity
        // is added once.
        updated.emplace_back(binding.Type, current.CheckAndAdd(entity, binding));
    }
    for (auto& [abstractionType, collection] : updated)
        bindings.insert_or_assign(abstractionType, std::move(collection));
    implementations.emplace(implementationType, std::move(entity));
    // Slots are filled from bindings, so this comes after the maps are complete. The collections
    // have been moved out by now; only the types are still used.
    for (const auto& [abstractionType, collection] : updated)
        PublishSlot(abstractionType);
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& serviceDescriptor) {
    ThrowIfDisposed();
    std::lock_guard lock(registryLock);
    auto found = implementations.find(serviceDescriptor.ImplementationType());
    if (found == implementations.end() || !found->second->EqualsTo(serviceDescriptor))
        return false;
    const ServiceEntity* entity = found->second.get();
    for (const ServiceBinding& binding : entity->Bindings) {
        auto collection = bindings.find(binding.Type);
        if (collection == bindings.end())
            continue;
        ServiceEntityCollection remaining = collection->second.Remove(entity);
        if (remaining.Empty())
            bindings.erase(collection);
        else
            collection->second = std::move(remaining);
        // With A and then B bound, removing B puts A in the slot. Removing A as well erases the
        // entry and resets the slot to null, so the next request takes the lock, searches again
        // and records that there is none.
        PublishSlot(binding.Type);
    }
    // A request on another thread may still be walking it; it goes with the engine.
    retired.push_back(std::move(found->second));
    implementations.erase(found);
    return true;
}

Object ServiceProviderEngine::GetService(Type serviceType) {
    return GetService(serviceType, *rootScope);
}

Object ServiceProviderEngine::GetService(Type serviceType, ServiceProviderEngineScope& scope) {
    ThrowIfDisposed();
    return callSiteResolver.Resolve(serviceType, scope);
}

// The scope keeps a plain reference to the engine, so the engine must outlive its use.
std::unique_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    ThrowIfDisposed();
    return std::make_unique<ServiceProviderEngineScope>(*this);
}

// The flag goes up first, so a service that asks the container for something while being disposed
// gets the failure, not a new object. Scopes from CreateScope are not tracked here; their owners
// dispose them.
void ServiceProviderEngine::Dispose() {
    isDisposed.store(true, std::memory_order_release);
    rootScope->Dispose();
}

// Looks before and after taking the entity's lock: a thread that waited while another built the
// call site finds it on the second look and does not build it again.
ICallSite& ServiceProviderEngine::GetServiceCallSite(ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                                     CallSiteChain* chain) {
    if (ICallSite* site = entity.CallSite())
        return *site;
    std::lock_guard lock(entity.Lock());
    if (ICallSite* site = entity.CallSite())
        return *site;
    return entity.SetCallSite(callSiteFactory.CreateCallSite(entity, scope, chain));
}

// Fills the entry on the first request. An empty result is stored too, so an abstraction without
// services is not searched for each time. The reference points into the map, so use or copy it
// before the lock is released.
const ServiceEntityCollection& ServiceProviderEngine::CollectionOf(Type abstractionType) {
    auto found = bindings.find(abstractionType);
    if (found != bindings.end())
        return found->second;
    ServiceEntityCollection collection;
    for (const auto& [implementationType, entity] : implementations)
        if (const ServiceBinding* binding = entity->BindingFor(abstractionType))
            collection = collection.CheckAndAdd(entity, *binding);
    const ServiceEntityCollection& stored =
        bindings.emplace(abstractionType, std::move(collection)).first->second;
    PublishSlot(abstractionType);
    return stored;
}

void ServiceProviderEngine::PublishSlot(Type abstractionType) {
    if (!abstractionType)
        return;
    // Index 600 falls in block 2, slot 88; indices from 65536 up have no slot.
    const std::size_t index = abstractionType.Info()->Index();
    if (index >= SlotBlockSize * SlotBlockCount)
        return; // such types always take the locked path
    std::atomic<SlotBlock*>& blockSlot = slotBlocks[index / SlotBlockSize];
    // Relaxed is enough here since writers hold the registry lock. Readers do not, so the release
    // store makes sure that their acquire load sees a block whose slots are already null.
    if (!blockSlot.load(std::memory_order_relaxed)) {
        ownedSlotBlocks.push_back(std::make_unique<SlotBlock>());
        blockSlot.store(ownedSlotBlocks.back().get(), std::memory_order_release);
    }
    ServiceEntity* value = nullptr;
    auto found = bindings.find(abstractionType);
    if (found != bindings.end())
        value = found->second.Empty() ? NoEntity() : found->second.Last().get();
    blockSlot.load(std::memory_order_relaxed)
        ->slots[index % SlotBlockSize]
        .store(value, std::memory_order_release);
}

ServiceEntityCollection ServiceProviderEngine::GetServiceEntityCollection(Type abstractionType) {
    std::lock_guard lock(registryLock);
    return CollectionOf(abstractionType);
}

// No slot, or a null in it, means not known yet and leads to the lock; NoEntity() is a known
// absence and is answered at once.
ServiceEntity* ServiceProviderEngine::GetLastServiceEntity(Type abstractionType) {
    if (std::atomic<ServiceEntity*>* slot = SlotOf(abstractionType)) {
        ServiceEntity* known = slot->load(std::memory_order_acquire);
        if (known)
            return known == NoEntity() ? nullptr : known;
    }
    std::lock_guard lock(registryLock);
    const ServiceEntityCollection& collection = CollectionOf(abstractionType);
    return collection.Empty() ? nullptr : collection.Last().get();
}

} // namespace Modules::General::ServiceLocator
