/*
 * Builds, splits and searches paths as text. Streaming paths start from GetDataRoot, which gives
 * either the root set by SetDataRoot or the "StreamingAssets" folder under the content root. The
 * pattern search cleans the pattern, walks the content root, tests names with fnmatch and parent
 * folders with IsDirectoryInDirectoriesPattern, and returns the first hit in sorted order.
 */
#include "framework/core/AssetLinks/PathUtils.h"

#include "engine/resources/Resources.h"
#include "framework/core/Debug/CustomDebug.h"

#include <fnmatch.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace Modules::General {

namespace {

// The search starts one before the last character, so a trailing mark does not count: with '/',
// "a/b/" gives "a", as "a/b" does. No mark, or one only at the front, gives an empty string, not
// the input.
std::string RemoveAfterLast(std::string_view str, char mark) {
    if (str.size() < 2)
        return {};
    size_t found = str.find_last_of(mark, str.size() - 2);
    if (found == std::string_view::npos || found == 0)
        return {};
    return std::string(str.substr(0, found));
}

// Looks for the prefix anywhere, not just at the front, so a file prefix already standing behind a
// jar prefix is not added twice.
std::string Prefixed(std::string_view str, std::string_view prefix) {
    if (str.find(prefix) != std::string_view::npos)
        return std::string(str);
    return std::string(prefix) + std::string(str);
}

// Must be held whenever Root() is used, since that hands out a bare reference to the shared value.
std::mutex& RootLock() {
    static std::mutex lock;
    return lock;
}
std::optional<std::string>& Root() {
    static std::optional<std::string> root;
    return root;
}

std::string TrimSeparators(std::string text) {
    size_t first = text.find_first_not_of(PathUtils::PATH_SEPARATORS);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(PathUtils::PATH_SEPARATORS);
    return text.substr(first, last - first + 1);
}

bool Matches(const std::string& pattern, const std::string& name) {
    // fnmatch returns 0 for a match. With no flags set, `*` also matches a leading dot, so hidden
    // names are found too.
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

std::vector<std::filesystem::path> Below(const std::filesystem::path& root, bool directories) {
    std::vector<std::filesystem::path> found;
    // The error_code overloads report trouble here instead of throwing, so a missing root gives an
    // empty list.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (directories ? it->is_directory(error) : it->is_regular_file(error))
            found.push_back(it->path());
    }
    // Directory iteration order is unspecified; sorting makes the caller's pick of the first match
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::string PathUtils::RemoveLastPathComponent(std::string_view str) {
    return RemoveAfterLast(str, PLATFORM_SEPARATOR);
}

std::string PathUtils::RemovePathExtension(std::string_view str) {
    return RemoveAfterLast(str, CHAR_DOT);
}

std::string PathUtils::AppendPathComponent(std::string_view str, std::string_view pathComponent) {
    if (pathComponent.empty())
        return std::string(str);
    // A component that begins with the separator replaces the base: with '/', "a" and "/b" give
    // "/b", while "a" or "a/" with "b" gives "a/b".
    if (str.empty() || pathComponent.front() == PLATFORM_SEPARATOR)
        return std::string(pathComponent);
    if (str.back() == PLATFORM_SEPARATOR)
        return std::string(str) + std::string(pathComponent);
    return std::string(str) + PLATFORM_SEPARATOR + std::string(pathComponent);
}

std::string PathUtils::AppendPathExtension(std::string_view str, std::string_view pathExtension) {
    return std::string(str) + CHAR_DOT + std::string(pathExtension);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view str) {
    return Prefixed(str, WWW_FILE_PREFIX);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view str) {
    return Prefixed(str, WWW_JAR_PREFIX);
}

// Returns a copy, so the caller's text stays valid when the root is changed after the lock is
// released.
std::string PathUtils::GetDataRoot() {
    std::lock_guard lock(RootLock());
    if (Root())
        return *Root();
    return (Orvo::Resources::contentRoot() / "StreamingAssets").string();
}

// An empty root restores the default folder. Paths an AssetStreaming has already derived, and a
// GUID map already parsed, keep to the old root, so set it before either is used.
void PathUtils::SetDataRoot(std::string root) {
    std::lock_guard lock(RootLock());
    if (root.empty())
        Root().reset();
    else
        Root() = std::move(root);
}

// The extension comes without its dot, which AppendPathExtension adds: "map" with "csv" ends in
// "map.csv".
std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    return extension.empty() ? path : AppendPathExtension(path, extension);
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}
std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string PathUtils::ShellString(std::string_view str) {
    std::string quoted;
    quoted.reserve(str.size() + 2);
    quoted += '"';
    quoted += str;
    quoted += '"';
    return quoted;
}

// Copies the runs between separators and joins them with one platform separator, so with '/'
// "/a//b/" becomes "a/b". The leading separator is lost, which turns an absolute path into a
// relative one.
std::string PathUtils::ValidatePathSeparators(std::string_view s) {
    std::string result;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find_first_of(PATH_SEPARATORS, start);
        if (end == std::string_view::npos)
            end = s.size();
        if (end > start) {
            if (!result.empty())
                result += PLATFORM_SEPARATOR;
            result += s.substr(start, end - start);
        }
        start = end + 1;
    }
    return result;
}

std::string PathUtils::FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    std::string pattern = TrimSeparators(ValidatePathSeparators(pathPattern));
    if (pattern.empty())
        return {};
    size_t lastSeparator = pattern.find_last_of(PLATFORM_SEPARATOR);
    std::string lastComponent =
        lastSeparator == std::string::npos ? pattern : pattern.substr(lastSeparator + 1);
    std::vector<std::filesystem::path> kept;
    const std::filesystem::path& dataFolder = Orvo::Resources::contentRoot();
    switch (pathPatternType) {
    case PathPatternType::Directory:
        for (const auto& directory : Below(dataFolder, true))
            if (Matches(lastComponent, directory.filename().string()) &&
                IsDirectoryInDirectoriesPattern(directory, pattern))
                kept.push_back(directory);
        break;
    case PathPatternType::File: {
        std::string directoryPattern =
            lastSeparator == std::string::npos || lastSeparator == 0 ? "" : pattern.substr(0, lastSeparator);
        for (const auto& file : Below(dataFolder, false))
            if (Matches(lastComponent, file.filename().string()) &&
                IsDirectoryInDirectoriesPattern(file.parent_path(), directoryPattern))
                kept.push_back(file);
        break;
    }
    default:
        CustomDebug::LogWarning("Unknown path pattern type!");
        return {};
    }
    if (kept.empty())
        return {};
    if (kept.size() > 1)
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
    return std::filesystem::absolute(kept.front()).string();
}

bool PathUtils::IsDirectoryInDirectoriesPattern(const std::filesystem::path& directoryInfo,
                                                std::string_view directoriesPattern) {
    if (directoriesPattern.empty())
        return true;
    std::vector<std::string> components;
    size_t start = 0;
    while (true) {
        size_t end = directoriesPattern.find(PLATFORM_SEPARATOR, start);
        components.emplace_back(
            directoriesPattern.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::filesystem::path directory = directoryInfo;
    // Compares from the end upwards, so the pattern has to match only the tail: for "/c/data/ui"
    // and "data/ui", "ui" and then "data" agree, and the folders above are not looked at.
    for (auto component = components.rbegin(); component != components.rend(); ++component) {
        // Reaching the root with components left means the directory is shallower than the
        // pattern.
        if (directory.empty() || !directory.has_relative_path())
            return false;
        if (directory.filename().string() != *component)
            return false;
        directory = directory.parent_path();
    }
    return true;
}

} // namespace Modules::General
