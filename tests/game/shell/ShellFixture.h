#pragma once

#include "engine/EngineRegistration.h"
#include "engine/base/Format.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/runtime/RuntimeTypes.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Analytics/MatchCounter.h"
#include "game/shell/Analytics/OrvoAnalytics.h"
#include "game/shell/Analytics/Sessions.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Firebase/RemoteDefaults.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/Notifications.h"
#include "game/shell/Rules/RateUs.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Time/LocalTime.h"
#include "tests/game/runtime/RuntimeFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tumblix::Testing {

// Stands in for the Firebase manager: remote values set by the test (else the content's defaults), every
// event and user property kept in order.
class RecordingFirebase : public IFirebaseBackend {
public:
    struct Event {
        std::string name;
        bool hasParameters = false;
        AnalyticsParameters parameters;
    };

    std::map<std::string, std::string, std::less<>> remote;
    RemoteDefaults defaults;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;

    int GetRemoteSettingsInt(std::string_view key) override {
        auto it = remote.find(key);
        return it != remote.end() ? RemoteDefaults::ParseInt(it->second) : defaults.GetRemoteSettingsInt(key);
    }
    std::string GetRemoteSettingsString(std::string_view key) override {
        auto it = remote.find(key);
        return it != remote.end() ? it->second : defaults.GetRemoteSettingsString(key);
    }
    void LogEvent(std::string_view name, const AnalyticsParameters* parameters) override {
        events.push_back(
            {std::string(name), parameters != nullptr, parameters ? *parameters : AnalyticsParameters{}});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.name);
        return names;
    }
    const Event* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    // The last value set for a user property; empty when never set.
    std::string Property(std::string_view name) const {
        for (auto it = userProperties.rbegin(); it != userProperties.rend(); ++it)
            if (it->first == name)
                return it->second;
        return {};
    }
};

// The process's analytics manager in the tests: without a processor it keeps every record, so its cache is
// the recorder of what the game sent. Registered once for the test program (the container lives on).
inline Modules::Analytics::AnalyticsManager& AnalyticsRecorder() {
    static std::shared_ptr<Modules::Analytics::AnalyticsManager> manager = [] {
        auto made = std::make_shared<Modules::Analytics::AnalyticsManager>(
            [] { return std::shared_ptr<Modules::General::Abstraction::IAnalyticsProcessor>(); });
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsManager,
                                                           Modules::Analytics::AnalyticsManager>(made);
        return made;
    }();
    return *manager;
}

// A headless runtime with the shipped content, empty stored settings, a recording Firebase and the local
// clock held at a fixed moment (an unspecified kind, so the machine's time zone plays no part).
struct ShellFixture : Core::Testing::RuntimeFixture {
    std::filesystem::path previousRoot = Orvo::Resources::contentRoot();
    std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>();
    Orvo::DateTime now{2026, 3, 10, 12, 0, 0};

    ShellFixture() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        Orvo::RegisterEngineTypes();
        Core::RegisterRuntimeTypes();
        RegisterShellTypes();
        Orvo::Prefs::DeleteAll();
        AnalyticsRecorder().ClearEventsCache();
        firebase->defaults = RemoteDefaults();
        Firebase::SetBackend(firebase);
        SetNow(now);
    }
    ~ShellFixture() override {
        AnalyticsRecorder().ClearEventsCache();
        Firebase::SetBackend(nullptr);
        LocalTime::SetFixed(std::nullopt);
        Orvo::Prefs::DeleteAll();
        Orvo::Resources::SetContentRoot(previousRoot);
    }
    // A new run of the rules on the same world: a fresh process state (pending global events dropped, not
    // delivered), set up again as the fixture set it.
    void ResetRules() {
        Orvo::Testing::ResetProcessState();
        Modules::General::BuildInfo::SetDebugBuild(true);
        AnalyticsRecorder().ClearEventsCache();
    }

    void SetNow(Orvo::DateTime value) {
        now = value;
        LocalTime::SetFixed(now);
    }
    void AdvanceHours(double hours) { SetNow(now.AddHours(hours)); }
    // Delivers the queued global events.
    void Deliver() { Core::NotifierEvents::Update(); }
};

inline std::string Describe(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, float>)
                return Orvo::Format("{0}f", v);
            else
                return std::to_string(v);
        },
        value);
}

// "name{a=1, b="x"}", to compare whole events at once.
inline std::string Describe(const RecordingFirebase::Event& event) {
    std::string text = event.name + "{";
    for (size_t i = 0; i < event.parameters.size(); ++i)
        text += (i ? ", " : "") + event.parameters[i].first + "=" + Describe(event.parameters[i].second);
    return text + "}";
}

} // namespace Tumblix::Testing
