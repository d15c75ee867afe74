#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The median of some samples (0 for none): the figure a busy machine disturbs least in either direction.
inline double MedianOf(std::vector<double> samples) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : 0.5 * (samples[n / 2 - 1] + samples[n / 2]);
}

// benchmark::Initialize with the repetitions of every benchmark interleaved in random order (unless the
// command line says otherwise), so that a measured side and its baseline see the same spells of a busy
// machine and their medians compare like with like. False (with the reason printed) for an argument it
// does not know.
inline bool InitializeInterleaved(int argc, char** argv) {
    static std::vector<char*> args;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    int count = argc + 1;
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// One `ratio` line, as every benchmark prints its figure against its baseline.
inline void PrintRatioLine(const char* what, double measured, double baseline, std::size_t samples,
                           const char* aim = nullptr) {
    if (baseline <= 0)
        return;
    std::printf("ratio %-56s %8.3fx (medians of %zu)%s%s\n", what, measured / baseline, samples,
                aim ? ", aim " : "", aim ? aim : "");
}

// Prints the usual table and keeps each benchmark's time per iteration of every repetition, so a benchmark
// can print itself against a baseline measured in the same process, median against median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time per iteration of a benchmark over its repetitions; 0 when it did not run.
    double Median(const std::string& name) const {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : MedianOf(it->second);
    }
    void PrintRatio(const char* what, const std::string& measured, const std::string& baseline,
                    const char* aim = nullptr) const {
        auto m = times.find(measured);
        auto b = times.find(baseline);
        if (m != times.end() && b != times.end())
            PrintRatioLine(what, MedianOf(m->second), MedianOf(b->second),
                           std::min(m->second.size(), b->second.size()), aim);
    }

private:
    std::map<std::string, std::vector<double>> times;
};
