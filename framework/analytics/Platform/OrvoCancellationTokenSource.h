#pragma once

#include "framework/analytics/Http/Cancellation.h"

namespace Modules::General {

// The framework's cancellation source: the standard one, nothing added.
class OrvoCancellationTokenSource : public Http::CancellationTokenSource {
public:
    OrvoCancellationTokenSource() = default;
};

} // namespace Modules::General
