#include "framework/core/Platform/RequiredAbDataStorage.h"

#include "framework/core/Reflection/TypeRegistry.h"

#include <algorithm>

namespace Modules::General {

void RequiredAbDataStorage::AddTestData(Reflection::Type t) {
    if (!t)
        return;
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), t.FullName()) ==
        requiredAbDataClasses.end())
        requiredAbDataClasses.push_back(t.FullName());
}

void RequiredAbDataStorage::RemoveTestData(Reflection::Type t) {
    if (t)
        std::erase(requiredAbDataClasses, t.FullName());
}

std::vector<Reflection::Type> RequiredAbDataStorage::GetAllTestDataTypes() const {
    std::vector<Reflection::Type> types;
    for (const std::string& name : requiredAbDataClasses) {
        if (Reflection::Type type = Reflection::TypeRegistry::Find(name))
            types.push_back(type);
        else
            CustomDebug::LogWarning("Required A/B test data class " + name + " is unknown and was skipped");
    }
    return types;
}

} // namespace Modules::General
