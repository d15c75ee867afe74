/*
 * Draws a result popup with OpenGL and checks that its colours fall where the layout says its
 * elements are. Two tests share the work: one lays the screen out headless and notes the pixel
 * rectangles, then has the other run under a virtual X server to draw the same template and save a
 * frame, which the first samples. The environment variable TUMBLIX_UI_SCREENSHOT links them,
 * switching the drawing on and naming its output. Both set the content root before the screen is
 * built, and the sampling counts on a 1280x720 frame.
 */
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"

#include "tests/support/Device.h"
#include "tests/support/WindowShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

using namespace Orvo;

namespace {

// A level-result popup as a screen would author it, on the generated textures: a sliced panel, lit and
// unlit stars laid out in a row, a gem counter with inline icons, a radial timer, a filled progress bar and
// sliced buttons carrying glyph icons.
constexpr const char* ResultScreen = R"({
  "name": "ResultScreen",
  "components": [{"type": "UiRect"}, {"type": "UiCanvas", "fields": {"scaleMode": "ScaleWithScreenSize"}}],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                    "sizeDelta": {"x": 0, "y": 0}}},
      {"type": "UiImage", "fields": {"sprite": "textures/MenuGradient"}}]},
    {"name": "Shine", "components": [
      {"type": "UiRect", "fields": {"sizeDelta": {"x": 1400, "y": 1400}, "anchoredPosition": {"x": 0, "y": 60}}},
      {"type": "UiImage", "fields": {"sprite": "textures/Shine", "color": {"r": 1, "g": 1, "b": 1, "a": 0.3}}}]},
    {"name": "Panel", "components": [
      {"type": "UiRect", "fields": {"sizeDelta": {"x": 1040, "y": 700}, "anchoredPosition": {"x": 0, "y": -30}}},
      {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Panel", "type": "Sliced"}}],
     "children": [
      {"name": "Title", "components": [
        {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 1, "y": 1},
                                      "pivot": {"x": 0.5, "y": 1}, "sizeDelta": {"x": 0, "y": 110},
                                      "anchoredPosition": {"x": 0, "y": -28}}},
        {"type": "UiLabel", "fields": {"text": "LEVEL COMPLETE", "fontSize": 68, "fontStyle": "Bold",
                                       "alignment": "MiddleCenter",
                                       "color": {"r": 0.23, "g": 0.25, "b": 0.46, "a": 1}}}]},
      {"name": "Stars", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 600, "y": 170}, "anchoredPosition": {"x": 0, "y": 120}}},
        {"type": "UiHorizontalLayout", "fields": {"spacing": 36, "childAlignment": "MiddleCenter",
                                                  "childControlWidth": false, "childControlHeight": false,
                                                  "childForceExpandWidth": false, "childForceExpandHeight": false}}],
       "children": [
        {"name": "Star1", "components": [{"type": "UiRect", "fields": {"sizeDelta": {"x": 150, "y": 150}}},
          {"type": "UiImage", "fields": {"sprite": "textures/IconsSheet#Star"}}]},
        {"name": "Star2", "components": [{"type": "UiRect", "fields": {"sizeDelta": {"x": 170, "y": 170}}},
          {"type": "UiImage", "fields": {"sprite": "textures/IconsSheet#Star"}}]},
        {"name": "Star3", "components": [{"type": "UiRect", "fields": {"sizeDelta": {"x": 150, "y": 150}}},
          {"type": "UiImage", "fields": {"sprite": "textures/IconsSheet#StarEmpty"}}]}]},
      {"name": "Gems", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 760, "y": 100}, "anchoredPosition": {"x": 0, "y": -25}}},
        {"type": "UiLabel", "fields": {"text": "<sprite name=\"Gem\"> 1250    <sprite name=\"Coin\"> 80",
                                       "fontSize": 64, "fontStyle": "Bold", "alignment": "MiddleCenter",
                                       "spriteAsset": "textures/IconsSheet",
                                       "color": {"r": 0.18, "g": 0.23, "b": 0.42, "a": 1}}}]},
      {"name": "Timer", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 120, "y": 120}, "anchoredPosition": {"x": -380, "y": -140}}},
        {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Ring",
                                       "color": {"r": 0.18, "g": 0.23, "b": 0.42, "a": 0.2}}}],
       "children": [
        {"name": "Sweep", "components": [
          {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                        "sizeDelta": {"x": -34, "y": -34}}},
          {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Circle", "type": "Filled",
                                         "fillMethod": "Radial360", "fillAmount": 0.7, "fillOrigin": 2,
                                         "color": {"r": 1, "g": 0.62, "b": 0.11, "a": 1}}}]}]},
      {"name": "Bar", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 640, "y": 64}, "anchoredPosition": {"x": 70, "y": -140}}},
        {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#BarBack", "type": "Sliced",
                                       "color": {"r": 0.18, "g": 0.23, "b": 0.42, "a": 0.35}}}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                        "sizeDelta": {"x": -12, "y": -12}}},
          {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#BarFill", "type": "Filled",
                                         "fillMethod": "Horizontal", "fillAmount": 0.65,
                                         "color": {"r": 0.24, "g": 0.8, "b": 0.42, "a": 1}}}]},
        {"name": "Percent", "components": [
          {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                        "sizeDelta": {"x": 0, "y": 0}}},
          {"type": "UiLabel", "fields": {"text": "65%", "fontSize": 36, "fontStyle": "Bold",
                                         "alignment": "MiddleCenter"}}]}]},
      {"name": "Replay", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 150, "y": 130}, "anchoredPosition": {"x": -230, "y": -262}}},
        {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Button", "type": "Sliced",
                                       "color": {"r": 0.3, "g": 0.6, "b": 1, "a": 1}}}],
       "children": [
        {"name": "Icon", "components": [
          {"type": "UiRect", "fields": {"sizeDelta": {"x": 88, "y": 88}, "anchoredPosition": {"x": 0, "y": 6}}},
          {"type": "UiImage", "fields": {"sprite": "textures/IconsSheet#Replay"}}]}]},
      {"name": "Next", "components": [
        {"type": "UiRect", "fields": {"sizeDelta": {"x": 390, "y": 130}, "anchoredPosition": {"x": 85, "y": -262}}},
        {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Button", "type": "Sliced",
                                       "color": {"r": 0.24, "g": 0.8, "b": 0.42, "a": 1}}}],
       "children": [
        {"name": "Caption", "components": [
          {"type": "UiRect", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                        "sizeDelta": {"x": 0, "y": 0}, "anchoredPosition": {"x": 0, "y": 6}}},
          {"type": "UiLabel", "fields": {"text": "NEXT <sprite name=\"ArrowRight\">", "fontSize": 56,
                                         "fontStyle": "Bold", "alignment": "MiddleCenter",
                                         "spriteAsset": "textures/IconsSheet"}}]}]},
      {"name": "Close", "components": [
        {"type": "UiRect", "fields": {"anchorMin": {"x": 1, "y": 1}, "anchorMax": {"x": 1, "y": 1},
                                      "sizeDelta": {"x": 110, "y": 110}, "anchoredPosition": {"x": -24, "y": -24}}},
        {"type": "UiImage", "fields": {"sprite": "textures/PanelsSheet#Button", "type": "Sliced",
                                       "color": {"r": 1, "g": 0.36, "b": 0.47, "a": 1}}}],
       "children": [
        {"name": "Icon", "components": [
          {"type": "UiRect", "fields": {"sizeDelta": {"x": 62, "y": 62}, "anchoredPosition": {"x": 0, "y": 6}}},
          {"type": "UiImage", "fields": {"sprite": "textures/IconsSheet#Close"}}]}]}
     ]}
  ]
})";

// Parses and instantiates the template above, giving null after a recorded failure; the callers
// assert on that, since gtest's ASSERT macros need a function that returns void.
SceneObject* BuildResultScreen() {
    // The template names its components by type, so the types are registered before it is read and
    // instantiated.
    RegisterUiTypes();
    std::string error;
    auto screen = Template::Parse(ResultScreen, "Screens/Result", error);
    EXPECT_NE(screen, nullptr) << error;
    return screen ? Instantiate(*screen) : nullptr;
}

// Screen pixels of an element of the screen: x, y of its lower-left corner, width, height.
Rect PixelRect(SceneObject& screen, const std::string& path) {
    // Paths run from the screen's root with slashes, as in Panel/Bar/Fill. A missing element is
    // recorded as a failure and gives an empty rectangle rather than a null dereference.
    Transform* t = screen.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t)
        return {};
    // Corners 0 and 2 are the lower left and the upper right, enough for elements that are not
    // rotated; on a canvas covering the screen they are already in pixels, scaling included.
    auto corners = t->GetComponent<UiRect>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Points Resources at the source tree's content for as long as it lives. The member is initialised
// before the constructor's body runs, so it catches the old root before that is replaced, and the
// destructor puts it back even when an assertion leaves the test early.
struct ContentRoot {
    std::filesystem::path previous = Resources::contentRoot();
    ContentRoot() { Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content"); }
    ~ContentRoot() { Resources::SetContentRoot(previous); }
};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
    // The channels widen to int before the subtraction, so a negative difference survives to
    // std::abs. A difference equal to the tolerance still passes, and alpha is not compared.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

// Run by the test below inside a virtual X server: draws the screen in a real window with OpenGL and saves
// the frame. Skipped when run on its own.
TEST(UiScreenshotScene, DrawnInAWindowForTheScreenshotTest) {
    // Set, it makes this test draw and says where the picture goes; unset, as in an ordinary run,
    // the test skips.
    const char* out = std::getenv("TUMBLIX_UI_SCREENSHOT");
    if (!out)
        GTEST_SKIP() << "the screenshot test runs this under xvfb-run";
    // Has to precede the building of the screen, whose sprites are given as paths under the
    // content root.
    ContentRoot content;
    TestSupport::ShotWindow window("UI screenshot");
    ASSERT_TRUE(window) << window.error;
    {
        // The inner block makes the engine and the objects drawing with it go before the window
        // does.
        Engine engine;
        Input input;
        TestSupport::ShotWindow::Drawing drawing(window, engine, out, 3, &input, &input);
        Camera& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::black();
        ASSERT_NE(BuildResultScreen(), nullptr);
        // The picture is taken while these frames run, so it has to be saved by the time the loop
        // ends.
        for (int i = 0; i < 4; ++i)
            engine.RunFrame();
        EXPECT_TRUE(drawing.shot.saved);
    }
}

// Supplies the headless engine and Step for the layout half.
struct UiScreenshotTest : Orvo::Testing::UiFixture {};

// The screen is laid out here headless; the real backend, in a window under a virtual X server, must draw
// each element where that layout put it.
TEST_F(UiScreenshotTest, IconsSlicedPanelsAndFilledBarsDrawWhereTheLayoutPutsThem) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    ContentRoot content;
    SceneObject* screen = BuildResultScreen();
    ASSERT_NE(screen, nullptr);
    // A frame scales the canvas and lays out the row of stars; before it the corners need not be
    // those of the drawn screen.
    Step();
    // Every path sampled below has to be in the list that fills this map: looking up a missing key
    // with [] adds a default rectangle instead of failing. References into a std::map stay good
    // while other keys are looked up.
    std::map<std::string, Rect> at;
    for (const char* path : {"Panel", "Panel/Stars/Star1", "Panel/Stars/Star2", "Panel/Stars/Star3",
                             "Panel/Gems", "Panel/Timer/Sweep", "Panel/Bar/Fill", "Panel/Next"})
        at[path] = PixelRect(*screen, path);

    Image image;
    // The filter has to match the name of the drawing test above, and the variable the one it
    // reads; the saved frame comes back in image.
    ASSERT_TRUE(TestSupport::ShootInVirtualScreen("TUMBLIX_UI_SCREENSHOT", "UiScreenshotScene.*", image));
    // Takes the layout's coordinates as they are, with y counted up from the bottom, drops the
    // fraction and clamps to the frame, so a point off the screen reads the nearest edge pixel.
    auto pixel = [&](float x, float y) {
        return image.GetPixel(std::clamp(static_cast<int>(x), 0, 1279),
                              std::clamp(static_cast<int>(y), 0, 719));
    };

    // The sliced panel: white inside, its rounded corners cut out (the backdrop shows there), and the
    // corner radius kept at the sprite's size, not stretched with the panel's width.
    const Rect& panel = at["Panel"];
    EXPECT_GT(pixel(panel.center().x, panel.y + 8).r, 225) << "panel near its bottom edge";
    // This point is 20 pixels in and only 4 up. A corner stretched along with the panel's width
    // would still be cut away here and show the backdrop.
    EXPECT_GT(pixel(panel.x + 20, panel.y + 4).r, 225) << "the corner stays 20 pixels round";
    // Two pixels in from both edges lies within the cut, and ten pixels out is backdrop; the
    // tolerance of 40 allows for the gradient and smoothed edges between them.
    Color32 corner = pixel(panel.x + 2, panel.y + 2), outside = pixel(panel.x - 10, panel.y - 10);
    EXPECT_TRUE(Near(corner, outside, 40)) << "the corner's tip is cut out";
    // Likeness alone would also hold if both points were light, so this sets the corner apart from
    // the white panel.
    EXPECT_LT(corner.r, 200);

    // Stars where the horizontal layout put them: gold for the two lit, grey for the last; the gaps between
    // them are the panel.
    for (const char* star : {"Panel/Stars/Star1", "Panel/Stars/Star2"}) {
        Color32 c = pixel(at[star].center().x, at[star].center().y);
        EXPECT_TRUE(c.r > 220 && c.g > 150 && c.b < 120) << star << " is gold";
    }
    Color32 unlit = pixel(at["Panel/Stars/Star3"].center().x, at["Panel/Stars/Star3"].center().y);
    EXPECT_TRUE(std::abs(unlit.r - unlit.b) < 30 && unlit.r > 150) << "the last star is grey";
    // Halfway between the first star's right edge and the second's left; blue above 225 excludes
    // gold, whose blue was held under 120.
    float gap = (at["Panel/Stars/Star1"].xMax() + at["Panel/Stars/Star2"].x) * 0.5f;
    EXPECT_GT(pixel(gap, at["Panel/Stars/Star1"].center().y).b, 225) << "between the stars: the panel";

    // The gem counter's inline icon: gem blue at the text's left, dark letters after it.
    const Rect& gems = at["Panel/Gems"];
    int blue = 0, blueRight = 0, dark = 0;
    for (int y = static_cast<int>(gems.y); y < static_cast<int>(gems.yMax()); ++y)
        for (int x = static_cast<int>(gems.x); x < static_cast<int>(gems.xMax()); ++x) {
            Color32 c = pixel(static_cast<float>(x), static_cast<float>(y));
            // The letters' colour, about (46, 59, 107), fails the blue test on its blue channel
            // and meets the dark one, so the icon and the digits are counted apart.
            bool isBlue = c.b > 200 && c.r < 130 && c.g > 120;
            blue += isBlue;
            // Counts what lies right of the label's middle, where the coin and its number come; a
            // gem drawn there instead would show up as blue.
            blueRight += isBlue && x > gems.center().x;
            dark += c.r < 90 && c.g < 100 && c.b < 140;
        }
    EXPECT_GT(blue, 300) << "the gem icon is drawn";
    EXPECT_EQ(blueRight, 0) << "the gem sits at the left, before the coin";
    EXPECT_GT(dark, 300) << "the digits";

    // The radial timer, 70% swept clockwise from the top: the right and bottom are orange, the upper left
    // (the last eighth) is not.
    const Rect& sweep = at["Panel/Timer/Sweep"];
    auto timerAt = [&](float degrees) {
        // Angles run clockwise from the top, so sine gives x and cosine y: 90 degrees is straight
        // right. A radius of 0.3 of the width stays inside the circle, whose edge is at 0.5.
        float a = degrees * 3.14159265f / 180.0f, r = sweep.width * 0.3f;
        return pixel(sweep.center().x + std::sin(a) * r, sweep.center().y + std::cos(a) * r);
    };
    // 70% of a turn is 252 degrees, so these three lie inside the sweep and 315 beyond it. The
    // tint (1, 0.62, 0.11) is about (255, 158, 28), well inside the limits below.
    for (float clockwise : {45.0f, 135.0f, 225.0f}) {
        Color32 c = timerAt(clockwise);
        EXPECT_TRUE(c.r > 220 && c.g > 120 && c.g < 190 && c.b < 90) << "orange at " << clockwise;
    }
    EXPECT_GT(timerAt(315.0f).b, 180) << "the unswept eighth shows the panel";

    // The bar filled to 65%: green up to there (its rounded start kept), the track after it.
    const Rect& fill = at["Panel/Bar/Fill"];
    // The samples lie 0.3 of the height above the centre line, away from the middle of the percent
    // caption centred over the bar.
    Color32 filled = pixel(fill.x + fill.width * 0.2f, fill.center().y + fill.height * 0.3f);
    Color32 empty = pixel(fill.x + fill.width * 0.85f, fill.center().y + fill.height * 0.3f);
    EXPECT_TRUE(filled.g > 170 && filled.r < 120 && filled.b < 150) << "green inside the fill";
    EXPECT_FALSE(empty.g > 170 && empty.r < 120) << "no green beyond 65%";
    // These two close in on the cut from either side: 62% must still be green and 68% no longer,
    // so the end may be off by about 3% of the width at most.
    EXPECT_GT(pixel(fill.x + fill.width * 0.62f, fill.center().y + fill.height * 0.3f).g, 170);
    EXPECT_FALSE(pixel(fill.x + fill.width * 0.68f, fill.center().y + fill.height * 0.3f).r < 120 &&
                 pixel(fill.x + fill.width * 0.68f, fill.center().y + fill.height * 0.3f).g > 170);

    // The sliced button's white caption with its inline arrow, over the green.
    const Rect& next = at["Panel/Next"];
    // The right half is scanned because the arrow ends the caption. The button's tint, about (61,
    // 204, 107), is far from white in red and blue, so its own surface adds nothing to the count.
    int white = 0;
    for (int y = static_cast<int>(next.y); y < static_cast<int>(next.yMax()); ++y)
        for (int x = static_cast<int>(next.center().x); x < static_cast<int>(next.xMax()); ++x) {
            Color32 c = pixel(static_cast<float>(x), static_cast<float>(y));
            white += c.r > 235 && c.g > 235 && c.b > 235;
        }
    EXPECT_GT(white, 400) << "caption and arrow on the button's right half";
}
