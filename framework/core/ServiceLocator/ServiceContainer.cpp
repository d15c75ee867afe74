#include "framework/core/ServiceLocator/ServiceContainer.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ServiceLocator/ServiceProviderEngine.h"

namespace Modules::General::ServiceLocator {

namespace {

const ServiceContainerOptions& Checked(const ServiceContainerOptions* options) {
    const ServiceContainerOptions& chosen = options ? *options : ServiceContainerOptions::Default();
    if (chosen.Mode != ServiceContainerMode::RuntimeMultiThread)
        throw NotSupportedException("Mode");
    return chosen;
}

} // namespace

ServiceContainer::ServiceContainer(const ServiceContainerOptions* options)
    : engine(std::make_unique<ServiceProviderEngine>(Checked(options))) {}

ServiceContainer::~ServiceContainer() = default;

int ServiceContainer::Count() {
    return engine->Count();
}
void ServiceContainer::AddService(const IServiceDescriptor& serviceDescriptor) {
    engine->AddService(serviceDescriptor);
}
bool ServiceContainer::RemoveService(const IServiceDescriptor& serviceDescriptor) {
    return engine->RemoveService(serviceDescriptor);
}
Object ServiceContainer::GetService(Type serviceType) {
    if (const Object* known = engine->FindKnownSingleton(serviceType))
        return *known;
    return engine->GetService(serviceType);
}
std::unique_ptr<IServiceScope> ServiceContainer::CreateScope() {
    return engine->CreateScope();
}
void ServiceContainer::Dispose() {
    engine->Dispose();
}

} // namespace Modules::General::ServiceLocator
