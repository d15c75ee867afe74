/*
 * Plays live copies of template limb effects and keeps them on a figure's limbs. Play is called on
 * the set of templates and hands back a second set of the same type, holding the copies. Resume,
 * Pause and ReturnToPool are meant for that second set. They all go through ForEach, so an effect
 * that is missing or already gone is passed over.
 */
#include "game/shell/Skins/Trails.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/Pools/ObjectPoolHelper.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix {

namespace {

// An empty result means the template or the limb is missing, and Attach and ForEach then skip that
// slot. The copy starts at the limb's own position and rotation; the offset comes in only with
// Attach.
Orvo::Ref<Core::VfxFollowerParticle> PlayAt(const Orvo::Ref<Core::VfxFollowerParticle>& protoform,
                                            const Orvo::Ref<Orvo::Transform>& limb) {
    Orvo::Transform* at = limb.Get();
    Core::VfxFollowerParticle* source = protoform.Get();
    if (!source || !at)
        return nullptr;
    return Core::VfxPlayer::Play(source, at->position(), at->rotation());
}

void Attach(const Orvo::Ref<Core::VfxFollowerParticle>& copy, const Orvo::Ref<Orvo::Transform>& limb,
            Orvo::Vector3 offset) {
    if (Core::VfxFollowerParticle* effect = copy.Get())
        effect->Init(limb.Get(), offset, true, false);
}

template <class F>
void ForEach(const Trails& trails, F action) {
    // The list holds pointers, so the references themselves are not copied, and each one is
    // resolved only when its turn comes.
    for (const Orvo::Ref<Core::VfxFollowerParticle>* effect :
         {&trails.pelvis, &trails.footLeft, &trails.footRight, &trails.handLeft, &trails.handRight})
        if (Core::VfxFollowerParticle* live = effect->Get())
            action(*live);
}

} // namespace

Trails Trails::Play(const TrailsPlace& place, Orvo::Vector3 pelvisOffset, Orvo::Vector3 footLeftOffset,
                    Orvo::Vector3 footRightOffset, Orvo::Vector3 handLeftOffset,
                    Orvo::Vector3 handRightOffset) const {
    Trails live;
    live.pelvis = PlayAt(pelvis, place.pelvis);
    live.footLeft = PlayAt(footLeft, place.footLeft);
    live.footRight = PlayAt(footRight, place.footRight);
    live.handLeft = PlayAt(handLeft, place.handLeft);
    live.handRight = PlayAt(handRight, place.handRight);
    Attach(live.pelvis, place.pelvis, pelvisOffset);
    Attach(live.footLeft, place.footLeft, footLeftOffset);
    Attach(live.footRight, place.footRight, footRightOffset);
    Attach(live.handLeft, place.handLeft, handLeftOffset);
    Attach(live.handRight, place.handRight, handRightOffset);
    return live;
}

void Trails::Resume() const {
    ForEach(*this, [](Core::VfxFollowerParticle& effect) { effect.Resume(); });
}

void Trails::Pause() const {
    ForEach(*this, [](Core::VfxFollowerParticle& effect) { effect.Resume(); });
}

// The references stay set afterwards, so call this once for each Play: a second call would hand
// over again whichever copies still resolve.
void Trails::ReturnToPool() const {
    ForEach(*this, [](Core::VfxFollowerParticle& effect) {
        Modules::General::Obsolete::ObjectPoolHelper::ReturnToPool(effect.sceneObject());
    });
}

} // namespace Tumblix
