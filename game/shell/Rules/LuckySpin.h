#pragma once

#include "engine/base/TimeSpan.h"
#include "engine/json/Json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tumblix {

enum class LuckySpinRewardType : std::int32_t { None = 0, Gems = 1, BigBonusLevel = 2, MediumBonusLevel = 3 };

class LuckySpinRewardTypeExtension {
public:
    // Fails for None and values outside the enumeration.
    static std::string ToAnalyticsKey(LuckySpinRewardType type);
    // None for a text that names no value.
    static LuckySpinRewardType FromName(const std::string& name);
};

// One slot of the wheel; "type" is the value's name in the remote JSON.
struct LuckySpinReward {
    LuckySpinRewardType type = LuckySpinRewardType::None;
    int count = 0;
    int weight = 0;
};

// The wheel: remote "lucky_spin", a number of spins per 24-hour window, the first three spins scripted and
// the rest drawn from a stored shuffled bag in which each slot occurs as often as its weight.
class LuckySpin {
public:
    struct Data {
        int min_level = 0;
        int spins_for_day = 0;
        std::vector<LuckySpinReward> rewards;
    };

    static constexpr std::array<int, 3> FirstRewardsIndexes = {3, 4, 0};
    static constexpr int CooldownInHours = 24;
    // Copies of one slot in the bag at most: a larger remote weight is held here, so the bag stays small.
    static constexpr int MaxWeight = 1000;

    static constexpr const char* LastSpinDateKey = "LastSpinDate";
    static constexpr const char* SpinnedTodayKey = "SpinnedToday";
    static constexpr const char* AllSpinsKey = "AllSpins";
    static constexpr const char* RewardIndexesKey = "RewardIndexes";

    static const std::vector<LuckySpinReward>& Rewards();
    static int DailySpins();
    static int MinLevel();
    static bool IsAvailable();
    static bool IsAvailableAtLevelComplete();
    static Orvo::TimeSpan GetUnlockTimeSpan();
    static int AvailableSpinsCount();
    // One spin: the slot of its reward, or -1 (and nothing counted) when the wheel has no reward to give.
    static int Spin();
    // Empty for a slot the wheel lacks.
    static std::string GenerateAnalyticsKey(int index);
    // Reads the remote settings again at the next use (they changed since the last read).
    static void ReloadSettings();

private:
    static const Data& Settings();
    static std::optional<int> Draw(int allSpins);
    static std::vector<int> LoadBag();
    static inline std::optional<Data> data;
};

} // namespace Tumblix
