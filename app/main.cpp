#include "app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeeder.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <cstdio>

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
        // As fast as the machine goes, each frame one 60th of a second of game time.
        Orvo::Engine engine;
        engine.SetFixedFrameDelta(1.0 / 60.0);
        Orvo::Input input;
        auto audio = Orvo::AudioSystem::Open(true);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(*audio);
        long frames = options.frames.value_or(0);
        for (long i = 0; i < frames; ++i)
            engine.RunFrame();
        std::printf("tumblix: headless run of %ld frames finished: %.2f s game time, %.3f s real time\n",
                    frames, Orvo::Time::time(), Orvo::Time::realtimeSinceStartup());
        return 0;
    }

    std::string error;
    auto window = Orvo::Window::Open("Tumblix", 1280, 720, error);
    if (!window) {
        std::fprintf(stderr, "tumblix: %s (try --headless)\n", error.c_str());
        return 1;
    }
    // Stands in for the renderer until one is registered: clears and presents at the frame's render point.
    struct WindowFrame : Orvo::IFrameSystem {
        Orvo::Window& window;
        bool quit = false;
        explicit WindowFrame(Orvo::Window& w) : window(w) {}
        void BeginFrame() override { quit = window.PollEvents().quit; }
        void Render() override { window.Clear(0.16f, 0.45f, 0.72f); }
        void EndFrame() override { window.Present(); }
    };
    Orvo::Engine engine;
    WindowFrame frame(*window);
    Orvo::Input input;
    Orvo::SdlInputFeeder feeder(input);
    auto audio = Orvo::AudioSystem::Open(false);
    // The window pumps its events first; input turns them into this frame's state.
    engine.AddFrameSystem(frame);
    engine.AddFrameSystem(input);
    engine.AddFrameSystem(*audio);
    long frames = 0;
    while (!options.frames || frames < *options.frames) {
        engine.RunFrame();
        ++frames;
        if (frame.quit)
            break;
    }
    engine.RemoveFrameSystem(*audio);
    engine.RemoveFrameSystem(input);
    engine.RemoveFrameSystem(frame);
    return 0;
}
