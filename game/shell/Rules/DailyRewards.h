#pragma once

#include "engine/base/DateTime.h"
#include "engine/json/Json.h"
#include "game/shell/Records/Reward.h"

#include <functional>
#include <optional>
#include <vector>

namespace Tumblix {

// Reads one day of the remote "daily_bonus": {"type":"gems","count":N} is a gem reward, any other "type"
// text names a skin by its analytics key (None when no skin has it); a day that is no JSON object is an
// empty slot. Reading only.
class RewardJsonConverter {
public:
    static constexpr bool CanWrite = false;

    static std::optional<Reward> ReadDay(const Orvo::Json& day);
    // Weeks of days; an unreadable text gives no weeks (logged).
    static std::vector<std::vector<std::optional<Reward>>> ReadWeeks(const std::string& text);
};

// The daily reward calendar: one reward per calendar day (local clock), walking through remote weeks.
class DailyRewards {
public:
    using Week = std::vector<std::optional<Reward>>;

    static constexpr const char* WeekIndexKey = "DailyRewardsCalendarIndex";
    static constexpr const char* TakenRewardsCountKey = "DailyRewardsTakenRewardsCount";
    static constexpr const char* LastTakeDateKey = "DailyRewardsLastTakeDate";
    static constexpr const char* AutomaticEntryDateKey = "CalendarAutomaticEntryDate";

    static int WeekIndex();
    static int TakenRewardsCount();
    static Orvo::DateTime LastTakeDate();
    static Orvo::DateTime LastCalendarAutomaticEntryDate();

    // The week at WeekIndex; past the last configured week the last one repeats. Empty when no week is
    // configured.
    static const Week& CurrentWeekConfig();
    static Orvo::DateTime DateNext();
    static bool HasAvailableReward();
    static bool CanShowAutomatically();
    static void ShowCalendarAutomatically();
    static void TryStartWeek();
    // Takes day `index` of the current week. An empty slot passes the day without a reward. False, changing
    // nothing, for an index outside the week or a skin reward that names no skin.
    static bool Take(int index, bool isX2);
    // Developer shortcut: the next reward becomes available now.
    static void UnlockNextReward();

private:
    static const std::vector<Week>& Weeks();
    static inline std::optional<std::vector<Week>> weeks;
};

// Calls back once the local clock has passed a moment, checked every frame.
class CountdownTimer {
public:
    ~CountdownTimer() { Stop(); }

    Orvo::DateTime Target;

    void Start(Orvo::DateTime target, std::function<void()> onFinished);
    void Stop();

private:
    void Tick();
    std::function<void()> onFinished;
    bool listening = false;
};

} // namespace Tumblix
