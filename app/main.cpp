#include "app/AppOptions.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <cstdio>
#include <thread>

using namespace Tumblix::App;

int main(int argc, char** argv) {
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

    if (options.headless) {
        long frames = options.frames.value_or(0);
        for (long i = 0; i < frames; ++i) {
        }
        std::printf("tumblix: headless run of %ld frames finished\n", frames);
        return 0;
    }

    std::string error;
    auto window = Orvo::Window::Open("Tumblix", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr, "tumblix: %s (try --headless)\n", error.c_str());
        return 1;
    }
    long frame = 0;
    while (!options.frames || frame < *options.frames) {
        if (window->PollEvents().quit)
            break;
        window->Clear(0.16f, 0.45f, 0.72f);
        window->Present();
        ++frame;
    }
    return 0;
}
