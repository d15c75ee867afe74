/*
 * Serves configuration texts by key, with fetching and use kept apart. Fetch reads the remote
 * values file into the fetched set, Activate copies that set over the active one, and GetValue
 * looks in the active set and then in the defaults. Fetch and Activate run on worker threads and
 * report through a completion; the fetched and active sets are also saved to a state file, loaded
 * on first need. One mutex guards the State, whose own methods expect it to be held.
 */
#include "platform/desktop/sdk/RemoteConfigStandIn.h"

#include "engine/base/Log.h"
#include "engine/base/WriteFileReplacing.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "platform/desktop/sdk/StandInWorkers.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace Orvo {

namespace {

constexpr const char* StateFileName = "remote_config_state.json";

// Members of any kind become texts: strings as they are, everything else as its JSON text.
std::map<std::string, std::string> ValuesOf(const Json& object) {
    std::map<std::string, std::string> values;
    // A JSON string "on" gives on without quotes, while true gives "true" and 1.5 gives "1.5".
    // Dumping strings as well would leave the quotes in the value.
    for (auto it = object.begin(); it != object.end(); ++it)
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return values;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The remote values file, read only when it is a regular file of at most the limit: a device or a huge file
// would never end or fill the memory. Nothing for a missing file; `error` says why a present one is refused.
std::optional<std::string> ReadValuesFile(const std::filesystem::path& path, std::string& error) {
    std::error_code status;
    if (!std::filesystem::exists(path, status))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, status);
    if (status || size > RemoteConfigStandIn::MaxValuesFileBytes) {
        error = "it is larger than " + std::to_string(RemoteConfigStandIn::MaxValuesFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The file may grow after its size was checked, so the read itself is bounded too. One byte
    // beyond the limit is asked for: getting it proves the file is too large, while a file of
    // exactly the limit passes.
    std::string text(RemoteConfigStandIn::MaxValuesFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > RemoteConfigStandIn::MaxValuesFileBytes) {
        error = "it is larger than " + std::to_string(RemoteConfigStandIn::MaxValuesFileBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

} // namespace

// A missing member leaves its default: no values file, and fetches that do not fail.
void from_json(const Json& json, RemoteConfigStandIn::Settings& settings) {
    settings.remoteValuesFile = json.value("remoteValuesFile", std::string());
    settings.failFetch = json.value("failFetch", false);
}

struct RemoteConfigStandIn::State {
    mutable std::mutex mutex;
    std::filesystem::path remoteValuesFile;
    bool failFetch = false;
    std::filesystem::path stateDirectory;
    bool loaded = false;
    std::function<int64_t()> clock;

    std::map<std::string, std::string> defaults;
    // The latest fetched values; GetValue does not see them until Activate copies them.
    std::map<std::string, std::string> fetched;
    // Unix seconds of the last fetch that read the source; none makes the next Fetch read it
    // again.
    std::optional<int64_t> fetchTime;
    std::map<std::string, std::string> active;
    // Not saved with the rest, so in a new run Activate does nothing until a Fetch has succeeded.
    FetchStatus lastFetch = FetchStatus::NoFetchYet;

    StandInWorkerThreads workers;

    int64_t Now() const {
        // Called under the lock, so a clock that calls back into this service would deadlock.
        if (clock)
            return clock();
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    std::filesystem::path StateFile() const {
        std::filesystem::path directory = stateDirectory;
        if (directory.empty())
            directory = Prefs::IsOpen() ? Prefs::Path().parent_path() : Prefs::DataDirectory();
        return directory / StateFileName;
    }

    // Under the lock. A kept state that cannot be read is reported and set aside; the service starts empty.
    void LoadIfNeeded() {
        if (loaded)
            return;
        // Set before reading, so a missing or broken file is tried once and not on every GetValue.
        // SetStateDirectory clears it for the new place.
        loaded = true;
        const std::filesystem::path file = StateFile();
        std::optional<std::string> text = ReadFile(file);
        if (!text)
            return;
        try {
            Json json = ParseJson(*text);
            fetched = ValuesOf(json.value("fetched", Json::object()));
            active = ValuesOf(json.value("active", Json::object()));
            // Without a whole-number time the values are still used, but they do not count as
            // cached.
            if (json.contains("fetchTime") && json["fetchTime"].is_number_integer())
                fetchTime = json["fetchTime"].get<int64_t>();
        } catch (const std::exception& error) {
            Log::Error("Remote config state " + file.string() + " is unreadable (" + error.what() +
                       "); starting without fetched values");
            std::error_code ignored;
            // Moved away because the next Keep would otherwise write over the unreadable file.
            std::filesystem::path aside = file;
            aside += ".unreadable";
            std::filesystem::rename(file, aside, ignored);
            // The failure may come after some members were already filled, so all three are
            // emptied.
            fetched.clear();
            active.clear();
            fetchTime.reset();
        }
    }

    // Under the lock. Written beside and renamed over, so a crash never leaves half a state.
    void Keep() const {
        OrderedJson json = {{"fetched", fetched}, {"active", active}};
        if (fetchTime)
            json["fetchTime"] = *fetchTime;
        const std::filesystem::path file = StateFile();
        const FileWriteResult kept = WriteFileReplacing(file, json.dump(2));
        if (kept.status == FileWriteStatus::WriteFailed)
            Log::Warning("Remote config state could not be kept in " + file.string());
        else if (kept.status == FileWriteStatus::ReplaceFailed)
            Log::Warning("Remote config state could not be kept in " + file.string() + ": " +
                         kept.error.message());
    }

    // Under the lock: what a fetch from the network would give now.
    bool FetchNow() {
        if (failFetch)
            return false;
        std::filesystem::path file = remoteValuesFile;
        if (!file.empty() && file.is_relative())
            file = Resources::contentRoot() / file;
        std::string refused;
        std::optional<std::string> text = file.empty() ? std::nullopt : ReadValuesFile(file, refused);
        if (!refused.empty()) {
            Log::Error("Remote config values " + file.string() + " are refused: " + refused);
            return false;
        }
        if (!text) {
            fetched.clear(); // the server has nothing for this application
            return true;
        }
        try {
            Json json = ParseJson(*text);
            if (!json.is_object())
                throw JsonError("the file holds no object");
            fetched = ValuesOf(json);
            return true;
        } catch (const std::exception& error) {
            Log::Error("Remote config values " + file.string() + " are unreadable: " + error.what());
            return false;
        }
    }

    void Run(std::function<void()> work) { workers.Start(std::move(work)); }
};

bool RemoteConfigStandIn::IsInsideContent(const std::filesystem::path& file) {
    if (file.empty())
        return true; // no file: no remote values
    // On Windows a name such as C:values.json is not absolute but has a root name, and joining it
    // to the content folder could discard that folder.
    if (file.is_absolute() || file.has_root_name())
        return false;
    // Any ".." part is refused, even in a path like a/../b that would stay inside.
    for (const std::filesystem::path& part : file)
        if (part == "..")
            return false;
    // A link inside the folder may still point out of it.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Resources::contentRoot(), error);
    const std::filesystem::path target =
        std::filesystem::weakly_canonical(Resources::contentRoot() / file, error);
    if (error)
        return false;
    // Compares whole path parts, and the file is inside when all parts of the root were matched.
    // With root /game/content, /game/content/values.json passes, while /game/content2/values.json
    // stops at the part content2, which a plain text prefix test would let through.
    auto [end, ignored] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return end == root.end();
}

RemoteConfigStandIn::RemoteConfigStandIn() : state(std::make_shared<State>()) {}

RemoteConfigStandIn::~RemoteConfigStandIn() {
    // Tasks hold the state by shared_ptr and the state holds their threads, so the workers are
    // joined before this object gives up its share.
    WaitUntilIdle();
}

RemoteConfigStandIn& RemoteConfigStandIn::Default() {
    // The settings are applied inside the static initializer, so they are read once and no caller
    // gets the service before they are in place.
    static RemoteConfigStandIn* service = [] {
        auto* made = new RemoteConfigStandIn();
        if (std::optional<Settings> settings = Resources::LoadSettings<Settings>("RemoteConfigStandIn")) {
            if (IsInsideContent(settings->remoteValuesFile))
                made->SetRemoteValuesFile(settings->remoteValuesFile);
            else
                Log::Error("RemoteConfigStandIn: \"remoteValuesFile\" '" + settings->remoteValuesFile +
                           "' is refused: it must name a file inside the content folder; no remote values");
            made->SetFetchFails(settings->failFetch);
        }
        return made;
    }();
    return *service;
}

void RemoteConfigStandIn::SetRemoteValuesFile(std::filesystem::path file) {
    std::lock_guard lock(state->mutex);
    state->remoteValuesFile = std::move(file);
}

void RemoteConfigStandIn::SetFetchFails(bool fails) {
    std::lock_guard lock(state->mutex);
    state->failFetch = fails;
}

void RemoteConfigStandIn::SetStateDirectory(std::filesystem::path directory) {
    std::lock_guard lock(state->mutex);
    state->stateDirectory = std::move(directory);
    // Drops what came from the old directory; the next Fetch, Activate or GetValue loads from the
    // new one. Defaults, values file and clock stay.
    state->loaded = false;
    state->fetched.clear();
    state->active.clear();
    state->fetchTime.reset();
    state->lastFetch = FetchStatus::NoFetchYet;
}

void RemoteConfigStandIn::SetClock(std::function<int64_t()> unixSeconds) {
    std::lock_guard lock(state->mutex);
    state->clock = std::move(unixSeconds);
}

void RemoteConfigStandIn::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(state->mutex);
    state->defaults = std::move(defaults);
}

void RemoteConfigStandIn::Fetch(int64_t cacheExpirationSeconds, Completion done) {
    state->Run([s = state, cacheExpirationSeconds, done = std::move(done)] {
        bool succeeded = false;
        {
            std::lock_guard lock(s->mutex);
            s->LoadIfNeeded();
            const int64_t now = s->Now();
            // With a fetch at 1000 and an expiration of 3600, a call at 2000 is answered from the
            // cache, and one at 4600 reads the file again. A time before 1000 means the clock went
            // back, so the cache is not used. An expiration of 0 always reads, and the failure
            // switch overrides the cache.
            const bool cached = !s->failFetch && s->fetchTime &&
                                now - *s->fetchTime < cacheExpirationSeconds && now >= *s->fetchTime;
            succeeded = cached || s->FetchNow();
            // A cached answer keeps the old time; renewing it would let frequent calls put off the
            // next real read forever.
            if (succeeded && !cached)
                s->fetchTime = now;
            s->lastFetch = succeeded ? FetchStatus::Success : FetchStatus::Failure;
            if (succeeded)
                s->Keep();
        }
        // Called on the worker after the lock is released, so the completion may call GetValue.
        // The status is already set by then, which makes this the place to call Activate.
        if (done)
            done(succeeded);
    });
}

void RemoteConfigStandIn::Activate(Completion done) {
    state->Run([s = state, done = std::move(done)] {
        bool changed = false;
        {
            std::lock_guard lock(s->mutex);
            s->LoadIfNeeded();
            // After a failed fetch, or before the first one, nothing is activated and the
            // completion gets false. It also gets false when the fetched values equal the active
            // ones.
            if (s->lastFetch == FetchStatus::Success) {
                changed = s->active != s->fetched;
                s->active = s->fetched;
                s->Keep();
            }
        }
        if (done)
            done(changed);
    });
}

RemoteConfigStandIn::FetchStatus RemoteConfigStandIn::LastFetchStatus() const {
    std::lock_guard lock(state->mutex);
    return state->lastFetch;
}

std::optional<std::string> RemoteConfigStandIn::GetValue(const std::string& key) const {
    std::lock_guard lock(state->mutex);
    // The first call may read the state file, and it waits while a fetch or activation holds the
    // lock.
    state->LoadIfNeeded();
    // With default speed=1 and fetched speed=2, the answer is 1 until Activate has run, then 2.
    if (auto found = state->active.find(key); found != state->active.end())
        return found->second;
    if (auto found = state->defaults.find(key); found != state->defaults.end())
        return found->second;
    return std::nullopt;
}

void RemoteConfigStandIn::WaitUntilIdle() {
    // The mutex is not taken here, as unfinished tasks need it to end.
    state->workers.JoinAll();
}

} // namespace Orvo
