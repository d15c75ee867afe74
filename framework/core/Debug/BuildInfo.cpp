/*
 * Holds two process-wide values, the debug flag and the parsed build dictionary, and ties both to
 * the process-state reset. The flag starts from the compile-time macro and can be overridden at
 * run time. The dictionary is loaded through LoadBuildInfoText on first use, and key lookups go
 * through it.
 */
#include "framework/core/Debug/BuildInfo.h"

#include "engine/base/ProcessState.h"
#include "engine/json/Json.h"
#include "framework/core/Debug/BuildInfoSource.h"

#include <atomic>
#include <optional>

namespace Modules::General {

namespace {
#ifdef TUMBLIX_DEBUG_BUILD
constexpr bool kDebugBuild = true;
#else
constexpr bool kDebugBuild = false;
#endif
std::atomic<bool> debugBuild{kDebugBuild};
std::optional<std::map<std::string, std::string>> dictionary;

// Registered once either is first set.
void RegisterReset() {
    // The function-local static registers the handler once, however often this is called.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        debugBuild = kDebugBuild;
        dictionary.reset();
    });
}
} // namespace

bool BuildInfo::IsDebugBuild() {
    return debugBuild.load(std::memory_order_relaxed);
}

// The reference points into the cached map, so it must not be kept across a process-state reset.
const std::map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    if (!dictionary) {
        RegisterReset();
        std::optional<std::string> text = LoadBuildInfoText(BuildInfoFileResourcePath);
        std::map<std::string, std::string> values;
        if (text)
            values = Orvo::ParseJson(*text).get<std::map<std::string, std::string>>();
        // Stored only after parsing has succeeded: when the parser throws, the cache stays unset
        // and the next call loads the text again.
        dictionary = std::move(values);
    }
    return *dictionary;
}

std::string BuildInfo::GetInfoByKey(const std::string& key) {
    const auto& values = BuildInfoDictionary();
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

void BuildInfo::SetDebugBuild(bool value) {
    RegisterReset();
    debugBuild = value;
}

} // namespace Modules::General
