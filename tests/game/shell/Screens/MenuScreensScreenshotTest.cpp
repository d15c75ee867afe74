#include "engine/platform/Window.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelTypes.h"
#include "game/level/LevelsRepository/LevelsContainer.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Screens/SkinsScreen.h"
#include "game/shell/Screens/UiLevelSelection.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/shell/Screens/ScreensFixture.h"
#include "tests/support/Device.h"
#include "tests/support/WindowShot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using Tumblix::GameMode;
using Tumblix::UiLevelSelection;
using Tumblix::Skin::SkinsScreen;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// Screen pixels of an element (lower-left origin); the screen's canvas fills the camera's view.
Box PixelBox(Orvo::Transform& root, Orvo::Transform* element) {
    EXPECT_NE(element, nullptr);
    if (!element)
        return {};
    Orvo::Rect canvas = root.GetComponent<Orvo::UiRect>()->rect();
    auto corners = element->GetComponent<Orvo::UiRect>()->GetWorldCorners();
    Orvo::Vector3 a = root.InverseTransformPoint(corners[0]), b = root.InverseTransformPoint(corners[2]);
    const float sx = Orvo::Screen::width() / canvas.width, sy = Orvo::Screen::height() / canvas.height;
    return {(a.x - canvas.x) * sx, (a.y - canvas.y) * sy, (b.x - a.x) * sx, (b.y - a.y) * sy};
}

// The level selection of the shipped levels, two classic ones won, and the skins screen, in the shipped
// content.
struct MenuScreensScene : Tumblix::Testing::ScreensFixture {
    MenuScreensScene() {
        Tumblix::Level::RegisterLevelTypes();
        Tumblix::LevelsRepository::LevelsContainer::LoadData();
        Tumblix::Skins::InitLocalData();
        Tumblix::Player::CompleteLevel(GameMode::Classic, 0, 3);
        Tumblix::Player::CompleteLevel(GameMode::Classic, 1, 2);
    }
    ~MenuScreensScene() override {
        UiLevelSelection::Protoform.DestroyInstance();
        SkinsScreen::Protoform.DestroyInstance();
    }
    Orvo::Transform& OpenLevels(GameMode mode) {
        UiLevelSelection* s = UiLevelSelection::Protoform.Instance();
        EXPECT_NE(s, nullptr);
        s->Show(
            mode, [](std::any) {}, [](GameMode, int) {});
        return s->transform();
    }
    Orvo::Transform& Open(const std::string& which) {
        if (which == "skins") {
            SkinsScreen* s = SkinsScreen::Protoform.Instance();
            EXPECT_NE(s, nullptr);
            s->Show([](std::any) {});
            return s->transform();
        }
        return OpenLevels(GameMode::Classic);
    }
};

} // namespace

// Run by the test below inside a virtual X server: one screen in a real window, its frame saved.
struct MenuScreensScreenshotScene : MenuScreensScene {};

TEST_F(MenuScreensScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    const char* out = std::getenv("TUMBLIX_MENU_SCREENS_SCREENSHOT");
    const char* which = std::getenv("TUMBLIX_MENU_SCREENS_WHICH");
    if (!out || !which)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    if (const char* skin = std::getenv("TUMBLIX_MENU_SCREENS_SKIN"))
        Tumblix::Player::SetCurrentSkin(static_cast<Tumblix::SkinType>(std::atoi(skin)));
    TestSupport::ShotWindow window("Menu screens");
    ASSERT_TRUE(window) << window.error;
    TestSupport::ShotWindow::Drawing drawing(window, engine, out, 10, &input);
    Open(which);
    // Ten frames of half a second reach the same settled screen as a hundred short ones, drawn in software.
    Step(0.5, 12);
    EXPECT_TRUE(drawing.shot.saved);
}

// Runs its call in the next frame's update, where a player's tap opens a screen (mid-frame, after the UI
// was laid out for that frame).
struct CallInUpdate : Orvo::Behaviour {
    std::function<void()> call;
    void Update() override {
        if (std::function<void()> c = std::move(call)) {
            call = nullptr;
            c();
        }
    }
};

struct MenuScreensScreenshotTest : MenuScreensScene {
    Orvo::RenderSystem renderer{std::make_unique<Orvo::NullRenderDevice>()};
    Orvo::UiSystem ui{renderer, input};
    MenuScreensScreenshotTest() {
        renderer.AddTo(engine);
        engine.AddFrameSystem(ui);
    }
    ~MenuScreensScreenshotTest() override { engine.RemoveFrameSystem(ui); }

    Orvo::Image Shot(const std::string& which, const std::string& environment = "") {
        Orvo::Image image;
        EXPECT_TRUE(TestSupport::ShootInVirtualScreen(
            "TUMBLIX_MENU_SCREENS_SCREENSHOT", "MenuScreensScreenshotScene.*", image,
            environment + " TUMBLIX_MENU_SCREENS_WHICH=" + which, "menu_screens_" + which));
        return image;
    }
};

// Laid out here headless; drawn by the real backend in a window, the level buttons and their numbers must be
// where that layout put them.
TEST_F(MenuScreensScreenshotTest, LevelButtonsDrawWhereTheLayoutPutsThem) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Orvo::Transform& root = Open("levels");
    Step(0.05, 42);
    UiLevelSelection& screen = *UiLevelSelection::Protoform.Instance();
    Tumblix::LevelsGrid* page = nullptr;
    for (const auto& g : screen.grids)
        if (g->Index == 0)
            page = g.Get();
    ASSERT_NE(page, nullptr);
    const Box won = PixelBox(root, &page->buttons[0]->transform());
    const Box next = PixelBox(root, &page->buttons[2]->transform());
    const Box locked = PixelBox(root, &page->buttons[3]->transform());
    const Box title = PixelBox(root, root.Find("Safe/Title"));
    for (const Box& b : {won, next, locked}) {
        EXPECT_GT(b.x, 0.0f);
        EXPECT_LT(b.x + b.w, 1280.0f);
        EXPECT_LT(b.y + b.h, title.y) << "the pages lie below the title";
    }

    Orvo::Image image = Shot("levels");
    ASSERT_EQ(image.width, 1280);
    auto pixel = [&](float x, float y) {
        return image.GetPixel(std::clamp(static_cast<int>(x), 0, 1279),
                              std::clamp(static_cast<int>(y), 0, 719));
    };
    auto count = [&](const Box& b, auto&& match) {
        int n = 0;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x)
                n += match(pixel(static_cast<float>(x), static_cast<float>(y)));
        return n;
    };
    auto white = [](Orvo::Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    auto green = [](Orvo::Color32 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 40; };
    auto blue = [](Orvo::Color32 c) { return c.b > 200 && c.b > c.r + 80; };
    const int area = static_cast<int>(won.w * won.h);
    EXPECT_GT(count(next, green), area / 3) << "the level to play next is green";
    EXPECT_GT(count(won, blue), area / 4) << "a won level is blue";
    EXPECT_LT(count(locked, green) + count(locked, blue), area / 10) << "a locked level is grey";
    EXPECT_GT(count(won, white), 150) << "the level's number";
    EXPECT_LT(count(won, white), area / 2) << "the number is letters, not a filled box";
    EXPECT_GT(count(title, white), 1000) << "the title";
}

// The hero stands in the preview spot on the left, wearing the skin worn: the classic orange, or the ninja's
// black once that is worn. The pixels are counted in the spot's laid-out box, so a figure placed before the
// layout settled, and standing elsewhere, fails the count.
TEST_F(MenuScreensScreenshotTest, TheHeroStandsInThePreviewWearingTheWornSkin) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    Orvo::Transform& root = Open("skins");
    Step(0.05, 4);
    const Box spot = PixelBox(root, root.Find("Safe/PreviewSpot"));
    auto count = [&](const Orvo::Image& image, auto&& match) {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(spot.y));
             y < std::min(720, static_cast<int>(spot.y + spot.h)); ++y)
            for (int x = std::max(0, static_cast<int>(spot.x));
                 x < std::min(1280, static_cast<int>(spot.x + spot.w)); ++x)
                n += match(image.GetPixel(x, y));
        return n;
    };
    auto orange = [](Orvo::Color32 c) { return c.r > 120 && c.r > c.g + 40 && c.g > c.b + 30; };
    auto black = [](Orvo::Color32 c) { return c.r < 45 && c.g < 45 && c.b < 55; };
    struct Case {
        Tumblix::SkinType skin;
        bool classic;
    };
    for (const Case c : {Case{Tumblix::SkinType::Classic, true}, Case{Tumblix::SkinType::Skin2, false}}) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        Orvo::Image image =
            Shot("skins", "TUMBLIX_MENU_SCREENS_SKIN=" + std::to_string(static_cast<int>(c.skin)));
        ASSERT_EQ(image.width, 1280);
        const int figure = count(image, c.classic ? orange : black);
        const int other = count(image, c.classic ? black : orange);
        EXPECT_GT(figure, 3000) << "the hero is seen in the preview";
        EXPECT_LT(other, figure / 10) << "wearing only the worn skin";
    }
}

// Every mode's shipped levels as a player sees them at 1280x720: the page in view holds its buttons inside
// itself and on the screen, each one the topmost element at its centre in the UI's own hit test, and a drag
// to the left turns exactly one page, the next one then standing where the first stood.
TEST_F(MenuScreensScreenshotTest, EveryLevelButtonIsOnScreenInsideItsPageAndTakesTheTouch) {
    auto within = [](const Box& inner, const Box& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
    };
    const Box screenBox{0, 0, 1280, 720};
    for (GameMode mode : {GameMode::Classic, GameMode::MultiCannon, GameMode::Ricochet}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Orvo::Transform* opened = nullptr;
        engine.CreateObject("Tap").AddComponent<CallInUpdate>().call = [&] { opened = &OpenLevels(mode); };
        Step(0.02, 30);
        ASSERT_NE(opened, nullptr);
        Orvo::Transform& root = *opened;
        UiLevelSelection& screen = *UiLevelSelection::Protoform.Instance();
        const int levels = Tumblix::LevelsRepository::LevelsContainer::GetEnabledLevelsCount(mode);
        ASSERT_GT(levels, 0);
        const int perPage = screen.grids.front()->Capacity();
        EXPECT_EQ(screen.GridsCount(), (levels + perPage - 1) / perPage);
        int seen = 0;
        Box firstPage;
        for (int page = 0; page < screen.GridsCount(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(screen.ClosestGridIndex(), page);
            Tumblix::LevelsGrid* grid = nullptr;
            for (const auto& g : screen.grids)
                if (g->Index == page && g->sceneObject().activeInHierarchy())
                    grid = g.Get();
            ASSERT_NE(grid, nullptr) << "the page in view is filled";
            const Box pageBox = PixelBox(root, &grid->transform());
            if (page == 0)
                firstPage = pageBox;
            else
                EXPECT_NEAR(pageBox.x, firstPage.x, 2.0f) << "a drag turned exactly one page";
            EXPECT_TRUE(within(pageBox, screenBox)) << "the page is on screen";
            for (const auto& b : grid->buttons) {
                if (!b->sceneObject().activeInHierarchy())
                    continue;
                ++seen;
                const Box box = PixelBox(root, &b->transform());
                SCOPED_TRACE(b->levelText->text());
                EXPECT_TRUE(within(box, pageBox)) << "inside its page";
                EXPECT_TRUE(within(box, screenBox)) << "on screen";
                const std::vector<Orvo::UiHit> hits =
                    ui.RaycastAll({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
                ASSERT_FALSE(hits.empty()) << "nothing takes a touch on the button";
                Orvo::Transform* hit = &hits.front().graphic->transform();
                while (hit && hit != &b->transform())
                    hit = hit->parent();
                EXPECT_NE(hit, nullptr) << "the button is the topmost element at its centre, not "
                                        << hits.front().graphic->sceneObject().name();
            }
            if (page + 1 == screen.GridsCount())
                break;
            // A player's drag to the left, from the middle of the page.
            Orvo::Vector2 at{640, 360};
            input.PushTouch(1, Orvo::Input::TouchEvent::Down, at);
            Step(0.02, 1);
            for (int i = 0; i < 8; ++i) {
                at.x -= 40;
                input.PushTouch(1, Orvo::Input::TouchEvent::Move, at);
                Step(0.02, 1);
            }
            input.PushTouch(1, Orvo::Input::TouchEvent::Up, at);
            int clicks = 0;
            for (int i = 0; i < 60; ++i) {
                Step(0.02);
                clicks += Voices("ScrollClick");
            }
            EXPECT_FALSE(screen.IsSettling());
            EXPECT_GT(clicks, 0) << "the list ratchets as it moves";
        }
        EXPECT_EQ(seen, levels) << "every level has its button in view on its page";
        screen.Hide({});
    }
}
