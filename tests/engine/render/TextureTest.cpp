/*
 * Checks textures through real PNG files in a temporary folder and through direct pixel edits.
 * Images are saved with SavePng, loaded with Texture::LoadPng and compared pixel by pixel.
 * Failures are read from the error string when loading fails, and from the log when the header
 * loads but the pixels do not decode later.
 */
#include "engine/render/Texture.h"
#include "engine/base/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Orvo;

namespace {
std::string TempPath(const char* name) {
    // Static, so every call shares one folder, made on the first call and kept until the program
    // ends.
    static TestSupport::TempDir dir{"texture"};
    return (dir.path() / name).string();
}
} // namespace

TEST(Texture, PngRoundTripKeepsPixelsAndTheBottomRowFirst) {
    Image image;
    image.width = 3;
    image.height = 2;
    // Pixels lie row by row with the bottom row first, so (x, y) is at index y * width + x: (2, 1)
    // is 1 * 3 + 2 = 5, the last entry.
    image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                    {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}};
    std::string path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(SavePng(path, image, error)) << error;
    auto texture = Texture::LoadPng(path, error);
    // The file goes before any pixel is read, so a later decode cannot depend on the file still
    // being there.
    std::filesystem::remove(path);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->image().pixels, image.pixels);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel(2, 1), Color32(90, 100, 110, 120));
}

TEST(Texture, MissingOrCorruptFilesGiveAnError) {
    std::string error;
    EXPECT_EQ(Texture::LoadPng(TempPath("none.png"), error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    std::string path = TempPath("corrupt.png");
    std::ofstream(path) << "\x89PNG but not really";
    error.clear();
    EXPECT_EQ(Texture::LoadPng(path, error), nullptr);
    std::filesystem::remove(path);
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;

    EXPECT_FALSE(SavePng(TempPath("empty.png"), Image{}, error));
}

// A texture from a file knows its size from the header and decodes when its pixels are first read; pixels
// that turn out not to decode are logged and read as opaque white.
TEST(Texture, PixelsDecodeOnFirstReadAndABrokenBodyReadsWhite) {
    Image image;
    image.width = 8;
    image.height = 4;
    image.pixels.assign(32, Color32(10, 20, 30, 255));
    std::string path = TempPath("body.png");
    std::string error;
    ASSERT_TRUE(SavePng(path, image, error)) << error;
    auto good = Texture::LoadPng(path, error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->GetPixel(7, 3), Color32(10, 20, 30, 255));

    // The header and the first bytes of the image data stay; the rest of the file goes.
    std::filesystem::resize_file(path, 40);
    auto broken = Texture::LoadPng(path, error);
    std::filesystem::remove(path);
    ASSERT_NE(broken, nullptr) << "the header is whole: " << error;
    EXPECT_EQ(broken->width(), 8);
    EXPECT_EQ(broken->height(), 4);
    // Capture has to begin before the first pixel read, because that read triggers the decode and
    // its log entry.
    LogCapture log;
    EXPECT_EQ(broken->GetPixel(3, 2), Color32(255, 255, 255, 255));
    EXPECT_EQ(broken->image().pixels.size(), 32u);
    EXPECT_TRUE(log.Contains("not a readable PNG")) << "the failed decode is logged";
}

TEST(Texture, EditsMoveTheVersionAndStayInside) {
    Texture t(4, 4);
    EXPECT_EQ(t.GetPixel(3, 3), Color32(255, 255, 255, 255));
    uint64_t v = t.Version();
    t.SetPixel(1, 2, Color32(1, 2, 3, 4));
    EXPECT_GT(t.Version(), v);
    EXPECT_EQ(t.GetPixel(1, 2), Color32(1, 2, 3, 4));
    v = t.Version();
    // A write outside the 4 by 4 area is dropped and must not count as a change.
    t.SetPixel(9, 9, Color32(0, 0, 0, 0));
    EXPECT_EQ(t.Version(), v);
}
