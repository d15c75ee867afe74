#pragma once

#include "game/level/Levels/LevelEvents.h"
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
    // The most shots a level may give.
    static constexpr int MaxProjectilesCount = 100;
    // How far from the world's origin (in metres, on any axis) a level may place anything.
    static constexpr float MaxWorldExtent = 1000.0f;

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
    // it could reach outside the bodies folder. So does a level that cannot be played (its header is broken,
    // a header of the catalogue could not be placed, or the body names a tutorial that does not exist or a
    // position far outside the world), with why.
    static std::optional<Level::LevelEvents::Data> GetLevelData(const LevelHeader& header);
    // Why a body cannot be played; empty when it can.
    static std::string CheckBody(const Level::LevelEvents::Data& body);
    // Headers so broken that their mode or order is unknown: no level index can be trusted while one is.
    static const std::vector<std::string>& UnplacedHeaders();
    // Whether the name can name a body: not empty, no separator, not "." or "..".
    static bool IsPlainFileName(std::string_view name);

private:
    static void EnsureLoaded();
    static inline bool loaded = false;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToHeaders;
    static inline std::map<GameMode, std::vector<HeaderPtr>> modeToEnabledHeaders;
    static inline std::vector<std::string> unplacedHeaders;
};

} // namespace Tumblix::LevelsRepository
