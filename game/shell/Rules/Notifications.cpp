/*
 * Plans local notifications when the application leaves the foreground and withdraws them when it
 * returns. Init subscribes OnFocus, which moves to the main thread and then calls Register or
 * Unregister. Register posts what MakePlan returns for the current local time, with delays taken
 * from LuckySpin and DailyRewards. Every planned entry uses one of three fixed keys, which is how
 * Unregister can withdraw entries it holds no list of.
 */
#include "game/shell/Rules/Notifications.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Rules/DailyRewards.h"
#include "game/shell/Rules/LuckySpin.h"
#include "game/shell/Time/LocalTime.h"
#include "platform/desktop/sdk/LocalNotificationsStandIn.h"

#include <algorithm>

namespace Tumblix {

using Modules::General::CustomPrefstore;

namespace {
// Groups the plan's hand-over to the main thread for the scheduler (an empty target is never called).
const int focusTarget = 0;
} // namespace

bool Notifications::Enabled() {
    return CustomPrefstore::GetBool(NotificationsEnabledKey, true);
}

void Notifications::SetEnabled(bool value) {
    CustomPrefstore::SetBool(NotificationsEnabledKey, value);
}

void Notifications::Init(Orvo::Engine& engine) {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (initialized)
            Modules::General::NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
                &Notifications::OnFocus);
        initialized = false;
    });
    // Stands before the initialized check, so a repeated Init withdraws as well.
    Unregister();
    if (initialized)
        return;
    initialized = true;
    // Made here, on the main thread, so a report from another thread finds it.
    Modules::General::Scheduler::Instance(engine);
    Modules::General::NxApplicationStateRegister::AddOnApplicationEnteredBackground(&Notifications::OnFocus);
}

// A report from another thread is dropped when no scheduler exists, which is why Init makes one
// before subscribing.
void Notifications::OnFocus(bool unFocus) {
    if (Modules::General::ThreadDispatcher::IsMainThread()) {
        OnFocusOnMainThread(unFocus);
        return;
    }
    // The plan reads and writes stored settings and the rule classes, which belong to the main thread.
    if (Modules::General::Abstraction::IScheduler* scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->CallMethodFromOrvoThread(&focusTarget, [unFocus] { OnFocusOnMainThread(unFocus); });
}

void Notifications::OnFocusOnMainThread(bool unFocus) {
    if (unFocus) {
        if (Enabled())
            Register();
    } else {
        Unregister();
    }
}

// Moves a time only forward and keeps its minutes: 7:30 becomes 9:30, and 22:15 gains 9 + 24 - 22
// = 11 hours to become 9:15 the next day.
Orvo::DateTime Notifications::VerifyDate(Orvo::DateTime time) {
    int hour = time.Hour();
    if (hour < MinNotificationHour)
        return time.AddHours(MinNotificationHour - hour);
    if (hour >= MaxNotificationHour)
        return time.AddHours(MinNotificationHour + HoursInDay - hour);
    return time;
}

std::vector<Notifications::Planned> Notifications::MakePlan(Orvo::DateTime now) {
    // With a spin ready the delay is a fixed 4 hours; otherwise it is the time until the window
    // ends, cut to whole hours, so 5.9 becomes 5.
    int luckySpinDelay = LuckySpin::IsAvailable()
                             ? LuckySpinNotificationCooldownHours
                             : static_cast<int>(LuckySpin::GetUnlockTimeSpan().TotalHours());
    Orvo::TimeSpan untilNext = DailyRewards::DateNext() - now;
    // Whole hours within one day: 30 hours until the next reward gives 6.
    int calendarDelay = static_cast<int>(untilNext.Ticks() / Orvo::TimeSpan::TicksPerHour % HoursInDay);

    std::vector<Notification> list = {
        {CalendarKey, CalendarNotificationText, calendarDelay},
        {LuckySpinKey, LuckySpinNotificationText, luckySpinDelay},
        {ReminderKey, ReminderNotificationText, ReminderNotificationCooldownHours},
    };
    // Stable, so equal delays keep the order calendar, spin, reminder.
    std::stable_sort(list.begin(), list.end(),
                     [](const Notification& a, const Notification& b) { return a.Delay < b.Delay; });
    // Delays from now become gaps between neighbours: 4, 10, 24 turn into 4, 6, 14. All three are
    // copied first because the list is overwritten in place.
    int first = list[0].Delay, second = list[1].Delay, third = list[2].Delay;
    list[1].Delay = second - first;
    list[2].Delay = third - second;
    for (int i = 1; i < ReminderNotificationCount; ++i)
        list.push_back({ReminderKey, ReminderNotificationText, ReminderNotificationCooldownHours});

    std::vector<Planned> plan;
    // Each later date builds on the previous one after its shift. At 20:00 with gaps 4, 6, 14 the
    // first lands at 0:00 and moves to 9:00, the second gap is raised to 12 and gives 21:00, and
    // the third falls at 11:00 the next day.
    Orvo::DateTime time = VerifyDate(now.AddHours(list[0].Delay));
    plan.push_back({list[0].Key, list[0].Text, time});
    for (size_t i = 1; i < list.size(); ++i) {
        time = VerifyDate(time.AddHours(std::max(list[i].Delay, NotificationCooldownHours)));
        plan.push_back({list[i].Key, list[i].Text, time});
    }
    return plan;
}

void Notifications::Register() {
    for (const Planned& notification : MakePlan(LocalTime::Now()))
        RegisterLocalNotification(notification.Key, notification.Text, notification.Date);
}

void Notifications::Unregister() {
    for (const char* key : {CalendarKey, LuckySpinKey, ReminderKey})
        UnregisterLocalNotifications(key);
}

void Notifications::RegisterLocalNotification(const std::string& notificationKey, const std::string& text,
                                              Orvo::DateTime date) {
    Orvo::LocalNotificationsStandIn::Default().Post(notificationKey, text, date);
}

void Notifications::UnregisterLocalNotifications(const std::string& notificationKey) {
    Orvo::LocalNotificationsStandIn::Default().Withdraw(notificationKey);
}

} // namespace Tumblix
