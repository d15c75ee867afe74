/*
 * Turns the command line into options, answers bad usage or a help request on the spot, and
 * otherwise composes the game and returns the result of its run as the exit code.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace Tumblix::App;

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tumblix: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "tumblix: --screenshot needs a window; drop --headless\n");
        return 2;
    }
    return ComposeGame(options)->Run();
}
