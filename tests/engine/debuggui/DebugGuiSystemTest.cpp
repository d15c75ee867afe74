/*
 * Runs the developer GUI without a graphics backend and checks it through a sample behaviour.
 * Input and the GUI are frame systems of the fixture's engine, so stepping it feeds pushed pointer
 * events to the GUI and calls OnGui once per frame. The tests take the button's rectangle from one
 * frame to aim the pointer in later ones.
 */
#include "engine/debuggui/DebugGuiSystem.h"

#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

// A small developer panel, as a behaviour would write one.
struct Panel : Behaviour {
    int clicks = 0;
    bool flag = false;
    float amount = 0.5f;
    std::string name = "abc";
    Rect buttonRect;
    int passes = 0;

    void OnGui() override {
        ++passes;
        // Set on each pass, which pins the panel so the button stays where the recorded rectangle
        // says.
        DebugGui::SetNextWindowRect({100, 300, 300, 300});
        if (DebugGui::Begin("Panel")) {
            if (DebugGui::BeginTabs("tabs")) {
                if (DebugGui::BeginTab("Main")) {
                    if (DebugGui::Button("Press"))
                        ++clicks;
                    // Refers to the item drawn just before, so it has to follow the button
                    // directly.
                    buttonRect = DebugGui::LastItemRect();
                    DebugGui::Toggle("Flag", flag);
                    DebugGui::Slider("Amount", amount, 0, 1);
                    DebugGui::TextField("Name", name);
                    DebugGui::Label("Привет");
                    DebugGui::EndTab();
                }
                DebugGui::EndTabs();
            }
        }
        // Called whatever Begin returned, unlike EndTab and EndTabs, which run only after a
        // successful begin.
        DebugGui::End();
    }
};

struct DebugGuiSystemTest : SceneFixture {
    Input input;
    DebugGuiSystem gui{&input};
    DebugGuiSystemTest() {
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(gui);
    }
    // Unregisters in reverse order while both systems still exist; the base fixture's engine
    // outlives them.
    ~DebugGuiSystemTest() override {
        engine.RemoveFrameSystem(gui);
        engine.RemoveFrameSystem(input);
    }
};

TEST_F(DebugGuiSystemTest, PassRunsHeadlessAroundOnGui) {
    Panel& panel = engine.CreateObject("Panel").AddComponent<Panel>();
    EXPECT_FALSE(gui.HasBackend());
    EXPECT_FALSE(DebugGui::IsActive());
    EXPECT_FALSE(DebugGui::Button("outside the pass"));
    Step(0.02, 2);
    EXPECT_EQ(panel.passes, 2);
    EXPECT_EQ(gui.frames(), 2);
    EXPECT_GT(gui.lastVertexCount(), 0);
    EXPECT_GT(panel.buttonRect.width, 0);
}

TEST_F(DebugGuiSystemTest, ButtonClicksWithTheHeadlessPointer) {
    Panel& panel = engine.CreateObject("Panel").AddComponent<Panel>();
    // OnGui fills in the button's rectangle, so frames have to pass before it is read.
    Step(0.02, 2);
    Vector2 centre = panel.buttonRect.center();
    input.PushMouseMotion(centre);
    Step();
    // Press and release go into separate frames, so the GUI sees the button held before it goes
    // up.
    input.PushMouseButton(0, true, centre);
    Step();
    EXPECT_TRUE(DebugGui::WantsPointer());
    input.PushMouseButton(0, false, centre);
    Step();
    EXPECT_EQ(panel.clicks, 1);
}

TEST_F(DebugGuiSystemTest, DeveloperWindowsCountAsUiForTheGame) {
    RenderSystem renderer(std::make_unique<NullRenderDevice>());
    renderer.AddTo(engine);
    UiSystem ui(renderer, input);
    Panel& panel = engine.CreateObject("Panel").AddComponent<Panel>();
    Step(0.02, 2);
    // This point lies outside the panel, which starts at 100, 300.
    input.PushMouseMotion({5, 5});
    Step(0.02, 2);
    EXPECT_FALSE(input.IsPointerOverUi(Input::MousePointerId));
    input.PushMouseMotion(panel.buttonRect.center());
    Step(0.02, 2);
    EXPECT_TRUE(input.IsPointerOverUi(Input::MousePointerId));
}

} // namespace
