#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vector2.h"

namespace Orvo {

class UiRect;

// Tweens of a UI rectangle's anchored position and size, started on the default TweenManager and grouped
// under the rectangle (KillTweens of the UiRect). The X and Y forms move one axis and leave the other as it
// is each step, so two of them with their own eases can run together. A destroyed rectangle ends its tweens
// without completing them.
Tween TweenAnchorPos(UiRect& rect, Vector2 position, float duration);
Tween TweenAnchorPosX(UiRect& rect, float x, float duration);
Tween TweenAnchorPosY(UiRect& rect, float y, float duration);
Tween TweenSizeDelta(UiRect& rect, Vector2 size, float duration);

} // namespace Orvo
