#pragma once

#include "engine/anim/Ease.h"
#include "engine/json/Json.h"

namespace Core {

// How one kind of screen appears and disappears; a settings asset shared by the units that reference it.
struct UiTweenUnitData {
    float showDuration = 0.0f;
    Orvo::Ease curveShow = Orvo::Ease::Unset;
    float hideDuration = 0.0f;
    Orvo::Ease curveHide = Orvo::Ease::Unset;

    ORVO_JSON_FIELDS(UiTweenUnitData, showDuration, curveShow, hideDuration, curveHide)
};

} // namespace Core
