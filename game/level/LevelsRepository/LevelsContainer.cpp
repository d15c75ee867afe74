#include "game/level/LevelsRepository/LevelsContainer.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/resources/Resources.h"
#include "framework/core/Singletons/OrvoSingleton.h"
#include "game/level/LevelsRepository/LevelBody.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tumblix::LevelsRepository {

namespace {

LevelsContainer::HeaderPtr At(const std::map<GameMode, std::vector<LevelsContainer::HeaderPtr>>& lists,
                              GameMode mode, int index) {
    auto it = lists.find(mode);
    if (it == lists.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return nullptr;
    return it->second[static_cast<size_t>(index)];
}

int CountOf(const std::map<GameMode, std::vector<LevelsContainer::HeaderPtr>>& lists, GameMode mode) {
    auto it = lists.find(mode);
    return it == lists.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace

void LevelsContainer::EnsureLoaded() {
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] { loaded = false; });
    if (!loaded)
        LoadData();
}

void LevelsContainer::LoadData() {
    loaded = true;
    modeToHeaders.clear();
    modeToEnabledHeaders.clear();
    std::vector<HeaderPtr> all;
    for (auto& asset :
         Orvo::Resources::LoadAll<LevelHeader>(std::string(ResourcePath) + "/" + HeadersFolder)) {
        asset.value.name = asset.name;
        all.push_back(std::make_shared<const LevelHeader>(std::move(asset.value)));
    }
    for (GameMode mode : AllGameModes) {
        std::vector<HeaderPtr> list;
        for (const HeaderPtr& header : all)
            if (header->mode == mode)
                list.push_back(header);
        std::stable_sort(list.begin(), list.end(),
                         [](const HeaderPtr& a, const HeaderPtr& b) { return a->order < b->order; });
        std::vector<HeaderPtr> enabled;
        for (const HeaderPtr& header : list)
            if (!header->isDisabled)
                enabled.push_back(header);
        modeToHeaders[mode] = std::move(list);
        modeToEnabledHeaders[mode] = std::move(enabled);
    }
}

LevelsContainer::HeaderPtr LevelsContainer::GetHeader(GameMode mode, int index) {
    EnsureLoaded();
    return At(modeToHeaders, mode, index);
}

int LevelsContainer::GetLevelsCount(GameMode mode) {
    EnsureLoaded();
    return CountOf(modeToHeaders, mode);
}

int LevelsContainer::GetLevelIndex(const LevelHeader& header) {
    EnsureLoaded();
    const std::vector<HeaderPtr>& list = modeToHeaders[header.mode];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &header)
            return static_cast<int>(i);
    return -1;
}

LevelsContainer::HeaderPtr LevelsContainer::GetEnabledHeader(GameMode mode, int index) {
    EnsureLoaded();
    return At(modeToEnabledHeaders, mode, index);
}

int LevelsContainer::GetEnabledLevelsCount(GameMode mode) {
    EnsureLoaded();
    return CountOf(modeToEnabledHeaders, mode);
}

bool LevelsContainer::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<Level::Level::Data> LevelsContainer::GetLevelData(const LevelHeader& header) {
    if (!IsPlainFileName(header.name))
        throw std::invalid_argument("Level body name '" + header.name +
                                    "' is not a plain file name; a body is found only in " + ResourcePath +
                                    "/" + BodiesFolder);
    std::string path = std::string(ResourcePath) + "/" + BodiesFolder + "/" + header.name;
    if (!Orvo::Resources::Exists(path)) {
        Orvo::Log::Error("Level '" + header.name + "' has no body at '" + path + "'");
        return std::nullopt;
    }
    std::optional<LevelBody> body = Orvo::Resources::Load<LevelBody>(path);
    if (!body)
        return std::nullopt; // the loader logged why
    return std::move(body->data);
}

} // namespace Tumblix::LevelsRepository
