#include "engine/render/CameraView.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "tests/support/WindowShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace Orvo;

namespace {

// Every channel within a few steps: llvmpipe rounds, it does not dither.
::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

// The shipped content with the drawing test's own boot scene in place of the game's (copied: the resources
// refuse files that lead outside their root).
std::filesystem::path DrawingTestContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    fs::copy(fs::path(TUMBLIX_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
    fs::copy_file(fs::path(TUMBLIX_SOURCE_DIR) / "tests/engine/render/DrawingTestBoot.json",
                  folder / "Scenes/Boot.json", fs::copy_options::overwrite_existing);
    return folder;
}

} // namespace

// Runs the real OpenGL backend: the executable draws its test scene under a virtual X server and the
// pixels of the PNG are checked against where the camera puts things.
TEST(Screenshot, ExecutableDrawsTheTestSceneWhereTheCameraPutsIt) {
    TUMBLIX_SKIP_WITHOUT_XVFB();
    std::filesystem::path png = std::filesystem::temp_directory_path() /
                                ("tumblix_screenshot_" + std::to_string(::getpid()) + ".png");
    const std::filesystem::path content = DrawingTestContent(
        std::filesystem::temp_directory_path() / ("tumblix_drawing_content_" + std::to_string(::getpid())));
    // Under the sanitizer build the GL driver and D-Bus (opened by the window library) keep allocations until
    // exit that are not ours; our own code's leaks are caught by the in-process tests.
    std::string command = std::string("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ") +
                          "xvfb-run -a -s \"-screen 0 1280x720x24\" " + TUMBLIX_BINARY_DIR +
                          "/app/tumblix --content " + content.string() + " --screenshot " + png.string() +
                          " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::filesystem::remove_all(content);
    ASSERT_EQ(status, 0) << command;

    Image image;
    std::string error;
    ASSERT_TRUE(LoadPng(png.string(), image, error)) << error;
    std::filesystem::remove(png);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The scene: a camera at (0, 0, -10), an unlit orange quad 3 wide at (2, 1, 0), a lit red sphere of
    // diameter 2 at (-3, -1, 0), and a 1.5-wide panel at (-4, 2, 0) showing a render target a second camera
    // cleared to (0.1, 0.8, 0.3) and that went through both blur passes, over the clear colour
    // (0.16, 0.45, 0.72).
    Screen::SetSize(image.width, image.height);
    CameraView camera;
    camera.SetPose({0, 0, -10}, Quaternion::identity());
    auto pixelAt = [&](Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Color32 clear(41, 115, 184, 255);
    const Color32 orange(255, 153, 0, 255);

    EXPECT_TRUE(Near(image.GetPixel(2, 2), clear)) << "bottom-left corner";
    EXPECT_TRUE(Near(image.GetPixel(1277, 717), clear)) << "top-right corner";
    EXPECT_TRUE(Near(pixelAt({2, 1, 0}), orange)) << "quad centre";
    EXPECT_TRUE(Near(pixelAt({3.3f, 2.3f, 0}), orange)) << "near the quad's top-right corner";
    EXPECT_TRUE(Near(pixelAt({3.8f, 1, 0}), clear)) << "right of the quad";
    EXPECT_TRUE(Near(pixelAt({2, -0.8f, 0}), clear)) << "below the quad";

    // The sphere is lit from the upper left: red dominates, brighter toward the light than away from it.
    Color32 lit = pixelAt({-3.4f, -0.6f, -0.7f});
    Color32 shaded = pixelAt({-2.5f, -1.6f, -0.5f});
    EXPECT_GT(lit.r, lit.b + 60);
    EXPECT_GT(lit.r, shaded.r + 40);
    EXPECT_FALSE(Near(shaded, clear));

    // A flat picture stays flat through a normalised blur: a kernel that never reached the shader would
    // leave it black.
    const Color32 green(26, 204, 77, 255);
    EXPECT_TRUE(Near(pixelAt({-4, 2, 0}), green, 4)) << "blurred panel centre";
    EXPECT_TRUE(Near(pixelAt({-3.4f, 2.6f, 0}), green, 4)) << "blurred panel near its corner";

    // The boot canvas draws its white title in a band at the top centre, over the clear colour.
    int white = 0, other = 0;
    for (int y = 610; y < 700; ++y)
        for (int x = 440; x < 840; ++x) {
            Color32 p = image.GetPixel(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230)
                ++white;
            else if (!Near(p, clear))
                ++other;
        }
    EXPECT_GT(white, 2000) << "title text";
    EXPECT_LT(white, 400 * 90 / 2) << "the title is letters, not a filled box";
    EXPECT_TRUE(Near(image.GetPixel(200, 650), clear)) << "left of the title";
    Screen::SetSize(1280, 720);
}
