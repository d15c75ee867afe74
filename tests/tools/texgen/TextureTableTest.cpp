/*
 * Holds the generated textures and frame tables to the committed files, then checks the sheets for
 * use in the game. The files are drawn once through Generated(), and every test reads that one
 * list. The sheet test follows each table to its picture by name and examines the pixels under
 * every frame.
 */
#include "tools/texgen/TextureTable.h"

#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

using namespace TexGen;

namespace {

const std::filesystem::path TexturesDir = std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content" / "textures";

// An unreadable file gives an empty text, which then fails the comparison.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drawn once for the tests that only read the files.
const std::vector<TextureFile>& Generated() {
    static const std::vector<TextureFile> files = Generate();
    return files;
}

} // namespace

TEST(TextureTableTest, TableAndContentFolderHoldTheSameFiles) {
    std::set<std::string> table;
    for (const TextureFile& file : Generated()) {
        EXPECT_FALSE(file.use.empty()) << file.name;
        EXPECT_TRUE(table.insert(file.name).second) << "named twice: " << file.name;
    }
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(TexturesDir))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(table, files) << "run `texgen content/textures` after changing the table";
}

// The pictures are compared as pixels, so a newer PNG encoder (other bytes, the same picture) is no fault;
// the frame tables byte for byte. Every run must reproduce the committed files, which holds the generator to
// one output without drawing everything twice.
TEST(TextureTableTest, CommittedFilesAreWhatTheGeneratorMakes) {
    for (const TextureFile& file : Generated()) {
        std::filesystem::path path = TexturesDir / file.name;
        // A width of 0 marks an entry without a picture; its content is in text.
        if (file.image.width == 0) {
            EXPECT_TRUE(file.text == ReadFile(path))
                << file.name << " is stale (or differs between runs): run `texgen content/textures`";
            continue;
        }
        Orvo::Image committed;
        std::string error;
        // Without a decoded picture there is nothing to compare, so a failed load ends the test.
        ASSERT_TRUE(Orvo::LoadPng(path.string(), committed, error)) << error;
        EXPECT_EQ(committed.width, file.image.width) << file.name;
        EXPECT_EQ(committed.height, file.image.height) << file.name;
        EXPECT_TRUE(committed.pixels == file.image.pixels)
            << file.name << " is stale (or differs between runs): run `texgen content/textures`";
    }
}

TEST(TextureTableTest, SheetFramesLieOnTheirPictureAndIconsFillTheirCells) {
    std::map<std::string, const TextureFile*> byName;
    // The pointers stay valid because Generated() returns one static list that is not changed.
    for (const TextureFile& f : Generated())
        byName[f.name] = &f;
    for (const char* sheet : {"IconsSheet.json", "PanelsSheet.json", "HudSheet.json"}) {
        // Checked with count first, because operator[] would add a null entry for a missing name
        // and the next line would follow it.
        ASSERT_TRUE(byName.count(sheet)) << sheet;
        Orvo::Json table = Orvo::ParseJson(byName[sheet]->text);
        std::string picture = table.at("texture").get<std::string>();
        ASSERT_EQ(picture.rfind("textures/", 0), 0u) << "a content path";
        // Cuts the nine characters of "textures/", so "textures/HudSheet" leads to "HudSheet.png".
        // An unknown name gives a null pointer, which the next check catches.
        const TextureFile* image = byName[picture.substr(9) + ".png"];
        ASSERT_TRUE(image) << picture;
        std::vector<std::string> names;
        for (const auto& frame : table.at("frames")) {
            std::string name = frame.at("name").get<std::string>();
            names.push_back(name);
            const auto& r = frame.at("rect");
            int x = r.at("x"), y = r.at("y"), w = r.at("width"), h = r.at("height");
            // The right and top limits are exclusive, so a frame may end exactly at the picture's
            // size.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= image->image.width && y + h <= image->image.height)
                << name;
            // Something is drawn inside each frame, and nothing touches its edge (the filter would bleed it
            // into the neighbour).
            int inked = 0, edge = 0;
            for (int py = y; py < y + h; ++py)
                for (int px = x; px < x + w; ++px) {
                    // Nearly transparent pixels, with alpha 8 or less, count as empty.
                    bool on = image->image.GetPixel(px, py).a > 8;
                    inked += on;
                    // Counts a drawn pixel in the frame's outermost row or column; a corner pixel
                    // counts once.
                    edge += on && (px == x || py == y || px == x + w - 1 || py == y + h - 1);
                }
            // More than a twentieth must be drawn: a 64 x 64 frame needs over 204 pixels.
            EXPECT_GT(inked, w * h / 20) << name;
            EXPECT_EQ(edge, 0) << name;
            if (frame.contains("border")) {
                // Opposite borders may meet but not overlap. In a frame 64 wide, 32 and 32 pass
                // and 40 and 30 do not.
                const auto& b = frame.at("border");
                EXPECT_LE(b.at("left").get<int>() + b.at("right").get<int>(), w) << name;
                EXPECT_LE(b.at("bottom").get<int>() + b.at("top").get<int>(), h) << name;
            }
        }
        if (std::string(sheet) == "IconsSheet.json") {
            EXPECT_EQ(names, IconNames()) << "every icon has a frame, in sheet order";
        }
        // The set drops duplicates, so a repeated name makes it smaller than the list.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << "names are unique";
    }
}
