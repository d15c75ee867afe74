#pragma once

#include "engine/base/DateTime.h"

#include <string>
#include <vector>

namespace Orvo {
class Engine;
}

namespace Tumblix {

// The local notifications planned when the application goes to the background (the next daily reward, the
// next lucky spin and a week of reminders, at least 12 hours apart, moved into 9:00-21:59) and withdrawn
// when it comes back.
class Notifications {
public:
    struct Notification {
        std::string Key;
        std::string Text;
        int Delay = 0; // hours
    };
    struct Planned {
        std::string Key;
        std::string Text;
        Orvo::DateTime Date;
    };

    static constexpr const char* NotificationsEnabledKey = "AreNotificationsEnabled";
    static constexpr const char* CalendarKey = "NotificationCalendar";
    static constexpr const char* LuckySpinKey = "NotificationLuckySpin";
    static constexpr const char* ReminderKey = "NotificationReminder";
    static constexpr const char* CalendarNotificationText = "Hello, Zubbo has \xD0\xB0 🎁 for you! 🥳";
    static constexpr const char* LuckySpinNotificationText = "Try your 🍀! Spin to win 🤑💰";
    static constexpr const char* ReminderNotificationText = "A new day 🌄, a new adventure!🚀";
    static constexpr int MinNotificationHour = 9;
    static constexpr int MaxNotificationHour = 22;
    static constexpr int HoursInDay = 24;
    static constexpr int ReminderNotificationCooldownHours = 24;
    static constexpr int LuckySpinNotificationCooldownHours = 4;
    static constexpr int NotificationCooldownHours = 12;
    static constexpr int ReminderNotificationCount = 7;

    static bool Enabled();
    static void SetEnabled(bool value);
    // Permission to notify; never given on this platform.
    static bool RequestNotificationsRegistration() { return false; }

    // Once, from the start routine: withdraws what an earlier run planned and follows the application state;
    // the framework scheduler that hands reports to the main thread is made in `engine` if there is none.
    static void Init(Orvo::Engine& engine);
    // True: the application went to the background. The report may come on another thread; the plan is
    // made on the main thread.
    static void OnFocus(bool unFocus);
    static void Register();
    static void Unregister();

    // The plan for a given moment, in hand-over order.
    static std::vector<Planned> MakePlan(Orvo::DateTime now);
    static Orvo::DateTime VerifyDate(Orvo::DateTime time);

    static void RegisterLocalNotification(const std::string& notificationKey, const std::string& text,
                                          Orvo::DateTime date);
    static void UnregisterLocalNotifications(const std::string& notificationKey);

private:
    static void OnFocusOnMainThread(bool unFocus);
    static inline bool initialized = false;
};

} // namespace Tumblix
