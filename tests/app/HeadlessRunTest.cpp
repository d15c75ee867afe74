#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProcessRun {
    int status = -1;
    std::string output;
};

// Runs the built executable with the given flags and collects what it prints.
// `environment` goes before the command (the shell's VAR=value form).
ProcessRun Tumblix(const std::string& flags, const std::string& environment = "") {
    std::string command =
        environment + " " + std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix " + flags + " 2>&1";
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

namespace {

// The last line a run printed.
std::string LastLine(const std::string& output) {
    std::string text = output;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

} // namespace

// Autoplay plays a shipped level to its end, reports it as its last line and exits by the outcome; a
// second run gives the same line.
TEST(HeadlessRun, AutoplayReportsTheSameResultLineEveryRun) {
    TestSupport::TempDir data1("autoplay_a"), data2("autoplay_b");
    ProcessRun first = Tumblix("--headless --autoplay --level Classic:0 --data " + data1.path().string());
    ProcessRun second = Tumblix("--headless --autoplay --level Classic:0 --data " + data2.path().string());
    const std::string line = LastLine(first.output);
    EXPECT_EQ(line.rfind("outcome=victory stars=", 0), 0u) << first.output;
    EXPECT_NE(line.find(" shots="), std::string::npos) << line;
    EXPECT_NE(line.find(" simulated_s="), std::string::npos) << line;
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(LastLine(second.output), line);
}

// A frame cap that stops the level before it ends decides nothing: the line says so and the status is not 0.
TEST(HeadlessRun, AutoplayStoppedByItsFrameCapIsUnfinishedNotADefeat) {
    TestSupport::TempDir data("autoplay_cut");
    // Five frames end the run inside the launch, with start-up requests still waiting on each other: the
    // leak checker of a sanitized build would report those chains, which the process's end frees anyway.
    ProcessRun run =
        Tumblix("--headless --autoplay --level Classic:0 --frames 5 --data " + data.path().string(),
                "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\"");
    EXPECT_EQ(LastLine(run.output).rfind("outcome=unfinished stars=0 shots=0 ", 0), 0u) << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
}

// A broken level file is bad input: status 2, and the message names the file and what is wrong.
TEST(HeadlessRun, AutoplayOfABrokenLevelExitsWithStatusTwoNamingTheFile) {
    TestSupport::TempDir content("autoplay_content"), data("autoplay_data");
    std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", content.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path repo = content.path() / "LevelsRepository";
    std::filesystem::remove_all(repo);
    std::filesystem::create_directories(repo / "Headers");
    std::filesystem::create_directories(repo / "Bodies");
    std::ofstream(repo / "Headers" / "Cracked.json")
        << R"({"title": "Cracked", "mode": 1, "order": 1, "projectilesCount": 2})";
    std::ofstream(repo / "Bodies" / "Cracked.json") << R"({"data": {"levelObjectsData": [{"index": )";
    ProcessRun run = Tumblix("--headless --autoplay --level Classic:0 --content " + content.path().string() +
                             " --data " + data.path().string());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("Cracked"), std::string::npos) << run.output;

    ProcessRun missing = Tumblix("--headless --autoplay --level Classic:5 --content " +
                                 content.path().string() + " --data " + data.path().string());
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("no level 5"), std::string::npos) << missing.output;
}

// A broken header is refused naming its file (status 2), and the levels after it keep their index.
TEST(HeadlessRun, AutoplayOfALevelWithABrokenHeaderExitsWithStatusTwoNamingTheFile) {
    TestSupport::TempDir content("broken_header_content"), data("broken_header_data");
    std::filesystem::copy(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content", content.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path headers = content.path() / "LevelsRepository" / "Headers";
    for (const char* text :
         {R"({"title": "Up on the ledge", "mode": 1, "order": 2, "projectilesCount": 0})",
          R"({"title": "Up on the ledge", "mode": 99, "order": 2, "projectilesCount": 3})"}) {
        std::ofstream(headers / "Classic_02.json", std::ios::trunc) << text;
        ProcessRun run = Tumblix("--headless --autoplay --level Classic:1 --content " +
                                 content.path().string() + " --data " + data.path().string());
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("Headers/Classic_02' is broken"), std::string::npos) << run.output;
    }
}

// The result line comes after the level's progress is on disk: a kill at the moment it appears loses nothing.
TEST(HeadlessRun, AutoplayResultLineComesAfterTheProgressIsSaved) {
    TestSupport::TempDir data("autoplay_kill");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        const std::string binary = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix";
        const std::string folder = data.path().string();
        ::execl(binary.c_str(), binary.c_str(), "--headless", "--autoplay", "--level", "Classic:0", "--data",
                folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n;
         output.find("outcome=") == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    ::kill(pid, SIGKILL);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_NE(output.find("outcome=victory"), std::string::npos) << output;
    std::string stored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("PlayerData") != std::string::npos)
            stored = text.str();
    }
    EXPECT_NE(stored.find("receivedStars"), std::string::npos) << "the won level's stars were lost:\n"
                                                               << stored;
}
