#pragma once

#include "framework/host/AppHostLayer.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Modules::Vrex {

class IAppLifecycleHandler {
public:
    virtual ~IAppLifecycleHandler() = default;
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

class IAppLifecycleHandlerDescriptor {
public:
    virtual ~IAppLifecycleHandlerDescriptor() = default;
    virtual std::shared_ptr<IAppLifecycleHandler> Handler() const = 0;
    virtual int Layer() const = 0;
    virtual int Order() const = 0;
};

using AppLifecycleHandlerDescriptorPtr = std::shared_ptr<const IAppLifecycleHandlerDescriptor>;

class AppLifecycleHandlerDescriptor final : public IAppLifecycleHandlerDescriptor {
public:
    AppLifecycleHandlerDescriptor(std::shared_ptr<IAppLifecycleHandler> handler, int layer, int order)
        : handler(std::move(handler)), layer(layer), order(order) {}

    std::shared_ptr<IAppLifecycleHandler> Handler() const override { return handler; }
    int Layer() const override { return layer; }
    int Order() const override { return order; }

private:
    const std::shared_ptr<IAppLifecycleHandler> handler;
    const int layer;
    const int order;
};

// Layer descending, then order ascending.
struct AppLifecycleHandlerDescriptorComparer {
    int Compare(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y) const;
    bool operator()(const AppLifecycleHandlerDescriptorPtr& x,
                    const AppLifecycleHandlerDescriptorPtr& y) const {
        return Compare(*x, *y) < 0;
    }
};

class IAppLifecycleDispatcher {
public:
    virtual ~IAppLifecycleDispatcher() = default;
    virtual int Count() const = 0;
    virtual void Add(AppLifecycleHandlerDescriptorPtr descriptor) = 0;
    virtual void Remove(const AppLifecycleHandlerDescriptorPtr& descriptor) = 0;
    virtual void Remove(const IAppLifecycleHandler* handler) = 0;
    virtual bool Contains(const AppLifecycleHandlerDescriptorPtr& descriptor) const = 0;
    virtual bool Contains(const IAppLifecycleHandler* handler) const = 0;
    virtual bool TryGetDescriptor(const IAppLifecycleHandler* handler,
                                  AppLifecycleHandlerDescriptorPtr& descriptor) const = 0;
};

// The ordered handlers of one host. Changes made during a walk wait until the walk ends; main thread only.
class AppLifecycleDispatcher : public IAppLifecycleDispatcher {
public:
    using Action = std::function<void(IAppLifecycleHandler&)>;

    int Count() const override { return static_cast<int>(descriptors.size()); }
    void Add(AppLifecycleHandlerDescriptorPtr descriptor) override;
    void Remove(const AppLifecycleHandlerDescriptorPtr& descriptor) override;
    void Remove(const IAppLifecycleHandler* handler) override;
    bool Contains(const AppLifecycleHandlerDescriptorPtr& descriptor) const override;
    bool Contains(const IAppLifecycleHandler* handler) const override;
    bool TryGetDescriptor(const IAppLifecycleHandler* handler,
                          AppLifecycleHandlerDescriptorPtr& descriptor) const override;

    void BeginEnumerate();
    void EndEnumerate();
    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Every handler is called; each one's exception is appended and the walk goes on.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& exceptions);
    void SortIfRequired(bool forced = false);

private:
    void AddNow(AppLifecycleHandlerDescriptorPtr descriptor);
    void RemoveNow(const AppLifecycleHandlerDescriptorPtr& descriptor);
    void ApplyDeferredChanges();

    std::vector<AppLifecycleHandlerDescriptorPtr> descriptors;
    std::optional<std::vector<AppLifecycleHandlerDescriptorPtr>> descriptorsToAdd;
    std::optional<std::vector<AppLifecycleHandlerDescriptorPtr>> descriptorsToRemove;
    bool isSorted = true;
    bool isInProgress = false;
};

namespace AppLifecycleDispatcherExtensions {

AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler);
AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, int order);
AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer);
AppLifecycleHandlerDescriptorPtr Add(IAppLifecycleDispatcher& dispatcher,
                                     std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer,
                                     int order);

} // namespace AppLifecycleDispatcherExtensions

} // namespace Modules::Vrex
