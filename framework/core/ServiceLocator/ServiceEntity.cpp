#include "framework/core/ServiceLocator/ServiceEntity.h"

namespace Modules::General::ServiceLocator {

ServiceEntity::ServiceEntity(const IServiceDescriptor& descriptor)
    : Lifetime(descriptor.Lifetime()), Bindings(descriptor.Bindings()),
      ImplementationType(descriptor.ImplementationType()),
      ImplementationInstance(descriptor.ImplementationInstance()),
      ImplementationFactory(descriptor.ImplementationFactory()) {}

ICallSite& ServiceEntity::SetCallSite(std::unique_ptr<ICallSite> site) {
    std::lock_guard guard(lock);
    if (!ownedCallSite) {
        ownedCallSite = std::move(site);
        if (ownedCallSite->Kind() == CallSiteKind::Singleton)
            singletonSite.store(static_cast<const SingletonCallSite*>(ownedCallSite.get()),
                                std::memory_order_release);
        callSite.store(ownedCallSite.get(), std::memory_order_release);
    }
    return *ownedCallSite;
}

bool ServiceEntity::ContainsServiceAbstraction(Type abstractionType) const {
    return BindingFor(abstractionType) != nullptr;
}

const ServiceBinding* ServiceEntity::BindingFor(Type abstractionType) const {
    for (const ServiceBinding& binding : Bindings)
        if (binding.Type == abstractionType)
            return &binding;
    return nullptr;
}

bool ServiceEntity::EqualsTo(const IServiceDescriptor& descriptor) const {
    return Lifetime == descriptor.Lifetime() && ImplementationType == descriptor.ImplementationType() &&
           ImplementationInstance.Get() == descriptor.ImplementationInstance().Get() &&
           ImplementationFactory == descriptor.ImplementationFactory() && Bindings == descriptor.Bindings();
}

} // namespace Modules::General::ServiceLocator
