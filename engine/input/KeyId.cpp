/*
 * Converts keys to their authored names and back through one table whose index is the key's code:
 * printing indexes the table, parsing searches it.
 */
#include "engine/input/KeyId.h"

#include <iterator>

namespace Orvo {

namespace {

// Entries must stand in the enum's order, as "A" at index 17 matches KeyId::A. The assert below
// compares counts alone, so two swapped names would still compile.
constexpr std::string_view Names[] = {
    "None",      "Backspace", "Tab",        "Return",    "Escape",     "Space",       "Delete",
    "Alpha0",    "Alpha1",    "Alpha2",     "Alpha3",    "Alpha4",     "Alpha5",      "Alpha6",
    "Alpha7",    "Alpha8",    "Alpha9",     "A",         "B",          "C",           "D",
    "E",         "F",         "G",          "H",         "I",          "J",           "K",
    "L",         "M",         "N",          "O",         "P",          "Q",           "R",
    "S",         "T",         "U",          "V",         "W",          "X",           "Y",
    "Z",         "F1",        "F2",         "F3",        "F4",         "F5",          "F6",
    "F7",        "F8",        "F9",         "F10",       "F11",        "F12",         "UpArrow",
    "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",  "BackQuote",  "Minus",     "Equals"};
static_assert(std::size(Names) == static_cast<std::size_t>(KeyId::Count), "one name per key");

} // namespace

std::string_view ToString(KeyId key) {
    int index = static_cast<int>(key);
    // Codes without an entry, such as Count or a negative value, read as "None".
    if (index < 0 || index >= static_cast<int>(std::size(Names)))
        return "None";
    return Names[index];
}

std::optional<KeyId> ParseKeyId(std::string_view name) {
    // Matching is exact and case-sensitive: "a" finds nothing, while "None" gives KeyId::None
    // rather than an empty result.
    for (int i = 0; i < static_cast<int>(std::size(Names)); ++i)
        if (Names[i] == name)
            return static_cast<KeyId>(i);
    return std::nullopt;
}

} // namespace Orvo
