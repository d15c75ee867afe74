#pragma once

#include <memory>
#include <string>

namespace Orvo {
class Material;
}

namespace Modules::General {

// Materials the game shares by name with its tools: "LevelBackground" is the level backdrop's material, which
// the developer colour schemes recolour. Held weakly: a material lives as long as its owner keeps it. Main
// thread only.
class SharedMaterials {
public:
    static constexpr const char* LevelBackground = "LevelBackground";

    // The material now shared under the name; null when there is none (or its owner let it go).
    static std::shared_ptr<Orvo::Material> Find(const std::string& name);
    // Shares `material` under the name, replacing the one shared before; null withdraws it.
    static void Share(const std::string& name, const std::shared_ptr<Orvo::Material>& material);
};

} // namespace Modules::General
