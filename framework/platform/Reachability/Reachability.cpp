#include "framework/platform/Reachability/Reachability.h"

#include <mutex>

namespace Modules::General {

namespace {
struct SetterSlot {
    std::mutex lock;
    Reachability::Setter setter;
};
// Never destroyed: the handler that forgets its setter may itself be a static torn down at exit, after
// this file's statics would have gone.
SetterSlot& Slot() {
    static SetterSlot* slot = new SetterSlot;
    return *slot;
}
} // namespace

Reachability::Reachability(Setter setter) {
    std::lock_guard lock(Slot().lock);
    Slot().setter = std::move(setter);
}

void Reachability::ReportNetworkStatus(NetworkStatus status) {
    Setter setter;
    {
        std::lock_guard lock(Slot().lock);
        setter = Slot().setter;
    }
    if (setter)
        setter(status);
}

void Reachability::ForgetSetter(const Setter& setter) {
    std::lock_guard lock(Slot().lock);
    if (Slot().setter == setter)
        Slot().setter = {};
}

} // namespace Modules::General
