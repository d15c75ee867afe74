#pragma once

#include "engine/base/ProcessState.h"

namespace Orvo::Testing {

// Back to a fresh process between tests: every process-wide piece of state that registered with
// Orvo::ProcessState is cleared, newest first (lazily made instances, caches, static handler lists), and
// global events still pending are dropped undelivered (the queue registers there too).
inline void ResetProcessState() {
    Orvo::ProcessState::ResetAll();
}

// Held as a fixture's first member: a fresh process state before the fixture builds anything, and again once
// all of it (its engine included) is gone.
struct FreshProcessState {
    FreshProcessState() { ResetProcessState(); }
    ~FreshProcessState() { ResetProcessState(); }
    FreshProcessState(const FreshProcessState&) = delete;
    FreshProcessState& operator=(const FreshProcessState&) = delete;
};

} // namespace Orvo::Testing
