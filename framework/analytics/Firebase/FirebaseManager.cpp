/*
 * Keeps one registry of Firebase modules keyed by contract type and routes the static calls to
 * whichever module is registered at that moment. The expected order is to register modules, give
 * the consent decision, then call Initialize, which sorts a snapshot of the registry by priority
 * and starts it group by group. A group begins only after the tasks of the one before have
 * completed, and OnInitialize is raised after the last. All state sits in one object that a
 * process reset returns to its starting content.
 */
#include "framework/analytics/Firebase/FirebaseManager.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/ApplicationQuit.h"
#include "framework/analytics/Firebase/FirebaseInitializationImplementation.h"
#include "framework/analytics/Firebase/FirebaseRemoteConfigImplementation.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Scheduling/Scheduler.h"

#include <algorithm>
#include <atomic>

namespace Modules::Firebase {

using General::CustomDebug;

namespace {
// Groups the main-thread continuations for the scheduler (an empty target is never called).
const int managerTarget = 0;
} // namespace

namespace {

struct ManagerState {
    std::vector<FirebaseManager::ModuleEntry> modules;
    std::shared_ptr<IFirebaseAnalytics> attribution;
    bool isConsentSpecified = false;
    Orvo::MulticastDelegate<> onInitialize;
    Orvo::MulticastDelegate<bool> onRemoteConfigFetched;
    // The remote-config module the manager listens to, and its listener.
    std::shared_ptr<IFirebaseRemoteConfig> listenedConfig;
    // Kept so that the same delegate can be passed to -= when the module is replaced or the state
    // is reset.
    Orvo::Delegate<void(bool)> configListener;
    // A reset makes group starts of an earlier Initialize stop.
    std::atomic<unsigned> generation{0};

    ManagerState() { Fill(); }
    // Also used by the reset, so it clears first. The two modules are created anew, which drops
    // anything the old ones had fetched.
    void Fill() {
        modules.clear();
        modules.emplace_back(std::type_index(typeid(IFirebaseInitialization)),
                             std::make_shared<FirebaseInitializationImplementation>());
        modules.emplace_back(std::type_index(typeid(IFirebaseRemoteConfig)),
                             std::make_shared<FirebaseRemoteConfigImplementation>());
    }
};

ManagerState& State() {
    // Allocated once and never deleted, so a late callback during process exit still finds a valid
    // object.
    static auto* state = new ManagerState();
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        ManagerState& s = *state;
        // The listener has to come off before listenedConfig is released, as that pointer is how
        // the module is reached; the registry may already hold another one.
        if (s.listenedConfig)
            s.listenedConfig->OnRemoteConfigFetch() -= s.configListener;
        s.listenedConfig.reset();
        s.Fill();
        s.attribution.reset();
        s.isConsentSpecified = false;
        s.onInitialize.Clear();
        s.onRemoteConfigFetched.Clear();
        // Continuations still queued carry the old number. If Initialize ran under 0 and the reset
        // makes it 1, StartGroup sees 0 != 1 and stops.
        ++s.generation;
    });
    return *state;
}

} // namespace

Orvo::MulticastDelegate<>& FirebaseManager::OnInitialize() {
    return State().onInitialize;
}

Orvo::MulticastDelegate<bool>& FirebaseManager::OnRemoteConfigFetched() {
    return State().onRemoteConfigFetched;
}

const std::vector<FirebaseManager::ModuleEntry>& FirebaseManager::FirebaseModules() {
    return State().modules;
}

// A replaced entry keeps its position, and so its place among modules of equal priority. A null
// module keeps the entry but is skipped by Initialize and treated as absent by the forwarding
// calls.
void FirebaseManager::SetModule(std::type_index contract, std::shared_ptr<IFirebaseModule> module) {
    auto& modules = State().modules;
    for (ModuleEntry& entry : modules) {
        if (entry.first == contract) {
            entry.second = std::move(module);
            return;
        }
    }
    modules.emplace_back(contract, std::move(module));
}

void FirebaseManager::SetAnalyticsAttribution(std::shared_ptr<IFirebaseAnalytics> module) {
    State().attribution = std::move(module);
}

// The decision goes to the analytics module registered now; only the fact that one was made is
// stored here. Register that module before calling this.
void FirebaseManager::SetUserConsent(bool isConsentAvailable) {
    CustomDebug::Log(std::string("[SetUserConsent] FirebaseManager isConsentAvailable: ") +
                     (isConsentAvailable ? "True" : "False"));
    if (auto analytics = GetModule<IFirebaseAnalytics>())
        analytics->SetUserConsent(isConsentAvailable);
    // A refusal counts as a decision too: false unlocks Initialize just as true does.
    State().isConsentSpecified = true;
}

void FirebaseManager::Initialize(const NxFirebaseSettings* settings) {
    ManagerState& state = State();
    if (!state.isConsentSpecified) {
        CustomDebug::LogError("You should call SetUserConsent method before Initialize!");
        Orvo::ApplicationQuit::Request();
        return;
    }
    // The swap has to come before the snapshot below, or the replaced analytics module would be
    // started.
    if (!settings && state.attribution)
        SetModule<IFirebaseAnalytics>(state.attribution);

    // The shared snapshot keeps its modules alive across the asynchronous group starts, and a
    // later SetModule does not alter a start under way. Null entries are left out, so StartGroup
    // can dereference without checking.
    auto ordered = std::make_shared<std::vector<std::shared_ptr<IFirebaseModule>>>();
    for (const ModuleEntry& entry : state.modules)
        if (entry.second)
            ordered->push_back(entry.second);
    // Highest priority first; the stable sort keeps registration order among equals. StartGroup
    // relies on equal priorities being neighbours.
    std::stable_sort(ordered->begin(), ordered->end(), [](const auto& a, const auto& b) {
        return a->InitializationPriority() > b->InitializationPriority();
    });

    // Comparing with listenedConfig keeps a repeated Initialize from subscribing twice to the same
    // module, which would forward each result twice. The listener must be attached before
    // StartGroup, because a module may raise its event inside its own Initialize, as
    // FirebaseRemoteConfigDummy does.
    if (auto config = GetModule<IFirebaseRemoteConfig>(); config && config != state.listenedConfig) {
        if (state.listenedConfig)
            state.listenedConfig->OnRemoteConfigFetch() -= state.configListener;
        state.configListener =
            Orvo::Delegate<void(bool)>([](bool result) { State().onRemoteConfigFetched(result); });
        config->OnRemoteConfigFetch() += state.configListener;
        state.listenedConfig = config;
    }
    StartGroup(ordered, 0, settings, state.generation);
}

// Starts the modules from `index` that share one priority, then books itself for the next group.
// With priorities 100, 0, 0 the calls get index 0, 1 and 3; the last one reaches the end and
// raises OnInitialize. `settings` travels as a bare pointer, so the object must outlive the start
// of the last group.
void FirebaseManager::StartGroup(std::shared_ptr<std::vector<std::shared_ptr<IFirebaseModule>>> modules,
                                 size_t index, const NxFirebaseSettings* settings, unsigned generation) {
    if (generation != State().generation)
        return;
    if (index >= modules->size()) {
        State().onInitialize();
        return;
    }
    std::vector<General::Task> tasks;
    size_t next = index;
    // The check above guarantees a module at `index`, so one is started before any comparison.
    // Initialize is called on the whole group before any of its tasks is waited for.
    do {
        tasks.push_back((*modules)[next]->Initialize(settings));
        ++next;
    } while (next < modules->size() &&
             (*modules)[next]->InitializationPriority() == (*modules)[next - 1]->InitializationPriority());

    // The next group goes through the scheduler and not directly from here, since a task may
    // complete on another thread.
    General::Task::WhenAll(tasks).OnCompleted([modules, next, settings, generation](const General::Task&) {
        General::Scheduler::Instance().CallMethodFromOrvoThread(
            &managerTarget,
            [modules, next, settings, generation] { StartGroup(modules, next, settings, generation); });
    });
}

void FirebaseManager::LogEvent(const std::string& eventName, const FirebaseParameters& parameters) {
    if (auto module = GetModule<IFirebaseAnalytics>())
        module->LogEvent(eventName, parameters);
}

void FirebaseManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto module = GetModule<IFirebaseAnalytics>())
        module->SetUserProperty(name, value);
}

void FirebaseManager::SetUserId(const std::string& userId) {
    if (auto module = GetModule<IFirebaseAnalytics>())
        module->SetUserId(userId);
}

bool FirebaseManager::IsLoggedIn() {
    auto module = GetModule<IFirebaseAuthentication>();
    return module && module->IsLoggedIn();
}

// Without an authentication module the callback is dropped uncalled, whereas
// FirebaseAuthenticationDummy answers false. Register the dummy if the caller waits for an answer.
void FirebaseManager::SignIn(const std::string& token, std::function<void(bool)> callback) {
    if (auto module = GetModule<IFirebaseAuthentication>())
        module->SignIn(token, std::move(callback));
}

bool FirebaseManager::IsRemoteConfigFetched() {
    auto module = GetModule<IFirebaseRemoteConfig>();
    return module && module->IsDataFetched();
}

// Without a module this gives the same 0 as an unknown key, so the result alone does not show
// whether a value exists.
float FirebaseManager::GetRemoteSettingsFloat(const std::string& key) {
    auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsFloat(key) : 0.0f;
}

int FirebaseManager::GetRemoteSettingsInt(const std::string& key) {
    auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsInt(key) : 0;
}

bool FirebaseManager::GetRemoteSettingsBool(const std::string& key) {
    auto module = GetModule<IFirebaseRemoteConfig>();
    return module && module->GetRemoteSettingsBool(key);
}

std::string FirebaseManager::GetRemoteSettingsString(const std::string& key) {
    auto module = GetModule<IFirebaseRemoteConfig>();
    return module ? module->GetRemoteSettingsString(key) : std::string();
}

void FirebaseManager::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    if (auto module = GetModule<IFirebaseDatabase>())
        module->SetUserData(data, std::move(callback));
}

void FirebaseManager::GetUserData(std::function<void(const std::string&)> callback) {
    if (auto module = GetModule<IFirebaseDatabase>())
        module->GetUserData(std::move(callback));
}

void FirebaseManager::SetCrashlyticsUserMetadata(const std::string& dataKey, const std::string& dataValue) {
    if (auto module = GetModule<IFirebaseCrashlytics>())
        module->SetUserMetadata(dataKey, dataValue);
}

void FirebaseManager::SetCrashlyticsUserId(const std::string& userId) {
    if (auto module = GetModule<IFirebaseCrashlytics>())
        module->SetUserId(userId);
}

// With FirebaseCrashlyticsDummy registered this call throws; with no module at all it returns
// quietly.
void FirebaseManager::LogException(const std::exception& exception) {
    if (auto module = GetModule<IFirebaseCrashlytics>())
        module->LogException(exception);
}

void FirebaseManager::Log(const std::string& msg) {
    if (auto module = GetModule<IFirebaseCrashlytics>())
        module->Log(msg);
}

void FirebaseManager::FetchInstanceId(std::function<void(const std::string&)> callback) {
    if (auto module = GetModule<IFirebaseInstallations>())
        module->FetchInstanceId(std::move(callback));
}

// The subscription lives in the module's own delegate, not in the manager, so it does not carry
// over when another messaging module is set.
void FirebaseManager::SubscribeToMessages(const Orvo::Delegate<void(const std::string&)>& callback) {
    if (auto module = GetModule<IFirebaseMessaging>())
        module->OnReceiveMessage() += callback;
}

void FirebaseManager::UnsubscribeFromMessages(const Orvo::Delegate<void(const std::string&)>& callback) {
    if (auto module = GetModule<IFirebaseMessaging>())
        module->OnReceiveMessage() -= callback;
}

} // namespace Modules::Firebase
