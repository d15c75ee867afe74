#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Modules::General {

enum class PathPatternType { File = 1, Directory = 2 };

// Path operations of the asset links, as plain text rules. The platform separator is '/'.
class PathUtils {
public:
    static constexpr const char* CSV_EXTENSION = "csv";
    static constexpr const char* PNG_EXTENSION = "png";
    static constexpr const char* CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr const char* WWW_FILE_PREFIX = "file://";
    static constexpr const char* WWW_JAR_PREFIX = "jar:";
    static constexpr const char* FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr const char* FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr const char* FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr const char* PATH_SEPARATORS = "/\\";
    static constexpr char PLATFORM_SEPARATOR = '/';

    // Up to the last separator at or before the second-to-last character; empty when there is none, or
    // it is the first character, or the text is shorter than 2.
    static std::string RemoveLastPathComponent(std::string_view str);
    // The same rule with '.'.
    static std::string RemovePathExtension(std::string_view str);
    // Joined with the separator; a rooted component stands alone.
    static std::string AppendPathComponent(std::string_view str, std::string_view pathComponent);
    static std::string AppendPathExtension(std::string_view str, std::string_view pathExtension);
    // Put in front unless the text contains it anywhere.
    static std::string AppendWwwFilePrefix(std::string_view str);
    static std::string AppendWwwJarPrefix(std::string_view str);

    // The streaming root: "StreamingAssets" in the content folder unless set.
    static std::string GetDataRoot();
    static void SetDataRoot(std::string root);
    static std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);

    static std::string ShellString(std::string_view str);
    // Split at slashes and backslashes, empty parts dropped, joined with the separator.
    static std::string ValidatePathSeparators(std::string_view s);

    // The first file or directory below the content folder matching the pattern ("Levels/*.json"), or empty.
    static std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
    // Whether the directory's own name and its ancestors' names end with the pattern's components.
    static bool IsDirectoryInDirectoriesPattern(const std::filesystem::path& directoryInfo,
                                                std::string_view directoriesPattern);
};

} // namespace Modules::General
