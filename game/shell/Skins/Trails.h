#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/runtime/Effects/VfxFollowerParticle.h"

namespace Tumblix {

// The limb anchors of a figure that trails follow.
struct TrailsPlace {
    Orvo::Ref<Orvo::Transform> pelvis;
    Orvo::Ref<Orvo::Transform> footLeft;
    Orvo::Ref<Orvo::Transform> footRight;
    Orvo::Ref<Orvo::Transform> handLeft;
    Orvo::Ref<Orvo::Transform> handRight;
};

// Five looping limb effects. In a skin they are templates; Play returns the live copies. Missing effects
// are skipped by every operation.
struct Trails {
    Orvo::Ref<Core::VfxFollowerParticle> pelvis;
    Orvo::Ref<Core::VfxFollowerParticle> footLeft;
    Orvo::Ref<Core::VfxFollowerParticle> footRight;
    Orvo::Ref<Core::VfxFollowerParticle> handLeft;
    Orvo::Ref<Core::VfxFollowerParticle> handRight;

    Trails Play(const TrailsPlace& place, Orvo::Vector3 pelvisOffset, Orvo::Vector3 footLeftOffset,
                Orvo::Vector3 footRightOffset, Orvo::Vector3 handLeftOffset,
                Orvo::Vector3 handRightOffset) const;
    // Each copy snaps to its limb, restarts and clears its trail lines.
    void Resume() const;
    // The same as Resume: a follower's own pause would detach it from its limb, and a teleport calls this
    // before the move and Resume after it, so both clear the lines and the effects stay on their limbs.
    void Pause() const;
    void ReturnToPool() const;
};

} // namespace Tumblix
