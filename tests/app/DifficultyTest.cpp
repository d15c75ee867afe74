// The difficulty table scripts/levelgen.py measures (docs/difficulty.md): each level played from each aim of
// a grid, the first shot at the aim and the autoplayer for the rest. The table must describe the shipped
// levels, its difficulty must climb within each mode, and a few of its aims replayed through the executable
// must come out as recorded, so a table left stale by a changed level fails here.
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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

// The grid levelgen plays: the centres of 6 x 4 cells, row by row from the bottom left.
constexpr int GridColumns = 6, GridRows = 4;

struct Row {
    std::string mode;
    int index = -1;
    std::string outcomes; // per aim: '3', '2', '1' stars won, '0' lost, '-' no shot
};

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" `");
    const size_t end = text.find_last_not_of(" `");
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// Rows by level name: "| name | mode | index | share | stars | `outcomes` |".
std::map<std::string, Row> ReadTable() {
    std::ifstream file(fs::path(TUMBLIX_SOURCE_DIR) / "docs" / "difficulty.md");
    std::map<std::string, Row> rows;
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, '|');)
            cells.push_back(Trim(cell));
        if (cells.size() != 7 || cells[3].empty() ||
            cells[3].find_first_not_of("0123456789") != std::string::npos)
            continue;
        rows[cells[1]] = {cells[2], std::stoi(cells[3]), cells[6]};
    }
    return rows;
}

// The share of the aims that fired after which the level was won with three stars.
double Share(const std::string& outcomes) {
    int fired = 0, three = 0;
    for (char c : outcomes)
        if (c >= '0' && c <= '3') {
            ++fired;
            three += c == '3';
        }
    return fired ? static_cast<double>(three) / fired : 0.0;
}

std::vector<ShippedLevel> StarLevels() {
    std::vector<ShippedLevel> levels;
    for (ShippedLevel& level : ShippedLevels(fs::path(TUMBLIX_SOURCE_DIR) / "content"))
        if (level.mode == Tumblix::GameMode::Classic || level.mode == Tumblix::GameMode::MultiCannon ||
            level.mode == Tumblix::GameMode::Ricochet)
            levels.push_back(level);
    return levels;
}

TEST(Difficulty, TheTableHoldsEveryLevelThatGivesStarsWhereTheGameNumbersIt) {
    const std::map<std::string, Row> table = ReadTable();
    const std::vector<ShippedLevel> levels = StarLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(table.size(), levels.size()) << "rows of levels no longer shipped, or levels not measured";
    for (const ShippedLevel& level : levels) {
        auto row = table.find(level.header.name);
        ASSERT_NE(row, table.end()) << level.header.name << " is not measured: run levelgen.py --measure";
        EXPECT_EQ(row->second.mode, level.modeName) << level.header.name;
        EXPECT_EQ(row->second.index, level.index) << level.header.name;
        EXPECT_EQ(row->second.outcomes.size(), static_cast<size_t>(GridColumns * GridRows))
            << level.header.name;
        EXPECT_EQ(row->second.outcomes.find_first_not_of("0123-"), std::string::npos) << level.header.name;
    }
}

TEST(Difficulty, ClimbsWithinEachMode) {
    const std::map<std::string, Row> table = ReadTable();
    std::map<std::string, std::vector<std::pair<std::string, double>>> perMode;
    for (const ShippedLevel& level : StarLevels()) {
        auto row = table.find(level.header.name);
        ASSERT_NE(row, table.end()) << level.header.name;
        perMode[level.modeName].push_back({level.header.name, Share(row->second.outcomes)});
    }
    for (const auto& [mode, shares] : perMode) {
        const size_t third = std::max<size_t>(1, shares.size() / 3);
        double first = 0.0, last = 0.0;
        for (size_t i = 0; i < third; ++i) {
            first += shares[i].second / third;
            last += shares[shares.size() - third + i].second / third;
        }
        EXPECT_GT(first, last) << mode << ": the first third is won with three stars by a share of " << first
                               << " of the aims, the last third by " << last;
        for (size_t i = shares.size() - third; i < shares.size(); ++i)
            EXPECT_LE(shares[i].second, 0.5)
                << mode << ": the late level " << shares[i].first << " is won with three stars by most aims";
    }
}

char Replay(const Row& row, int aim) {
    char aims[64];
    std::snprintf(aims, sizeof aims, "%.4g,%.4g", (aim % GridColumns + 0.5) / GridColumns,
                  (aim / GridColumns + 0.5) / GridRows);
    TestSupport::TempDir data("difficulty_replay");
    const std::string command = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix --headless --data " +
                                data.path().string() + " --level " + row.mode + ":" +
                                std::to_string(row.index) + " --aims '" + aims + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return '!';
    std::string last;
    std::array<char, 1024> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        if (std::string line = buffer.data(); line.find("outcome=") != std::string::npos)
            last = line;
    const int raw = ::pclose(pipe);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if ((status != 0 && status != 1) || last.empty())
        return '!';
    if (last.find(" aims_fired=0") != std::string::npos)
        return '-';
    if (last.rfind("outcome=victory ", 0) != 0)
        return '0';
    const size_t stars = last.find("stars=");
    return stars == std::string::npos ? '!' : last[stars + 6];
}

// The first and last level of each mode, one aim of each outcome the table records for it.
TEST(Difficulty, RecordedAimsReplayAsRecorded) {
    const std::map<std::string, Row> table = ReadTable();
    std::map<std::string, std::vector<std::string>> perMode;
    for (const ShippedLevel& level : StarLevels())
        perMode[level.modeName].push_back(level.header.name);
    for (const auto& [mode, names] : perMode)
        for (const std::string& name : {names.front(), names.back()}) {
            auto row = table.find(name);
            ASSERT_NE(row, table.end()) << name;
            std::string seen;
            for (size_t aim = 0; aim < row->second.outcomes.size(); ++aim) {
                const char recorded = row->second.outcomes[aim];
                if (seen.find(recorded) != std::string::npos)
                    continue;
                seen += recorded;
                EXPECT_EQ(Replay(row->second, static_cast<int>(aim)), recorded)
                    << name << " from aim " << aim << ": the table is stale, run levelgen.py --measure";
            }
        }
}

} // namespace
