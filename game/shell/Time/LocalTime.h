#pragma once

#include "engine/base/DateTime.h"

#include <optional>

namespace Tumblix {

// The device's local clock, as the meta-game rules read it (day boundaries are local midnights). A fixed time
// walks across days. Main thread only.
class LocalTime {
public:
    static Orvo::DateTime Now() { return fixed ? *fixed : Orvo::DateTime::Now(); }
    static Orvo::DateTime Today() { return Now().Date(); }

    // A fixed time in place of the clock; empty: the clock again.
    static void SetFixed(std::optional<Orvo::DateTime> now) { fixed = now; }

private:
    static inline std::optional<Orvo::DateTime> fixed;
};

} // namespace Tumblix
