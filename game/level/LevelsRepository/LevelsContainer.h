#pragma once

#include "game/level/LevelsRepository/LevelHeader.h"

#include <map>
#include <memory>
#include <vector>

namespace Tumblix::LevelsRepository {

// The catalogue of level headers per mode, read from "LevelsRepository/Headers" on first use. A level's
// index is its position in the enabled list of its mode. Main thread only.
class LevelsContainer {
public:
    static constexpr const char* ResourcePath = "LevelsRepository";
    static constexpr const char* HeadersFolder = "Headers";
    static constexpr const char* BodiesFolder = "Bodies";

    using HeaderPtr = std::shared_ptr<const LevelHeader>;

    // (Re)builds both lists of every mode.
    static void LoadData();
    // Null when the index lies outside the list.
    static HeaderPtr GetHeader(GameMode mode, int index);
    static int GetLevelsCount(GameMode mode);
    static int GetLevelIndex(const LevelHeader& header);
    static HeaderPtr GetEnabledHeader(GameMode mode, int index);
    static int GetEnabledLevelsCount(GameMode mode);

private:
    static void EnsureLoaded();
    static inline bool loaded = false;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToHeaders;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToEnabledHeaders;
};

} // namespace Tumblix::LevelsRepository
