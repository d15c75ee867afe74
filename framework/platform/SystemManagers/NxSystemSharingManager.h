#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class Texture;
}

namespace Modules::General {

// The system share sheet; nothing is shared on this platform.
class NxSystemSharingManager {
public:
    static void Share(const std::string&, const std::string&, const std::string&) {}
    static void Share(const std::string&, const std::shared_ptr<Orvo::Texture>&, const std::string&) {}
    static void Share(const std::string&, const std::vector<uint8_t>&, int, int, const std::string&) {}
};

} // namespace Modules::General
