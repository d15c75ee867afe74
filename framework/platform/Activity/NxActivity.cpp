/*
 * Forwards activity requests to static Java methods and passes visibility reports from Java to
 * native subscribers. A lone hidden report is delivered directly on the reporting thread, while
 * others go through a queue that the main thread drains. Both paths share one mutex-guarded state,
 * whose delivering flag allows a single deliverer at a time and so keeps reports in order.
 * Subscribers are called with the mutex released.
 */
#include "framework/platform/Activity/NxActivity.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/platform/Bridge/NxAndroidJavaCallback.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"
#include "framework/platform/Bridge/NxJavaBridge.h"

#include <array>
#include <deque>
#include <mutex>

namespace Modules::General {

namespace {

using Java = NxAndroidJavaSingletone<NxActivity>;

struct Visibility {
    std::mutex mutex; // guards the subscription step and the delivery bookkeeping below
    Orvo::MulticastDelegate<bool> callbackChangeVisibleState;
    // Reports not yet delivered, oldest first; non-empty only behind a visible report.
    std::deque<bool> pending;
    // True from the moment a flush is scheduled until it starts, so that several reports share one
    // flush.
    bool flushScheduled = false;
    // Someone is calling the subscribers now; others queue behind them.
    bool delivering = false;
    uint64_t generation = 0; // bumped by each reset, so a stale flush does nothing
};

// One state for the whole process; the first call also registers the reset handler. A reset can
// arrive while a subscriber is running, so the drain loop compares generation after each delivery.
Visibility& V() {
    static Visibility v;
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        std::lock_guard lock(v.mutex);
        v.callbackChangeVisibleState.Clear();
        v.pending.clear();
        v.flushScheduled = false;
        v.delivering = false;
        ++v.generation;
    });
    return v;
}

// A missing text reaches Java as null, not as an empty string.
Orvo::JavaValue Nullable(const std::optional<std::string>& text) {
    return text ? Orvo::JavaValue(*text) : Orvo::JavaValue(nullptr);
}

// With the lock held: the main thread drains the queue at the next tick.
void ScheduleFlushLocked(Visibility& v, void (*flush)()) {
    if (v.flushScheduled)
        return;
    v.flushScheduled = true;
    try {
        NxJavaBridge::MainThreadScheduler().CallMethodWithDelay(&v, flush, 0.0f, false);
    } catch (...) {
        // Rolled back on failure; a flag left at true would keep every later report from
        // scheduling a flush.
        v.flushScheduled = false;
        throw;
    }
}

} // namespace

bool NxActivity::IsNeedUpdate() {
    return Java::CallStatic<bool>(METHOD_IS_NEED_TO_UPDATE);
}

void NxActivity::AddOnChangeVisibleState(VisibilityHandler handler) {
    Visibility& v = V();
    // Held across the emptiness test, the registration and the add, so two first subscribers
    // cannot both register a proxy. If the Java call throws, the handler is not added and the next
    // attempt registers again.
    std::lock_guard lock(v.mutex);
    if (v.callbackChangeVisibleState.Empty()) {
        auto proxy =
            NxAndroidJavaCallback::ProxyCallback<bool>(&NxActivity::InvokeOnChangeVisibleState, -1.0f);
        Java::CallStatic(METHOD_CALLBACK_CHANGE_VISIBLE_STATE, {proxy});
    }
    v.callbackChangeVisibleState.Add(std::move(handler));
}

// Makes no Java call. Reports that still arrive after the last subscriber has left are dropped by
// the emptiness check in InvokeOnChangeVisibleState.
void NxActivity::RemoveOnChangeVisibleState(const VisibilityHandler& handler) {
    V().callbackChangeVisibleState.Remove(handler);
}

void NxActivity::InvokeOnChangeVisibleState(bool isVisible) {
    Visibility& v = V();
    {
        std::lock_guard lock(v.mutex);
        if (v.callbackChangeVisibleState.Empty())
            return;
        // Visible followed by hidden before the next tick queues [true, false], and the main
        // thread delivers both in that order. Only a hide that finds the queue empty and nobody
        // delivering skips this branch.
        if (isVisible || !v.pending.empty() || v.delivering) {
            v.pending.push_back(isVisible);
            // While a delivery is running no flush is needed from here: the deliverer looks at the
            // queue again when it finishes.
            if (!v.delivering)
                ScheduleFlushLocked(v, &NxActivity::FlushVisibilityChanges);
            return;
        }
        // Claimed under the lock, so reports that arrive during the unlocked call below queue up
        // behind this one.
        v.delivering = true;
    }
    // Hidden with nothing before it: the subscribers hear it now, on this thread.
    try {
        v.callbackChangeVisibleState.Invoke(false);
    } catch (...) {
        // The claim must be given up even when a subscriber throws; otherwise later reports would
        // queue with nobody left to deliver them.
        std::lock_guard lock(v.mutex);
        v.delivering = false;
        if (!v.pending.empty())
            ScheduleFlushLocked(v, &NxActivity::FlushVisibilityChanges);
        throw;
    }
    std::lock_guard lock(v.mutex);
    v.delivering = false;
    // Picks up what arrived during the hide, for example a visible report, and leaves it to the
    // main thread.
    if (!v.pending.empty())
        ScheduleFlushLocked(v, &NxActivity::FlushVisibilityChanges);
}

void NxActivity::FlushVisibilityChanges() {
    Visibility& v = V();
    std::unique_lock lock(v.mutex);
    // Cleared first, so that reports from now on can schedule a new flush.
    v.flushScheduled = false;
    if (v.delivering) {
        // A hide is being delivered on a Java thread; it hands the rest back here when done.
        return;
    }
    v.delivering = true;
    const uint64_t generation = v.generation;
    // Reports added while the lock is released are taken by this same loop. A reset in the
    // meantime changes generation, say from 0 to 1, and ends it.
    while (!v.pending.empty() && generation == v.generation) {
        bool isVisible = v.pending.front();
        // Removed before the call, so a report whose subscriber throws is not delivered again by
        // the next flush.
        v.pending.pop_front();
        lock.unlock();
        try {
            v.callbackChangeVisibleState.Invoke(isVisible);
        } catch (...) {
            // Retakes the lock to give up the claim, and schedules another flush so the remaining
            // reports survive the exception.
            lock.lock();
            v.delivering = false;
            if (!v.pending.empty())
                ScheduleFlushLocked(v, &NxActivity::FlushVisibilityChanges);
            throw;
        }
        lock.lock();
    }
    v.delivering = false;
}

void NxActivity::SetDebugEnable(bool value) {
    Java::CallStatic(METHOD_DEBUG_ENABLE, {value});
}

void NxActivity::ShowToast(const std::string& text) {
    Java::CallStatic(METHOD_SHOW_TOAST, {text});
}

void NxActivity::ShowPopup(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           bool isCancelable, const std::vector<NxAndroidButtonOnPopup>& buttons,
                           bool isBoldAcceptButton) {
    CustomDebug::Log("ShowPopup " + title.value_or("") + ": " + message.value_or(""));
    // One entry per dialog slot, in the order Positive, Negative, Neutral. Slots without a button
    // keep their default values, and the Java call still passes all three clicks.
    Orvo::JavaStringArray labels(3);
    std::array<Orvo::JavaValue, 3> clicks;
    for (const NxAndroidButtonOnPopup& button : buttons) {
        int index = static_cast<int>(button.index);
        // The enum can hold a value outside its names through a cast; such a button is skipped
        // rather than written past the arrays.
        if (index < 0 || index > 2)
            continue;
        labels[index] = button.label;
        clicks[index] = NxAndroidJavaCallback::ProxyCallback<>(button.clickCallback, -1.0f);
    }
    Java::CallStatic(METHOD_SHOW_POPUP, {Nullable(title), Nullable(message), isCancelable, std::move(labels),
                                         clicks[0], clicks[1], clicks[2], isBoldAcceptButton});
}

bool NxActivity::IsReferrerInfoValid() {
    return Java::CallStatic<bool>(METHOD_IS_REFERRER_INFO_VALID);
}

std::string NxActivity::ReferrerScheme() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_SCHEME);
}

std::string NxActivity::ReferrerInfo() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_INFO);
}

std::string NxActivity::ReferrerString() {
    return Java::CallStatic<std::string>(METHOD_GET_REFERRER_STRING);
}

void NxActivity::ProcessReferrer() {
    Java::CallStatic(METHOD_PROCESS_REFERRER);
}

} // namespace Modules::General
