#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tumblix::App {

// A touch as a share of the screen: x from the left edge, y from the bottom edge, each in [0, 1].
struct ScreenFraction {
    float x = 0.0f;
    float y = 0.0f;
};

// What the command line asked for. Parsing never exits; main() decides what to print.
struct AppOptions {
    bool headless = false;
    bool help = false;
    std::optional<long> frames; // stop after this many frames
    std::string contentDir;     // empty: "content" beside the executable
    std::string dataDir;        // empty: $XDG_DATA_HOME/tumblix
    std::string screenshot;     // write a PNG of the settled frame and quit
    std::string levelMode;      // --level MODE:INDEX: a game mode's name; empty: the first Classic level
    int levelIndex = 0;
    bool autoplay = false; // aim and fire by itself, print the result line and exit by the outcome
    // --aims: the autoplayer's first shots go at these touches, in order, before it aims by itself.
    std::vector<ScreenFraction> aims;
};

// The game modes a level can be asked for by name.
bool IsLevelModeName(const std::string& name);

struct ParseResult {
    AppOptions options;
    std::string error; // empty when the command line was good
};

ParseResult ParseAppOptions(const std::vector<std::string>& args);
std::string Usage();

} // namespace Tumblix::App
