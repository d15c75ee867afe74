/*
 * Turns repeated polling into change notices: each Check reads the engine's flag and hands it to
 * the setter, which calls the source only when the value differs from the stored one.
 */
#include "framework/extras/Reachability/ReachabilityEditorHandler.h"

#include "framework/core/Scheduling/Scheduler.h"
#include "framework/extras/Reachability/ReachabilityEditor.h"

namespace Modules::General {

ReachabilityEditorHandler::~ReachabilityEditorHandler() {
    StopChecking();
}

void ReachabilityEditorHandler::Initialize(ReachabilityEditor* reachabilityEditor) {
    reachability = reachabilityEditor;
    // Stored directly rather than through the setter, so the starting state causes no notice.
    applicationNetworkReachability = Orvo::NetworkAvailability::Current();
    CheckNetworkReachability(NetworkReachabilityCheckFrequency);
}

void ReachabilityEditorHandler::SetApplicationNetworkReachability(Orvo::NetworkReachability value) {
    if (value == applicationNetworkReachability)
        return;
    // Stored before the call, so a source that reads the value back sees the new one.
    applicationNetworkReachability = value;
    if (reachability)
        reachability->InternetReachabilityChanged(value);
}

void ReachabilityEditorHandler::CheckNetworkReachability(float frequency) {
    checking = true;
    Scheduler::Instance().ScheduleMethod(this, {this, &ReachabilityEditorHandler::Check}, frequency, true);
}

void ReachabilityEditorHandler::Check() {
    SetApplicationNetworkReachability(Orvo::NetworkAvailability::Current());
}

void ReachabilityEditorHandler::StopChecking() {
    // The flag makes a second stop harmless, such as the destructor's after an explicit
    // StopChecking.
    if (!checking)
        return;
    checking = false;
    // The scheduler may already be gone with its engine.
    if (Abstraction::IScheduler* scheduler = Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(this);
}

} // namespace Modules::General
