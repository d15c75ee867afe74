// The framework HTTP client's GET (worker thread, answer handed back through the framework scheduler)
// against bare blocking libcurl calls to the same loopback URL. Both make a fresh transfer per request.
// Prints, after the table, how many times slower the client is than the bare baseline (aim: within 1.5x).

#include "bench/RatioReporter.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/analytics/Http/OrvoHttpClient.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "tests/support/TestHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <thread>

namespace {

TestSupport::TestHttpServer& Server() {
    static TestSupport::TestHttpServer server;
    static bool scripted =
        (server.Script("/v2/manifest.json", {TestSupport::TestHttpServer::Reply{200, "{\"ok\":true}"}}),
         true);
    (void)scripted;
    return server;
}

size_t Keep(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void Get_BareCurl(benchmark::State& state) {
    std::string url = Server().Url("/v2/manifest.json");
    for (auto _ : state) {
        std::string body;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Keep);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(Get_BareCurl)->UseRealTime();

void Get_OrvoHttpClient(benchmark::State& state) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    engine.SetActiveScene(engine.CreateScene("Bench"));
    Modules::General::Scheduler::Instance();
    auto client = std::make_shared<Modules::Http::OrvoHttpClient>(Server().Url("/v2"));
    for (auto _ : state) {
        auto sent = client->Get("/manifest.json")->SendAsync();
        // The main thread keeps framing while the worker transfers, as in the game.
        while (!sent.IsCompleted()) {
            clock.Advance(0.001);
            engine.RunFrame();
            std::this_thread::yield();
        }
        benchmark::DoNotOptimize(sent.Result().value);
    }
}
BENCHMARK(Get_OrvoHttpClient)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Orvo::Log::SetMinimumLevel(Orvo::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("GET on loopback (aim: within 1.5x)", "Get_OrvoHttpClient", "Get_BareCurl");
    benchmark::Shutdown();
    return 0;
}
