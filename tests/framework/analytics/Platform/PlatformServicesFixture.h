#pragma once

#include "engine/platform/NetworkAvailability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/Platform/PlatformServiceSettings.h"
#include "framework/core/Debug/TargetSettings.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/PlatformServicesReplies.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHttpServer.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Modules::General::Testing {

// The platform fixture with stored settings in a folder of the test, the loopback server behind the
// platform services' settings, and frames that give the HTTP workers real time.
struct PlatformServicesFixture : PlatformFixture {
    TestSupport::TempDir folder{"platformservices"};
    TestSupport::TestHttpServer server;
    static constexpr const char* AuthKey = "dGVzdC11c2VyOnRlc3QtcGFzc3dvcmQtMTIzNA==";

    PlatformServicesFixture() {
        Orvo::Prefs::Open(folder.path() / "prefs.json");
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
        ServerTimeSettings::Instance().ServerUrl = server.Url("/v1/info/time?build=");
        GeoServiceSettings::Instance().Endpoint = server.Url("/api");
        GeoServiceSettings::Instance().AuthKey = AuthKey;
        InAppUpdateSettings::Instance().StorePageUrl = server.Url("/store/apps/details");
        TargetSettings::Instance().androidSettings.applicationIdentifier = "com.nxtoolset.games.tumblix";
        TargetSettings::Instance().androidSettings.versionName = "1.2.0";
    }
    ~PlatformServicesFixture() override {
        Orvo::UrlOpener::SetLauncher(nullptr);
        Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Frames until `done` holds; false when it never did within about `maxFrames` * 5 ms.
    bool Pump(const std::function<bool()>& done, int maxFrames = 1000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            Drain();
            if (done())
                return true;
            Step(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

} // namespace Modules::General::Testing
