/*
 * Runs the built game headless for each shipped level and checks that its autoplayer wins. The
 * suite takes its parameters from the levels found under the content directory. A case launches
 * the binary on a fresh data directory, reads the merged output to its end, and takes the outcome,
 * shots and stars from the last non-empty line. Those counts are then held against the limits in
 * the level's header.
 */
#include "game/level/LevelsRepository/LevelHeader.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Tumblix::LevelsRepository::LevelHeader;

struct AutoplayRun {
    // Stays -1 when the pipe cannot be opened or the process ends other than by exiting, so a
    // check for 0 fails in both cases.
    int status = -1;
    std::string lastLine;
    std::string output;
};

AutoplayRun Autoplay(const ShippedLevel& level, const fs::path& data) {
    std::string command = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix --headless --data " +
                          data.string() + " --level " + level.modeName + ":" + std::to_string(level.index) +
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
        // Blank lines are passed over, so an empty line at the end does not replace the result
        // line.
        if (!line.empty())
            run.lastLine = line;
    }
    // pclose waits for the process and returns a wait status, whose exit code means something only
    // when WIFEXITED holds.
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

int Field(const std::string& line, const std::string& key) {
    // For "shots=7 stars=3" and key "shots", the offset skips the key and its "=", and atoi stops
    // at the space, giving 7. A missing key gives -1.
    size_t at = line.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 1);
}

// The stars a win earns, from the header's limits: three within the three-star limit, two within the
// two-star one, else one. Written out here, so a fault in the game's own count cannot agree with itself.
int StarsFor(const LevelHeader& header, int shots) {
    // The tighter limit must come first, because the first match returns: with limits 3 and 5, 4
    // shots fail the first and earn 2 stars.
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
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.lastLine.rfind("outcome=victory ", 0), 0u) << run.lastLine;
    const int shots = Field(run.lastLine, "shots");
    const int stars = Field(run.lastLine, "stars");
    EXPECT_GE(shots, 1) << run.lastLine;
    EXPECT_LE(shots, level.header.projectilesCount) << run.lastLine;
    EXPECT_EQ(stars, StarsFor(level.header, shots)) << run.lastLine;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedLevelPlay,
                         ::testing::ValuesIn(ShippedLevels(fs::path(TUMBLIX_SOURCE_DIR) / "content")),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                             return info.param.modeName + "_" + std::to_string(info.param.index);
                         });

} // namespace
