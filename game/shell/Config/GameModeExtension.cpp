/*
 * Converts modes to and from names by using a mode's number as its position in Names, so the enum
 * and the table must keep the same order.
 */
#include "game/shell/Config/GameModeExtension.h"

namespace Tumblix {

int GameModeExtension::ToNameIndex(GameMode mode) {
    int index = static_cast<int>(mode);
    return index >= 0 && index < static_cast<int>(Names.size()) ? index : -1;
}

GameMode GameModeExtension::FromNameIndex(int index) {
    if (index < 0 || index >= static_cast<int>(Names.size()))
        return GameMode::None;
    return static_cast<GameMode>(index);
}

std::string GameModeExtension::ToName(GameMode mode) {
    int index = ToNameIndex(mode);
    // A mode numbered 7 lies outside the six names and becomes "7", which FromName turns into
    // None.
    return index < 0 ? std::to_string(static_cast<int>(mode))
                     : std::string(Names[static_cast<size_t>(index)]);
}

GameMode GameModeExtension::FromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name)
            return static_cast<GameMode>(i);
    return GameMode::None;
}

} // namespace Tumblix
