#include "engine/platform/Window.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Screens/UiMainMenu.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

#include "tests/support/Device.h"
#include "tests/support/WindowShot.h"
#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

using Tumblix::GameMode;
using Tumblix::UiMainMenu;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w * 0.5f; }
    float cy() const { return y + h * 0.5f; }
};

// Screen pixels of an element of the menu (lower-left origin). The menu's canvas fills the camera's view, so
// its own units map linearly onto the screen.
Box PixelBox(UiMainMenu& menu, Orvo::Transform* element) {
    EXPECT_NE(element, nullptr);
    if (!element)
        return {};
    Orvo::Transform& root = menu.transform();
    Orvo::Rect canvas = menu.GetComponent<Orvo::UiRect>()->rect();
    auto corners = element->GetComponent<Orvo::UiRect>()->GetWorldCorners();
    Orvo::Vector3 a = root.InverseTransformPoint(corners[0]), b = root.InverseTransformPoint(corners[2]);
    const float sx = Orvo::Screen::width() / canvas.width, sy = Orvo::Screen::height() / canvas.height;
    return {(a.x - canvas.x) * sx, (a.y - canvas.y) * sy, (b.x - a.x) * sx, (b.y - a.y) * sy};
}

// A menu with one open and two locked modes, shown over the null renderer or a real window.
struct MenuScene : Tumblix::Testing::ScreensFixture {
    UiMainMenu* menu = nullptr;
    void Open() {
        Tumblix::Player::CompleteLevel(GameMode::Classic, 0, 3);
        menu = UiMainMenu::Protoform.Instance();
        ASSERT_NE(menu, nullptr);
        menu->Show([](UiMainMenu::Result) {});
    }
    ~MenuScene() override { UiMainMenu::Protoform.DestroyInstance(); }
};

} // namespace

// Run by the test below inside a virtual X server: the main menu in a real window, its frame saved.
struct UiMainMenuScreenshotScene : MenuScene {};

TEST_F(UiMainMenuScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_MENU_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    TestSupport::ShotWindow window("Main menu");
    ASSERT_TRUE(window) << window.error;
    TestSupport::ShotWindow::Drawing drawing(window, engine, out, 4, &input);
    Open();
    Step(0.02, 6);
    EXPECT_TRUE(drawing.shot.saved);
}

struct UiMainMenuScreenshotTest : MenuScene {
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};
    UiMainMenuScreenshotTest() {
        renderer.AddTo(engine);
        engine.AddFrameSystem(ui);
    }
    ~UiMainMenuScreenshotTest() override { engine.RemoveFrameSystem(ui); }
};

// Laid out here headless; drawn by the real backend in a window under a virtual X server, every panel, icon
// and text must be where that layout put it.
TEST_F(UiMainMenuScreenshotTest, TabsButtonsAndTextDrawWhereTheLayoutPutsThem) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Open();
    Step(0.02, 2);
    std::map<std::string, Box> at;
    Orvo::Transform& root = menu->transform();
    for (const char* path :
         {"Safe/Title", "Safe/Gems", "Safe/LeftPanel/Settings/Button", "Safe/LeftPanel/DailyReward/Button"})
        at[path] = PixelBox(*menu, root.Find(path));
    for (size_t i = 0; i < 3; ++i) {
        Orvo::Transform& tab = menu->ModeTabs().at(i).Get()->transform();
        for (const char* part : {"Root/Card", "Root/Title", "Root/Play", "Root/IconBack/Lock"})
            at["tab" + std::to_string(i) + "/" + part] = PixelBox(*menu, tab.Find(part));
    }

    Orvo::Image image;
    ASSERT_TRUE(
        TestSupport::ShootInVirtualScreen("TUMBLIX_MENU_SCREENSHOT", "UiMainMenuScreenshotScene.*", image));
    auto pixel = [&](float x, float y) {
        return image.GetPixel(std::clamp(static_cast<int>(x), 0, 1279),
                              std::clamp(static_cast<int>(y), 0, 719));
    };
    // Pixels in a box matching a test, to find text and icons without knowing the glyphs.
    auto count = [&](const Box& b, auto&& match) {
        int n = 0;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x)
                n += match(pixel(static_cast<float>(x), static_cast<float>(y)));
        return n;
    };
    auto white = [](Orvo::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto ink = [](Orvo::Color32 c) { return c.r < 90 && c.g < 110 && c.b < 150 && c.b > c.r; };
    auto grey = [](Orvo::Color32 c) { return c.r > 130 && c.r < 190 && std::abs(c.r - c.b) < 40; };

    // The tabs sit in a row on the screen and inside it, clear of the side panel.
    const Box& settings = at["Safe/LeftPanel/Settings/Button"];
    for (size_t i = 0; i < 3; ++i) {
        const std::string tab = "tab" + std::to_string(i) + "/";
        SCOPED_TRACE(tab);
        const Box& card = at[tab + "Root/Card"];
        EXPECT_GT(card.x, settings.x + settings.w) << "right of the side panel";
        EXPECT_LT(card.x + card.w, 1280.0f);
        EXPECT_GT(card.y, 0.0f);
        // The white card near its edge, its dark title text, the play button green when open, grey when
        // locked.
        EXPECT_TRUE(white(pixel(card.x + 30, card.cy()))) << "the card";
        if (i == 0)
            EXPECT_GT(count(at[tab + "Root/Title"], ink), 150) << "the title's dark letters";
        else
            EXPECT_GT(count(at[tab + "Root/Title"], grey), 150) << "a locked title's grey letters";
        const Box& play = at[tab + "Root/Play"];
        Orvo::Color32 face = pixel(play.x + 20, play.cy());
        if (i == 0)
            EXPECT_TRUE(face.g > 170 && face.r < 120) << "open: a green play button";
        else
            EXPECT_TRUE(std::abs(face.r - face.b) < 40 && face.r > 120) << "locked: a grey play button";
        EXPECT_GT(count(play, white), 200) << "the PLAY caption";
        const Box& lock = at[tab + "Root/IconBack/Lock"];
        const int gold = count(lock, [](Orvo::Color32 c) { return c.r > 200 && c.g > 120 && c.b < 90; });
        if (i > 0)
            EXPECT_GT(gold, 300) << "the gold padlock";
        else
            EXPECT_EQ(gold, 0) << "no padlock on an open mode";
    }
    if (at["tab1/Root/Card"].x <= at["tab0/Root/Card"].x + at["tab0/Root/Card"].w)
        ADD_FAILURE() << "the tabs overlap";

    // White title text over the backdrop, a blue settings button with its white glyph, the gem counter's
    // blue gem icon.
    EXPECT_GT(count(at["Safe/Title"], white), 800) << "the title";
    EXPECT_TRUE(pixel(settings.x + 14, settings.cy()).b > 200) << "the settings button's face";
    EXPECT_GT(count(settings, white), 300) << "the gear glyph";
    const Box& gems = at["Safe/Gems"];
    EXPECT_GT(gems.x + gems.w, 1100.0f) << "top right";
    EXPECT_GT(count(gems, [](Orvo::Color32 c) { return c.b > 200 && c.r < 130 && c.g > 120; }), 200)
        << "the gem";
}
