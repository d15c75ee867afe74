#pragma once

#include "engine/base/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "support/TempDir.h"
#include "tests/engine/scene/SceneFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Modules::Analytics::Testing {

// An engine on a manual clock with the framework scheduler, a debug build (so the framework logs), a log
// capture and memory-only stored settings; `folder` is a temp folder of the test's own.
struct AnalyticsFixture : Orvo::Testing::SceneFixture {
    TestSupport::TempDir folder{"analytics"};
    Orvo::LogCapture log;

    AnalyticsFixture() {
        Orvo::Prefs::Close();
        General::BuildInfo::SetDebugBuildForTests(true);
        General::Scheduler::Instance();
    }
    ~AnalyticsFixture() override {
        General::SingletonRegistry::ResetAllForTests();
        General::BuildInfo::ResetForTests();
        Orvo::Prefs::Close();
    }

    // Steps frames until `done` holds, giving worker threads time; false after about two seconds.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return done();
    }
};

} // namespace Modules::Analytics::Testing
