/*
 * Checks an address and hands it to a launcher as the argument of the system opener. A refused
 * address never reaches the launcher. The launcher sits in one shared slot that starts as Spawn
 * and that SetLauncher can replace.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/base/Log.h"

#include <cctype>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Orvo {

namespace {

// Starts the program detached from this process: a helper thread reaps it, so no zombie is left.
bool Spawn(const std::vector<std::string>& argv) {
    if (argv.empty())
        return false;
    // The pointers borrow the strings of argv, which outlive the call, and posix_spawnp needs a
    // null pointer after the last one, hence the extra slot.
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& item : argv)
        pointers.push_back(const_cast<char*>(item.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

std::mutex& LauncherLock() {
    static std::mutex lock;
    return lock;
}

UrlOpener::Launcher& CurrentLauncher() {
    static UrlOpener::Launcher launcher = Spawn;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    for (char c : url) {
        // Read as unsigned, bytes of 0x80 and above pass instead of turning into negative values
        // below 0x20.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    // A host must follow the scheme: "http:///x" and "https://" name nothing.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open an address that is not an http or https address: " + std::string(url));
        return false;
    }
    Launcher launcher;
    {
        // Copied so that the launcher runs without the lock and may itself call SetLauncher.
        std::lock_guard lock(LauncherLock());
        launcher = CurrentLauncher();
    }
    if (!launcher({SystemOpener, std::string(url)})) {
        Log::Warning(std::string("Could not start ") + SystemOpener + " to open " + std::string(url));
        return false;
    }
    return true;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(LauncherLock());
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(Spawn);
}

} // namespace Orvo
