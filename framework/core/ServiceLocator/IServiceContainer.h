#pragma once

#include "framework/core/IDisposable.h"
#include "framework/core/ServiceLocator/IServiceDescriptor.h"
#include "framework/core/ServiceLocator/IServiceProvider.h"

#include <memory>

namespace Modules::General::ServiceLocator {

class IServiceContainer;

// A provider with its own cache of scoped objects; disposing it disposes what it created.
class IServiceScope : public IServiceProvider, public IDisposable {
public:
    using ServiceBases = Reflection::Bases<IServiceProvider, IDisposable>;

    virtual IServiceContainer& ServiceContainer() = 0;
};

class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    // The caller owns the scope; a scope destroyed undisposed is disposed then.
    virtual std::unique_ptr<IServiceScope> CreateScope() = 0;
};

class IServiceContainer : public IServiceProvider, public IServiceScopeFactory, public IDisposable {
public:
    using ServiceBases = Reflection::Bases<IServiceProvider, IServiceScopeFactory, IDisposable>;

    virtual int Count() = 0;
    virtual void AddService(const IServiceDescriptor& serviceDescriptor) = 0;
    virtual bool RemoveService(const IServiceDescriptor& serviceDescriptor) = 0;
};

} // namespace Modules::General::ServiceLocator
