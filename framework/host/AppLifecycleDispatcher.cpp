#include "framework/host/AppLifecycleDispatcher.h"

#include <algorithm>

namespace Modules::Vrex {

int AppLifecycleHandlerDescriptorComparer::Compare(const IAppLifecycleHandlerDescriptor& x,
                                                   const IAppLifecycleHandlerDescriptor& y) const {
    if (x.Layer() != y.Layer())
        return x.Layer() > y.Layer() ? -1 : 1;
    if (x.Order() != y.Order())
        return x.Order() < y.Order() ? -1 : 1;
    return 0;
}

void AppLifecycleDispatcher::Add(AppLifecycleHandlerDescriptorPtr descriptor) {
    if (!descriptor)
        return;
    if (isInProgress) {
        if (!descriptorsToAdd)
            descriptorsToAdd.emplace();
        descriptorsToAdd->push_back(std::move(descriptor));
        return;
    }
    AddNow(std::move(descriptor));
}

void AppLifecycleDispatcher::AddNow(AppLifecycleHandlerDescriptorPtr descriptor) {
    if (Contains(descriptor->Handler().get()))
        return;
    descriptors.push_back(std::move(descriptor));
    isSorted = false;
}

void AppLifecycleDispatcher::Remove(const AppLifecycleHandlerDescriptorPtr& descriptor) {
    if (!descriptor)
        return;
    if (isInProgress) {
        if (!descriptorsToRemove)
            descriptorsToRemove.emplace();
        descriptorsToRemove->push_back(descriptor);
        return;
    }
    RemoveNow(descriptor);
}

void AppLifecycleDispatcher::RemoveNow(const AppLifecycleHandlerDescriptorPtr& descriptor) {
    auto found = std::find(descriptors.begin(), descriptors.end(), descriptor);
    if (found == descriptors.end())
        return;
    descriptors.erase(found);
    isSorted = false;
}

void AppLifecycleDispatcher::Remove(const IAppLifecycleHandler* handler) {
    AppLifecycleHandlerDescriptorPtr descriptor;
    if (TryGetDescriptor(handler, descriptor))
        Remove(descriptor);
}

bool AppLifecycleDispatcher::Contains(const AppLifecycleHandlerDescriptorPtr& descriptor) const {
    return std::find(descriptors.begin(), descriptors.end(), descriptor) != descriptors.end();
}

bool AppLifecycleDispatcher::Contains(const IAppLifecycleHandler* handler) const {
    AppLifecycleHandlerDescriptorPtr descriptor;
    return TryGetDescriptor(handler, descriptor);
}

bool AppLifecycleDispatcher::TryGetDescriptor(const IAppLifecycleHandler* handler,
                                              AppLifecycleHandlerDescriptorPtr& descriptor) const {
    for (const auto& candidate : descriptors) {
        if (candidate->Handler().get() == handler) {
            descriptor = candidate;
            return true;
        }
    }
    descriptor = nullptr;
    return false;
}

void AppLifecycleDispatcher::SortIfRequired(bool forced) {
    if (isSorted && !forced)
        return;
    std::sort(descriptors.begin(), descriptors.end(), AppLifecycleHandlerDescriptorComparer{});
    isSorted = true;
}

void AppLifecycleDispatcher::BeginEnumerate() {
    isInProgress = true;
    SortIfRequired();
}

void AppLifecycleDispatcher::EndEnumerate() {
    ApplyDeferredChanges();
    isInProgress = false;
}

void AppLifecycleDispatcher::ApplyDeferredChanges() {
    auto toRemove = std::move(descriptorsToRemove);
    auto toAdd = std::move(descriptorsToAdd);
    descriptorsToRemove.reset();
    descriptorsToAdd.reset();
    if (toRemove)
        for (const auto& descriptor : *toRemove)
            RemoveNow(descriptor);
    if (toAdd)
        for (auto& descriptor : *toAdd)
            AddNow(std::move(descriptor));
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) {
    if (!action)
        return;
    BeginEnumerate();
    // The handler is held for the call: one that removes itself is only removed after the walk.
    for (std::size_t index = 0; index < descriptors.size(); ++index) {
        auto handler = descriptors[index]->Handler();
        action(*handler);
    }
    EndEnumerate();
}

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) {
    if (!action)
        return;
    BeginEnumerate();
    for (std::size_t index = descriptors.size(); index-- > 0;) {
        auto handler = descriptors[index]->Handler();
        action(*handler);
    }
    EndEnumerate();
}

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action,
                                                     std::vector<std::exception_ptr>& exceptions) {
    if (!action)
        return;
    BeginEnumerate();
    for (std::size_t index = descriptors.size(); index-- > 0;) {
        auto handler = descriptors[index]->Handler();
        try {
            action(*handler);
        } catch (...) {
            exceptions.push_back(std::current_exception());
        }
    }
    EndEnumerate();
}

namespace AppLifecycleDispatcherExtensions {

AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer,
                                     int order) {
    auto descriptor = std::make_shared<const AppLifecycleHandlerDescriptor>(std::move(handler),
                                                                            static_cast<int>(layer), order);
    dispatcher.Add(descriptor);
    return descriptor;
}

AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, 0);
}

AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, int order) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, order);
}

AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer) {
    return Add(dispatcher, std::move(handler), layer, 0);
}

} // namespace AppLifecycleDispatcherExtensions

} // namespace Modules::Vrex
