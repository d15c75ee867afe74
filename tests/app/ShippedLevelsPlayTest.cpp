#include "engine/json/Json.h"
#include "game/level/LevelsRepository/LevelHeader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tumblix::GameMode;
using Tumblix::LevelsRepository::LevelHeader;

struct ShippedLevel {
    std::string mode; // as --level spells it
    int index = 0;    // in the enabled list of the mode
    LevelHeader header;
};

void PrintTo(const ShippedLevel& level, std::ostream* os) {
    *os << level.mode << ":" << level.index << " (" << level.header.name << ")";
}

const char* ModeName(GameMode mode) {
    switch (mode) {
    case GameMode::Classic:
        return "Classic";
    case GameMode::MultiCannon:
        return "MultiCannon";
    case GameMode::Ricochet:
        return "Ricochet";
    case GameMode::BonusBig:
        return "BonusBig";
    case GameMode::BonusMedium:
        return "BonusMedium";
    default:
        return nullptr;
    }
}

// The enabled levels of every mode as the game numbers them: by `order`, equal orders in file-name order.
std::vector<ShippedLevel> ShippedLevels() {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(
             fs::path(TUMBLIX_SOURCE_DIR) / "content" / "LevelsRepository" / "Headers", error))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::map<GameMode, std::vector<LevelHeader>> perMode;
    for (const fs::path& file : files) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        try {
            LevelHeader header = Orvo::FromJsonText<LevelHeader>(text.str());
            header.name = file.stem().string();
            if (!header.isDisabled)
                perMode[header.mode].push_back(header);
        } catch (const Orvo::JsonError&) {
            // A broken header is the authoring test's to report.
        }
    }
    std::vector<ShippedLevel> levels;
    for (auto& [mode, headers] : perMode) {
        std::stable_sort(headers.begin(), headers.end(),
                         [](const LevelHeader& a, const LevelHeader& b) { return a.order < b.order; });
        if (const char* name = ModeName(mode))
            for (size_t i = 0; i < headers.size(); ++i)
                levels.push_back({name, static_cast<int>(i), headers[i]});
    }
    return levels;
}

struct AutoplayRun {
    int status = -1;
    std::string lastLine;
    std::string output;
};

AutoplayRun Autoplay(const ShippedLevel& level, const fs::path& data) {
    std::string command = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix --headless --data " +
                          data.string() + " --level " + level.mode + ":" + std::to_string(level.index) +
                          " --autoplay 2>&1";
    AutoplayRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 1024> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        std::string line = buffer.data();
        run.output += line;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (!line.empty())
            run.lastLine = line;
    }
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

int Field(const std::string& line, const std::string& key) {
    size_t at = line.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 1);
}

// The stars a win earns, from the header's limits: three within the three-star limit, two within the
// two-star one, else one. Written out here, so a fault in the game's own count cannot agree with itself.
int StarsFor(const LevelHeader& header, int shots) {
    const std::pair<int, int> limits[] = {{header.projectilesForThreeStars, 3},
                                          {header.projectilesForTwoStars, 2}};
    for (auto [limit, stars] : limits)
        if (shots <= limit)
            return stars;
    return 1;
}

struct ShippedLevelPlay : ::testing::TestWithParam<ShippedLevel> {};

// The autoplayer refuses the booster: a victory here is a victory within the level's own shots.
TEST_P(ShippedLevelPlay, TheAutoplayerWinsItWithinItsShots) {
    const ShippedLevel& level = GetParam();
    TestSupport::TempDir data("shipped_level_play");
    AutoplayRun run = Autoplay(level, data.path());
    ASSERT_EQ(run.status, 0) << level.header.name << "\n" << run.output;
    EXPECT_EQ(run.lastLine.rfind("outcome=victory ", 0), 0u) << run.lastLine;
    const int shots = Field(run.lastLine, "shots");
    const int stars = Field(run.lastLine, "stars");
    EXPECT_GE(shots, 1) << run.lastLine;
    EXPECT_LE(shots, level.header.projectilesCount) << run.lastLine;
    EXPECT_EQ(stars, StarsFor(level.header, shots)) << run.lastLine;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevelPlay, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                             return info.param.mode + "_" + std::to_string(info.param.index);
                         });

} // namespace
