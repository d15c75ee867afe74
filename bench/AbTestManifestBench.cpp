// Parsing an A/B manifest and filling 50 registered records from its configuration and group values,
// beside reading the same values into the records straight from a parsed document.
// Prints, after the table, how many times slower the A/B path is than the bare baseline.

#include "bench/RatioReporter.h"
#include "framework/analytics/AbTest/AbTestManifest.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// N does nothing but make each instantiation a type of its own, so fifty records with the same
// four fields can be registered side by side.
template <int N>
struct Record : Modules::General::Abstraction::IAbTestData {
    int Value = 0;
    std::string Name;
    float Scale = 1.0f;
    bool Enabled = false;
    ORVO_JSON_FIELDS(Record, Value, Name, Scale, Enabled)
};

constexpr int RecordCount = 50;

template <int... I>
void AddRecords(Modules::AbTest::TestsDataMap& map, std::integer_sequence<int, I...>) {
    (map.Set(Modules::AbTest::AbTestRecord::Of(std::make_shared<Record<I>>())), ...);
}

template <int... I>
void ReadRecords(const Orvo::Json& config, const Orvo::Json& group, std::integer_sequence<int, I...>) {
    // The group is laid over a fresh copy of the configuration: equal keys take the group's value,
    // the rest stay. Here Value goes from 3 to 7 and Enabled arrives as true, while Name
    // "configured" and Scale 0.5 come through from the configuration.
    auto read = [&](auto record) {
        Orvo::Json merged = config;
        merged.update(group);
        merged.get_to(record);
        benchmark::DoNotOptimize(record);
    };
    (read(Record<I>{}), ...);
}

const std::string& Manifest() {
    static const std::string text = R"({
      "config": {"Version": "12", "Data": {"Value": 3, "Name": "configured", "Scale": 0.5}},
      "ab_test": {"percent": 100, "data": {
        "a": {"distributionPercent": 50, "value": 7, "Enabled": true},
        "b": {"distributionPercent": 50, "VALUE": 8, "enabled": true}}}
    })";
    return text;
}

void ParseAndFill50_AbTest(benchmark::State& state) {
    // Registered once, outside the timed loop; every iteration populates the same map again.
    Modules::AbTest::TestsDataMap records;
    AddRecords(records, std::make_integer_sequence<int, RecordCount>());
    for (auto _ : state) {
        auto model = Modules::AbTest::AbTestManifestModel::FromText(Manifest());
        auto manifest = model.ToManifest();
        manifest->PopulateTestsData(records);
        benchmark::DoNotOptimize(manifest);
    }
}
BENCHMARK(ParseAndFill50_AbTest);

void ParseAndFill50_Bare(benchmark::State& state) {
    for (auto _ : state) {
        Orvo::Json document = Orvo::Json::parse(Manifest());
        const Orvo::Json& config = document["config"]["Data"];
        // A copy, so the edits below leave the parsed document as it was. Group "a" is named
        // outright: this path makes no choice between groups.
        Orvo::Json group = document["ab_test"]["data"]["a"];
        // Object keys are case-sensitive here. Without the rename, update would add "value" beside
        // the configuration's "Value", and the record would read 3 instead of 7.
        group["Value"] = group["value"];
        group.erase("value");
        group.erase("distributionPercent");
        ReadRecords(config, group, std::make_integer_sequence<int, RecordCount>());
    }
}
BENCHMARK(ParseAndFill50_Bare);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The reporter sees the results as they come in, so the ratio can be printed only after the
    // run, under the names of the registered functions.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("manifest parse and fill of 50 records", "ParseAndFill50_AbTest",
                        "ParseAndFill50_Bare");
    benchmark::Shutdown();
    return 0;
}
