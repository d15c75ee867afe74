#pragma once

#include "engine/json/Json.h"
#include "game/level/Levels/GameMode.h"
#include "game/runtime/Events/GlobalEvent.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Records/SkinType.h"

#include <optional>
#include <vector>

namespace Tumblix {

// The player's stored progress: one record kept in memory and written to stored settings under "PlayerData"
// after every change. Main thread only.
class Player {
public:
    static constexpr const char* DataKey = "PlayerData";
    // Where an unreadable record is kept before a new one replaces it, so no progress is silently lost.
    static constexpr const char* UnreadableDataKey = "PlayerData.unreadable";
    static constexpr int StartingGems = 20;
    // The most stars one level gives.
    static constexpr int MaxLevelStars = 3;

    struct Data {
        struct LevelInfo {
            int receivedStars = 0;
            bool wasGemCollected = false;
            ORVO_JSON_FIELDS(LevelInfo, receivedStars, wasGemCollected)
        };
        struct ModeInfo {
            GameMode mode = GameMode::None;
            std::vector<LevelInfo> levelsInfo;
            ORVO_JSON_FIELDS(ModeInfo, mode, levelsInfo)
        };

        int gems = 0;
        int additionalStars = 0;
        std::vector<ModeInfo> modesInfos;
        SkinType currentSkin = SkinType::Classic;
        std::vector<SkinType> unlockedSkins = {SkinType::Classic};
        ORVO_JSON_FIELDS(Data, gems, additionalStars, modesInfos, currentSkin, unlockedSkins)
    };

    // The new balance, on every change of it.
    struct EventChangeGems : Core::GlobalEvent<EventChangeGems, int> {};

    // Reads the stored record again at the next use (the store changed under it).
    static void Reload();

    static int Gems();
    // A negative gain is refused (logged); the balance is held at the largest int rather than wrapping.
    static void AddGems(int gems, GameAnalytics::GemsEarningSource source, GameMode mode, int levelIndex);
    // False, changing nothing, when the balance is below `count` or `count` is negative.
    static bool TryRemoveGems(int count, GameAnalytics::SpentGemsTarget target);

    static int AdditionalStars();
    static void SetAdditionalStars(int value);
    static SkinType CurrentSkin();
    static void SetCurrentSkin(SkinType value);
    static bool IsSkinUnlocked(SkinType type);
    static void BuySkin(SkinType type, GameAnalytics::ItemGetType getType);

    // Level records over all modes, 0-star records included.
    static int CompletedLevesCount();
    // Records of the mode with at least one star: the index of the level to play next.
    static int GetLastLevelIndex(GameMode mode);
    static int GetModeStars(GameMode mode);
    static int GetEarnedStars();
    static std::optional<Data::LevelInfo> GetLevelInfo(GameMode mode, int levelIndex);
    // Sets the stars as given, held within 0-3 (the caller keeps a better result). A negative index is
    // refused.
    static void CompleteLevel(GameMode mode, int levelIndex, int receivedStars);
    static void CollectGemOnLevel(GameMode mode, int levelIndex);

private:
    static Data& Record();
    static void Load();
    static void Save();
    static Data::LevelInfo* GeExistingOrCreateLevelInfo(GameMode mode, int levelIndex);
    static const Data::ModeInfo* FindMode(GameMode mode);
    static inline std::optional<Data> data;
};

} // namespace Tumblix
