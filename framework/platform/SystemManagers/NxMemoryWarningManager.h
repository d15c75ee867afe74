#pragma once

#include "engine/base/Delegate.h"

namespace Modules::General {

// Low-memory reports of the system. Thread-safe: the native report may come on a Java thread.
class NxMemoryWarningManager {
public:
    using Callback = Orvo::Delegate<void()>;

    static void Initialize();
    static bool IsInitialized();
    static void RegisterMemoryWarning(Callback callback);
    static void UnregisterMemoryWarning(const Callback& callback);
    // The native report.
    static void MemoryWarningCallback();
};

} // namespace Modules::General
