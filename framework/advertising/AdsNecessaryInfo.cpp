/*
 * Supplies player facts for the availability rules and measures how long the screen goes
 * untouched. The info service passes on personal-data deletion and level changes through its own
 * delegates, and links to the statistics manager on the first level query that finds one. The
 * timer is a single instance made on first use and driven by the scheduler.
 */
#include "framework/advertising/AdsNecessaryInfo.h"

#include "engine/base/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/Abstraction/HubEvents.h"
#include "framework/core/Events/EventDispatcher.h"
#include "framework/core/Scheduling/Scheduler.h"
#include "framework/core/ServiceLocator/Services.h"

#include <memory>

namespace Modules::Advertising {

AdsNecessaryInfoServiceImplementation::AdsNecessaryInfoServiceImplementation() {
    // The handler captures this, so the token is kept for the destructor to end the subscription.
    deletionSubscription =
        General::Ioc::EventDispatcher::Subscribe<General::Abstraction::PrivacyPersonalDataDeletingDetected>(
            [this](const General::Abstraction::PrivacyPersonalDataDeletingDetected&) {
                onPersonalDataDeletingDetect();
            });
}

AdsNecessaryInfoServiceImplementation::~AdsNecessaryInfoServiceImplementation() {
    General::Ioc::EventDispatcher::Unsubscribe(deletionSubscription);
    // Empty when no level query has found a manager, in which case there is no handler to remove.
    if (statisticsManager)
        statisticsManager->OnCurrentLevelChanged().Remove(
            {this, &AdsNecessaryInfoServiceImplementation::StatisticsManager_OnCurrentLevelChanged});
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() {
    if (!statisticsManager) {
        statisticsManager = General::Services::GetService<General::Abstraction::IStatisticsManager>();
        // A failed lookup is not remembered, so a manager registered later is found by the next
        // call.
        if (!statisticsManager)
            return -1;
        // Runs once, in the call that first finds the manager. OnPlayerLevelUpdate stays silent
        // until then, so a listener needs one successful CurrentPlayerLevel call first.
        statisticsManager->OnCurrentLevelChanged().Add(
            {this, &AdsNecessaryInfoServiceImplementation::StatisticsManager_OnCurrentLevelChanged});
    }
    return statisticsManager->CurrentLevelNumber();
}

void AdsNecessaryInfoServiceImplementation::StatisticsManager_OnCurrentLevelChanged(int) {
    // The event's own number is ignored and the level is read back from the manager, so listeners
    // and direct callers get it from the same place.
    onPlayerLevelUpdate(CurrentPlayerLevel());
}

namespace {
std::unique_ptr<InactivityTimer>& TimerHolder() {
    static std::unique_ptr<InactivityTimer> timer;
    // Registered once, on the first call. The reset destroys the timer, and the next Instance call
    // builds a new one.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { timer.reset(); });
    return timer;
}
} // namespace

InactivityTimer& InactivityTimer::Instance() {
    auto& holder = TimerHolder();
    if (!holder)
        holder.reset(new InactivityTimer());
    return *holder;
}

InactivityTimer* InactivityTimer::InstanceIfExist() {
    return TimerHolder().get();
}

InactivityTimer::InactivityTimer() {
    General::Abstraction::IScheduler& scheduler = General::Scheduler::Instance();
    // Ticked by the framework scheduler: the touches are those of the engine the scheduler runs in.
    Orvo::Ref<Orvo::Component> host(dynamic_cast<Orvo::Component*>(&scheduler));
    // Scheduled under this as target, which is the key the destructor uses to unschedule. The host
    // is looked up on each tick; without a host or input the tick counts as untouched.
    scheduler.ScheduleMethod(this, [this, host] {
        const Orvo::Component* on = host.Get();
        const Orvo::Input* input = on ? on->sceneObject().engine().input() : nullptr;
        Update(Orvo::Time::deltaTime(), input && (input->TouchCount() > 0 || input->GetMouseButton(0)));
    });
}

InactivityTimer::~InactivityTimer() {
    // Asks for an existing scheduler so that destroying the timer does not create one.
    if (auto* scheduler = General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

void InactivityTimer::Update(float deltaTime, bool isTouchHeld) {
    if (isTouchHeld) {
        inactivityTime = 0.0f;
        return;
    }
    // A false condition freezes the count without clearing it, while a touch, tested earlier,
    // still clears it. With no condition set the timer runs freely.
    if (UpdateTimerCondition && !UpdateTimerCondition())
        return;
    inactivityTime += deltaTime;
    if (inactivityTime - lastInvokeTime >= invokeDelay) {
        lastInvokeTime = inactivityTime;
        OnUpdateInactivityTimer();
    }
}

} // namespace Modules::Advertising
