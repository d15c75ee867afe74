/*
 * Runs the daily reward calendar and the countdown timer. The remote text is parsed once into
 * weeks of days and cached, while the player's place in it (week index, rewards taken, last take
 * date) lives in the preference store. TryStartWeek moves that place to a fresh week,
 * HasAvailableReward tells whether a new day has begun since the last take, and Take grants a day
 * and advances the count. Stored and remote values can disagree or be out of range, so they are
 * checked or clamped where they are read.
 */
#include "game/shell/Rules/DailyRewards.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/json/JsonChecks.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "game/shell/Analytics/Days.h"
#include "game/shell/Analytics/GameAnalytics.h"
#include "game/shell/Firebase/Firebase.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Rules/TutorialManager.h"
#include "game/shell/Skins/Skins.h"
#include "game/shell/Time/LocalTime.h"

#include <algorithm>
#include <limits>

namespace Tumblix {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefstore;

// An empty result means the day gives nothing. Any type text other than "gems" is looked up as a
// skin's analytics key; when none matches, the reward keeps SkinType::None and Take refuses it
// later.
std::optional<Reward> RewardJsonConverter::ReadDay(const Orvo::Json& day) {
    if (!day.is_object())
        return std::nullopt;
    Reward reward;
    auto type = day.find("type");
    std::string text = type != day.end() && type->is_string() ? type->get<std::string>() : std::string();
    if (text == "gems") {
        reward.type = Reward::Type::Gems;
        auto count = day.find("count");
        // A gem day with a missing or null count is still a valid day, worth 0 gems.
        if (count == day.end() || count->is_null())
            return reward;
        std::optional<int> value = Orvo::IntegerOf<int>(*count);
        // A count that is no whole number of gems from 0 up would take gems or wrap: the day gives nothing.
        if (!value || *value < 0) {
            CustomDebug::LogError("[DailyRewards] a gem reward of " + count->dump() + " is refused");
            return std::nullopt;
        }
        reward.count = *value;
        return reward;
    }
    reward.type = Reward::Type::Skin;
    reward.skin = SkinType::None;
    Skins::GetSkins();
    for (SkinType skin : Skins::SkinTypes) {
        const SkinPurchase* purchase = Skins::GetPurchase(skin);
        if (purchase && purchase->analyticsKey == text) {
            reward.skin = skin;
            break;
        }
    }
    return reward;
}

std::vector<DailyRewards::Week> RewardJsonConverter::ReadWeeks(const std::string& text) {
    std::vector<DailyRewards::Week> weeks;
    if (text.empty())
        return weeks;
    try {
        Orvo::Json json = Orvo::ParseJson(text);
        if (!json.is_array())
            throw Orvo::JsonError("the calendar is not an array of weeks");
        for (const Orvo::Json& week : json) {
            DailyRewards::Week days;
            // A week that is not an array becomes an empty week, and an unreadable day an empty
            // entry, instead of being dropped. Later weeks and days thus keep the positions that
            // the stored index and count refer to.
            if (week.is_array())
                for (const Orvo::Json& day : week)
                    days.push_back(ReadDay(day));
            weeks.push_back(std::move(days));
        }
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("[DailyRewards] remote \"") + RemoteKeys::DailyBonus +
                              "\" is unreadable: " + error.what());
        // Throws away weeks already read, so a failure halfway leaves no calendar rather than a
        // partial one.
        weeks.clear();
    }
    return weeks;
}

const std::vector<DailyRewards::Week>& DailyRewards::Weeks() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { weeks.reset(); });
    // An empty calendar is cached too, so unreadable text is parsed and logged once, and a changed
    // remote setting is picked up only after a process reset.
    if (!weeks)
        weeks = RewardJsonConverter::ReadWeeks(Firebase::GetRemoteSettingsString(RemoteKeys::DailyBonus));
    return *weeks;
}

int DailyRewards::WeekIndex() {
    return CustomPrefstore::GetInt(WeekIndexKey, 0);
}

int DailyRewards::TakenRewardsCount() {
    return CustomPrefstore::GetInt(TakenRewardsCountKey, -1);
}

Orvo::DateTime DailyRewards::LastTakeDate() {
    Orvo::DateTime last = CustomPrefstore::GetDateTime(LastTakeDateKey);
    // The last day of the calendar has no next day to unlock at: such a date is no date.
    if (last.Date() == Orvo::DateTime::MaxValue().Date()) {
        Orvo::Log::Warning(std::string("[DailyRewards] stored \"") + LastTakeDateKey +
                           "\" lies out of range; read as no date");
        return Orvo::DateTime::MinValue();
    }
    return last;
}

Orvo::DateTime DailyRewards::LastCalendarAutomaticEntryDate() {
    return CustomPrefstore::GetDateTime(AutomaticEntryDateKey);
}

// The returned reference points into the cached weeks or the static empty week. An index past the
// end stays on the last week: with 2 weeks, a stored index of 5 gives week 1, so the last week
// repeats.
const DailyRewards::Week& DailyRewards::CurrentWeekConfig() {
    static const Week none;
    const std::vector<Week>& all = Weeks();
    if (all.empty())
        return none;
    // A stored index below 0 is not a week: the first one is offered.
    int index = std::clamp(WeekIndex(), 0, static_cast<int>(all.size()) - 1);
    return all[static_cast<size_t>(index)];
}

Orvo::DateTime DailyRewards::DateNext() {
    return LocalTime::Today().AddDays(1);
}

bool DailyRewards::HasAvailableReward() {
    // Counts calendar days, not 24 hours: a reward taken at 23:50 makes the next one available at
    // midnight, ten minutes later.
    return LastTakeDate().Date().AddDays(1) <= LocalTime::Now();
}

bool DailyRewards::CanShowAutomatically() {
    return TutorialManager::WasTutorialCompleted(TutorialType::ClassicModeShootingTutorial) &&
           Days::Current() >= 2 && HasAvailableReward() &&
           LastCalendarAutomaticEntryDate().Date() != LocalTime::Today();
}

// Records today's automatic showing, which makes CanShowAutomatically answer false until the date
// changes.
void DailyRewards::ShowCalendarAutomatically() {
    CustomPrefstore::SetDateTime(AutomaticEntryDateKey, LocalTime::Now());
}

// Has to run before the week is shown or taken from, since it turns a finished week into the next
// one. In a week of 7 days, a taken count of 7 raises the week index and returns the count to 0,
// while counts 0 to 6 change nothing.
void DailyRewards::TryStartWeek() {
    int taken = TakenRewardsCount();
    // A stored count below -1 is no count; one past the end (a week shortened remotely) is a finished week.
    if (taken <= -1) {
        CustomPrefstore::SetInt(TakenRewardsCountKey, 0);
    } else if (taken >= static_cast<int>(CurrentWeekConfig().size())) {
        CustomPrefstore::SetInt(WeekIndexKey, WeekIndex() + 1);
        CustomPrefstore::SetInt(TakenRewardsCountKey, 0);
    }
}

bool DailyRewards::Take(int index, bool isX2) {
    const Week& week = CurrentWeekConfig();
    if (index < 0 || index >= static_cast<int>(week.size())) {
        CustomDebug::LogError("[DailyRewards] no day " + std::to_string(index) + " in the current week");
        return false;
    }
    const std::optional<Reward>& reward = week[static_cast<size_t>(index)];
    // Refused before anything is stored, so the day stays untaken and the last take date is
    // unchanged.
    if (reward && reward->type == Reward::Type::Skin && reward->skin == SkinType::None) {
        CustomDebug::LogError("[DailyRewards] the reward of day " + std::to_string(index) + " names no skin");
        return false;
    }
    if (reward) {
        // Doubling is done in long long and capped at the int maximum: 1500000000 gems doubled
        // would be 3000000000, so 2147483647 are given.
        if (reward->type == Reward::Type::Gems)
            Player::AddGems(isX2 ? static_cast<int>(std::min<long long>(2LL * reward->count,
                                                                        std::numeric_limits<int>::max()))
                                 : reward->count,
                            GameAnalytics::GemsEarningSource::DailyReward, GameMode::None, 0);
        else
            Player::BuySkin(reward->skin, GameAnalytics::ItemGetType::DailyReward);
    }
    // An empty day grants nothing but still counts as taken; otherwise the calendar would be stuck
    // on it.
    CustomPrefstore::SetInt(TakenRewardsCountKey, TakenRewardsCount() + 1);
    CustomPrefstore::SetDateTime(LastTakeDateKey, LocalTime::Now());
    if (reward)
        GameAnalytics::SendCalendarRewardClaimEvent(WeekIndex(), index, reward->type, isX2);
    return true;
}

// Moves the last take one day back, so a reward taken today looks like yesterday's and the next is
// available at once.
void DailyRewards::UnlockNextReward() {
    Orvo::DateTime last = LastTakeDate();
    // A date less than one day after the start of the calendar has no previous day to move to.
    if (last.Ticks() >= Orvo::TimeSpan::TicksPerDay)
        CustomPrefstore::SetDateTime(LastTakeDateKey, last.AddDays(-1));
}

// Starting again while running replaces the target and callback but keeps the single subscription,
// so Tick still runs once per update.
void CountdownTimer::Start(Orvo::DateTime target, std::function<void()> finished) {
    Target = target;
    onFinished = std::move(finished);
    if (!listening) {
        listening = true;
        Core::Scheduler::EventUpdate.Add({this, &CountdownTimer::Tick});
    }
}

// Drops the callback without calling it, and does no harm when the timer is not running.
void CountdownTimer::Stop() {
    onFinished = nullptr;
    if (listening) {
        listening = false;
        Core::Scheduler::EventUpdate.Remove({this, &CountdownTimer::Tick});
    }
}

void CountdownTimer::Tick() {
    if (LocalTime::Now() <= Target)
        return;
    // The callback is moved out first because Stop clears onFinished. It runs last, after
    // unsubscribing, so it may call Start again without that new countdown being stopped.
    std::function<void()> callback = std::move(onFinished);
    Stop();
    if (callback)
        callback();
}

} // namespace Tumblix
