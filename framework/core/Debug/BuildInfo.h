#pragma once

#include <map>
#include <string>

namespace Modules::General {

// Flags fixed when the application is built, and the build-information dictionary the build pipeline writes
// into the text resource "jenkins_build_info".
class BuildInfo {
public:
    static constexpr const char* BuildInfoFileResourcePath = "jenkins_build_info";
    static constexpr const char* BuildNumberKey = "BuildNumber";
    static constexpr const char* BranchKey = "GitBranch";
    static constexpr const char* GitCommitHashKey = "GitCommitHash";

    // Debug builds log through CustomDebug; the shipped (release) build does not.
    static bool IsDebugBuild();
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }

    // Read on first use and kept. A missing resource gives an empty map; text that is not JSON throws the
    // reader's error on first use.
    static const std::map<std::string, std::string>& BuildInfoDictionary();
    // The value, or the empty text when the key is missing.
    static std::string GetInfoByKey(const std::string& key);

    // Runs as a debug build (or not) in place of how it was built: the developer tools and the debug log
    // follow it.
    static void SetDebugBuild(bool value);
};

} // namespace Modules::General
