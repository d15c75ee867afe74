#pragma once

#include <map>
#include <string>

namespace Modules::General {

// Asset identifiers to project paths, from the file "guids" in the streaming root (one JSON object),
// read once per process; a failed read leaves the map empty for good. Main thread only.
class GUIDMapper {
public:
    static constexpr const char* GUIDS_FILE = "guids";

    // The project path of an identifier, or empty (logged).
    static std::string GUIDToAssetPath(const std::string& guid);
    static void Parse();
    // Start-up: parses unless parsed.
    static void RuntimeInitialize();

private:
    static std::map<std::string, std::string, std::less<>> guidMap;
    static bool isParse;
};

} // namespace Modules::General
