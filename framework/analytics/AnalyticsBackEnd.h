#pragma once

#include "framework/core/Abstraction/IAnalyticsService.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Modules::Analytics {

// Settings records that stand in for back ends' settings assets, at most one of each record type. A back end
// asks for its own type and takes its asset where none was given.
class BackEndSettings {
public:
    template <class T>
    void Set(std::shared_ptr<const T> record) {
        records[std::type_index(typeid(T))] = std::move(record);
    }
    template <class T>
    std::shared_ptr<const T> Get() const {
        auto it = records.find(std::type_index(typeid(T)));
        return it == records.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    // The given record, or a copy of the settings asset `T::Instance()`.
    template <class T>
    std::shared_ptr<const T> GetOrAsset() const {
        if (auto record = Get<T>())
            return record;
        return std::make_shared<T>(T::Instance());
    }

private:
    std::map<std::type_index, std::shared_ptr<const void>> records;
};

// One back end of the analytics road, described in its own file and named once in the back-end list
// (AnalyticsBackEndList.cpp), whose order is the order the processor starts them in.
struct AnalyticsBackEnd {
    // Makes its types and modules known; called once before any settings are made, again is harmless.
    void (*Register)();
    // Its service on the given settings.
    std::shared_ptr<General::Abstraction::IAnalyticsService> (*Create)(const BackEndSettings& settings);
};

} // namespace Modules::Analytics
