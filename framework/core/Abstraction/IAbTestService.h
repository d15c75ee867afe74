#pragma once

#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Reflection/Type.h"

#include <memory>

namespace Modules::General::Abstraction {

// Contract of the remote A/B test service; its further members come with the module that implements it.
class IAbTestService {
public:
    virtual ~IAbTestService() = default;

    // The service's instance of a registered test-data class; null for a class it does not know.
    virtual std::shared_ptr<IAbTestData> GetTestData(Reflection::Type type) {
        (void)type;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetTestData() {
        return std::dynamic_pointer_cast<T>(GetTestData(Reflection::Type::Of<T>()));
    }
};

} // namespace Modules::General::Abstraction
