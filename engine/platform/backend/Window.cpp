/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns its queued events into flags. Open
 * builds the parts in order, video, window, context and then the GL functions, and returns an
 * object only when all of them succeeded. Clear and Present rely on the context that Open left
 * current.
 */
#include "engine/platform/Window.h"

#include <GL/glew.h>
#include <SDL.h>

namespace Orvo {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<Window> w(new Window());
    w->impl = std::make_unique<Impl>();
    w->impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w->impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->impl->context = SDL_GL_CreateContext(w->impl->window);
    if (!w->impl->context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    // GLEW looks functions up through the current context, which SDL_GL_CreateContext has just
    // set, and the experimental flag must be raised before glewInit to have an effect.
    glewExperimental = GL_TRUE;
    GLenum glewStatus = glewInit();
    // GLEW reports "no GLX display" under EGL-only drivers although the context works.
    if (glewStatus != GLEW_OK && glewStatus != 4 /* GLEW_ERROR_NO_GLX_DISPLAY */) {
        error = std::string("cannot load OpenGL functions: ") +
                reinterpret_cast<const char*>(glewGetErrorString(glewStatus));
        return nullptr;
    }
    // Asks for swaps in step with the display refresh. The result is not checked, so a driver that
    // refuses still gets a window.
    SDL_GL_SetSwapInterval(1);
    return w;
}

// Open also ends here when the context or GLEW step fails, so the context may still be null. It
// goes before the window it was created for.
Window::~Window() {
    if (!impl)
        return;
    if (impl->context)
        SDL_GL_DeleteContext(impl->context);
    if (impl->window)
        SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window::Events Window::ReadEvents() {
    // The flags collect over the whole queue, so a window hidden and shown again between two calls
    // reports both minimised and restored.
    Events events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                events.minimised = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                events.restored = true;
            break;
        default:
            break;
        }
    }
    return events;
}

void Window::Clear(float r, float g, float b) {
    int w = 0, h = 0;
    // Asked anew on each clear so that the viewport follows resizes; an 800 by 600 window at
    // double density gives 1600 by 1200 pixels.
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(impl->window);
}

int Window::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl->window, &w, &h);
    return h;
}

} // namespace Orvo

namespace Orvo {

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return h;
}

} // namespace Orvo
