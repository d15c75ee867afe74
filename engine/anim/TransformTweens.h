#pragma once

#include "engine/anim/TweenManager.h"
#include "engine/math/Vector3.h"

namespace Orvo {

class Transform;

// Tweens of a transform, started on the default TweenManager and grouped under the transform (KillTweens).
// A tween whose transform is destroyed dies at its next step without completing. Single-axis moves write
// only their axis each step, so x and y tweens with different eases run side by side. Start values are
// read when a tween's delay is over.

Tween TweenMove(Transform& transform, Vector3 position, float duration);
Tween TweenMoveX(Transform& transform, float x, float duration);
Tween TweenMoveY(Transform& transform, float y, float duration);
Tween TweenMoveZ(Transform& transform, float z, float duration);
Tween TweenLocalMove(Transform& transform, Vector3 localPosition, float duration);
Tween TweenLocalMoveX(Transform& transform, float x, float duration);
Tween TweenLocalMoveY(Transform& transform, float y, float duration);
Tween TweenLocalMoveZ(Transform& transform, float z, float duration);

Tween TweenScale(Transform& transform, Vector3 localScale, float duration);
Tween TweenScale(Transform& transform, float localScale, float duration);

// World (TweenRotate) or local Euler angles in degrees; FastBeyond360 turns through every whole turn.
Tween TweenRotate(Transform& transform, Vector3 eulerAngles, float duration,
                  RotationPath mode = RotationPath::Fast);
Tween TweenLocalRotate(Transform& transform, Vector3 eulerAngles, float duration,
                       RotationPath mode = RotationPath::Fast);

// Shakes the local scale around its start value and brings it back there (see TweenManager::Punch).
Tween TweenPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween TweenPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

// Kills the transform's tweens; returns how many.
int KillTweens(const Transform& transform, bool complete = false);

} // namespace Orvo
