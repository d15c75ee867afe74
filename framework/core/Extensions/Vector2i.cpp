#include "framework/core/Extensions/Vector2i.h"

#include <charconv>
#include <vector>

namespace {
int ParseOrZero(const std::string& piece) {
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size())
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
