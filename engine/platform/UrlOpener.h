#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// Opens a web address with the system's opener (xdg-open). Only http and https addresses are accepted,
// and the opener is started with an argument vector, never through a shell, so an address can only ever
// be an address.
// Thread-safe: the launcher is swapped and read under a lock.
class UrlOpener {
public:
    // Starts a program: argv[0] is looked up on PATH. Returns whether it could be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* SystemOpener = "xdg-open";

    // False (with a warning in the log) for an address that is refused or an opener that cannot start.
    static bool Open(std::string_view url);
    // An absolute http or https address with a host and no white space or control characters.
    static bool IsAllowed(std::string_view url);

    // Tests give a launcher that records instead of starting a browser. Null puts back the real one.
    static void SetLauncher(Launcher launcher);
};

} // namespace Orvo
