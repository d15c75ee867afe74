#pragma once

#include "framework/core/ServiceLocator/FluentDescriptorBase.h"
#include "framework/core/ServiceLocator/OrvoResources.h"

#include <memory>
#include <mutex>
#include <string>

namespace Modules::General::ServiceLocator {

// A fluent registration whose object is an engine asset loaded by resource path (a fresh clone per creation
// unless told otherwise), or a given engine object.
template <class T>
class OrvoFluentDescriptor final : public FluentGeneral<OrvoFluentDescriptor<T>> {
    using Base = FluentGeneral<OrvoFluentDescriptor<T>>;

public:
    explicit OrvoFluentDescriptor(IServiceContainer& container)
        : Base(container), state(std::make_shared<State>()) {
        // The factory owns the settings, so they outlive the descriptor inside the container.
        this->implementationFactory =
            ServiceFactory::Typed<T>([state = state](IServiceProvider&) { return CreateInstance(*state); });
    }

    using Base::BindTo;
    template <class TAbstraction>
    OrvoFluentDescriptor& BindTo(ServiceBindingOptions bindingOptions = ServiceBindingOptions::None) {
        static_assert(std::is_base_of_v<TAbstraction, T>,
                      "A service can only be bound to a base of its type");
        Reflection::DeclareBase<T, TAbstraction>();
        return BindTo(Type::Of<TAbstraction>(), bindingOptions);
    }

    OrvoFluentDescriptor& SetPathToResource(std::string pathToResource) {
        std::lock_guard lock(state->lock);
        state->path = std::move(pathToResource);
        return *this;
    }
    OrvoFluentDescriptor& SetReferenceToResource(std::shared_ptr<T> referenceToResource) {
        std::lock_guard lock(state->lock);
        state->reference = std::move(referenceToResource);
        return *this;
    }
    OrvoFluentDescriptor& SetKeepReferenceToResource(bool keepReference) {
        std::lock_guard lock(state->lock);
        state->shouldKeepReference = keepReference;
        return *this;
    }
    OrvoFluentDescriptor& SetInstantiateOnDemand(bool instantiateOnBuild) {
        std::lock_guard lock(state->lock);
        state->shouldInstantiate = instantiateOnBuild;
        return *this;
    }
    // Drops the loading factory, so the object given with SetImplementationInstance is answered as it is.
    OrvoFluentDescriptor& SetUseInstance() {
        this->implementationFactory = nullptr;
        return *this;
    }
    OrvoFluentDescriptor& SetImplementationInstance(std::shared_ptr<T> instance) {
        this->implementationInstance = Object::Of(std::move(instance));
        return *this;
    }

protected:
    void Build() override {
        if (!this->implementationType)
            this->implementationType = Type::Of<T>();
    }

private:
    struct State {
        std::mutex lock;
        std::string path;
        std::shared_ptr<T> reference;
        bool shouldKeepReference = false;
        bool shouldInstantiate = true;
    };

    static std::shared_ptr<T> CreateInstance(State& state) {
        std::unique_lock lock(state.lock);
        std::shared_ptr<T> asset = state.reference;
        if (!asset || OrvoResources::IsDestroyed(Object::Of(asset))) {
            asset = OrvoResources::Load(state.path, Type::Of<T>()).template As<T>();
            if (state.shouldKeepReference)
                state.reference = asset;
        }
        const bool instantiate = state.shouldInstantiate;
        lock.unlock();
        if (!instantiate)
            return asset;
        return OrvoResources::Instantiate(Object::Of(asset)).template As<T>();
    }

    std::shared_ptr<State> state;
};

template <class T>
OrvoFluentDescriptor<T> CreateOrvoService(IServiceContainer& container) {
    return OrvoFluentDescriptor<T>(container);
}

} // namespace Modules::General::ServiceLocator
