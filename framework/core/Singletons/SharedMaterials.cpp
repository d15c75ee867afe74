/*
 * Maps names to weak references, so sharing a material never prolongs its life.
 */
#include "framework/core/Singletons/SharedMaterials.h"

#include "engine/base/ProcessState.h"

#include <map>

namespace Modules::General {

namespace {
std::map<std::string, std::weak_ptr<Orvo::Material>>& Library() {
    static std::map<std::string, std::weak_ptr<Orvo::Material>> library;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { library.clear(); });
    return library;
}
} // namespace

std::shared_ptr<Orvo::Material> SharedMaterials::Find(const std::string& name) {
    auto found = Library().find(name);
    // An entry whose material has died stays in the map until it is replaced or erased; lock()
    // gives null for it.
    return found == Library().end() ? nullptr : found->second.lock();
}

void SharedMaterials::Share(const std::string& name, const std::shared_ptr<Orvo::Material>& material) {
    // Assigning through operator[] adds the name or overwrites its earlier entry.
    if (material)
        Library()[name] = material;
    else
        Library().erase(name);
}

} // namespace Modules::General
