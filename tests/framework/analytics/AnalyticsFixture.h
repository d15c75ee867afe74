#pragma once

#include "engine/base/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/CommonEvents.h"
#include "framework/analytics/CommonGameAnalyticsTracker.h"
#include "framework/core/DataState/DataStateService.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/SharedPreferencesDesktop.h"
#include "support/TempDir.h"
#include "tests/engine/scene/SceneFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Modules::Analytics::Testing {

// An engine on a manual clock with the framework scheduler, a debug build (so the framework logs), a log
// capture, memory-only stored settings and a Java VM of its own whose shared preferences live in `folder`,
// a temp folder of the test's own.
struct AnalyticsFixture : Orvo::Testing::SceneFixture {
    TestSupport::TempDir folder{"analytics"};
    Orvo::LogCapture log;
    Orvo::JavaRuntime java;
    Orvo::AndroidSystemDesktop system{java, folder.path() / "machine-id", folder.path() / "device-id"};

    AnalyticsFixture() {
        Orvo::Prefs::Close();
        General::BuildInfo::SetDebugBuild(true);
        General::Scheduler::Instance();
        system.SharedPreferences().SetFolder(folder.path() / "shared_prefs");
        General::NxJavaBridge::UseRuntime(&java);
        General::DataStateService::ResetInstance();
    }
    ~AnalyticsFixture() override {
        General::DataStateService::ResetInstance();
        General::NxJavaBridge::UseRuntime(nullptr);
        Orvo::Prefs::Close();
    }

    // Steps frames until `done` holds, giving worker threads time; false after about ten seconds (sanitizer
    // builds on a loaded machine are slow).
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return done();
    }
};

} // namespace Modules::Analytics::Testing
