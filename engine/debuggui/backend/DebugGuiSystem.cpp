/*
 * Owns one Dear ImGui context and puts the static DebugGui calls on top of it. The constructor
 * chooses between the SDL and OpenGL backends and a headless display, and the destructor takes
 * down what was set up. In each pass BeginGui starts an ImGui frame and raises a flag, the widget
 * calls reach ImGui while that flag is up, and EndGui lowers it, renders and counts vertices. The
 * flags are shared by the whole file rather than kept per object, which is why a second system is
 * refused.
 */
#include "engine/debuggui/DebugGuiSystem.h"

#include "engine/base/Log.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverlay.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace Orvo {

namespace {

constexpr float HeadlessWidth = 1280.0f;
constexpr float HeadlessHeight = 720.0f;
constexpr const char* GuiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// True between BeginGui and EndGui. The widget calls test it first, because ImGui needs a started
// frame before it takes widgets.
bool inPass = false;
// Raised near the end of the constructor and lowered last in the destructor, so the event watch
// forwards nothing while the context is being built.
bool systemAlive = false;

// SDL calls this as events enter its queue, so the GUI sees them without a poll loop of its own.
// SDL ignores the return value of a watch.
int WatchEvents(void*, SDL_Event* event) {
    if (systemAlive)
        ImGui_ImplSDL2_ProcessEvent(event);
    return 0;
}

} // namespace

struct DebugGuiSystem::Impl {
    Input* input = nullptr;
    // Set while the system is added to an engine, null otherwise; the headless pass falls back to
    // its input.
    Engine* engine = nullptr;
    ImGuiContext* context = nullptr;
    bool backend = false;
    long frames = 0;
    int vertices = 0;
};

void DebugGuiSystem::AddedTo(Engine& engine) {
    impl->engine = &engine;
}

void DebugGuiSystem::RemovedFrom(Engine&) {
    impl->engine = nullptr;
}

DebugGuiSystem::DebugGuiSystem(Input* input) : impl(std::make_unique<Impl>()) {
    // Thrown before a context is created, so a refused second system leaves the running one's
    // context alone.
    if (systemAlive)
        throw std::logic_error("only one debug GUI system may run at a time");
    impl->input = input;
    IMGUI_CHECKVERSION();
    impl->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The developer pages are partly in Russian: a face with Cyrillic glyphs, when the system has it.
    std::error_code missing;
    // The overload with an error code turns a failed lookup into false, and ImGui then uses its
    // built-in font.
    if (std::filesystem::exists(GuiFontPath, missing))
        io.Fonts->AddFontFromFileTTF(GuiFontPath, 15.0f, nullptr, io.Fonts->GetGlyphRangesCyrillic());

    // The choice is made once, here: a GL context must already be current on this thread, or the
    // system stays headless for its whole life.
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    SDL_GLContext gl = window ? SDL_GL_GetCurrentContext() : nullptr;
    if (window && gl) {
        impl->backend =
            ImGui_ImplSDL2_InitForOpenGL(window, gl) && ImGui_ImplOpenGL3_Init("#version 330 core");
        if (impl->backend)
            SDL_AddEventWatch(&WatchEvents, nullptr);
        else
            Log::Warning("the debug GUI cannot draw in this window; it runs without a picture");
    }
    if (!impl->backend) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h); // builds the atlas the pass needs
        io.DisplaySize = ImVec2(HeadlessWidth, HeadlessHeight);
    }
    systemAlive = true;
    // The game's UI hears nothing of a pointer over a developer window.
    PointerOverlay::Install(&DebugGui::WantsPointer);
}

// The order matters: the pointer hook goes before the context it asks about, an open frame is
// ended, and the backends shut down while the context still exists.
DebugGuiSystem::~DebugGuiSystem() {
    PointerOverlay::Install(nullptr);
    if (inPass) {
        ImGui::EndFrame();
        inPass = false;
    }
    if (impl->backend) {
        SDL_DelEventWatch(&WatchEvents, nullptr);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(impl->context);
    systemAlive = false;
}

bool DebugGuiSystem::HasBackend() const {
    return impl->backend;
}
long DebugGuiSystem::frames() const {
    return impl->frames;
}
int DebugGuiSystem::lastVertexCount() const {
    return impl->vertices;
}

void DebugGuiSystem::BeginGui() {
    ImGuiIO& io = ImGui::GetIO();
    float dt = Time::unscaledDeltaTime();
    // ImGui requires a time step above zero, so a paused frame counts as one sixtieth of a second.
    // With a backend, the SDL call below then sets its own step.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    if (impl->backend) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(HeadlessWidth, HeadlessHeight);
        // The input given at construction wins over the engine's. With neither, the pointer keeps
        // its last state.
        if (Input* input = impl->input ? impl->input : impl->engine ? impl->engine->input() : nullptr) {
            Vector2 p = input->MousePosition();
            // Input counts y from the bottom and ImGui from the top: y = 100 becomes 620 on the
            // 720-pixel display.
            io.MousePos = ImVec2(p.x, HeadlessHeight - p.y);
            for (int b = 0; b < Input::MouseButtonCount; ++b)
                io.MouseDown[b] = input->GetMouseButton(b);
        }
    }
    ImGui::NewFrame();
    inPass = true;
}

// Does nothing without a BeginGui before it. Render also ends the ImGui frame, so no separate
// EndFrame is needed.
void DebugGuiSystem::EndGui() {
    if (!inPass)
        return;
    inPass = false;
    ImGui::Render();
    ++impl->frames;
    ImDrawData* data = ImGui::GetDrawData();
    impl->vertices = data ? data->TotalVtxCount : 0;
    if (impl->backend && data)
        ImGui_ImplOpenGL3_RenderDrawData(data);
}

// The facade. Screen rectangles flip between the GUI's top-left origin and the engine's bottom-left one.

namespace {
float DisplayHeight() {
    return ImGui::GetIO().DisplaySize.y;
}
} // namespace

bool DebugGui::IsActive() {
    return inPass;
}

bool DebugGui::Begin(const std::string& title, bool* open) {
    return inPass && ImGui::Begin(title.c_str(), open);
}

void DebugGui::End() {
    if (inPass)
        ImGui::End();
}

void DebugGui::SetNextWindowRect(const Rect& rect) {
    if (!inPass)
        return;
    // ImGui wants the top-left corner, while rect.y is the bottom edge. On a 720-pixel display, y
    // = 100 with height 50 gives a top of 720 - 100 - 50 = 570.
    ImGui::SetNextWindowPos(ImVec2(rect.x, DisplayHeight() - rect.y - rect.height), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_FirstUseEver);
}

// Passes the text unformatted, so a percent sign is printed as it stands.
void DebugGui::Label(const std::string& text) {
    if (inPass)
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
}

bool DebugGui::Button(const std::string& label) {
    return inPass && ImGui::Button(label.c_str());
}

bool DebugGui::Button(const Rect& rect, const std::string& label, float fontSize) {
    if (!inPass)
        return false;
    // A bare window exactly the button's size holds it, so it sits where asked.
    ImGui::SetNextWindowPos(ImVec2(rect.x, DisplayHeight() - rect.y - rect.height), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
    // Without padding or border the button can fill its window exactly. Both styles are popped
    // after End.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    bool pressed = false;
    // ImGui hides what follows the two hash signs but still builds the window's identity from it,
    // so the label keeps these windows apart.
    if (ImGui::Begin(("##button " + label).c_str(), nullptr, flags)) {
        ImGui::SetWindowFontScale(1.0f); // the scale stays with the window from the last pass
        float base = ImGui::GetFontSize();
        // The scale is relative to the loaded font: with a 15-pixel base, a fontSize of 30 gives
        // 2. A size of zero or less keeps the base size.
        if (base > 0.0f && fontSize > 0.0f)
            ImGui::SetWindowFontScale(fontSize / base);
        pressed = ImGui::Button(label.c_str(), ImVec2(rect.width, rect.height));
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    return pressed;
}

bool DebugGui::Toggle(const std::string& label, bool& value) {
    return inPass && ImGui::Checkbox(label.c_str(), &value);
}

bool DebugGui::Slider(const std::string& label, float& value, float min, float max) {
    return inPass && ImGui::SliderFloat(label.c_str(), &value, min, max);
}

bool DebugGui::SliderInt(const std::string& label, int& value, int min, int max) {
    return inPass && ImGui::SliderInt(label.c_str(), &value, min, max);
}

bool DebugGui::TextField(const std::string& label, std::string& value) {
    return inPass && ImGui::InputText(label.c_str(), &value);
}

bool DebugGui::BeginTabs(const std::string& id) {
    return inPass && ImGui::BeginTabBar(id.c_str());
}

// Forwards whenever a pass runs, so call it only after BeginTabs returned true, as ImGui demands
// of its tab bars.
void DebugGui::EndTabs() {
    if (inPass)
        ImGui::EndTabBar();
}

bool DebugGui::BeginTab(const std::string& label) {
    return inPass && ImGui::BeginTabItem(label.c_str());
}

void DebugGui::EndTab() {
    if (inPass)
        ImGui::EndTabItem();
}

void DebugGui::SameLine() {
    if (inPass)
        ImGui::SameLine();
}

void DebugGui::Separator() {
    if (inPass)
        ImGui::Separator();
}

Rect DebugGui::LastItemRect() {
    if (!inPass)
        return {};
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // The flip swaps the vertical edges: an item from 10 to 30 below the top of a 720-pixel
    // display spans 690 to 710 here.
    return Rect::MinMaxRect(min.x, DisplayHeight() - max.y, max.x, DisplayHeight() - min.y);
}

// Not tied to the pass, since the pointer overlay may ask between passes; the answer is then the
// one ImGui worked out last.
bool DebugGui::WantsPointer() {
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

} // namespace Orvo
