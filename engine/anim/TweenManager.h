#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"

#include <deque>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvo {

class Engine;

namespace TweenDetail {

struct Entry {
    std::uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool ending = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float delayLeft = 0.0f;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;
    float timeScale = 1.0f;
    std::uint64_t target = 0;
    std::function<void()> begin;
    // Applies eased progress; false means the target is gone and the tween dies without completing.
    std::function<bool(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

// Shared with the handles so a handle outliving its manager reads as inactive. Slots sit in a deque so
// callbacks that start new tweens never move the entry being stepped.
struct Registry {
    std::deque<Entry> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order; // (slot, generation) in start order

    Entry* Find(std::uint32_t index, std::uint32_t generation);
    float Progress(const Entry& e, float linear) const;
    void Step(std::uint32_t index, std::uint32_t generation, float deltaTime, float unscaledDeltaTime);
    // Ends a live tween; complete jumps to the end value first and runs OnComplete.
    void End(std::uint32_t index, std::uint32_t generation, bool complete);
};

} // namespace TweenDetail

enum class RotationPath : int {
    Fast = 0,          // each Euler angle the shortest way (at most 180 degrees)
    FastBeyond360 = 1, // straight to the given angles, whole turns included (-1800 turns five times)
};

// Owns every tween and advances them once per frame. Main thread only. Tweens started during an
// Update (from a callback) take their first step in the next Update.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager engines step each frame, through a TweenRunner installed in `engine` on first use there;
    // the transform, colour and UI shortcuts start their tweens here, in their target's engine.
    static TweenManager& Default(Engine& engine);
    // The same manager without installing the runner: for calls that only end tweens (they may come
    // while an engine is tearing its objects down).
    static TweenManager& DefaultWithoutRunner();

    void Update(float deltaTime, float unscaledDeltaTime);

    // The building block: `begin` runs once when the delay is over (to read start values), `apply`
    // receives the eased progress each step (0..1, beyond for overshooting eases) and returns false
    // when its target has gone, which kills the tween without completing it.
    Tween Start(float duration, std::function<void()> begin, std::function<bool(float)> apply);

    // A float from `from` to `to`.
    Tween To(float from, float to, float duration, std::function<void(float)> setter);

    // Any value with + - and * float (float, vectors, colours); the start value is read when the delay
    // is over.
    template <typename T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        auto start = std::make_shared<T>();
        return Start(
            duration, [getter, start] { *start = getter(); },
            [setter, start, endValue](float p) {
                setter(*start + (endValue - *start) * p);
                return true;
            });
    }

    // Euler angles in degrees from the value read at the start to `endAngles`, per `mode`.
    Tween Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endAngles,
                 float duration, RotationPath mode = RotationPath::Fast);

    // Shakes a value around its start: the offset swings `vibrato` times towards and away from `punch`
    // with shrinking amplitude and comes back to zero at the end. Elasticity 0..1 scales the swing to
    // the far side (0: only towards `punch`).
    Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                float duration, int vibrato = 10, float elasticity = 1.0f);
    static Vector3 PunchOffset(Vector3 punch, float progress, int vibrato, float elasticity);

    // Kills every tween started with SetTarget(targetId); returns how many.
    int KillTarget(std::uint64_t targetId, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

private:
    std::shared_ptr<TweenDetail::Registry> registry_;
};

} // namespace Orvo
