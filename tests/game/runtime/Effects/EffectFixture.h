#pragma once

#include "engine/fx/FxRegistration.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/Pools/ObjectPool.h"
#include "framework/core/Pools/PoolManager.h"
#include "framework/core/Pools/PoolableObjectInfo.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace Core::Testing {

// Effects on pooled copies: the particle and trail settings the tests use go through the field tables. The
// tables stand in for the engine's own while the test runs and give them back after, since the engine's
// registration runs once per process.
struct EffectFixture : RuntimeFixture {
    EffectFixture() {
        auto& r = Orvo::TypeRegistry::Global();
        r.Register<Orvo::ParticleSystem>("ParticleSystem")
            .Property<bool>(
                "looping", [](const Orvo::ParticleSystem& p) { return p.settings.looping; },
                [](Orvo::ParticleSystem& p, bool v) { p.settings.looping = v; })
            .Property<bool>(
                "playOnAwake", [](const Orvo::ParticleSystem& p) { return p.settings.playOnAwake; },
                [](Orvo::ParticleSystem& p, bool v) { p.settings.playOnAwake = v; })
            .Property<float>(
                "duration", [](const Orvo::ParticleSystem& p) { return p.settings.duration; },
                [](Orvo::ParticleSystem& p, float v) { p.settings.duration = v; })
            .Property<float>(
                "startLifetime", [](const Orvo::ParticleSystem& p) { return p.settings.startLifetime.min; },
                [](Orvo::ParticleSystem& p, float v) { p.settings.startLifetime = v; })
            .Property<float>(
                "rateOverTime", [](const Orvo::ParticleSystem& p) { return p.settings.rateOverTime; },
                [](Orvo::ParticleSystem& p, float v) { p.settings.rateOverTime = v; });
        r.Register<Orvo::TrailRenderer>("TrailRenderer")
            .Field("time", &Orvo::TrailRenderer::time)
            .Field("minVertexDistance", &Orvo::TrailRenderer::minVertexDistance);
        RegisterRuntimeTypes();
    }
    ~EffectFixture() override { Orvo::RegisterFxTypes(); }

    // An inactive template object carrying a particle system that emits for `duration` (forever when
    // looping) particles living `lifetime` seconds.
    Orvo::SceneObject& Template(const std::string& name, bool looping, float duration = 0.1f,
                                float lifetime = 0.2f) {
        Orvo::SceneObject& o = engine.CreateObject(name);
        o.SetActive(false);
        auto& p = o.AddComponent<Orvo::ParticleSystem>();
        p.settings.looping = looping;
        p.settings.playOnAwake = false;
        p.settings.duration = duration;
        p.settings.startLifetime = lifetime;
        p.settings.rateOverTime = 100.0f;
        return o;
    }
    static bool Parked(const Orvo::Component& c) {
        auto* info = c.GetComponent<Modules::General::Obsolete::PoolableObjectInfo>();
        return info && info->inPool && !c.sceneObject().activeSelf();
    }
    static int ParkedCount(const Orvo::SceneObject& protoform) {
        auto* pool = Modules::General::Obsolete::PoolManager::Instance()->FindPool(protoform);
        return pool ? pool->GetStackLength() : -1;
    }
};

} // namespace Core::Testing
