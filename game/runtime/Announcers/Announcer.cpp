/*
 * Shows a pooled sprite for a limited time, driven each frame by optional curves. The static Play
 * pops a copy from a shared pool, packs its arguments into a Show and starts the Life coroutine on
 * that copy. Life dresses the copy, calls Apply every frame, plays the finish effect and hands the
 * object back. The pool and its template are separate static refs because they have different
 * lifetimes.
 */
#include "game/runtime/Announcers/Announcer.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Singletons/SingletonEngine.h"
#include "game/runtime/Effects/EffectPlayer.h"
#include "game/runtime/Effects/ParticleEffect.h"

#include <algorithm>
#include <stdexcept>

namespace Core {

using namespace Modules::General::Obsolete;

// Not authored: the pool's template is made here, and its copies need the type known.
void Announcer::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<Announcer>("Announcer");
}

void Announcer::Awake() {
    auto* renderer = GetComponent<Orvo::SpriteRenderer>();
    if (!renderer)
        renderer = &sceneObject().AddComponent<Orvo::SpriteRenderer>();
    spriteRenderer = Orvo::Ref<Orvo::SpriteRenderer>(renderer);
}

ObjectPool* Announcer::Pool() {
    // The ref reads empty once the pool is destroyed; the code below then builds a new pool around
    // the surviving template.
    if (ObjectPool* alive = pool.Get())
        return alive;
    if (!templateObject) {
        // Shared by every player of the run, beside the pool manager singleton that pools it.
        Orvo::Engine* engine = Modules::General::SingletonEngine();
        if (!engine)
            throw std::logic_error("announcers need a running engine");
        Orvo::SceneObject& object = engine->CreateObject("Announcer");
        // Switched off before it gets its components, so the template itself is not shown.
        object.SetActive(false);
        object.AddComponent<Announcer>();
        object.AddComponent<Orvo::SpriteRenderer>();
        engine->DontDestroyOnLoad(object);
        templateObject = Orvo::Ref<Orvo::SceneObject>(&object);
    }
    // The pool goes with the scene its manager lived in; the template stays for the run.
    // No manager can be made (one being torn down still counts): there is nothing to show with.
    PoolManager* manager = PoolManager::Instance();
    if (!manager) {
        Orvo::Log::Warning("Announcer: there is no pool manager; nothing is shown.");
        return nullptr;
    }
    ObjectPool& made = manager->PoolForObject(*templateObject);
    pool = Orvo::Ref<ObjectPool>(&made);
    return &made;
}

// With a life of 2, 0.5 elapsed and the last key at time 4, the fraction is 0.25 and the curve is
// read at time 1. An empty curve gives 0; a life of zero or less reads the curve's end.
float Announcer::Progress(const Orvo::AnimationCurve& curve, float elapsed, float lifeTime) {
    if (curve.length() == 0)
        return 0.0f;
    float fraction = lifeTime > 0.0f ? elapsed / lifeTime : 1.0f;
    return curve.Evaluate(fraction * curve[curve.length() - 1].time);
}

void Announcer::Play(std::shared_ptr<Orvo::Sprite> sprite, std::shared_ptr<Orvo::Material> material,
                     int sortingLayerId, float angle, Orvo::Vector2 startPosition,
                     Orvo::Vector2 finishPosition, const Orvo::AnimationCurve* moveCurve,
                     const Orvo::AnimationCurve* scaleCurve, const Orvo::AnimationCurve* alphaCurve,
                     float lifeTime, ParticleEffect* finishEffect) {
    ObjectPool* shared = Pool();
    Orvo::SceneObject* object = shared ? shared->Pop() : nullptr;
    // Without a pool or a free object the whole show is dropped, finish effect included.
    if (!object)
        return;
    auto* announcer = object->GetComponent<Announcer>();
    Show show;
    show.sprite = std::move(sprite);
    show.material = std::move(material);
    show.sortingLayer = sortingLayerId;
    show.angle = angle;
    show.start = startPosition;
    show.finish = finishPosition;
    // The curves are copied because the routine outlives this call, while the pointers belong to
    // the caller.
    if (moveCurve)
        show.move = *moveCurve;
    if (scaleCurve)
        show.scale = *scaleCurve;
    if (alphaCurve)
        show.alpha = *alphaCurve;
    show.lifeTime = lifeTime;
    // Held as a ref because the effect may be destroyed during the show; Life checks it before
    // use.
    show.finishEffect = Orvo::Ref<ParticleEffect>(finishEffect);
    announcer->StartRoutine(announcer->Life(std::move(show)));
}

Orvo::Routine Announcer::Life(Show show) {
    Orvo::SpriteRenderer* renderer = spriteRenderer.Get();
    // A pooled copy still carries the look of its last show, so picture, colour, material, layer,
    // scale and tilt are all set again here.
    if (renderer) {
        renderer->SetSprite(show.sprite);
        renderer->SetColor(Orvo::Color(1, 1, 1, 1));
        renderer->SetSharedMaterial(show.material);
        renderer->sortingLayer = show.sortingLayer;
    }
    Orvo::Transform& t = transform();
    t.SetLocalScale(Orvo::Vector3::one());
    t.SetLocalEulerAngles({0.0f, 0.0f, Orvo::Random::Range(-show.angle, show.angle)});
    if (show.move)
        t.SetPosition({show.start.x, show.start.y, 0.0f});
    // Hidden until the first Apply, which comes a frame later; otherwise the picture would flash
    // at full size.
    if (show.scale)
        t.SetLocalScale(Orvo::Vector3::zero());

    float elapsed = 0.0f;
    // A life of zero or less skips the loop and goes straight to the effect and the return.
    while (elapsed < show.lifeTime) {
        co_await Orvo::NextFrame{};
        elapsed += Orvo::Time::deltaTime();
        // Capped so that the last step lands exactly on the curves' ends: with a life of 1, an
        // elapsed 1.01 is applied as 1.
        Apply(show, std::min(elapsed, show.lifeTime));
    }
    if (ParticleEffect* effect = show.finishEffect.Get())
        EffectPlayer::Play(effect, t.position(), Orvo::Quaternion::identity());
    // Must come last, as the object can be handed to another Play from here on.
    ObjectPoolHelper::ReturnToPool(sceneObject());
}

void Announcer::Apply(const Show& show, float elapsed) {
    Orvo::Transform& t = transform();
    if (show.move) {
        float p = Progress(*show.move, elapsed, show.lifeTime);
        // Progress is not clamped, so a curve may overshoot: from 0 to 10, a value of 1.2 gives
        // 12.
        Orvo::Vector2 at = show.start + (show.finish - show.start) * p;
        t.SetPosition({at.x, at.y, 0.0f});
    }
    if (show.scale) {
        float p = Progress(*show.scale, elapsed, show.lifeTime);
        t.SetLocalScale(Orvo::Vector3(p, p, p));
    }
    if (show.alpha)
        if (Orvo::SpriteRenderer* renderer = spriteRenderer.Get()) {
            Orvo::Color c = renderer->color();
            // The alpha curve tells how far the picture has faded: 0 is opaque, 1 is invisible.
            // The colour is read back first to keep its other channels.
            c.a = 1.0f - Progress(*show.alpha, elapsed, show.lifeTime);
            renderer->SetColor(c);
        }
}

} // namespace Core
