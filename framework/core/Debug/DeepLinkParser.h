#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::General {

// Splits an application deep link ("scheme://host/a/b?x=1&y=2") into its path and query parameters.
// Parameters are found by parsing the query, never by building a pattern from outside text, and names match
// whole: "x" does not match inside "ax=5".
class DeepLinkParser {
public:
    // The text after the first "/" that follows a letter, digit or underscore, up to the first "?" or the
    // end.
    static std::string GetPathChunk(std::string_view deepLink);
    static std::string GetFullPath(std::string_view deepLink) { return GetPathChunk(deepLink); }
    // The path chunk split at every "/" (empty parts kept); none when the chunk is empty.
    static std::optional<std::vector<std::string>> GetSplittedPath(std::string_view deepLink);
    // Everything after the first "?"; empty when there is none.
    static std::string GetParametersChunk(std::string_view deepLink);
    // None when there is no query. A part without "=" maps to the empty value; a repeated name keeps its
    // first value.
    static std::optional<std::map<std::string, std::string>> GetAllParameters(std::string_view deepLink);
    // The value of the first parameter with exactly this name; empty when there is none.
    static std::string GetParameterValue(std::string_view deepLink, std::string_view parameterName);
};

} // namespace Modules::General
