#pragma once

#include "engine/base/DateTime.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// The platform's local notifications on a desktop: nothing pops up; every posted notification is kept in
// memory until withdrawn and each post and withdrawal is appended to a log file in the data folder
// ("notifications.log"), so a developer can see what the game would have scheduled. Thread-safe.
class LocalNotificationsStandIn {
public:
    struct Notification {
        std::string key;
        std::string text;
        DateTime date;
    };

    static constexpr const char* LogFileName = "notifications.log";

    static LocalNotificationsStandIn& Default();

    // Where the log goes; empty: no log file, memory only. Until set, the folder of the open stored
    // settings is used (none while they live in memory only).
    void SetLogDirectory(std::filesystem::path directory);
    std::filesystem::path LogPath() const;

    void Post(std::string_view key, std::string_view text, DateTime date);
    // Withdraws every pending notification of the key.
    void Withdraw(std::string_view key);

    std::vector<Notification> Pending() const;
    void Clear();

private:
    void Append(const std::string& line);

    mutable std::mutex lock;
    std::vector<Notification> pending;
    std::filesystem::path logPath;
    bool logPathSet = false;
};

} // namespace Orvo
