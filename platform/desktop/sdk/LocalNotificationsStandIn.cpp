/*
 * Keeps posted notifications in a list and writes a line to a text log for each post and
 * withdrawal. Both steps happen under one lock, so the log has the same order as the changes to
 * the list. The log path comes from SetLogDirectory or, until that is called, from the open
 * settings.
 */
#include "platform/desktop/sdk/LocalNotificationsStandIn.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <fstream>

namespace Orvo {

LocalNotificationsStandIn& LocalNotificationsStandIn::Default() {
    static LocalNotificationsStandIn instance;
    return instance;
}

void LocalNotificationsStandIn::SetLogDirectory(std::filesystem::path directory) {
    std::lock_guard<std::mutex> guard(lock);
    logPath = directory.empty() ? std::filesystem::path() : directory / LogFileName;
    // Marks even an empty path as chosen; without the flag it would fall back to the settings
    // folder.
    logPathSet = true;
}

std::filesystem::path LocalNotificationsStandIn::LogPath() const {
    if (logPathSet)
        return logPath;
    if (!Prefs::IsOpen())
        return {};
    return Prefs::Path().parent_path() / LogFileName;
}

void LocalNotificationsStandIn::Post(std::string_view key, std::string_view text, DateTime date) {
    std::lock_guard<std::mutex> guard(lock);
    // Keys may repeat: posting one key twice keeps two entries, and one Withdraw removes both.
    pending.push_back({std::string(key), std::string(text), date});
    Append("post " + date.ToString() + " [" + std::string(key) + "] " + std::string(text));
}

void LocalNotificationsStandIn::Withdraw(std::string_view key) {
    std::lock_guard<std::mutex> guard(lock);
    std::erase_if(pending, [&](const Notification& n) { return n.key == key; });
    // Logged even when no entry had the key.
    Append("withdraw [" + std::string(key) + "]");
}

std::vector<LocalNotificationsStandIn::Notification> LocalNotificationsStandIn::Pending() const {
    std::lock_guard<std::mutex> guard(lock);
    return pending;
}

void LocalNotificationsStandIn::Clear() {
    std::lock_guard<std::mutex> guard(lock);
    pending.clear();
}

// Runs with the lock held by Post or Withdraw. The mutex is not recursive, so neither this nor
// LogPath may take it.
void LocalNotificationsStandIn::Append(const std::string& line) {
    std::filesystem::path path = LogPath();
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Log::Warning("Notifications log '" + path.string() + "' cannot be written");
        return;
    }
    out << line << '\n';
}

} // namespace Orvo
