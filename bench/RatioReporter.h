#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's best time per iteration (the least disturbed by a busy
// machine), so a benchmark can print itself against a bare baseline measured in the same process.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            auto [entry, added] = times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!added)
                entry->second = std::min(entry->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const std::string& measured, const std::string& baseline) const {
        auto m = times.find(measured);
        auto b = times.find(baseline);
        if (m != times.end() && b != times.end() && b->second > 0)
            std::printf("%-40s %6.2fx the bare baseline\n", what, m->second / b->second);
    }

private:
    std::map<std::string, double> times;
};
