#pragma once

#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Units/UiTweenUnitData.h"
#include "game/runtime/Units/UiTweensUnit.h"
#include "game/runtime/Units/UiUnit.h"

#include <memory>
#include <string>

namespace Core {

// The shared tween data by content path ("Ui/PopupTween"), read once and shared by every screen naming it;
// null (logged) when missing or broken.
std::shared_ptr<const UiTweenUnitData> LoadUiTweenUnitData(const std::string& path);
// The path a loaded asset came from; "" for none.
std::string UiTweenUnitDataPath(const std::shared_ptr<const UiTweenUnitData>& data);

// The authored fields every screen shares, for a screen type's field table.
template <class T>
void UiUnitFields(Orvo::ComponentTypeBuilder<T>& b) {
    ClipField(b, "showClip", &T::showClip);
    b.Field("delayShowClip", &T::delayShowClip).Field("canHideUsingBackButton", &T::canHideUsingBackButton);
}

// The same for a tweened screen, with its tween data by path.
template <class T>
void UiTweensUnitFields(Orvo::ComponentTypeBuilder<T>& b) {
    UiUnitFields(b);
    b.template Property<std::string>(
        "data", [](const T& t) { return UiTweenUnitDataPath(t.data); },
        [](T& t, std::string path) { t.data = path.empty() ? nullptr : LoadUiTweenUnitData(path); });
}

} // namespace Core
