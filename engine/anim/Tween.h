#pragma once

#include "engine/anim/Ease.h"
#include "engine/curves/AnimationCurve.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Orvo {

namespace TweenDetail {
struct Registry;
}

// A handle to a running tween. It stays valid to hold after the tween has ended: then it reads as not
// active and every call does nothing. Setters return the handle so a tween is configured in one
// expression; they may be called while it runs (switching to unscaled time mid-way is allowed).
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Progress is read off the curve at (linear progress) x (the time of the curve's last key).
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // true: advance by unscaled (real) frame time; false (the default): by game time.
    Tween& SetUnscaled(bool unscaled);
    // Speed factor of this tween alone, applied on top of the chosen time.
    Tween& SetTimeScale(float timeScale);
    // Groups the tween under an id for TweenManager::KillTarget.
    Tween& SetTarget(std::uint64_t targetId);
    // Runs after every step that applied a value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once when the tween reaches its end (or is killed with complete = true), after OnUpdate.
    Tween& OnComplete(std::function<void()> callback);
    // Runs once when the tween goes, for whatever reason, after OnComplete.
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween. complete = false leaves the value where it is and skips OnComplete; true jumps to
    // the end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Running (in its delay or animating) and neither completed nor killed.
    bool IsActive() const;
    bool IsPlaying() const { return IsActive(); }
    bool IsUnscaled() const;
    float TimeScale() const;
    float Duration() const;
    // Seconds animated so far (the delay not counted).
    float Elapsed() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween& a, const Tween& b) {
        return a.registry_.lock() == b.registry_.lock() && a.index_ == b.index_ &&
               a.generation_ == b.generation_;
    }

private:
    friend class TweenManager;
    Tween(std::weak_ptr<TweenDetail::Registry> registry, std::uint32_t index, std::uint32_t generation)
        : registry_(std::move(registry)), index_(index), generation_(generation) {}

    std::weak_ptr<TweenDetail::Registry> registry_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace Orvo
