#include "game/shell/Player/Player.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "game/shell/Skins/Skins.h"

#include <algorithm>
#include <exception>

namespace Tumblix {

using Modules::General::CustomDebug;
using Modules::General::CustomPrefstore;

namespace {

// Strict JSON first, then the lenient reader; nothing when neither accepts the text.
std::optional<Player::Data> Parse(const std::string& text) {
    try {
        return Orvo::FromJsonText<Player::Data>(text);
    } catch (const std::exception&) {
    }
    try {
        return Orvo::FromJsonTextLenient<Player::Data>(text);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("[Player] stored progress is unreadable: ") + error.what());
        return std::nullopt;
    }
}

} // namespace

Player::Data& Player::Record() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { data.reset(); });
    if (!data)
        Load();
    return *data;
}

void Player::Load() {
    std::string text = CustomPrefstore::GetString(DataKey);
    if (!text.empty()) {
        if (std::optional<Data> stored = Parse(text)) {
            data = std::move(*stored);
            return;
        }
        // Kept aside before the new record overwrites it; logged in every build, as progress is at stake.
        CustomPrefstore::SetString(UnreadableDataKey, text, true);
        Orvo::Log::Error(std::string("Player progress \"") + DataKey + "\" could not be read; kept as \"" +
                         UnreadableDataKey + "\" and a new record started");
    }
    data = Data{};
    Save();
    AddGems(StartingGems, GameAnalytics::GemsEarningSource::StartingGift, GameMode::None, 0);
}

void Player::Save() {
    CustomPrefstore::SetObjectValue(DataKey, *data, false);
}

void Player::Reload() {
    data.reset();
}

int Player::Gems() {
    return Record().gems;
}

void Player::AddGems(int gems, GameAnalytics::GemsEarningSource source, GameMode mode, int levelIndex) {
    Record().gems += gems;
    Save();
    EventChangeGems::Register(data->gems);
    GameAnalytics::SendGemsEarnedEvent(mode, levelIndex, gems, source);
}

bool Player::TryRemoveGems(int count, GameAnalytics::SpentGemsTarget target) {
    Data& record = Record();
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
    Record().additionalStars = value;
    Save();
}

SkinType Player::CurrentSkin() {
    return Record().currentSkin;
}

void Player::SetCurrentSkin(SkinType value) {
    if (Record().currentSkin == value)
        return;
    data->currentSkin = value;
    Save();
}

bool Player::IsSkinUnlocked(SkinType type) {
    const std::vector<SkinType>& skins = Record().unlockedSkins;
    return std::find(skins.begin(), skins.end(), type) != skins.end();
}

void Player::BuySkin(SkinType type, GameAnalytics::ItemGetType getType) {
    Record().unlockedSkins.push_back(type);
    const SkinPurchase* purchase = Skins::GetPurchase(type);
    GameAnalytics::SendUnlockContentEvent(GameAnalytics::CustomizationContentType::Skin,
                                          purchase ? purchase->analyticsKey : std::string(), getType);
    Save();
}

int Player::CompletedLevesCount() {
    int count = 0;
    for (const Data::ModeInfo& mode : Record().modesInfos)
        count += static_cast<int>(mode.levelsInfo.size());
    return count;
}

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
    return static_cast<int>(
        std::count_if(info->levelsInfo.begin(), info->levelsInfo.end(),
                      [](const Data::LevelInfo& level) { return level.receivedStars > 0; }));
}

int Player::GetModeStars(GameMode mode) {
    const Data::ModeInfo* info = FindMode(mode);
    if (!info)
        return 0;
    int stars = 0;
    for (const Data::LevelInfo& level : info->levelsInfo)
        stars += level.receivedStars;
    return stars;
}

int Player::GetEarnedStars() {
    int stars = AdditionalStars();
    for (GameMode mode : AllGameModes)
        stars += GetModeStars(mode);
    return stars;
}

std::optional<Player::Data::LevelInfo> Player::GetLevelInfo(GameMode mode, int levelIndex) {
    const Data::ModeInfo* info = FindMode(mode);
    if (!info || levelIndex < 0 || levelIndex >= static_cast<int>(info->levelsInfo.size()))
        return std::nullopt;
    return info->levelsInfo[static_cast<size_t>(levelIndex)];
}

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
        it = record.modesInfos.end() - 1;
    }
    std::vector<Data::LevelInfo>& levels = it->levelsInfo;
    for (size_t i = 0; i < levels.size() && static_cast<int>(i) < levelIndex; ++i)
        if (levels[i].receivedStars == 0)
            levels[i].receivedStars = 1;
    if (levelIndex >= static_cast<int>(levels.size())) {
        while (static_cast<int>(levels.size()) < levelIndex)
            levels.push_back(Data::LevelInfo{1, false});
        levels.push_back(Data::LevelInfo{0, false});
    }
    Save();
    return &levels[static_cast<size_t>(levelIndex)];
}

void Player::CompleteLevel(GameMode mode, int levelIndex, int receivedStars) {
    if (Data::LevelInfo* level = GeExistingOrCreateLevelInfo(mode, levelIndex)) {
        level->receivedStars = receivedStars;
        Save();
    }
}

void Player::CollectGemOnLevel(GameMode mode, int levelIndex) {
    if (Data::LevelInfo* level = GeExistingOrCreateLevelInfo(mode, levelIndex)) {
        level->wasGemCollected = true;
        Save();
    }
}

} // namespace Tumblix
