/*
 * Implements how each kind of effect starts, fades and returns to its pool. Play first stores the
 * follow state through Effect::Play, then starts the particles or trails. An immediate stop
 * releases the copy directly; a soft one switches emission off and starts a routine that checks
 * once a frame until nothing is left to see. The routines end in a release, which hands the copy
 * to the pool through Effect::Release. References that have gone empty are skipped throughout.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Effects/ComplexLoopingEffect.h"
#include "game/runtime/Effects/LoopingParticleEffect.h"
#include "game/runtime/Effects/ParticleEffect.h"
#include "game/runtime/Effects/TrailEffect.h"

namespace Core {

namespace {

// An empty list, or one whose trails have all gone, counts as not visible, so the fade loops end
// without waiting on it.
bool AnyTrailVisible(const std::vector<Orvo::Ref<Orvo::TrailRenderer>>& trails) {
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get(); trail && trail->isVisible())
            return true;
    return false;
}

// A reused copy draws again: a soft stop switched its trails off.
void StartTrails(const std::vector<Orvo::Ref<Orvo::TrailRenderer>>& trails) {
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get())
            trail->emitting = true;
}

void StopTrails(const std::vector<Orvo::Ref<Orvo::TrailRenderer>>& trails) {
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get())
            trail->emitting = false;
}

void ClearTrails(const std::vector<Orvo::Ref<Orvo::TrailRenderer>>& trails) {
    for (const auto& ref : trails)
        if (Orvo::TrailRenderer* trail = ref.Get())
            trail->Clear();
}

} // namespace

// One particle system.

void ParticleSystemEffect::Play(Orvo::Transform* t, Orvo::Vector3 o, bool rotate, bool kill) {
    Effect::Play(t, o, rotate, kill);
    if (Orvo::ParticleSystem* system = root.Get())
        system->Play(true);
}

Orvo::Routine ParticleSystemEffect::ReleaseWhenDead() {
    // A root that has gone ends the wait as well, so the copy still goes back to its pool.
    while (root && root->IsAlive(true))
        co_await Orvo::NextFrame{};
    Release();
}

// One-shot particles.

void ParticleEffect::Play(Orvo::Transform* t, Orvo::Vector3 o, bool rotate, bool kill) {
    ParticleSystemEffect::Play(t, o, rotate, kill);
    // Started after the particles: the wait ends once nothing is alive, so in the reverse order it
    // could return the copy before a particle exists.
    StartRoutine(ReleaseWhenDead());
}

// The argument is ignored: a one-shot is cut off even when a soft stop is requested, for example
// when its target goes.
void ParticleEffect::Stop(bool) {
    Release();
}

void ParticleEffect::Release() {
    // Cleared before the copy is pooled, so its next use does not begin with old particles.
    if (Orvo::ParticleSystem* system = root.Get())
        system->Clear(true);
    Effect::Release();
}

// Looping particles.

void LoopingParticleEffect::Stop(bool isImmediately) {
    if (isImmediately) {
        Release();
        return;
    }
    if (Orvo::ParticleSystem* system = root.Get())
        system->Stop(true, Orvo::ParticleStopAction::StopEmitting);
    // Live particles were left in place by StopEmitting, and ReleaseWhenDead waits for them before
    // it calls this class's Release.
    StartRoutine(ReleaseWhenDead());
}

void LoopingParticleEffect::Release() {
    // An immediate stop arrives here with the system still emitting, so emission is ended along
    // with the particles.
    if (Orvo::ParticleSystem* system = root.Get())
        system->Stop(true, Orvo::ParticleStopAction::StopEmittingAndClear);
    Effect::Release();
}

// Particles and trails together.

void ComplexLoopingEffect::Play(Orvo::Transform* t, Orvo::Vector3 o, bool rotate, bool kill) {
    Effect::Play(t, o, rotate, kill);
    StartTrails(trails);
    for (const auto& ref : particles)
        if (Orvo::ParticleSystem* system = ref.Get())
            system->Play(true);
}

void ComplexLoopingEffect::Stop(bool isImmediately) {
    if (isImmediately) {
        Release();
        return;
    }
    for (const auto& ref : particles)
        if (Orvo::ParticleSystem* system = ref.Get())
            system->Stop(true, Orvo::ParticleStopAction::StopEmitting);
    // Trails stop drawing new segments now, together with the particles; only the waiting in
    // FadeOut is done one after the other.
    StopTrails(trails);
    StartRoutine(FadeOut());
}

Orvo::Routine ComplexLoopingEffect::FadeOut() {
    auto anyAlive = [this] {
        for (const auto& ref : particles)
            if (Orvo::ParticleSystem* system = ref.Get(); system && system->IsAlive(true))
                return true;
        return false;
    };
    // The slowest system decides: with particles that have 1 and 3 seconds left, the trails are
    // first looked at after about 3 seconds.
    while (anyAlive())
        co_await Orvo::NextFrame{};
    // At least one frame passes before the trails are checked, even when no particle was alive.
    co_await Orvo::NextFrame{};
    while (AnyTrailVisible(trails))
        co_await Orvo::NextFrame{};
    Release();
}

void ComplexLoopingEffect::Release() {
    for (const auto& ref : particles)
        if (Orvo::ParticleSystem* system = ref.Get())
            system->Clear(true);
    ClearTrails(trails);
    Effect::Release();
}

// Trails only.

void TrailEffect::Play(Orvo::Transform* t, Orvo::Vector3 o, bool rotate, bool kill) {
    Effect::Play(t, o, rotate, kill);
    StartTrails(trails);
}

void TrailEffect::Stop(bool isImmediately) {
    if (isImmediately) {
        Effect::Release();
        return;
    }
    StopTrails(trails);
    StartRoutine(FadeOut());
}

Orvo::Routine TrailEffect::FadeOut() {
    // Gives the trails a frame after emission ends before their visibility is read, so a soft stop
    // never releases the copy in its first step.
    co_await Orvo::NextFrame{};
    while (AnyTrailVisible(trails))
        co_await Orvo::NextFrame{};
    ClearTrails(trails);
    Effect::Release();
}

// Field tables.

void ParticleEffect::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<ParticleEffect>("ParticleEffect").ORVO_FIELD(ParticleEffect, root);
}

void LoopingParticleEffect::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<LoopingParticleEffect>("LoopingParticleEffect").ORVO_FIELD(LoopingParticleEffect, root);
}

void ComplexLoopingEffect::RegisterFields(Orvo::TypeRegistry& registry) {
    // Both lists are authored on the template; the target, offset and flags come from Play.
    registry.Register<ComplexLoopingEffect>("ComplexLoopingEffect")
        .ORVO_FIELD(ComplexLoopingEffect, particles)
        .ORVO_FIELD(ComplexLoopingEffect, trails);
}

void TrailEffect::RegisterFields(Orvo::TypeRegistry& registry) {
    registry.Register<TrailEffect>("TrailEffect").ORVO_FIELD(TrailEffect, trails);
}

} // namespace Core
