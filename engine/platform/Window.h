#pragma once

#include <memory>
#include <string>

namespace Orvo {

// The desktop window with its OpenGL context. The only place that owns SDL video state.
class Window {
public:
    struct Events {
        // The close button. Escape is the back key, not a quit: it reaches the game through Input.
        bool quit = false;
        bool minimised = false; // became hidden this frame
        bool restored = false;  // became visible again this frame
    };

    // Returns null and fills `error` when no window can be opened (no display, no GL).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    Events PollEvents() { return ReadEvents(); }
    // Drains the window system's event queue; the input feeder sees every event on the way.
    static Events ReadEvents();
    void Clear(float r, float g, float b);
    void Present();
    // Window size in screen units.
    int Width() const;
    int Height() const;
    // Size of the frame buffer in pixels (larger than the window on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Orvo
