/*
 * Gives code a static way to register services in one shared container and to look them up. The
 * lookup and registration templates forward to the ServiceLocator functions, passing Container()
 * as the target. Registration comes in two styles: one returns a descriptor that the caller goes
 * on configuring, the other picks the lifetime itself and returns nothing. The named getters are
 * backed by atomic fields that Cached fills from the container on the first successful lookup.
 * Registration therefore has to come before the first successful lookup of an interface, since a
 * later one does not replace a cached object.
 */
#pragma once

#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Abstraction/IAdvertisingManager.h"
#include "framework/core/Abstraction/IAdvertisingManagerSettings.h"
#include "framework/core/Abstraction/IAnalyticsManager.h"
#include "framework/core/Abstraction/IAnalyticsManagerSettings.h"
#include "framework/core/Abstraction/IAnalyticsProcessor.h"
#include "framework/core/Abstraction/IAtTrackingManager.h"
#include "framework/core/Abstraction/IEventsSamplingService.h"
#include "framework/core/Abstraction/INotificationManager.h"
#include "framework/core/Abstraction/IPrivacyManager.h"
#include "framework/core/Abstraction/IStatisticsManager.h"
#include "framework/core/Abstraction/ISystemPopupService.h"
#include "framework/core/Abstraction/Privacy/IPrivacyPopupContentTexts.h"
#include "framework/core/ServiceLocator/OrvoFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceFluentDescriptor.h"
#include "framework/core/ServiceLocator/ServiceProviderExtension.h"

#include <atomic>
#include <memory>
#include <optional>

namespace Modules::General {

// The one process-wide service container, and cached getters of the main services.
// The container lives to the end of the process and is never disposed. A getter asks the container until it
// gets an object and then keeps answering that object, whatever later happens to the registrations.
// Thread-safe.
class Services {
public:
    // Returned by reference, so registrations and lookups act on the same object and callers own
    // nothing.
    static ServiceLocator::IServiceContainer& Container();

    // Asks the container on each call and caches nothing. Cached builds on this form because it
    // needs a null answer to mean "not there yet".
    template <class T>
    static std::shared_ptr<T> GetService() {
        return ServiceLocator::GetService<T>(Container());
    }
    template <class T>
    static std::shared_ptr<T> GetRequiredService() {
        return ServiceLocator::GetRequiredService<T>(Container());
    }

    // Registrations keyed by TService and bound to TInterface; the descriptor forms are not yet applied.

    template <class TInterface, class TService>
    static ServiceLocator::ServiceFluentDescriptor<TService> CreateService() {
        // BindTo depends on a template parameter, hence the "template" keyword. std::move lets the
        // returned descriptor be moved out of the chain's result instead of copied.
        return std::move(ServiceLocator::CreateService<TService>(Container()).template BindTo<TInterface>());
    }
    // Chosen when the caller's pointer already has the type TService. A pointer to TInterface does
    // not convert to it implicitly and goes to the checked overload below. That overload is ruled
    // out when both types are the same, because the two parameter lists would then be identical
    // and the call ambiguous.
    template <class TInterface, class TService>
    static ServiceLocator::ServiceFluentDescriptor<TService>
    CreateService(std::shared_ptr<TService> instance) {
        return std::move(ServiceLocator::CreateService<TService>(Container(), std::move(instance))
                             .template BindTo<TInterface>());
    }
    // Nothing when the instance is no TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static std::optional<
        ServiceLocator::ServiceFluentDescriptor<TService>> CreateService(std::shared_ptr<TInterface>
                                                                             instance) {
        // The cast is checked at run time, so TInterface needs at least one virtual function. A
        // null instance gives a null result too and ends in the same empty answer as a wrong type.
        // On success the new pointer shares ownership with the one passed in.
        auto service = std::dynamic_pointer_cast<TService>(std::move(instance));
        if (!service)
            return std::nullopt;
        // The argument is now a TService pointer, so this picks the overload above and does not
        // call itself again. The descriptor is wrapped into the optional on return.
        return CreateService<TInterface, TService>(std::move(service));
    }

    // The void forms choose the lifetime on a temporary descriptor and drop it, so nothing more
    // can be configured afterwards. Use CreateService when further settings are needed.
    template <class TInterface, class TService>
    static void CreateServiceScoped() {
        CreateService<TInterface, TService>().AsScoped();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton() {
        CreateService<TInterface, TService>().AsSingleton();
    }
    template <class TInterface, class TService>
    static void CreateServiceSingleton(std::shared_ptr<TService> instance) {
        CreateService<TInterface, TService>(std::move(instance)).AsSingleton();
    }
    // Registers nothing, and says nothing, when the instance is no TService.
    template <class TInterface, class TService>
    requires(!std::is_same_v<TInterface, TService>) static void CreateServiceSingleton(
        std::shared_ptr<TInterface> instance) {
        // The optional is empty for a null or mismatched instance, and AsSingleton is then
        // skipped. Callers that must know whether the registration happened should call
        // CreateService and test its result.
        if (auto descriptor = CreateService<TInterface, TService>(std::move(instance)))
            descriptor->AsSingleton();
    }

    // Unlike the two-parameter form, this one binds no interface; the caller does that on the
    // descriptor.
    template <class T>
    static ServiceLocator::OrvoFluentDescriptor<T> CreateOrvoService() {
        return ServiceLocator::CreateOrvoService<T>(Container());
    }
    template <class TInterface, class TService>
    static ServiceLocator::OrvoFluentDescriptor<TService>
    CreateOrvoService(std::shared_ptr<TService> instance) {
        // Registers an object that already exists: creation on demand is turned off, and the
        // instance is supplied before the descriptor is told to use it.
        return std::move(ServiceLocator::CreateOrvoService<TService>(Container())
                             .template BindTo<TInterface>()
                             .SetInstantiateOnDemand(false)
                             .SetImplementationInstance(std::move(instance))
                             .SetUseInstance());
    }

    // Each getter pairs with the atomic field of the same interface below. A new one needs both,
    // and the field also needs a definition in one source file because it is not inline.
    static std::shared_ptr<Abstraction::IAdvertisingManager> AdvertisingManager();
    static std::shared_ptr<Abstraction::IAbTestService> AbTestService();
    static std::shared_ptr<Abstraction::IAdvertisingManagerSettings> AdvertisingManagerSettings();
    static std::shared_ptr<Abstraction::IStatisticsManager> StatisticsManager();
    static std::shared_ptr<Abstraction::IAtTrackingManager> AtTrackingManager();
    static std::shared_ptr<Abstraction::IAnalyticsManager> AnalyticsManager();
    static std::shared_ptr<Abstraction::IAnalyticsProcessor> AnalyticsProcessor();
    static std::shared_ptr<Abstraction::IAnalyticsManagerSettings> AnalyticsManagerSettings();
    static std::shared_ptr<Abstraction::INotificationManager> NotificationManager();
    static std::shared_ptr<Abstraction::IPrivacyManager> PrivacyManager();
    static std::shared_ptr<Abstraction::Privacy::IPrivacyPopupContentTexts> PrivacyPopupContentTexts();
    static std::shared_ptr<Abstraction::ISystemPopupService> SystemPopupService();
    static std::shared_ptr<Abstraction::IEventsSamplingService> EventsSamplingService();

private:
    // Fills the field lazily and without a lock. A miss is returned as null but not stored: a call
    // made before registration gets null, and the next call after it asks the container again and
    // keeps the object.
    template <class T>
    static std::shared_ptr<T> Cached(std::atomic<std::shared_ptr<T>>& field) {
        // Pairs with the release store below, so a thread that sees the pointer also sees the
        // object behind it as it was before the store.
        std::shared_ptr<T> service = field.load(std::memory_order_acquire);
        if (!service) {
            service = GetService<T>();
            if (service)
                field.store(service, std::memory_order_release); // a racing thread stores the same answer
        }
        return service;
    }

    // Atomic because one thread may read a field while another fills it, which would be a data
    // race on a plain shared_ptr. Each starts out null, and once filled it shares ownership of the
    // service.
    static std::atomic<std::shared_ptr<Abstraction::IAdvertisingManager>> advertisingManager;
    static std::atomic<std::shared_ptr<Abstraction::IAbTestService>> abTestService;
    static std::atomic<std::shared_ptr<Abstraction::IAdvertisingManagerSettings>> advertisingManagerSettings;
    static std::atomic<std::shared_ptr<Abstraction::IStatisticsManager>> statisticsManager;
    static std::atomic<std::shared_ptr<Abstraction::IAtTrackingManager>> atTrackingManager;
    static std::atomic<std::shared_ptr<Abstraction::IAnalyticsManager>> analyticsManager;
    static std::atomic<std::shared_ptr<Abstraction::IAnalyticsProcessor>> analyticsProcessor;
    static std::atomic<std::shared_ptr<Abstraction::IAnalyticsManagerSettings>> analyticsManagerSettings;
    static std::atomic<std::shared_ptr<Abstraction::INotificationManager>> notificationManager;
    static std::atomic<std::shared_ptr<Abstraction::IPrivacyManager>> privacyManager;
    static std::atomic<std::shared_ptr<Abstraction::Privacy::IPrivacyPopupContentTexts>>
        privacyPopupContentTexts;
    static std::atomic<std::shared_ptr<Abstraction::ISystemPopupService>> systemPopupService;
    static std::atomic<std::shared_ptr<Abstraction::IEventsSamplingService>> eventsSamplingService;
};

} // namespace Modules::General
