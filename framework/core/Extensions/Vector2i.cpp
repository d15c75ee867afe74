#include "framework/core/Extensions/Vector2i.h"

#include <charconv>
#include <vector>

namespace {
// An integer with optional surrounding white space and an optional sign, as stored texts may carry them;
// anything else, or a value beyond 32 bits, gives 0.
int ParseOrZero(const std::string& piece) {
    auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* begin = piece.data();
    const char* end = piece.data() + piece.size();
    while (begin != end && isWhite(*begin))
        ++begin;
    while (end != begin && isWhite(end[-1]))
        --end;
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-')
            return 0; // one sign only
    }
    int value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end)
        return 0;
    return value;
}
} // namespace

Vector2i Vector2i::FromString(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return zero();
    std::vector<std::string> pieces;
    std::string current;
    for (char c : *text) {
        if (c == ' ') {
            if (!current.empty())
                pieces.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    if (pieces.size() != 2)
        return zero();
    return {ParseOrZero(pieces[0]), ParseOrZero(pieces[1])};
}
