/*
 * Takes analytics calls, drops those the current switches do not allow, keeps the rest in memory
 * and appends them as JSON lines to a file. Events and user properties need both availability and
 * collection; the user id and the collection switch need availability alone. One mutex in State
 * covers the switches, the records and the file writes, so lines are written in the order the
 * records were taken. State's own methods do not lock and expect the caller to hold the mutex.
 */
#include "platform/desktop/sdk/FirebaseAnalyticsStandIn.h"

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"

#include <fstream>
#include <mutex>

namespace Orvo {

struct FirebaseAnalyticsStandIn::State {
    mutable std::mutex mutex;
    bool available = true;
    bool collection = false;
    std::filesystem::path logDirectory;
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string userId;
    bool warnedLog = false;
    bool logFile = true;

    std::filesystem::path File() const {
        std::filesystem::path directory = logDirectory;
        // Worked out anew on each call, so without a set directory the log follows the settings
        // once they are opened.
        if (directory.empty())
            directory = Prefs::IsOpen() ? Prefs::Path().parent_path() : Prefs::DataDirectory();
        return directory / LogFileName;
    }

    // Under the lock. A log that cannot be written is said once; recording in memory goes on.
    void Append(const OrderedJson& line) {
        if (!logFile)
            return;
        const std::filesystem::path file = File();
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        // Opened for each line in append mode, so lines from earlier runs stay.
        std::ofstream out(file, std::ios::app);
        out << line.dump() << '\n';
        if (!out && !warnedLog) {
            warnedLog = true;
            Log::Warning("The analytics log " + file.string() + " cannot be written");
        }
    }

    // The two switches are independent: making the service unavailable leaves the collection flag
    // as it was, and recording resumes with it once the service is available again.
    bool Recording() const { return available && collection; }
};

FirebaseAnalyticsStandIn::FirebaseAnalyticsStandIn() : state(std::make_shared<State>()) {}
FirebaseAnalyticsStandIn::~FirebaseAnalyticsStandIn() = default;

FirebaseAnalyticsStandIn& FirebaseAnalyticsStandIn::Default() {
    static auto* service = new FirebaseAnalyticsStandIn();
    return *service;
}

void FirebaseAnalyticsStandIn::SetAvailable(bool available) {
    std::lock_guard lock(state->mutex);
    state->available = available;
}

bool FirebaseAnalyticsStandIn::IsAvailable() const {
    std::lock_guard lock(state->mutex);
    return state->available;
}

void FirebaseAnalyticsStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(state->mutex);
    if (!state->available)
        return;
    state->collection = enabled;
    state->Append({{"collection", enabled}});
}

bool FirebaseAnalyticsStandIn::IsAnalyticsCollectionEnabled() const {
    std::lock_guard lock(state->mutex);
    return state->collection;
}

void FirebaseAnalyticsStandIn::SetLogDirectory(std::filesystem::path directory) {
    std::lock_guard lock(state->mutex);
    state->logDirectory = std::move(directory);
    // A new place gets its own warning if it cannot be written.
    state->warnedLog = false;
}

std::filesystem::path FirebaseAnalyticsStandIn::LogFile() const {
    std::lock_guard lock(state->mutex);
    return state->File();
}

void FirebaseAnalyticsStandIn::SetLogFileEnabled(bool enabled) {
    std::lock_guard lock(state->mutex);
    state->logFile = enabled;
}

void FirebaseAnalyticsStandIn::LogEvent(const std::string& name, const Parameters& parameters) {
    std::lock_guard lock(state->mutex);
    if (!state->Recording())
        return;
    state->events.push_back({name, parameters});
    // Append would drop the line anyway; leaving here saves building the JSON.
    if (!state->logFile)
        return;
    OrderedJson values = OrderedJson::object();
    // The log object has one member per key, so a repeated key keeps its last value there, while
    // the event in memory keeps both. Parameters level=3, level=4 are logged as {"level":4}. The
    // key is captured by an explicit name because it is a structured binding.
    for (const auto& [key, value] : parameters)
        std::visit([&, &key = key](const auto& v) { values[key] = v; }, value);
    state->Append({{"event", name}, {"parameters", std::move(values)}});
}

void FirebaseAnalyticsStandIn::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(state->mutex);
    if (!state->Recording())
        return;
    state->properties.emplace_back(name, value);
    state->Append({{"userProperty", name}, {"value", value}});
}

void FirebaseAnalyticsStandIn::SetUserId(const std::string& userId) {
    std::lock_guard lock(state->mutex);
    // Collection is not asked for here: an id set while collection is off is still stored and
    // logged.
    if (!state->available)
        return;
    state->userId = userId;
    state->Append({{"userId", userId}});
}

std::vector<FirebaseAnalyticsStandIn::Event> FirebaseAnalyticsStandIn::Events() const {
    std::lock_guard lock(state->mutex);
    return state->events;
}

std::vector<std::pair<std::string, std::string>> FirebaseAnalyticsStandIn::UserProperties() const {
    std::lock_guard lock(state->mutex);
    return state->properties;
}

std::optional<std::string> FirebaseAnalyticsStandIn::UserProperty(const std::string& name) const {
    std::lock_guard lock(state->mutex);
    // Searched from the end, since setting a property appends instead of replacing. With level=1
    // and then level=2 stored, this finds 2.
    for (auto it = state->properties.rbegin(); it != state->properties.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

std::string FirebaseAnalyticsStandIn::UserId() const {
    std::lock_guard lock(state->mutex);
    return state->userId;
}

void FirebaseAnalyticsStandIn::ClearRecords() {
    std::lock_guard lock(state->mutex);
    state->events.clear();
    state->properties.clear();
}

// The log directory and the mark that a warning was given survive a reset.
void FirebaseAnalyticsStandIn::Reset() {
    std::lock_guard lock(state->mutex);
    state->available = true;
    state->collection = false;
    state->logFile = true;
    state->events.clear();
    state->properties.clear();
    state->userId.clear();
}

} // namespace Orvo
