/*
 * Translates the engine's reachability values to NetworkStatus through one fixed map, both when
 * asked and when the handler reports a change.
 */
#include "framework/extras/Reachability/ReachabilityEditor.h"

#include "framework/extras/Reachability/ReachabilityEditorHandler.h"

namespace Modules::General {

ReachabilityEditor::ReachabilityEditor(Setter networkStatusSetter)
    : Reachability(std::move(networkStatusSetter)),
      NetworkStatusByType{
          {Orvo::NetworkReachability::NotReachable, NetworkStatus::NotReachable},
          {Orvo::NetworkReachability::ReachableViaCarrierDataNetwork, NetworkStatus::ReachableViaWwan},
          {Orvo::NetworkReachability::ReachableViaLocalAreaNetwork, NetworkStatus::ReachableViaWiFi},
      },
      handler(std::make_unique<ReachabilityEditorHandler>()) {
    // Comes last because the handler receives `this`; it records the current state without
    // reporting it.
    handler->Initialize(this);
}

// Defined here, where the handler's type is complete, as unique_ptr needs to delete it.
ReachabilityEditor::~ReachabilityEditor() = default;

NetworkStatus ReachabilityEditor::GetNetworkStatus() {
    // A value absent from the map makes `at` throw std::out_of_range.
    return NetworkStatusByType.at(Orvo::NetworkAvailability::Current());
}

void ReachabilityEditor::InternetReachabilityChanged(Orvo::NetworkReachability internetReachability) {
    ReportNetworkStatus(NetworkStatusByType.at(internetReachability));
}

} // namespace Modules::General
