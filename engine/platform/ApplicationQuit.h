#pragma once

#include <functional>

namespace Orvo {

// The application's request to end itself. The frame loop stops at the end of the frame in which a quit
// was requested; a test installs a handler to see the request instead. Thread-safe.
class ApplicationQuit {
public:
    using Handler = std::function<void()>;

    static void Request();
    static bool IsRequested();
    // Replaces what a request does (the flag is still set); empty puts back the default. Returns the
    // previous.
    static Handler SetHandler(Handler handler);
};

} // namespace Orvo
