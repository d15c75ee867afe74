#pragma once

#include "app/AppOptions.h"

#include <memory>
#include <string>

namespace Orvo {
class Engine;
class Input;
class RenderSystem;
class UiSystem;
} // namespace Orvo

namespace Tumblix::App {

// The game as the executable runs it: the engine with its systems, the runtime's start-up hooks, the window
// (or none, headless) and the boot scene, whose launch leads on to the consent, the services and the first
// level or the menu (to the level the command line asks for, if any). main() runs it to its end; the
// player's road tests drive the same composition frame by frame with touches of their own.
class GameProcess {
public:
    virtual ~GameProcess() = default;

    // Non-zero when the game could not start (no window, no boot scene); RunFrame then does nothing.
    virtual int Status() const = 0;
    // One frame. False once the game should stop: its frames are done, the window closed, a quit was asked
    // or the autoplayer finished its level.
    virtual bool RunFrame() = 0;
    // Shuts down (the autoplayer's result line, the headless summary, stored settings saved and closed)
    // and returns the process exit status. Runs once; later calls return the same status.
    virtual int Finish() = 0;
    // RunFrame until it says stop, then Finish.
    int Run();

    // With a window: a PNG of the next frame as drawn, written before it is presented; the game goes on.
    // False headless, where nothing is drawn.
    virtual bool RequestScreenshot(const std::string& path) = 0;

    virtual Orvo::Engine& Engine() = 0;
    virtual Orvo::Input& Input() = 0;
    virtual Orvo::UiSystem& Ui() = 0;
    virtual Orvo::RenderSystem& Renderer() = 0;
};

// Composes the game for these options. One game at a time per process: the services it starts belong to
// the process.
std::unique_ptr<GameProcess> ComposeGame(const AppOptions& options);

} // namespace Tumblix::App
