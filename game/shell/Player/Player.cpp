/*
 * Holds the player's progress as one record in memory and keeps the stored copy in step with it.
 * Record loads it on first use, and the methods that change it write the whole record back through
 * Save. Load goes from text to JSON through ParseStored and from JSON to a checked record through
 * RecordReader; when something had to be repaired or given up, the old text is kept under a second
 * key. Level records are found by their place in a mode's list, so reading and filling both take
 * care not to shift an index.
 */
#include "game/shell/Player/Player.h"

#include "engine/base/ProcessState.h"
#include "engine/json/JsonChecks.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Skins/Skins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

namespace Tumblix {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefstore;

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();

// Whether a stored number names a skin the game has.
bool IsKnownSkin(long long value) {
    // A range test, which relies on the skin numbers running without a gap from Classic to Skin19.
    // A new last skin has to move the upper bound, or stored records naming it lose it on load.
    return value >= static_cast<long long>(SkinType::Classic) &&
           value <= static_cast<long long>(SkinType::Skin19);
}

std::optional<GameMode> KnownMode(const Orvo::Json& value) {
    std::optional<int> number = Orvo::IntegerOf<int>(value);
    if (!number)
        return std::nullopt;
    // Compared with the listed modes one by one, so a number between two of them is refused, which
    // a range test would let through.
    for (GameMode mode : AllGameModes)
        if (static_cast<int>(mode) == *number)
            return mode;
    return std::nullopt;
}

// Reads a stored record member by member, so one bad member costs only itself: a member that does not read
// keeps its default, a number outside its range is held at the nearest bound (never wrapped), and each such
// repair is named in `problems`.
class RecordReader {
public:
    // Still empty after Read when the record needed no repair; Load then neither keeps a copy of
    // the text nor writes the record back.
    std::vector<std::string> problems;

    Player::Data Read(const Orvo::Json& json) {
        // Starts from the declared defaults, which stay in place for members that are missing or
        // do not read.
        Player::Data record;
        record.gems = Count(json, "gems", record.gems, 0, IntMax, "gems");
        record.additionalStars =
            Count(json, "additionalStars", record.additionalStars, 0, IntMax, "additionalStars");
        ReadModes(json, record.modesInfos);
        if (const Orvo::Json* skin = Member(json, "currentSkin")) {
            std::optional<int> value = Orvo::IntegerOf<int>(*skin);
            if (value && IsKnownSkin(*value))
                record.currentSkin = static_cast<SkinType>(*value);
            else
                problems.push_back("currentSkin " + skin->dump() + " names no skin");
        }
        if (const Orvo::Json* skins = Member(json, "unlockedSkins")) {
            if (!skins->is_array()) {
                problems.push_back("unlockedSkins is not an array");
            } else {
                // The default list is cleared only once the stored one proves to be an array. A
                // missing or wrongly typed member thus keeps the default skins, while an empty
                // array really means none.
                record.unlockedSkins.clear();
                for (const Orvo::Json& skin : *skins) {
                    std::optional<int> value = Orvo::IntegerOf<int>(skin);
                    if (value && IsKnownSkin(*value))
                        record.unlockedSkins.push_back(static_cast<SkinType>(*value));
                    else
                        problems.push_back("unlockedSkins " + skin.dump() + " names no skin");
                }
            }
        }
        return record;
    }

private:
    static const Orvo::Json* Member(const Orvo::Json& json, const char* name) {
        auto it = json.find(name);
        // A null member counts as missing, so it takes the default without being reported as a
        // problem.
        return it == json.end() || it->is_null() ? nullptr : &*it;
    }

    // Compares as a double first, so numbers too large for an int can still be placed against the
    // bounds. For gems, 3000000000 is held at 2147483647 and -5 at 0, while 2.7 is in range but
    // not whole and becomes 2. A missing member, or one that is not a number, gives the fallback.
    int Count(const Orvo::Json& json, const char* name, int fallback, int min, int max,
              const std::string& where) {
        const Orvo::Json* value = Member(json, name);
        if (!value)
            return fallback;
        double number = 0;
        if (value->is_number_unsigned())
            number = static_cast<double>(value->get<std::uint64_t>());
        else if (value->is_number_integer())
            number = static_cast<double>(value->get<std::int64_t>());
        else if (value->is_number_float())
            number = value->get<double>();
        else {
            problems.push_back(where + " " + value->dump() + " is not a number");
            return fallback;
        }
        // NaN compares false with both bounds, so it would slip through the range test and reach a
        // cast to int that has no defined result.
        if (std::isnan(number)) {
            problems.push_back(where + " is not a number");
            return fallback;
        }
        if (number < min || number > max) {
            int held = number < min ? min : max;
            problems.push_back(where + " " + value->dump() + " is held at " + std::to_string(held));
            return held;
        }
        if (std::optional<int> whole = Orvo::IntegerOf<int>(*value))
            return *whole;
        problems.push_back(where + " " + value->dump() + " is not a whole number");
        // The range test above has made sure that the number fits an int; the cast drops the
        // fraction.
        return static_cast<int>(number);
    }

    void ReadModes(const Orvo::Json& json, std::vector<Player::Data::ModeInfo>& modes) {
        const Orvo::Json* list = Member(json, "modesInfos");
        if (!list)
            return;
        if (!list->is_array()) {
            problems.push_back("modesInfos is not an array");
            return;
        }
        for (const Orvo::Json& entry : *list) {
            std::optional<GameMode> mode =
                entry.is_object() && entry.contains("mode") ? KnownMode(entry["mode"]) : std::nullopt;
            if (!mode) {
                problems.push_back("a mode record " +
                                   std::string(entry.is_object() ? "names no mode" : "is no object"));
                continue;
            }
            const std::string where = "mode " + std::to_string(static_cast<int>(*mode));
            // FindMode stops at the first record of a mode, so a second one would be out of its
            // reach and yet be counted by CompletedLevesCount.
            if (std::any_of(modes.begin(), modes.end(),
                            [&](const Player::Data::ModeInfo& m) { return m.mode == *mode; })) {
                problems.push_back(where + " has a second record; the first is kept");
                continue;
            }
            Player::Data::ModeInfo info{*mode, {}};
            if (const Orvo::Json* levels = Member(entry, "levelsInfo")) {
                if (!levels->is_array()) {
                    problems.push_back(where + " levelsInfo is not an array");
                } else {
                    // An entry is added for each element, readable or not. If the second of three
                    // is a plain string, it becomes a level with one star at index 1 and the third
                    // stays at index 2; as the last element it would get no star.
                    for (size_t i = 0; i < levels->size(); ++i)
                        info.levelsInfo.push_back(ReadLevel((*levels)[i], i + 1 < levels->size(),
                                                            where + " level " + std::to_string(i)));
                }
            }
            modes.push_back(std::move(info));
        }
    }

    // A level record that does not read keeps its place, so later levels keep their index; one with records
    // after it was played past, so it holds a star.
    Player::Data::LevelInfo ReadLevel(const Orvo::Json& entry, bool hasLater, const std::string& where) {
        Player::Data::LevelInfo level;
        const int unreadStars = hasLater ? 1 : 0;
        if (!entry.is_object()) {
            problems.push_back(where + " is no object");
            level.receivedStars = unreadStars;
            return level;
        }
        const Orvo::Json* stars = Member(entry, "receivedStars");
        level.receivedStars = Count(entry, "receivedStars", stars && !stars->is_number() ? unreadStars : 0, 0,
                                    Player::MaxLevelStars, where + " receivedStars");
        if (const Orvo::Json* gem = Member(entry, "wasGemCollected")) {
            if (gem->is_boolean())
                level.wasGemCollected = gem->get<bool>();
            else
                problems.push_back(where + " wasGemCollected " + gem->dump() + " is not true or false");
        }
        return level;
    }
};

// Strict JSON first, then the lenient reader, then as much of a damaged text as is well formed.
Orvo::Json ParseStored(const std::string& text, bool& damaged) {
    // Stays false when the lenient reader succeeds: such text counts as whole, so Load keeps no
    // copy of it on that ground alone. The prefix reader is the last resort, and its result may
    // lack members or not be an object at all.
    damaged = false;
    try {
        return Orvo::ParseJson(text);
    } catch (const std::exception&) {
    }
    try {
        return Orvo::ParseJsonLenient(text);
    } catch (const std::exception& error) {
        damaged = true;
        CustomDebug::LogError(std::string("[Player] stored progress is damaged: ") + error.what());
        return Orvo::ParseJsonPrefix(text);
    }
}

long long Saturated(long long value) {
    // Star sums are built in 64 bits and brought into int range here before they are cast:
    // 2147483647 additional stars plus 3 earned ones stay 2147483647.
    return std::clamp<long long>(value, std::numeric_limits<int>::min(), IntMax);
}

} // namespace

Player::Data& Player::Record() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { data.reset(); });
    // The access point for the other methods. The reference it returns ends with the next Reload
    // or process reset, so it should not be kept across them.
    if (!data)
        Load();
    return *data;
}

void Player::Load() {
    // Three outcomes: a readable object becomes the record, repaired where needed; text that gives
    // no usable object is set aside and a new record starts; empty text starts a new record with
    // nothing set aside.
    std::string text = CustomPrefstore::GetString(DataKey);
    if (!text.empty()) {
        bool damaged = false;
        Orvo::Json json = ParseStored(text, damaged);
        if (json.is_object() && Orvo::NestsWithin(json)) {
            RecordReader reader;
            data = reader.Read(json);
            if (damaged || !reader.problems.empty()) {
                // The text as it was is kept aside; every member that still reads stays in play.
                std::string repairs = damaged ? "the text is damaged" : "";
                for (const std::string& problem : reader.problems)
                    repairs += (repairs.empty() ? "" : "; ") + problem;
                // The original text is stored under the second key before Save replaces the main
                // one; in the other order a failure between the two could lose it.
                CustomPrefstore::SetString(UnreadableDataKey, text, true);
                Orvo::Log::Error(std::string("Player progress \"") + DataKey + "\" was partly unreadable (" +
                                 repairs + "); kept as \"" + UnreadableDataKey +
                                 "\" and every member that reads is kept");
                // Writes the repaired record back, so the next load reads clean data and does not
                // report the same problems again.
                Save();
            }
            return;
        }
        // Kept aside before the new record overwrites it; logged in every build, as progress is at stake.
        CustomPrefstore::SetString(UnreadableDataKey, text, true);
        Orvo::Log::Error(std::string("Player progress \"") + DataKey + "\" could not be read; kept as \"" +
                         UnreadableDataKey + "\" and a new record started");
    }
    // Has to be set before the two calls below. Save reads through the optional, and AddGems calls
    // Record, which would enter Load again without end if there were no record yet.
    data = Data{};
    Save();
    AddGems(StartingGems, GameAnalytics::GemsEarningSource::StartingGift, GameMode::None, 0);
}

void Player::Save() {
    // Needs a loaded record, as the optional is read without a test; callers go through Record or
    // Load first.
    CustomPrefstore::SetObjectValue(DataKey, *data, false);
}

void Player::Reload() {
    // Drops the record without saving; the next access reads the stored text again.
    data.reset();
}

int Player::Gems() {
    return Record().gems;
}

void Player::AddGems(int gems, GameAnalytics::GemsEarningSource source, GameMode mode, int levelIndex) {
    if (gems < 0) {
        Orvo::Log::Error("[Player] a gain of " + std::to_string(gems) + " gems is refused");
        return;
    }
    // Added in 64 bits so that the sum cannot overflow. A balance of 2147483640 plus 20 gems is
    // held at 2147483647, while analytics below still gets the 20. Calling Record here also loads
    // the data that the next lines use directly.
    long long balance = static_cast<long long>(Record().gems) + gems;
    if (balance > IntMax) {
        Orvo::Log::Warning("[Player] the gem balance is held at its largest value");
        balance = IntMax;
    }
    data->gems = static_cast<int>(balance);
    // Stored before the event and analytics go out, so a listener that reads the balance or calls
    // Reload meets the new value.
    Save();
    EventChangeGems::Register(data->gems);
    GameAnalytics::SendGemsEarnedEvent(mode, levelIndex, gems, source);
}

// Spends all of the count or nothing: with 50 gems, a price of 60 returns false and changes
// nothing. A count of 0 succeeds and is saved and reported like any other.
bool Player::TryRemoveGems(int count, GameAnalytics::SpentGemsTarget target) {
    Data& record = Record();
    if (count < 0) {
        Orvo::Log::Error("[Player] spending " + std::to_string(count) + " gems is refused");
        return false;
    }
    if (record.gems < count)
        return false;
    record.gems -= count;
    Save();
    EventChangeGems::Register(record.gems);
    GameAnalytics::SendGemsSpentEvent(count, target);
    return true;
}

int Player::AdditionalStars() {
    return Record().additionalStars;
}

void Player::SetAdditionalStars(int value) {
    if (value < 0) {
        Orvo::Log::Error("[Player] additional stars of " + std::to_string(value) + " are held at 0");
        // Load holds the stored number at 0 or more as well, so the star total never starts below
        // zero.
        value = 0;
    }
    Record().additionalStars = value;
    Save();
}

SkinType Player::CurrentSkin() {
    return Record().currentSkin;
}

void Player::SetCurrentSkin(SkinType value) {
    // Choosing the skin already in use causes no write. The comparison also loads the record that
    // the next line changes.
    if (Record().currentSkin == value)
        return;
    data->currentSkin = value;
    Save();
}

bool Player::IsSkinUnlocked(SkinType type) {
    const std::vector<SkinType>& skins = Record().unlockedSkins;
    return std::find(skins.begin(), skins.end(), type) != skins.end();
}

// Unlocks and reports the skin but takes no gems; payment is a separate call to TryRemoveGems. It
// does not make the skin the current one either.
void Player::BuySkin(SkinType type, GameAnalytics::ItemGetType getType) {
    Record().unlockedSkins.push_back(type);
    const SkinPurchase* purchase = Skins::GetPurchase(type);
    // A skin without a purchase entry is still unlocked, and is reported with an empty key.
    GameAnalytics::SendUnlockContentEvent(GameAnalytics::CustomizationContentType::Skin,
                                          purchase ? purchase->analyticsKey : std::string(), getType);
    Save();
}

int Player::CompletedLevesCount() {
    int count = 0;
    // Adds up the level records of all modes whatever their stars, so a level with 0 stars counts
    // here, unlike in GetLastLevelIndex.
    for (const Data::ModeInfo& mode : Record().modesInfos)
        count += static_cast<int>(mode.levelsInfo.size());
    return count;
}

// The pointer leads into the record itself; adding a mode or reloading can leave it dangling, so
// it is for use at once.
const Player::Data::ModeInfo* Player::FindMode(GameMode mode) {
    for (const Data::ModeInfo& info : Record().modesInfos)
        if (info.mode == mode)
            return &info;
    return nullptr;
}

int Player::GetLastLevelIndex(GameMode mode) {
    const Data::ModeInfo* info = FindMode(mode);
    if (!info)
        return 0;
    // Counts the levels with at least one star. For stars of 3, 1, 0 the answer is 2, which is
    // also the index of the next level to play, as long as no starless level stands before a
    // starred one.
    return static_cast<int>(
        std::count_if(info->levelsInfo.begin(), info->levelsInfo.end(),
                      [](const Data::LevelInfo& level) { return level.receivedStars > 0; }));
}

int Player::GetModeStars(GameMode mode) {
    const Data::ModeInfo* info = FindMode(mode);
    if (!info)
        return 0;
    long long stars = 0;
    for (const Data::LevelInfo& level : info->levelsInfo)
        stars += level.receivedStars;
    return static_cast<int>(Saturated(stars));
}

int Player::GetEarnedStars() {
    // Starts from the stars given outside levels and adds the total of each listed mode; a mode
    // without a record adds 0.
    long long stars = AdditionalStars();
    for (GameMode mode : AllGameModes)
        stars += GetModeStars(mode);
    return static_cast<int>(Saturated(stars));
}

std::optional<Player::Data::LevelInfo> Player::GetLevelInfo(GameMode mode, int levelIndex) {
    const Data::ModeInfo* info = FindMode(mode);
    // No value means that the level has no record, which differs from a record with 0 stars. The
    // result is a copy, so changing it does not touch the progress.
    if (!info || levelIndex < 0 || levelIndex >= static_cast<int>(info->levelsInfo.size()))
        return std::nullopt;
    return info->levelsInfo[static_cast<size_t>(levelIndex)];
}

// Returns the level's record, making it and the ones before it if needed. For a mode without
// records and index 3, levels 0 to 2 are added with one star each and level 3 with none. A
// negative index gives null, which both callers test for.
Player::Data::LevelInfo* Player::GeExistingOrCreateLevelInfo(GameMode mode, int levelIndex) {
    if (levelIndex < 0) {
        CustomDebug::LogError("[Player] no level record for index " + std::to_string(levelIndex));
        return nullptr;
    }
    Data& record = Record();
    auto it = std::find_if(record.modesInfos.begin(), record.modesInfos.end(),
                           [mode](const Data::ModeInfo& info) { return info.mode == mode; });
    if (it == record.modesInfos.end()) {
        record.modesInfos.push_back(Data::ModeInfo{mode, {}});
        // Adding an element can move the vector's storage, so the iterator is taken again.
        it = record.modesInfos.end() - 1;
    }
    std::vector<Data::LevelInfo>& levels = it->levelsInfo;
    // A level before the one asked for counts as passed, so a record without stars is raised to
    // one. This keeps the count in GetLastLevelIndex in line with the index.
    for (size_t i = 0; i < levels.size() && static_cast<int>(i) < levelIndex; ++i)
        if (levels[i].receivedStars == 0)
            levels[i].receivedStars = 1;
    if (levelIndex >= static_cast<int>(levels.size())) {
        while (static_cast<int>(levels.size()) < levelIndex)
            levels.push_back(Data::LevelInfo{1, false});
        levels.push_back(Data::LevelInfo{0, false});
    }
    // Stores the filled-in records only; a caller that changes the level through the returned
    // pointer has to save again.
    Save();
    return &levels[static_cast<size_t>(levelIndex)];
}

void Player::CompleteLevel(GameMode mode, int levelIndex, int receivedStars) {
    if (receivedStars < 0 || receivedStars > MaxLevelStars) {
        CustomDebug::LogError("[Player] " + std::to_string(receivedStars) +
                              " stars on one level are held at " +
                              std::to_string(std::clamp(receivedStars, 0, MaxLevelStars)));
        // Brought into the same range that the reader enforces on load, so a saved level does not
        // need repair later.
        receivedStars = std::clamp(receivedStars, 0, MaxLevelStars);
    }
    if (Data::LevelInfo* level = GeExistingOrCreateLevelInfo(mode, levelIndex)) {
        // The new count replaces the old one, even a higher one: 3 stars followed by 1 leave 1.
        // The collected gem is left as it was.
        level->receivedStars = receivedStars;
        Save();
    }
}

void Player::CollectGemOnLevel(GameMode mode, int levelIndex) {
    // Works for a level not yet completed: its record is made with 0 stars, and CompleteLevel
    // later fills in the stars and keeps the gem.
    if (Data::LevelInfo* level = GeExistingOrCreateLevelInfo(mode, levelIndex)) {
        level->wasGemCollected = true;
        Save();
    }
}

} // namespace Tumblix
