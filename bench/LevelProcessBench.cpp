// One headless process of the executable per shipped level (`--level M:I --autoplay`), as a level author runs
// it: the real-time factor of each (simulated seconds per second of the whole process, start-up included),
// and a process that runs one frame (`--frames 1`): the start-up and shut-down alone.
#include "bench/RatioReporter.h"
#include "tests/support/ShippedLevels.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Spawns the game binary as a child process, captures what it prints and turns that text and the
// wall time into figures. Both benchmarks go through Run, each time with a freshly emptied data
// directory, and report the children's wall time as manual time. They also append raw samples to
// the namespace-level vectors, which main reads once the library has finished, so the summary
// lines come from medians over those samples. Children run strictly one after another.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// ok stays false unless the child was spawned and exited by itself with status 0, so every early
// return in Run already reads as a failure.
struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    std::string output;
};

// Runs the executable with the arguments, its output read through a pipe; the wall time is from the
// spawn to the exit.
ProcessRun Run(const std::vector<std::string>& args) {
    ProcessRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so the text searched for results also
    // holds the log, and a failure message can show both.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string binary = std::string(TUMBLIX_BINARY_DIR) + "/app/tumblix";
    // The array only borrows the characters of binary and args, which both outlive the spawn call;
    // the null pointer at its end is required.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent must also close its own write end here: while any copy stays open, the read loop
    // below would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    // Drained before waiting for the exit. A child that fills the pipe blocks until someone reads,
    // so waiting first could hang both processes.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Deletes what an earlier run left under this name, so no process starts from another's saved
// state. Callers reuse the name, so two runs with it must not overlap.
fs::path FreshData(const char* name) {
    const fs::path data = fs::temp_directory_path() / name;
    fs::remove_all(data);
    fs::create_directories(data);
    return data;
}

// Reads the number after the last "simulated_s=", whose length is the 12 skipped:
// "simulated_s=42.5" gives 42.5. Without the marker the result is 0, which makes the factor 0.
double SimulatedSeconds(const std::string& output) {
    const std::size_t at = output.rfind("simulated_s=");
    return at == std::string::npos ? 0.0 : std::atof(output.c_str() + at + 12);
}

// Per level, every repetition's factor.
std::vector<ShippedLevel> levels;
// Parallel to levels: factors[i] belongs to levels[i].
std::vector<std::vector<double>> factors;
std::vector<double> oneFrameSeconds;

void BM_OneProcessPerLevel(benchmark::State& state) {
    levels = ShippedLevels(fs::path(TUMBLIX_SOURCE_DIR) / "content");
    // The function runs once per repetition, and resizing to the same size keeps the factors that
    // earlier repetitions stored.
    factors.resize(levels.size());
    for (auto _ : state) {
        double wall = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const fs::path data = FreshData("tumblix_level_process_bench");
            const ProcessRun run =
                Run({"--headless", "--data", data.string(), "--level",
                     levels[i].modeName + ":" + std::to_string(levels[i].index), "--autoplay"});
            // A clean exit alone is not enough; the output must also report a victory.
            if (!run.ok || run.output.find("outcome=victory") == std::string::npos) {
                state.SkipWithError(
                    ("the level was not won: " + levels[i].header.name + "\n" + run.output).c_str());
                return;
            }
            wall += run.seconds;
            // For example, 60 simulated seconds in a process that took 0.5 s give a factor of 120.
            factors[i].push_back(SimulatedSeconds(run.output) / run.seconds);
        }
        state.SetIterationTime(wall);
    }
}
BENCHMARK(BM_OneProcessPerLevel)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OneFrameProcess(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path data = FreshData("tumblix_one_frame_bench");
        const ProcessRun run = Run({"--headless", "--frames", "1", "--data", data.string()});
        if (!run.ok) {
            state.SkipWithError(("the one-frame run failed\n" + run.output).c_str());
            return;
        }
        oneFrameSeconds.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
    }
}
// Nine iterations of a single repetition give nine samples, from which main takes the median.
BENCHMARK(BM_OneFrameProcess)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<double> medians;
    // With the level benchmark filtered out, factors is empty and the level lines are skipped.
    for (std::size_t i = 0; i < factors.size(); ++i)
        if (!factors[i].empty()) {
            medians.push_back(MedianOf(factors[i]));
            std::printf("  %-12s %s:%d  %7.1fx real time\n", levels[i].header.name.c_str(),
                        levels[i].modeName.c_str(), levels[i].index, medians.back());
        }
    if (!medians.empty()) {
        const auto [low, high] = std::minmax_element(medians.begin(), medians.end());
        PrintRatioLine("simulated per wall second, one process per level, median", MedianOf(medians), 1.0,
                       factors.front().size(), ">= 50x on every level");
        PrintRatioLine("simulated per wall second, one process per level, slowest", *low, 1.0,
                       factors.front().size(), ">= 50x");
        PrintRatioLine("simulated per wall second, one process per level, fastest", *high, 1.0,
                       factors.front().size());
    }
    if (!oneFrameSeconds.empty())
        std::printf("ratio %-56s %8.1f ms (median of %zu), aim <= 15 ms\n", "a headless process of one frame",
                    MedianOf(oneFrameSeconds) * 1e3, oneFrameSeconds.size());
    return 0;
}
