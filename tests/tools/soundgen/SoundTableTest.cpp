/*
 * Holds the sound table, the generator and the committed clips to each other. The clips are made
 * once through Generated() and shared by the tests that look at their bytes, which pair them with
 * Sounds() by index.
 */
#include "tools/soundgen/SoundTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace SoundGen;

namespace {

const std::filesystem::path SoundsDir = std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content" / "sounds";

// A file that cannot be opened reads as empty, so a missing clip shows up as a mismatch.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its last byte. The bytes 22 56 00 00 (hex) give
// 0x5622, which is 22050. The cast to unsigned char keeps bytes above 127 from turning negative.
std::uint32_t Field(const std::string& wav, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(wav[at + static_cast<std::size_t>(i)]);
    return v;
}

// Every clip made once for the process, in table order.
const std::vector<std::string>& Generated() {
    static const std::vector<std::string> clips = [] {
        std::vector<std::string> made;
        for (const SoundSpec& sound : Sounds())
            made.push_back(Generate(sound));
        return made;
    }();
    return clips;
}

} // namespace

TEST(SoundTableTest, TableAndContentFolderHoldTheSameClips) {
    std::set<std::string> table;
    for (const SoundSpec& sound : Sounds()) {
        std::string name = sound.name;
        EXPECT_FALSE(name.empty());
        // Letters and digits only, since the name becomes the file name.
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos)
            << name;
        EXPECT_TRUE(table.insert(name + ".wav").second) << "named twice: " << name;
    }
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(SoundsDir))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(table, files) << "run `soundgen content/sounds` after changing the table";
}

// Every run must reproduce the committed files byte for byte, which holds the generator to one output
// without making every clip twice.
TEST(SoundTableTest, CommittedFilesAreWhatTheGeneratorMakes) {
    // The loop indexes both lists together, so unequal sizes must stop the test.
    ASSERT_EQ(Generated().size(), Sounds().size());
    for (size_t i = 0; i < Sounds().size(); ++i) {
        const SoundSpec& sound = Sounds()[i];
        // A plain comparison keeps the binary contents out of the failure message.
        EXPECT_TRUE(Generated()[i] == ReadFile(SoundsDir / (std::string(sound.name) + ".wav")))
            << sound.name << ".wav is stale (or differs between runs): run `soundgen content/sounds`";
    }
}

TEST(SoundTableTest, ClipsAreShortMono16BitAt22050Hz) {
    ASSERT_EQ(Generated().size(), Sounds().size());
    for (size_t i = 0; i < Sounds().size(); ++i) {
        const SoundSpec& sound = Sounds()[i];
        const std::string& wav = Generated()[i];
        // The fields below are read up to byte 44, so a shorter clip must stop here.
        ASSERT_GE(wav.size(), 44u) << sound.name;
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(Field(wav, 22, 2), 1u) << sound.name;     // channels
        EXPECT_EQ(Field(wav, 24, 4), 22050u) << sound.name; // frequency
        EXPECT_EQ(Field(wav, 34, 2), 16u) << sound.name;    // bits
        // Bytes 40 to 43 give the size of the samples, at two bytes each: 44100 bytes last one
        // second.
        double seconds = Field(wav, 40, 4) / 2.0 / 22050.0;
        bool music = std::string(sound.name).starts_with("Music");
        EXPECT_GT(seconds, 0.01) << sound.name;
        EXPECT_LT(seconds, music ? 15.0 : 1.5) << sound.name;
    }
}
