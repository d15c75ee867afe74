#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tumblix::App {

// What the command line asked for. Parsing never exits; main() decides what to print.
struct AppOptions {
    bool headless = false;
    bool help = false;
    std::optional<long> frames; // stop after this many frames
    std::string contentDir;     // empty: "content" beside the executable
    std::string dataDir;        // empty: $XDG_DATA_HOME/tumblix
    std::string screenshot;     // write a PNG of the settled frame and quit
};

struct ParseResult {
    AppOptions options;
    std::string error; // empty when the command line was good
};

ParseResult ParseAppOptions(const std::vector<std::string>& args);
std::string Usage();

} // namespace Tumblix::App
