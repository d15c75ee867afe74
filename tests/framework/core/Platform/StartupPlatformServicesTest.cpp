/*
 * Checks the small services that run at startup: the rotation lock, the system popups, the remote
 * availability gate and the list of required A/B test data. Start runs a service against a
 * container and records which of its two callbacks fired. The Java side, the popup manager and the
 * A/B test service are replaced by fakes local to these tests. Several settings are process-wide
 * statics, such as the Java runtime, the allowed orientations and the popup manager, so the tests
 * that change them put them back at the end.
 */
#include "engine/base/LogCapture.h"
#include "engine/render/ScreenOrientation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "framework/core/Abstraction/AbTestPopupData.h"
#include "framework/core/Abstraction/SamplingAbTestData.h"
#include "framework/core/Debug/BuildInfo.h"
#include "framework/core/Platform/AndroidAutoRotationLock.h"
#include "framework/core/Platform/AndroidAutoRotationLockService.h"
#include "framework/core/Platform/AndroidScreenOrientationUtility.h"
#include "framework/core/Platform/RemoteAvailabilityService.h"
#include "framework/core/Platform/RequiredAbDataStorage.h"
#include "framework/core/Platform/SystemPopupService.h"
#include "framework/core/Reflection/TypeRegistry.h"
#include "framework/core/ServiceLocator/ServiceContainer.h"
#include "framework/core/ServiceLocator/Services.h"
#include "platform/desktop/android/AndroidSystemDesktop.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Modules::General;
using namespace Modules::General::Abstraction;
using Orvo::ScreenOrientation;

namespace {

// A Java side whose auto-rotate switch the test sets.
struct RotationSwitch {
    // Declared first because system takes a reference to it. Likewise temp comes before dir, and
    // dir before the two file paths built from it.
    Orvo::JavaRuntime java;
    TestSupport::TempDir temp{"rotation"};
    std::filesystem::path dir = temp.path();
    Orvo::AndroidSystemDesktop system{java, dir / "machine-id", dir / "device-id"};
    // What the fake getInt answers: 1 lets the screen rotate, 0 locks it.
    int value = 1;

    RotationSwitch() {
        Orvo::JavaClassDef settings(Orvo::AndroidSystemDesktop::SystemSettingsClass);
        // The lambda reads value at call time, so a test can flip the switch after construction.
        // It captures this, so the object must stay where it was built.
        settings.Static(
            "getInt", {Orvo::JavaType::Object("android.content.ContentResolver"), Orvo::JavaKind::String},
            Orvo::JavaKind::Int, [this](Orvo::JavaInvocation&) { return Orvo::JavaValue(value); });
        java.Define(std::move(settings));
        AndroidScreenOrientationUtility::SetJavaRuntime(&java);
    }
    // The utility keeps a plain pointer to java, which would dangle once this object is gone.
    ~RotationSwitch() { AndroidScreenOrientationUtility::SetJavaRuntime(nullptr); }
};

// completed is only ever set to true and error is written only by the failure callback, so the
// caller must initialise both before the first start.
void Start(IInitializableService& service, ServiceLocator::IServiceContainer& container, bool& completed,
           InitializationStatus& error) {
    service.InitializeService(
        container, [&] { completed = true; },
        [&](IInitializableService&, InitializationStatus status) { error = status; });
}

// Writes each call as one line of text. The two button variants leave out the message and the
// callbacks, so the tests make no claim about those.
struct RecordingPopups : ISystemPopupManager {
    std::vector<std::string> calls;
    void Initialize() override { calls.push_back("Initialize"); }
    void ShowPopupWithoutButtons(const std::string& title, const std::string& message) override {
        calls.push_back("WithoutButtons " + title + ": " + message);
    }
    void HidePopupWithoutButtons() override { calls.push_back("Hide"); }
    void ShowPopUp(const std::string& title, const std::string&, const std::string& button,
                   ButtonCallback) override {
        calls.push_back("PopUp " + title + " " + button);
    }
    void ShowPopUpWithTwoButtons(const std::string& title, const std::string&, const std::string& first,
                                 const std::string& second, ButtonCallback, ButtonCallback,
                                 bool vertical) override {
        calls.push_back("TwoButtons " + title + " " + first + " " + second + (vertical ? " vertical" : ""));
    }
};

struct AbTests : IAbTestService {
    std::shared_ptr<RemoteAvailabilityAbTestData> data = std::make_shared<RemoteAvailabilityAbTestData>();
    std::shared_ptr<IAbTestData> GetTestData(Reflection::Type type) override {
        // Answers for this one type and gives a null pointer for others, as if no such test
        // existed.
        return type == Reflection::Type::Of<RemoteAvailabilityAbTestData>() ? data : nullptr;
    }
};

} // namespace

TEST(AndroidAutoRotationLock, OnTheDesktopRotationIsAllowed) {
    // No Java runtime is set at this point, so there is no switch to ask and rotation counts as
    // allowed.
    EXPECT_TRUE(AndroidScreenOrientationUtility::AllowAutoRotation());
}

TEST(AndroidAutoRotationLock, OnlyAnApplicationWithSeveralOrientationsGetsTheLock) {
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    ServiceLocator::ServiceContainer container(nullptr);
    AndroidAutoRotationLockService service;
    bool completed = false;
    InitializationStatus error = InitializationStatus::None;

    // Leaves portrait as the single allowed orientation, so there is nothing to lock. The service
    // still completes but creates no object.
    ScreenOrientation::autorotateToPortrait = true;
    ScreenOrientation::autorotateToPortraitUpsideDown = false;
    ScreenOrientation::autorotateToLandscapeLeft = false;
    ScreenOrientation::autorotateToLandscapeRight = false;
    Start(service, container, completed, error);
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.FindObject("AndroidAutoRotationLock"), nullptr);

    // The default orientations allow more than one direction, so the second start creates the lock
    // object.
    ScreenOrientation::Reset();
    Start(service, container, completed, error);
    EXPECT_NE(engine.FindObject("AndroidAutoRotationLock"), nullptr);
    EXPECT_EQ(error, InitializationStatus::None);
    ScreenOrientation::Reset();
}

TEST(AndroidAutoRotationLock, FollowsTheSystemSwitchWhenFocusReturns) {
    RotationSwitch rotation;
    Orvo::ManualClock clock;
    Orvo::Engine engine(clock);
    ScreenOrientation::Reset();
    ScreenOrientation::autorotateToPortrait = true;
    // Must be set before the component is added, because the lock reads the switch when it is
    // created.
    rotation.value = 0;
    auto& lock = engine.CreateObject("AndroidAutoRotationLock").AddComponent<AndroidAutoRotationLock>();
    // With the switch off, the lock copies the allowed orientations into its own fields and then
    // clears the static ones. The fields are what it restores from later.
    EXPECT_TRUE(lock.autorotateToPortrait && lock.autorotateToLandscapeLeft &&
                lock.autorotateToLandscapeRight);
    EXPECT_FALSE(lock.autorotateToPortraitUpsideDown);
    EXPECT_FALSE(ScreenOrientation::autorotateToPortrait || ScreenOrientation::autorotateToLandscapeLeft ||
                 ScreenOrientation::autorotateToLandscapeRight);

    rotation.value = 1;
    engine.DispatchApplicationFocus(false);
    EXPECT_FALSE(ScreenOrientation::autorotateToLandscapeLeft); // losing focus does nothing
    engine.DispatchApplicationFocus(true);
    EXPECT_TRUE(ScreenOrientation::autorotateToPortrait && ScreenOrientation::autorotateToLandscapeLeft &&
                ScreenOrientation::autorotateToLandscapeRight);
    // Upside down was not allowed at the start. Regaining focus brings back the remembered values
    // rather than turning every orientation on.
    EXPECT_FALSE(ScreenOrientation::autorotateToPortraitUpsideDown);
    ScreenOrientation::Reset();
}

TEST(SystemPopupService, InitialisesTheManagerAndForwardsEveryPopup) {
    auto manager = std::make_shared<RecordingPopups>();
    // The manager is a static of the service class and has to be in place before the service
    // starts, since starting it calls Initialize on the manager.
    SystemPopupService::SetManager(manager);
    SystemPopupService service;
    ServiceLocator::ServiceContainer container(nullptr);
    bool completed = false;
    InitializationStatus error = InitializationStatus::None;
    Start(service, container, completed, error);
    EXPECT_TRUE(completed);
    service.ShowPopupWithoutButtons("Error", "gone");
    service.HidePopupWithoutButtons();
    service.ShowPopUp("Title", "text", "OK");
    service.ShowPopUpWithTwoButtons("Ask", "text", "Yes", "No");
    // The two-button call passes no layout argument, and the recorded "vertical" shows what it
    // defaults to.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"Initialize", "WithoutButtons Error: gone", "Hide",
                                                        "PopUp Title OK", "TwoButtons Ask Yes No vertical"}));
    SystemPopupService::SetManager(nullptr);
}

TEST(RemoteAvailabilityService, TheGateStopsOnlyADisabledApplication) {
    BuildInfo::SetDebugBuild(true);
    Orvo::LogCapture log;
    RemoteAvailabilityService gate;
    struct Case {
        const char* what;
        bool registerAbTests;
        bool enabled;
        bool completes;
    };
    // A missing A/B test service lets the application run, just like an enabled flag. The disabled
    // case must not complete and reports Failed instead.
    for (const Case& c : {Case{"no A/B test service", false, true, true}, Case{"enabled", true, true, true},
                          Case{"disabled", true, false, false}}) {
        // A new container for each case keeps one case's registration out of the next, while the
        // gate itself is reused.
        ServiceLocator::ServiceContainer container(nullptr);
        if (c.registerAbTests) {
            auto abTests = std::make_shared<AbTests>();
            abTests->data->IsApplicationEnabled = c.enabled;
            ServiceLocator::CreateService<AbTests>(container, abTests).BindTo<IAbTestService>().AsSingleton();
        }
        bool completed = false;
        InitializationStatus error = InitializationStatus::None;
        Start(gate, container, completed, error);
        EXPECT_EQ(completed, c.completes) << c.what;
        EXPECT_EQ(error, c.completes ? InitializationStatus::None : InitializationStatus::Failed) << c.what;
    }
    EXPECT_TRUE(log.Contains("Application is allowed to run"));
    EXPECT_TRUE(log.Contains("Application is not allowed to run"));
}

TEST(RequiredAbDataStorage, KeepsEachClassOnceAndSkipsNamesOfNoType) {
    RequiredAbDataStorage storage;
    // Registering makes the type findable by its full name, which is the form in which the storage
    // keeps it.
    const Reflection::Type type = Reflection::TypeRegistry::Register<RemoteAvailabilityAbTestData>();
    storage.AddTestData(type);
    storage.AddTestData(type);
    EXPECT_EQ(storage.requiredAbDataClasses, std::vector<std::string>{type.FullName()});
    // Removing a type that is not in the list leaves the list as it was.
    storage.RemoveTestData(Reflection::Type::Of<AbTests>());
    EXPECT_EQ(storage.requiredAbDataClasses.size(), 1u);

    storage.requiredAbDataClasses.push_back("Game.RemovedTestData");
    // The list now holds two names, but one of them belongs to no type and is passed over without
    // an error.
    EXPECT_EQ(storage.GetAllTestDataTypes(), std::vector<Reflection::Type>{type});
    storage.RemoveTestData(type);
    // The name left over is the unknown one: removing the type takes out its own entry and nothing
    // else.
    EXPECT_TRUE(storage.requiredAbDataClasses.size() == 1u);
}

TEST(RequiredAbDataStorage, TheAuthoredListNamesTheFrameworksMarkedRecords) {
    RequiredAbDataStorage storage;
    storage.requiredAbDataClasses = {"Modules.General.Abstraction.ModulesSamplingAbTestData",
                                     "Modules.General.Abstraction.AbTestPopupData"};
    // The types come back in the order of the names. This test registers neither of them itself,
    // so the framework must already have made them known.
    EXPECT_EQ(storage.GetAllTestDataTypes(),
              (std::vector<Reflection::Type>{Reflection::Type::Of<ModulesSamplingAbTestData>(),
                                             Reflection::Type::Of<AbTestPopupData>()}));
}
