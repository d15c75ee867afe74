/*
 * Keeps A/B test data classes as type names and turns them back into types through the registry
 * when asked.
 */
#include "framework/core/Platform/RequiredAbDataStorage.h"

#include "framework/core/Abstraction/AbTestData.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/Reflection/TypeRegistry.h"

#include <algorithm>

namespace Modules::General {

void RequiredAbDataStorage::AddTestData(Reflection::Type t) {
    if (!t)
        return;
    // The name is stored rather than the type, and a linear search keeps it from being listed
    // twice.
    if (std::find(requiredAbDataClasses.begin(), requiredAbDataClasses.end(), t.FullName()) ==
        requiredAbDataClasses.end())
        requiredAbDataClasses.push_back(t.FullName());
}

void RequiredAbDataStorage::RemoveTestData(Reflection::Type t) {
    // Removes every entry equal to the name, including repeats that came in with authored data.
    if (t)
        std::erase(requiredAbDataClasses, t.FullName());
}

namespace {
// The framework's own A/B data classes are named only in authored data, so they join the registry here.
void RegisterFrameworkTestData() {
    using namespace Abstraction;
    // The comma expression runs the registrations once, on the first call, and ends in true to
    // give the static its value.
    static const bool registered = (Reflection::TypeRegistry::Register<ModulesSamplingAbTestData>(),
                                    Reflection::TypeRegistry::Register<SamplingAbTestData>(),
                                    Reflection::TypeRegistry::Register<AbTestPopupData>(),
                                    Reflection::TypeRegistry::Register<RemoteAvailabilityAbTestData>(), true);
    (void)registered;
}
} // namespace

std::vector<Reflection::Type> RequiredAbDataStorage::GetAllTestDataTypes() const {
    // Must come before the lookups, or the framework's own classes could be reported as unknown.
    // With two names of which one is unknown, the result holds one type.
    RegisterFrameworkTestData();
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
