/*
 * Builds tweens that move, scale, rotate or punch a transform. The public functions only choose a
 * channel, an axis and an end value, then call Channelled, Rotation or Punched, which start a
 * tween on the default manager. Each of those passes two callbacks: the first records the start
 * value when animation begins, the second computes the value for the current progress and writes
 * it through Write. The callbacks share the recorded start through a shared_ptr and reach the
 * transform through a Ref that they check on each call. Every tween is tagged with TargetOf, the
 * same id KillTweens looks for.
 */
#include "engine/anim/TransformTweens.h"

#include "engine/math/Maths.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Orvo {

namespace {

// Names the transform property a tween works on, so the builders below need no code of their own
// per property. A new channel needs a case in both Read and Write.
enum class Channel { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

Vector3 Read(const Transform& t, Channel channel) {
    switch (channel) {
    case Channel::Position:
        return t.position();
    case Channel::LocalPosition:
        return t.localPosition();
    case Channel::LocalScale:
        return t.localScale();
    case Channel::Rotation:
        return t.eulerAngles();
    case Channel::LocalRotation:
        return t.localEulerAngles();
    }
    return {};
}

void Write(Transform& t, Channel channel, Vector3 value) {
    switch (channel) {
    case Channel::Position:
        t.SetPosition(value);
        break;
    case Channel::LocalPosition:
        t.SetLocalPosition(value);
        break;
    case Channel::LocalScale:
        t.SetLocalScale(value);
        break;
    case Channel::Rotation:
        t.SetEulerAngles(value);
        break;
    case Channel::LocalRotation:
        t.SetLocalEulerAngles(value);
        break;
    }
}

// The grouping id. Starting and killing must both derive it here, or KillTweens would not find the
// tweens.
std::uint64_t TargetOf(const Transform& t) {
    return static_cast<std::uint64_t>(t.GetInstanceID());
}

// `axis` -1 tweens all three components; 0..2 only that one, leaving the others as they are each step.
Tween Channelled(Transform& transform, Channel channel, int axis, Vector3 end, float duration) {
    struct Span {
        Vector3 from;
    };
    Ref<Transform> target(transform);
    // Shared because both callbacks need the same start value, and copying a callback must not
    // split it into separate copies.
    auto span = std::make_shared<Span>();
    return TweenManager::Default(transform.sceneObject().engine())
        .Start(
            duration,
            [target, span, channel] {
                // Runs at the first animated step and not at the call, so movement during a delay
                // is taken into account.
                if (Transform* t = target.Get())
                    span->from = Read(*t, channel);
            },
            [target, span, channel, axis, end](float p) {
                Transform* t = target.Get();
                if (!t)
                    return false;
                // Always computed from the recorded start, so errors don't build up from step to
                // step. Progress above 1, as Back and Elastic eases produce, carries the value
                // past the end.
                Vector3 value = span->from + (end - span->from) * p;
                if (axis >= 0) {
                    // Takes the other two components from the transform as it is now. With from.x
                    // = 1, end.x = 5 and p = 0.5, a current value of (1, 7, 3) becomes (3, 7, 3),
                    // so a y tween running alongside keeps its 7.
                    Vector3 now = Read(*t, channel);
                    now[axis] = value[axis];
                    value = now;
                }
                Write(*t, channel, value);
                return true;
            })
        .SetTarget(TargetOf(transform));
}

// Fixes the turn per axis once, at the start, and then only scales it. The angles aren't read back
// between steps, so a transform that reports the same orientation with different numbers can't
// disturb the path.
Tween Rotation(Transform& transform, Channel channel, Vector3 end, float duration, RotationPath mode) {
    struct Span {
        Vector3 from;
        Vector3 by;
    };
    Ref<Transform> target(transform);
    auto span = std::make_shared<Span>();
    return TweenManager::Default(transform.sceneObject().engine())
        .Start(
            duration,
            [target, span, channel, end, mode] {
                Transform* t = target.Get();
                if (!t)
                    return;
                span->from = Read(*t, channel);
                // Outside Fast mode the plain difference is kept: 0 to 720 gives 720, two whole
                // turns. Fast takes DeltaAngle for each axis instead.
                for (int i = 0; i < 3; ++i)
                    span->by[i] = mode == RotationPath::Fast ? Maths::DeltaAngle(span->from[i], end[i])
                                                             : end[i] - span->from[i];
            },
            [target, span, channel](float p) {
                Transform* t = target.Get();
                // Returning false makes the manager end the tween without running its completion
                // callback.
                if (!t)
                    return false;
                Write(*t, channel, span->from + span->by * p);
                return true;
            })
        .SetTarget(TargetOf(transform));
}

// The offset is added to the recorded start, not to the current value, so it doesn't accumulate.
// It is zero at p = 1, which puts the transform back on its start value.
Tween Punched(Transform& transform, Channel channel, Vector3 punch, float duration, int vibrato,
              float elasticity) {
    Ref<Transform> target(transform);
    auto from = std::make_shared<Vector3>();
    return TweenManager::Default(transform.sceneObject().engine())
        .Start(
            duration,
            [target, from, channel] {
                if (Transform* t = target.Get())
                    *from = Read(*t, channel);
            },
            [target, from, channel, punch, vibrato, elasticity](float p) {
                Transform* t = target.Get();
                if (!t)
                    return false;
                Write(*t, channel, *from + TweenManager::PunchOffset(punch, p, vibrato, elasticity));
                return true;
            })
        .SetTarget(TargetOf(transform));
}

} // namespace

Tween TweenMove(Transform& t, Vector3 position, float duration) {
    return Channelled(t, Channel::Position, -1, position, duration);
}
Tween TweenMoveX(Transform& t, float x, float duration) {
    // The zeros are placeholders: with axis 0, only the x component of the end value is ever
    // written.
    return Channelled(t, Channel::Position, 0, Vector3(x, 0, 0), duration);
}
Tween TweenMoveY(Transform& t, float y, float duration) {
    return Channelled(t, Channel::Position, 1, Vector3(0, y, 0), duration);
}
Tween TweenMoveZ(Transform& t, float z, float duration) {
    return Channelled(t, Channel::Position, 2, Vector3(0, 0, z), duration);
}
Tween TweenLocalMove(Transform& t, Vector3 localPosition, float duration) {
    return Channelled(t, Channel::LocalPosition, -1, localPosition, duration);
}
Tween TweenLocalMoveX(Transform& t, float x, float duration) {
    return Channelled(t, Channel::LocalPosition, 0, Vector3(x, 0, 0), duration);
}
Tween TweenLocalMoveY(Transform& t, float y, float duration) {
    return Channelled(t, Channel::LocalPosition, 1, Vector3(0, y, 0), duration);
}
Tween TweenLocalMoveZ(Transform& t, float z, float duration) {
    return Channelled(t, Channel::LocalPosition, 2, Vector3(0, 0, z), duration);
}
Tween TweenScale(Transform& t, Vector3 localScale, float duration) {
    return Channelled(t, Channel::LocalScale, -1, localScale, duration);
}
Tween TweenScale(Transform& t, float localScale, float duration) {
    // Forwards to the Vector3 overload, giving all three axes the same end scale.
    return TweenScale(t, Vector3(localScale, localScale, localScale), duration);
}
Tween TweenRotate(Transform& t, Vector3 eulerAngles, float duration, RotationPath mode) {
    return Rotation(t, Channel::Rotation, eulerAngles, duration, mode);
}
Tween TweenLocalRotate(Transform& t, Vector3 eulerAngles, float duration, RotationPath mode) {
    return Rotation(t, Channel::LocalRotation, eulerAngles, duration, mode);
}
Tween TweenPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punched(t, Channel::LocalScale, punch, duration, vibrato, elasticity);
}
Tween TweenPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punched(t, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}

// Uses the manager accessor that needs no engine, since ending tweens requires no stepping. Kills
// every tween tagged with this transform's id, whichever channel it works on.
int KillTweens(const Transform& t, bool complete) {
    return TweenManager::DefaultWithoutRunner().KillTarget(TargetOf(t), complete);
}

} // namespace Orvo
