#include "framework/core/Initialization/InitQueueServiceRegistry.h"

#include "framework/core/DataState/DataStateService.h"
#include "framework/core/Platform/AndroidAutoRotationLockService.h"
#include "framework/core/Platform/RemoteAvailabilityService.h"
#include "framework/core/Platform/SystemPopupService.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Statistics/StatisticsManager.h"

#include <mutex>
#include <unordered_map>

namespace Modules::General {

namespace {

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<Reflection::Type, std::shared_ptr<const InitQueueServiceRegistry::Entry>>& Entries() {
    static std::unordered_map<Reflection::Type, std::shared_ptr<const InitQueueServiceRegistry::Entry>>
        entries;
    return entries;
}

} // namespace

namespace Detail {

void ThrowNoParameterlessConstructor(Reflection::Type type) {
    throw InvalidOperationException("No parameterless constructor defined for type '" + type.FullName() +
                                    "'.");
}

void ThrowNoEngine(Reflection::Type type) {
    throw InvalidOperationException("Type " + type.FullName() +
                                    " lives on a scene object, and there is no engine to create it in.");
}

} // namespace Detail

void InitQueueServiceRegistry::Add(std::shared_ptr<const Entry> entry) {
    std::lock_guard lock(RegistryLock());
    Entries().insert_or_assign(entry->type, std::move(entry));
}

Reflection::Type InitQueueServiceRegistry::Resolve(std::string_view serviceClass) {
    return Reflection::TypeRegistry::Find(serviceClass);
}

std::shared_ptr<const InitQueueServiceRegistry::Entry> InitQueueServiceRegistry::Find(Type type) {
    std::lock_guard lock(RegistryLock());
    auto found = Entries().find(type);
    return found == Entries().end() ? nullptr : found->second;
}

void InitQueueServiceRegistry::RegisterFrameworkServices() {
    static std::once_flag once;
    std::call_once(once, [] {
        Register<Scheduler>();
        Register<DataStateService>();
        Register<SystemPopupService>();
        Register<RemoteAvailabilityService>();
        Register<AndroidAutoRotationLockService>();
        Register<StatisticsManager,
                 InitQueueService<StatisticsManager::InitQueueOrder, StatisticsManager::InitQueueBindTo>>();
    });
}

} // namespace Modules::General
