#pragma once

#include "game/level/Levels/Level.h"
#include "game/level/LevelsRepository/LevelHeader.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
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
    // The body named as the header, read afresh on every call. Nothing (logged) when it is missing or
    // broken. A name that is not a plain file name (a path separator, "..") throws std::invalid_argument:
    // it could reach outside the bodies folder.
    static std::optional<Level::Level::Data> GetLevelData(const LevelHeader& header);
    // Whether the name can name a body: not empty, no separator, not "." or "..".
    static bool IsPlainFileName(std::string_view name);

private:
    static void EnsureLoaded();
    static inline bool loaded = false;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToHeaders;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToEnabledHeaders;
};

} // namespace Tumblix::LevelsRepository
