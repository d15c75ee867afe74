/*
 * Cuts a link into path and query by plain scanning, without regular expressions or
 * percent-decoding. GetPathChunk and GetParametersChunk find the raw pieces, and the other methods
 * split those at "/", "&" and "=". The pieces are string views into a local chunk, and each public
 * method copies what it returns into owned strings.
 */
#include "framework/core/Debug/DeepLinkParser.h"

namespace Modules::General {

namespace {

// Word characters as the link syntax sees them; bytes of multi-byte UTF-8 letters count as letters.
bool IsWordChar(unsigned char c) {
    // The parameter is unsigned so that bytes from 0x80 up compare as large values; as signed char
    // they would be negative and fail this test.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

// Line ends stop the path and the query, as in a single-line link.
std::string_view UpToLineEnd(std::string_view text) {
    size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// N separators give N + 1 parts, so even empty text yields one empty part and element 0 exists.
// The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

std::string DeepLinkParser::GetPathChunk(std::string_view deepLink) {
    for (size_t i = 1; i < deepLink.size(); ++i) {
        if (deepLink[i] != '/' || !IsWordChar(static_cast<unsigned char>(deepLink[i - 1])))
            continue;
        std::string_view rest = UpToLineEnd(deepLink.substr(i + 1));
        size_t query = rest.find('?');
        return std::string(query == std::string_view::npos ? rest : rest.substr(0, query));
    }
    return {};
}

std::optional<std::vector<std::string>> DeepLinkParser::GetSplittedPath(std::string_view deepLink) {
    std::string chunk = GetPathChunk(deepLink);
    if (chunk.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    // "a//b" becomes "a", "" and "b".
    for (std::string_view p : Split(chunk, '/'))
        parts.emplace_back(p);
    return parts;
}

std::string DeepLinkParser::GetParametersChunk(std::string_view deepLink) {
    size_t query = deepLink.find('?');
    if (query == std::string_view::npos)
        return {};
    return std::string(UpToLineEnd(deepLink.substr(query + 1)));
}

std::optional<std::map<std::string, std::string>>
DeepLinkParser::GetAllParameters(std::string_view deepLink) {
    std::string chunk = GetParametersChunk(deepLink);
    if (chunk.empty())
        return std::nullopt;
    std::map<std::string, std::string> parameters;
    for (std::string_view part : Split(chunk, '&')) {
        size_t eq = part.find('=');
        // Without "=", eq is npos and substr(0, npos) takes the whole part as the name.
        std::string name(part.substr(0, eq));
        // The value ends at a second "=", so "a=b=c" stores "b" under "a".
        std::string value =
            eq == std::string_view::npos ? std::string() : std::string(Split(part.substr(eq + 1), '=')[0]);
        // emplace leaves an existing entry alone, which is what keeps the first of several equal
        // names.
        parameters.emplace(std::move(name), std::move(value));
    }
    return parameters;
}

std::string DeepLinkParser::GetParameterValue(std::string_view deepLink, std::string_view parameterName) {
    std::string chunk = GetParametersChunk(deepLink);
    for (std::string_view part : Split(chunk, '&')) {
        size_t eq = part.find('=');
        // A part without "=" is skipped, even when its text equals the name. Everything after the
        // first "=" is returned, so "a=b=c" gives "b=c" for "a".
        if (eq != std::string_view::npos && part.substr(0, eq) == parameterName)
            return std::string(part.substr(eq + 1));
    }
    return {};
}

} // namespace Modules::General
