#pragma once

#include "framework/core/ServiceLocator/CallSiteFactory.h"
#include "framework/core/ServiceLocator/CallSiteResolver.h"
#include "framework/core/ServiceLocator/IServiceContainer.h"
#include "framework/core/ServiceLocator/ServiceContainerOptions.h"
#include "framework/core/ServiceLocator/ServiceEntity.h"
#include "framework/core/ServiceLocator/ServiceEntityCollection.h"
#include "framework/core/ServiceLocator/ServiceProviderEngineScope.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Modules::General::ServiceLocator {

class ServiceEntity;

// The registry and resolver behind a ServiceContainer.
// Thread-safe: one lock guards the registry; call sites and scopes lock themselves.
class ServiceProviderEngine final : public IServiceContainer {
public:
    explicit ServiceProviderEngine(const ServiceContainerOptions& options);
    ~ServiceProviderEngine() override;
    ServiceProviderEngine(const ServiceProviderEngine&) = delete;
    ServiceProviderEngine& operator=(const ServiceProviderEngine&) = delete;

    int Count() override;
    void AddService(const IServiceDescriptor& serviceDescriptor) override;
    bool RemoveService(const IServiceDescriptor& serviceDescriptor) override;
    Object GetService(Type serviceType) override;
    std::unique_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    Object GetService(Type serviceType, ServiceProviderEngineScope& scope);
    ICallSite& GetServiceCallSite(ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                  CallSiteChain* chain);
    ServiceEntityCollection GetServiceEntityCollection(Type abstractionType);
    // The registration a single request for the type answers (the one bound last), or null. Registrations
    // live as long as the engine, also once removed, so the pointer stays valid outside the lock.
    ServiceEntity* GetLastServiceEntity(Type abstractionType);

    // The object a single request for the type answers when that is a singleton already made, else null
    // (then ask GetService). Lock-free and inline: the common request of a running game.
    const Object* FindKnownSingleton(Type serviceType) const {
        if (isDisposed.load(std::memory_order_acquire))
            return nullptr;
        const std::atomic<ServiceEntity*>* slot = SlotOf(serviceType);
        ServiceEntity* entity = slot ? slot->load(std::memory_order_acquire) : nullptr;
        return entity && entity != NoEntity() ? entity->KnownSingleton() : nullptr;
    }

    const ServiceContainerOptions& Options() const { return options; }
    ServiceProviderEngineScope& RootScope() { return *rootScope; }

private:
    void ThrowIfDisposed() const;
    const ServiceEntityCollection& CollectionOf(Type abstractionType); // registry lock held

    CallSiteFactory callSiteFactory;
    CallSiteResolver callSiteResolver;
    std::mutex registryLock;
    std::unordered_map<Type, std::shared_ptr<ServiceEntity>> implementations;
    std::unordered_map<Type, ServiceEntityCollection> bindings;
    std::vector<std::shared_ptr<ServiceEntity>> retired;
    // What a single request finds under each abstraction, one slot per type (by Type::Index), kept in step
    // with `bindings` so requests read it without the registry lock. A slot holds null while unknown (the
    // locked path fills it), NoEntity() when the abstraction has none, else the entity bound last. Blocks are
    // made on first use and live as long as the engine, so their number is bounded by the types, not by how
    // often registrations change.
    static constexpr std::size_t SlotBlockSize = 256;
    static constexpr std::size_t SlotBlockCount = 256;
    struct SlotBlock {
        std::atomic<ServiceEntity*> slots[SlotBlockSize] = {};
    };
    static ServiceEntity* NoEntity() { return reinterpret_cast<ServiceEntity*>(&noEntity); }
    std::atomic<ServiceEntity*>* SlotOf(Type abstractionType) const { // null past the table's reach
        if (!abstractionType)
            return nullptr;
        const std::size_t index = abstractionType.Info()->Index();
        if (index >= SlotBlockSize * SlotBlockCount)
            return nullptr;
        SlotBlock* block = slotBlocks[index / SlotBlockSize].load(std::memory_order_acquire);
        return block ? &block->slots[index % SlotBlockSize] : nullptr;
    }
    // Any distinct address serves; it is only compared, never followed.
    static inline char noEntity = 0;
    void PublishSlot(Type abstractionType); // registry lock held
    std::unique_ptr<std::atomic<SlotBlock*>[]> slotBlocks;
    std::vector<std::unique_ptr<SlotBlock>> ownedSlotBlocks;
    std::atomic<bool> isDisposed{false};
    ServiceContainerOptions options;
    std::unique_ptr<ServiceProviderEngineScope> rootScope;
};

} // namespace Modules::General::ServiceLocator
