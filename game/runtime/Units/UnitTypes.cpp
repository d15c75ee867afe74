/*
 * Loads screen tween data by content path and keeps it in a map, so screens naming the same path
 * share one object. The same map serves the way back, from object to path.
 */
#include "game/runtime/Units/UnitTypes.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

#include <map>

namespace Core {

namespace {
std::map<std::string, std::shared_ptr<const UiTweenUnitData>>& Loaded() {
    static std::map<std::string, std::shared_ptr<const UiTweenUnitData>> loaded;
    return loaded;
}
} // namespace

std::shared_ptr<const UiTweenUnitData> LoadUiTweenUnitData(const std::string& path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    std::optional<UiTweenUnitData> data = Orvo::Resources::Load<UiTweenUnitData>(path);
    // A failure is not stored, so the next request for the path tries and logs again.
    if (!data) {
        Orvo::Log::Error("no screen tween data '" + path + "' among the content; the screen appears at once");
        return nullptr;
    }
    return loaded[path] = std::make_shared<const UiTweenUnitData>(*data);
}

std::string UiTweenUnitDataPath(const std::shared_ptr<const UiTweenUnitData>& data) {
    // Matches by pointer, so data built in code gives "" even when its values equal a loaded
    // asset's.
    if (data)
        for (const auto& [path, loaded] : Loaded())
            if (loaded == data)
                return path;
    return "";
}

} // namespace Core
