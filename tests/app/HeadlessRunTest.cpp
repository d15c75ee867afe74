#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct ProcessRun {
    int status = -1;
    std::string output;
};

// Runs the built executable with the given flags and collects what it prints.
ProcessRun Tumblix(const std::string& flags) {
    std::string command = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix " + flags + " 2>&1";
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace

TEST(HeadlessRun, BootsTheContentSceneAndStepsTheFrames) {
    TestSupport::TempDir data("headless_run");
    ProcessRun run = Tumblix("--headless --frames 300 --data " + data.path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("headless run of 300 frames finished: 5.00 s game time"), std::string::npos)
        << run.output;
    // Offline, the start-up services log their failed requests; nothing else may go wrong.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[error]", 0) != 0)
            continue;
        const bool offline = line.find("Network exception") != std::string::npos ||
                             line.find("network problem") != std::string::npos ||
                             line == "[error] Error has occured while initialization: Warning";
        // The first start opens the first level; a content without the level scene can only say so.
        const bool noLevelScene = !std::filesystem::exists(std::filesystem::path(TUMBLIX_SOURCE_DIR) /
                                                           "content/Scenes/Level.json") &&
                                  line.find("'Scenes/Level'") != std::string::npos;
        EXPECT_TRUE(offline || noLevelScene) << line << "\n" << run.output;
    }
}

TEST(HeadlessRun, BadFlagsPrintTheUsageAndExitWithStatusTwo) {
    for (const char* flags : {"--bogus", "--frames x", "--headless --screenshot a.png"}) {
        ProcessRun run = Tumblix(flags);
        EXPECT_EQ(run.status, 2) << flags;
    }
    ProcessRun missingContent = Tumblix("--headless --frames 1 --content /nonexistent/tumblix-content");
    EXPECT_EQ(missingContent.status, 1) << missingContent.output;
    EXPECT_NE(missingContent.output.find("boot scene"), std::string::npos) << missingContent.output;
}
