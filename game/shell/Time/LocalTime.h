#pragma once

#include "engine/base/DateTime.h"

#include <optional>

namespace Tumblix {

// The device's local clock, as the meta-game rules read it (day boundaries are local midnights). Tests set a
// fixed time to walk across days. Main thread only.
class LocalTime {
public:
    static Orvo::DateTime Now() { return fixed ? *fixed : Orvo::DateTime::Now(); }
    static Orvo::DateTime Today() { return Now().Date(); }

    static void SetForTests(std::optional<Orvo::DateTime> now) { fixed = now; }

private:
    static inline std::optional<Orvo::DateTime> fixed;
};

} // namespace Tumblix
