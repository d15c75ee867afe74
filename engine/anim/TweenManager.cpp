/*
 * Stores, advances and ends tweens. Start puts an entry in a slot and returns a Tween handle made
 * of slot index and generation; Update then steps the entries in starting order, and each step
 * eases the progress, applies the value and runs the callbacks. When a tween ends its slot is
 * cleared and its generation raised, so old handles no longer match and their calls do nothing.
 * Callbacks may start or kill tweens at any moment, which is why the loops walk copies of the
 * order list and entries are looked up again after a callback.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/TweenRunner.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include "engine/math/Maths.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

using TweenDetail::Entry;
using TweenDetail::Registry;

namespace TweenDetail {

// The one test of whether a handle still means something. If slot 3 was released at generation 7
// it now carries 8, so a handle (3, 7) gets nullptr even when a new tween occupies the slot.
Entry* Registry::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots.size())
        return nullptr;
    Entry& e = slots[index];
    return e.alive && e.generation == generation ? &e : nullptr;
}

// A curve takes precedence over the ease. Its time axis is stretched to the progress: with the
// last key at time 2, linear 0.5 is read at time 1. A curve without keys falls back to linear
// progress, since it has no last key to read.
float Registry::Progress(const Entry& e, float linear) const {
    if (e.curve) {
        if (e.curve->length() == 0)
            return linear;
        return e.curve->Evaluate(linear * e.curve->keys().back().time);
    }
    return Evaluate(e.ease, linear);
}

void Registry::End(std::uint32_t index, std::uint32_t generation, bool complete) {
    Entry* e = Find(index, generation);
    // The ending flag stops recursion: a callback run from here that kills its own tween again
    // returns at this point.
    if (!e || e->ending)
        return;
    e->ending = true;
    if (complete) {
        // A tween completed during its delay hasn't recorded its start value yet, so begin has to
        // run before the end value is applied.
        if (!e->started) {
            e->started = true;
            if (auto begin = e->begin)
                begin();
        }
        if (auto apply = e->apply)
            apply(Progress(*e, 1.0f));
        if (auto update = e->onUpdate)
            update();
    }
    e = &slots[index];
    // Moved out first because resetting the entry would destroy them.
    auto onComplete = complete ? std::move(e->onComplete) : nullptr;
    auto onKill = std::move(e->onKill);
    // Released before the callbacks run, so they see the tween as finished and may reuse the slot.
    std::uint32_t nextGeneration = e->generation + 1;
    *e = Entry{};
    // Resetting the entry also clears the generation, so it is put back one higher; otherwise old
    // handles could match the slot's next tween.
    e->generation = nextGeneration;
    freeSlots.push_back(index);
    if (onComplete)
        onComplete();
    if (onKill)
        onKill();
}

void Registry::Step(std::uint32_t index, std::uint32_t generation, float deltaTime, float unscaledDeltaTime) {
    Entry* e = Find(index, generation);
    if (!e || e->ending)
        return;
    // The tween's own time scale multiplies whichever clock it uses, and it applies to the delay
    // as well.
    float d = (e->unscaled ? unscaledDeltaTime : deltaTime) * e->timeScale;
    if (e->delayLeft > 0.0f) {
        e->delayLeft -= d;
        if (e->delayLeft > 0.0f)
            return;
        // Time left over from the delay goes into the animation. With 0.1 s of delay left and a
        // step of 0.25 s, the first animated step gets 0.15 s, so the overall timing doesn't
        // depend on frame length.
        d = -e->delayLeft;
        e->delayLeft = 0.0f;
    }
    if (!e->started) {
        e->started = true;
        // Called through a copy, because a callback that kills its own tween resets the entry and
        // would destroy the function while it is running.
        if (auto begin = e->begin) {
            begin();
            if (!(e = Find(index, generation)))
                return;
        }
    }
    e->elapsed += d;
    // A zero duration counts as finished at once, which also avoids the division. The cap at 1
    // makes the last step land on the end of the ease, however long the frame was.
    float linear = e->duration > 0.0f ? std::min(1.0f, e->elapsed / e->duration) : 1.0f;
    bool done = linear >= 1.0f;
    if (auto apply = e->apply) {
        // False means the target is gone: the tween ends without its completion callback, but
        // OnKill still runs.
        if (!apply(Progress(*e, linear))) {
            End(index, generation, false);
            return;
        }
        if (!(e = Find(index, generation)))
            return;
    }
    if (auto update = e->onUpdate) {
        update();
        if (!(e = Find(index, generation)))
            return;
    }
    if (done) {
        // The end value is already applied; completing only runs the callbacks.
        e->ending = true;
        // Same order as in End: take the callbacks, release the slot, then call them, OnComplete
        // before OnKill.
        auto onComplete = std::move(e->onComplete);
        auto onKill = std::move(e->onKill);
        std::uint32_t nextGeneration = e->generation + 1;
        *e = Entry{};
        e->generation = nextGeneration;
        freeSlots.push_back(index);
        if (onComplete)
            onComplete();
        if (onKill)
            onKill();
    }
}

} // namespace TweenDetail

// ---- Tween handle ----

namespace {

// Runs f on the entry only while both the manager's registry and this tween exist. That is how
// setters on a finished tween do nothing and getters return the default they set beforehand. The
// locked pointer keeps the registry alive during the call.
template <typename F>
void WithEntry(const std::weak_ptr<Registry>& weak, std::uint32_t index, std::uint32_t generation, F&& f) {
    if (auto registry = weak.lock())
        if (Entry* e = registry->Find(index, generation))
            f(*e);
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) {
        e.ease = ease;
        // Progress prefers a curve, so one set earlier must go or the new ease would have no
        // effect.
        e.curve.reset();
    });
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.curve = std::move(curve); });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) {
        // Ignored once the start value has been read. Before that it replaces the remaining delay,
        // and negative values count as zero.
        if (!e.started)
            e.delayLeft = std::max(0.0f, seconds);
    });
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.unscaled = unscaled; });
    return *this;
}

Tween& Tween::SetTimeScale(float timeScale) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.timeScale = timeScale; });
    return *this;
}

Tween& Tween::SetTarget(std::uint64_t targetId) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.target = targetId; });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.onUpdate = std::move(callback); });
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.onComplete = std::move(callback); });
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    WithEntry(registry_, index_, generation_, [&](Entry& e) { e.onKill = std::move(callback); });
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto registry = registry_.lock())
        registry->End(index_, generation_, complete);
}

bool Tween::IsActive() const {
    bool active = false;
    // A tween in the middle of ending still has its entry, but already reads as inactive.
    WithEntry(registry_, index_, generation_, [&](Entry& e) { active = !e.ending; });
    return active;
}

bool Tween::IsUnscaled() const {
    bool unscaled = false;
    WithEntry(registry_, index_, generation_, [&](Entry& e) { unscaled = e.unscaled; });
    return unscaled;
}

float Tween::TimeScale() const {
    float scale = 0.0f;
    WithEntry(registry_, index_, generation_, [&](Entry& e) { scale = e.timeScale; });
    return scale;
}

float Tween::Duration() const {
    float duration = 0.0f;
    WithEntry(registry_, index_, generation_, [&](Entry& e) { duration = e.duration; });
    return duration;
}

float Tween::Elapsed() const {
    float elapsed = 0.0f;
    // Capped because the stored time can run past the duration in the last step.
    WithEntry(registry_, index_, generation_, [&](Entry& e) { elapsed = std::min(e.elapsed, e.duration); });
    return elapsed;
}

// ---- Manager ----

TweenManager::TweenManager() : registry_(std::make_shared<Registry>()) {}

// Tweens die with their manager without callbacks: whatever they would call may already be gone.
TweenManager::~TweenManager() = default;

// One instance for the whole process, created on first use. KillTweens comes here directly, as it
// has no need of an engine.
TweenManager& TweenManager::DefaultWithoutRunner() {
    static TweenManager manager;
    return manager;
}

TweenManager& TweenManager::Default(Engine& engine) {
    TweenRunner::EnsureIn(engine);
    return DefaultWithoutRunner();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Registry& r = *registry_;
    // A copy, since callbacks may append to the order list. Tweens started during this update are
    // not in it and take their first step in the next one.
    const auto running = r.order;
    for (auto [index, generation] : running) {
        // One tween's failing callback must not hold up the others.
        try {
            r.Step(index, generation, deltaTime, unscaledDeltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween callback threw: ") + e.what());
        } catch (...) {
            Log::Error("A tween callback threw an unknown exception");
        }
    }
    // Ended tweens leave the order list only now, after the loop; until then Find filters them
    // out.
    std::erase_if(r.order, [&](const auto& slot) { return !r.Find(slot.first, slot.second); });
}

// Only registers the tween; neither callback runs before the first step or a completing kill. That
// leaves the caller time to set ease, delay and target on the returned handle. Released slots are
// reused before the list grows, and a negative duration becomes zero.
Tween TweenManager::Start(float duration, std::function<void()> begin, std::function<bool(float)> apply) {
    Registry& r = *registry_;
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Entry& e = r.slots[index];
    e.alive = true;
    e.duration = std::max(0.0f, duration);
    e.begin = std::move(begin);
    e.apply = std::move(apply);
    r.order.emplace_back(index, e.generation);
    return Tween(registry_, index, e.generation);
}

// Has no begin callback, so the start value is fixed at the call and isn't read after a delay.
Tween TweenManager::To(float from, float to, float duration, std::function<void(float)> setter) {
    return Start(duration, nullptr, [from, to, setter = std::move(setter)](float p) {
        if (setter)
            setter(from + (to - from) * p);
        return true;
    });
}

// A sine of vibrato half swings that fades linearly to nothing. With vibrato 10 and elasticity 1,
// progress 0.05 gives 0.95 of the punch and 0.15 gives -0.85. Elasticity scales only the backward
// swings, so 0 removes them. At progress 1 the fade factor is 0, so the offset ends at zero.
Vector3 TweenManager::PunchOffset(Vector3 punch, float progress, int vibrato, float elasticity) {
    float t = Maths::Clamp01(progress);
    float swing = std::sin(t * static_cast<float>(std::max(1, vibrato)) * Maths::PI);
    if (swing < 0.0f)
        swing *= Maths::Clamp01(elasticity);
    return punch * (swing * (1.0f - t));
}

Tween TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    auto start = std::make_shared<Vector3>();
    return Start(
        duration, [getter, start] { *start = getter(); },
        [setter, start, punch, vibrato, elasticity](float p) {
            setter(*start + PunchOffset(punch, p, vibrato, elasticity));
            return true;
        });
}

// Like Punch, reads its start through the getter when animation begins. The turn per axis is
// stored in the shared span, and later steps call only the setter.
Tween TweenManager::Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           Vector3 endAngles, float duration, RotationPath mode) {
    struct Span {
        Vector3 from;
        Vector3 by;
    };
    auto span = std::make_shared<Span>();
    return Start(
        duration,
        [getter, span, endAngles, mode] {
            span->from = getter();
            for (int i = 0; i < 3; ++i)
                span->by[i] = mode == RotationPath::Fast ? Maths::DeltaAngle(span->from[i], endAngles[i])
                                                         : endAngles[i] - span->from[i];
        },
        [setter, span](float p) {
            setter(span->from + span->by * p);
            return true;
        });
}

int TweenManager::KillTarget(std::uint64_t targetId, bool complete) {
    Registry& r = *registry_;
    const auto running = r.order;
    int count = 0;
    for (auto [index, generation] : running) {
        // Looked up afresh on each pass, because the callbacks of a tween killed earlier in the
        // loop may have ended this one too.
        Entry* e = r.Find(index, generation);
        if (e && !e->ending && e->target == targetId) {
            r.End(index, generation, complete);
            ++count;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    Registry& r = *registry_;
    // Tweens that callbacks start during the loop are not in this copy and keep running.
    const auto running = r.order;
    for (auto [index, generation] : running)
        r.End(index, generation, complete);
    std::erase_if(r.order, [&](const auto& slot) { return !r.Find(slot.first, slot.second); });
}

int TweenManager::ActiveCount() const {
    int count = 0;
    // The list may still hold ended tweens until the next Update or KillAll, so its size can't
    // serve as the count.
    for (auto [index, generation] : registry_->order)
        if (Entry* e = registry_->Find(index, generation); e && !e->ending)
            ++count;
    return count;
}

} // namespace Orvo
