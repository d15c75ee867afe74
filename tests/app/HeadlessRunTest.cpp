#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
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
