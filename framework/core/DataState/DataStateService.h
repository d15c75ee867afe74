#pragma once

#include "framework/core/Abstraction/IInitializableService.h"
#include "framework/core/DataState/IDataStateService.h"
#include "framework/core/Initialization/InitQueueServiceAttribute.h"

#include <memory>

namespace Modules::General {

// The data-state service of the start-up queue, and of code that runs before it (Instance() makes and
// registers one on first use). Whichever comes first, every DataStateService of the process serves one
// tree: a later one shares the tree of the one Instance() answers, so stored values and listeners never
// split between two objects. Main thread only.
class DataStateService final : public Abstraction::IInitializableService,
                               public IDataStateService,
                               public std::enable_shared_from_this<DataStateService> {
public:
    using QueueService = InitQueueService<-667, IDataStateService>;

    DataStateService();

    // This object becomes Instance() unless one is set or the container already has a data-state service
    // (then it shares that one's tree). Always completes.
    void InitializeService(ServiceLocator::IServiceContainer& container, CompleteCallback onCompleteCallback,
                           ErrorCallback onErrorCallback) override;

    // The process's data-state service: the one set, else the container's, else a new one registered in
    // the process-wide container as the singleton bound to IDataStateService.
    static std::shared_ptr<IDataStateService> Instance();
    // Forgets the instance (tests).
    static void ResetInstance();

    void Remove(std::string_view path) override;
    void AddListener(std::string valueName, UpdateCallback callback) override;
    void RemoveListener(std::string_view valueName) override;
    DataValue GetValue(std::string_view path, DataValue defaultValue, const DataValueCodec& codec) override;
    void SetValue(std::string_view path, DataValue value, const DataValueCodec& codec,
                  bool writeToPrefs) override;
    DataState& State() override { return *state; }

    template <class T>
    static void WriteToPrefs(std::string_view key, const T& value) {
        DataStateDetail::Write<T>(key, DataValue(value));
    }
    template <class T>
    static T ReadFromPrefs(std::string_view key, const T& defaultValue) {
        return DataStateDetail::As<T>(DataStateDetail::Read<T>(key, DataValue(defaultValue)));
    }

private:
    static std::shared_ptr<IDataStateService> instance;
    std::shared_ptr<DataState> state;
};

} // namespace Modules::General
