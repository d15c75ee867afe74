/*
 * Reads the remote wheel settings into a cache and runs spins against counters kept in the
 * preference store. Spin raises the lifetime count, lets Draw pick a slot by that count, and
 * writes the counters only after a slot is found, so a wheel with nothing to give costs no spin.
 * SpinnedToday and LastSpinDate together describe the current window: IsAvailable reads them, and
 * Spin restarts them once the window has run out. Spin does not ask IsAvailable itself, so the
 * caller has to do that first.
 */
#include "game/shell/Rules/LuckySpin.h"

#include "engine/base/ProcessState.h"
#include "engine/json/JsonChecks.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Extensions/ArrayExtension.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Time/LocalTime.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tumblix {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefstore;

std::string LuckySpinRewardTypeExtension::ToAnalyticsKey(LuckySpinRewardType type) {
    switch (type) {
    case LuckySpinRewardType::Gems:
        return "gems";
    case LuckySpinRewardType::BigBonusLevel:
        return "big_bonus_level";
    case LuckySpinRewardType::MediumBonusLevel:
        return "medium_bonus_level";
    case LuckySpinRewardType::None:
        break;
    }
    std::string name = type == LuckySpinRewardType::None ? "None" : std::to_string(static_cast<int>(type));
    throw std::invalid_argument("Invalid LuckySpinRewardType: '" + name + "' for 'ToAnalyticsKey'");
}

// The match is exact and differs from the analytics spelling: "Gems" is found, "gems" gives None.
// A None slot still stays in the wheel, so the indexes of the other slots do not move.
LuckySpinRewardType LuckySpinRewardTypeExtension::FromName(const std::string& name) {
    if (name == "Gems")
        return LuckySpinRewardType::Gems;
    if (name == "BigBonusLevel")
        return LuckySpinRewardType::BigBonusLevel;
    if (name == "MediumBonusLevel")
        return LuckySpinRewardType::MediumBonusLevel;
    return LuckySpinRewardType::None;
}

namespace {

// A remote number held within [min, max] (logged when it is not); a member that is no number reads as 0.
int CheckedCount(const Orvo::Json& json, const char* name, int min, int max) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null())
        return 0;
    // Only a missing or null member reads as 0. Text or another kind of value throws, and Settings
    // then drops the whole wheel, not just this number.
    if (!it->is_number())
        throw Orvo::JsonError(std::string("\"") + name + "\" is not a number");
    // The range is checked as a double because casting a number outside int, such as 3000000000,
    // would be undefined. A weight of 5000 is held at 1000, and a fraction in range loses its
    // decimals, so 2.7 becomes 2.
    double value =
        it->is_number_unsigned() ? static_cast<double>(it->get<std::uint64_t>()) : it->get<double>();
    if (value >= min && value <= max)
        return static_cast<int>(value);
    int held = value < min ? min : max;
    CustomDebug::LogError(std::string("[LuckySpin] remote \"") + name + "\" of " + it->dump() +
                          " is held at " + std::to_string(held));
    return held;
}

// A stored counter below 0 is no count (logged): it reads as 0.
int StoredCount(const char* key) {
    int value = CustomPrefstore::GetInt(key);
    if (value >= 0)
        return value;
    CustomDebug::LogError(std::string("[LuckySpin] stored \"") + key + "\" of " + std::to_string(value) +
                          " is no count; read as 0");
    return 0;
}

} // namespace

void LuckySpin::ReloadSettings() {
    // Destroys the cached data, so references obtained from Rewards or Settings before this call
    // must not be used after it.
    data.reset();
}

const LuckySpin::Data& LuckySpin::Settings() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { data.reset(); });
    if (data)
        return *data;
    // The defaults are stored before the text is read, so an empty or unreadable setting is cached
    // too and is not parsed again until ReloadSettings.
    data = Data{};
    std::string text = Firebase::GetRemoteSettingsString(RemoteKeys::LuckySpin);
    if (text.empty())
        return *data;
    try {
        Orvo::Json json = Orvo::ParseJson(text);
        data->min_level = CheckedCount(json, "min_level", 0, std::numeric_limits<int>::max());
        data->spins_for_day = CheckedCount(json, "spins_for_day", 0, std::numeric_limits<int>::max());
        for (const Orvo::Json& entry : json.value("rewards", Orvo::Json::array())) {
            LuckySpinReward reward;
            reward.type = LuckySpinRewardTypeExtension::FromName(entry.value("type", std::string()));
            reward.count = CheckedCount(entry, "count", 0, std::numeric_limits<int>::max());
            reward.weight = CheckedCount(entry, "weight", 0, MaxWeight);
            data->rewards.push_back(reward);
        }
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("[LuckySpin] remote \"") + RemoteKeys::LuckySpin +
                              "\" is unreadable: " + error.what());
        // The error may come after some rewards were already added; starting over keeps half a
        // wheel from being used.
        data = Data{};
    }
    return *data;
}

const std::vector<LuckySpinReward>& LuckySpin::Rewards() {
    return Settings().rewards;
}

int LuckySpin::DailySpins() {
    return Settings().spins_for_day;
}

int LuckySpin::MinLevel() {
    return Settings().min_level;
}

namespace {

// Spin stores this date only when it opens a new window, so the hours run from the window's first
// spin. After spins at 10:00 and 20:00 the window still counts from 10:00.
double HoursSinceLastSpin() {
    return (LocalTime::Now() - CustomPrefstore::GetDateTime(LuckySpin::LastSpinDateKey)).TotalHours();
}

} // namespace

bool LuckySpin::IsAvailable() {
    // The stored counter is zeroed by the next Spin, not by the passing of time, so an expired
    // window must be recognised before the counter is compared.
    if (HoursSinceLastSpin() > CooldownInHours)
        return true;
    return StoredCount(SpinnedTodayKey) < DailySpins();
}

bool LuckySpin::IsAvailableAtLevelComplete() {
    return IsAvailable() && Player::CompletedLevesCount() >= MinLevel();
}

// Turns negative once the window has run out: opened 5 hours ago gives 19 hours, opened 30 hours
// ago gives -6.
Orvo::TimeSpan LuckySpin::GetUnlockTimeSpan() {
    Orvo::TimeSpan since = LocalTime::Now() - CustomPrefstore::GetDateTime(LastSpinDateKey);
    return Orvo::TimeSpan::FromHours(CooldownInHours) - since;
}

int LuckySpin::AvailableSpinsCount() {
    // The remote limit can drop below what was already spun: 5 spins made with 3 allowed gives 0,
    // not -2.
    return std::max(DailySpins() - StoredCount(SpinnedTodayKey), 0);
}

std::vector<int> LuckySpin::LoadBag() {
    const std::vector<LuckySpinReward>& rewards = Rewards();
    std::optional<std::vector<int>> bag;
    if (CustomPrefstore::HasKey(RewardIndexesKey))
        bag = CustomPrefstore::GetObjectValue(RewardIndexesKey, std::vector<int>{});
    // A bag stored under an earlier, longer wheel names slots the wheel lacks now: it is built again.
    bool usable = bag && !bag->empty() && std::all_of(bag->begin(), bag->end(), [&](int slot) {
                      return slot >= 0 && slot < static_cast<int>(rewards.size());
                  });
    if (usable)
        return *bag;
    // Weights 2, 0, 1 give the bag 0, 0, 2, so a slot of weight 0 never comes from the bag. The
    // order is left sorted here; Draw shuffles when it starts a pass.
    std::vector<int> fresh;
    for (size_t slot = 0; slot < rewards.size(); ++slot)
        for (int copy = 0; copy < rewards[slot].weight; ++copy)
            fresh.push_back(static_cast<int>(slot));
    CustomPrefstore::SetObjectValue(RewardIndexesKey, fresh, true);
    return fresh;
}

std::optional<int> LuckySpin::Draw(int allSpins) {
    const std::vector<LuckySpinReward>& rewards = Rewards();
    // Lifetime spins 1, 2 and 3 give slots 3, 4 and 0.
    if (allSpins >= 1 && allSpins <= static_cast<int>(FirstRewardsIndexes.size())) {
        int slot = FirstRewardsIndexes[static_cast<size_t>(allSpins - 1)];
        if (slot < static_cast<int>(rewards.size()))
            return slot;
        // A wheel too short for the scripted slot draws from the bag instead.
    }
    std::vector<int> bag = LoadBag();
    if (bag.empty())
        return std::nullopt;
    // Spin 4 is the first bag spin. With 10 entries, spins 4 to 13 read positions 0 to 9 and spin
    // 14 starts again at 0 with a new shuffle. The lower bound matters when a short wheel sends
    // spins 1 to 3 here, where the position would otherwise be negative.
    int position = std::max(allSpins - 4, 0) % static_cast<int>(bag.size());
    if (position == 0) {
        ArrayExtension::Shuffle(bag);
        CustomPrefstore::SetObjectValue(RewardIndexesKey, bag, true);
    }
    return bag[static_cast<size_t>(position)];
}

int LuckySpin::Spin() {
    int allSpins = StoredCount(AllSpinsKey);
    allSpins = allSpins < std::numeric_limits<int>::max() ? allSpins + 1 : allSpins;
    std::optional<int> slot = Draw(allSpins);
    // The empty check must stay first, as the slot is used as an index right after it. Leaving
    // here skips all counter writes below.
    if (!slot || Rewards()[static_cast<size_t>(*slot)].type == LuckySpinRewardType::None) {
        CustomDebug::LogError("[LuckySpin] the wheel has no reward to give");
        return -1;
    }
    // Has to run before the daily counter is read below, so that the first spin of a new window is
    // stored as 1.
    if (HoursSinceLastSpin() > CooldownInHours) {
        CustomPrefstore::SetInt(SpinnedTodayKey, 0);
        CustomPrefstore::SetDateTime(LastSpinDateKey, LocalTime::Now());
    }
    CustomPrefstore::SetInt(AllSpinsKey, allSpins);
    int today = StoredCount(SpinnedTodayKey);
    CustomPrefstore::SetInt(SpinnedTodayKey, today < std::numeric_limits<int>::max() ? today + 1 : today);
    return *slot;
}

std::string LuckySpin::GenerateAnalyticsKey(int index) {
    const std::vector<LuckySpinReward>& rewards = Rewards();
    if (index < 0 || index >= static_cast<int>(rewards.size()))
        return {};
    const LuckySpinReward& reward = rewards[static_cast<size_t>(index)];
    if (reward.type != LuckySpinRewardType::Gems)
        return LuckySpinRewardTypeExtension::ToAnalyticsKey(reward.type);
    // Counts of all slots are compared, whatever their type. With counts 50, 100 and 500 the gem
    // slot of 500 becomes "500_gems_jackpot" and that of 50 "50_gems"; slots that tie for the
    // largest count share the suffix.
    int largest = 0;
    for (const LuckySpinReward& other : rewards)
        largest = std::max(largest, other.count);
    std::string key = std::to_string(reward.count) + "_gems";
    if (reward.count == largest)
        key += "_jackpot";
    return key;
}

} // namespace Tumblix
