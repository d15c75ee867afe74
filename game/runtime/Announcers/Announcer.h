#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/core/Pools/ObjectPool.h"

#include <memory>
#include <optional>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

class ParticleEffect;

// A short-lived pooled picture that flies, grows and fades along curves and ends in a particle burst.
class Announcer : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::SpriteRenderer> spriteRenderer;

    // Shows one pooled announcer for `lifeTime` seconds of game time. Each curve may be absent: without a
    // move curve it shows wherever its copy was, without a scale curve at full size, without an alpha curve
    // opaque.
    static void Play(std::shared_ptr<Orvo::Sprite> sprite, std::shared_ptr<Orvo::Material> material,
                     int sortingLayerId, float angle, Orvo::Vector2 startPosition,
                     Orvo::Vector2 finishPosition, const Orvo::AnimationCurve* moveCurve,
                     const Orvo::AnimationCurve* scaleCurve, const Orvo::AnimationCurve* alphaCurve,
                     float lifeTime, ParticleEffect* finishEffect);

    // The pool of announcers and its template "Announcer", made on first use; null (with a warning) when no
    // pool manager can be had.
    static Modules::General::Obsolete::ObjectPool* Pool();
    // Curve progress at `elapsed` of `lifeTime`: the curve read at the same fraction of its own length.
    static float Progress(const Orvo::AnimationCurve& curve, float elapsed, float lifeTime);

    void Awake() override;

private:
    struct Show {
        std::shared_ptr<Orvo::Sprite> sprite;
        std::shared_ptr<Orvo::Material> material;
        int sortingLayer = 0;
        float angle = 0.0f;
        Orvo::Vector2 start, finish;
        std::optional<Orvo::AnimationCurve> move, scale, alpha;
        float lifeTime = 1.0f;
        Orvo::Ref<ParticleEffect> finishEffect;
    };
    Orvo::Routine Life(Show show);
    void Apply(const Show& show, float elapsed);

    static inline Orvo::Ref<Orvo::SceneObject> templateObject;
    static inline Orvo::Ref<Modules::General::Obsolete::ObjectPool> pool;
};

} // namespace Core
