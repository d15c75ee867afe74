#pragma once

#include "engine/platform/ApplicationQuit.h"
#include "framework/analytics/Adjust/NxAdjustManager.h"
#include "framework/analytics/AnalyticsBackEnds.h"
#include "framework/analytics/AnalyticsWorker.h"
#include "framework/analytics/Firebase/FirebaseManager.h"
#include "framework/analytics/Firebase/FirebaseRemoteConfigImplementation.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "platform/desktop/sdk/AppDependencyCheckStandIn.h"
#include "platform/desktop/sdk/AttributionStandIn.h"
#include "platform/desktop/sdk/CrashReportingStandIn.h"
#include "platform/desktop/sdk/FirebaseAnalyticsStandIn.h"
#include "platform/desktop/sdk/InstallationsStandIn.h"
#include "platform/desktop/sdk/RemoteConfigStandIn.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

#include <chrono>
#include <memory>

namespace Modules::Analytics::Testing {

// The analytics fixture with the back ends' SDK stand-ins fresh for each test: the Firebase facade holds
// this build's modules (remote config kept in the test's folder), nothing recorded, no consent given, the
// attribution facade not started, and an application quit only noted.
struct BackEndsFixture : AnalyticsFixture {
    Orvo::FirebaseAnalyticsStandIn& firebase = Orvo::FirebaseAnalyticsStandIn::Default();
    Orvo::AttributionStandIn& attribution = Orvo::AttributionStandIn::Default();
    Orvo::CrashReportingStandIn& crashes = Orvo::CrashReportingStandIn::Default();
    Orvo::InstallationsStandIn& installations = Orvo::InstallationsStandIn::Default();
    Orvo::RemoteConfigStandIn remote;
    bool quit = false;

    BackEndsFixture() {
        Orvo::ApplicationQuit::SetHandler([this] { quit = true; });
        remote.SetStateDirectory(folder.path());
        Firebase::FirebaseManager::SetModule<Firebase::IFirebaseRemoteConfig>(
            std::make_shared<Firebase::FirebaseRemoteConfigImplementation>(remote));
        AnalyticsBackEnds::Register();
        firebase.Reset();
        firebase.SetLogDirectory(folder.path());
        attribution.Reset();
        attribution.SetAttributionIdDelay(std::chrono::milliseconds(0));
        crashes.Reset();
        installations.SetDataDirectory(folder.path());
        installations.SetAnswerDelayMs(0);
        installations.SetFails(false);
    }
    ~BackEndsFixture() override {
        AnalyticsWorker::Instance().WaitUntilIdle();
        Orvo::AppDependencyCheckStandIn::Default().WaitUntilIdle();
        installations.WaitUntilIdle();
        remote.WaitUntilIdle();
        firebase.Reset();
        attribution.Reset();
        installations.SetDataDirectory({});
    }

    // Steps frames until the worker has sent everything posted so far and `done` holds.
    bool Settle(const std::function<bool()>& done = [] { return true; }) {
        AnalyticsWorker::Instance().WaitUntilIdle();
        Step(); // main-thread steps scheduled by what has been sent
        Step();
        return StepUntil([&] {
            AnalyticsWorker::Instance().WaitUntilIdle();
            return done();
        });
    }
};

} // namespace Modules::Analytics::Testing
