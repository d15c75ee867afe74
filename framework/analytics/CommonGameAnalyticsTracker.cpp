/*
 * Sends the retention, session and playtime events of a game. Initialize runs its steps in order:
 * the retention check, the playtime timer, the session start and the subscription to background
 * changes. After that, OnApplicationEnteredBackground finishes a session when the application
 * leaves and starts a new one when it returns. The state is file-wide, and process-state reset
 * hooks put it back to its start values.
 */
#include "framework/analytics/CommonGameAnalyticsTracker.h"

#include "engine/base/Format.h"
#include "engine/base/ProcessState.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/CommonEvents.h"
#include "framework/analytics/PlaytimeTimer.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/Scheduling/ThreadDispatcher.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "framework/core/Storage/CustomPrefstore.h"

#include <algorithm>

namespace Modules::Analytics {

using General::CustomPrefstore;
using General::NxApplicationStateRegister;

namespace {

// Seconds on the realtimeSinceStartup clock. It starts at 0, so the first session is measured from
// startup rather than from Initialize.
float sessionStartTimeInSeconds = 0.0f;
std::function<Orvo::DateTime()> clock;
Orvo::Ref<PlaytimeTimer> timer;
bool subscribedToBackground = false;
// Only the address is used, as the target handed to the scheduler.
const int backgroundTarget = 0;

Orvo::DateTime Now() {
    return clock ? clock() : Orvo::DateTime::Now();
}

} // namespace

const std::vector<int64_t>& CommonGameAnalyticsTracker::RetentionsDays() {
    static const std::vector<int64_t> days = {1, 2, 3, 5, 7};
    return days;
}

Orvo::DateTime CommonGameAnalyticsTracker::FirstLaunchDate() {
    return CustomPrefstore::GetDateTime(FirstLaunchKey, Orvo::DateTime::MinValue());
}

void CommonGameAnalyticsTracker::SetFirstLaunchDate(Orvo::DateTime value) {
    CustomPrefstore::SetDateTime(FirstLaunchKey, value, true);
}

// Returns the retention day to report, or -1 for none. Once the hours offset has passed, days are
// counted from midnight of the first launch date: a launch at 20:00 and a check at 09:00 two dates
// later are 37 hours apart, but 57 hours from that midnight, which gives day 2. Day 4 is not
// listed and gives -1.
int64_t CommonGameAnalyticsTracker::CurrentRetentionDay() {
    const Orvo::DateTime first = FirstLaunchDate();
    if (first == Orvo::DateTime::MinValue())
        return -1;
    const Orvo::DateTime now = Now();
    if ((now - first).TotalHours() < FirstDayRetentionHoursOffset)
        return -1;
    const auto day = static_cast<int64_t>((now - first.Date()).TotalDays());
    const auto& days = RetentionsDays();
    return std::find(days.begin(), days.end(), day) != days.end() ? day : -1;
}

void CommonGameAnalyticsTracker::TrySendRetentionEvent() {
    const int64_t day = CurrentRetentionDay();
    const std::string eventName = Orvo::Format(RetentionEventFormat, day);
    // The event name is also the key of the sent flag, so a retention day is not reported again on
    // later launches.
    if (day != -1 && !CustomPrefstore::GetBool(eventName)) {
        if (auto manager = AnalyticsManager::Instance())
            manager->SendEvent(eventName, {});
        CustomPrefstore::SetBool(eventName, true);
    } else if (FirstLaunchDate() == Orvo::DateTime::MinValue()) {
        // Runs only while no first launch is stored; later calls must not move the date the days
        // are counted from.
        SetFirstLaunchDate(Now());
    }
}

void CommonGameAnalyticsTracker::Initialize() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        if (subscribedToBackground)
            NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(BackgroundHandler());
        subscribedToBackground = false;
        sessionStartTimeInSeconds = 0.0f;
        timer = {};
    });
    TrySendRetentionEvent();

    // Without an engine the timer stays empty, and a later Initialize tries again.
    if (!timer) {
        // Reached statically once the services are up: the timer lives where the singletons do.
        if (Orvo::Engine* engine = General::SingletonEngine()) {
            Orvo::SceneObject& object = engine->CreateObject("PlaytimeTimer");
            PlaytimeTimer& added = object.AddComponent<PlaytimeTimer>();
            added.OnPlaytimeShouldBeSent() += Orvo::Delegate<void(int)>(&CommonEvents::SendPlaytime);
            timer = Orvo::Ref<PlaytimeTimer>(&added);
        }
    }

    CommonEvents::SendSessionStart();

    if (!subscribedToBackground) {
        subscribedToBackground = true;
        NxApplicationStateRegister::AddOnApplicationEnteredBackground(BackgroundHandler());
    }
}

const NxApplicationStateRegister::Handler& CommonGameAnalyticsTracker::BackgroundHandler() {
    // One static object, so removal is given the same handler that was added.
    static const NxApplicationStateRegister::Handler handler(
        &CommonGameAnalyticsTracker::OnApplicationEnteredBackground);
    return handler;
}

void CommonGameAnalyticsTracker::OnApplicationEnteredBackground(bool isInBackground) {
    // The session is measured when the news comes; the events go out on the main thread, where the
    // analytics manager lives.
    const float now = Orvo::Time::realtimeSinceStartup();
    // Both values are captured by copy, so a posted run still uses the time of the change, not the
    // time it gets its turn.
    auto send = [isInBackground, now] {
        if (isInBackground) {
            // The cast drops the fraction: from 12.0 to 102.7 is 90.7 and is sent as 90.
            CommonEvents::SendSessionFinish(static_cast<int>(now - sessionStartTimeInSeconds));
        } else {
            sessionStartTimeInSeconds = now;
            CommonEvents::SendSessionStart();
        }
    };
    if (General::ThreadDispatcher::IsMainThread())
        send();
    else
        General::Scheduler::PostFromAnyThread(&backgroundTarget, send); // dropped once the process is ending
}

PlaytimeTimer* CommonGameAnalyticsTracker::Timer() {
    return timer.Get();
}

void CommonGameAnalyticsTracker::SetClock(std::function<Orvo::DateTime()> now) {
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { clock = nullptr; });
    // An empty function brings back the real clock, since Now then falls through to DateTime::Now.
    clock = std::move(now);
}

} // namespace Modules::Analytics
