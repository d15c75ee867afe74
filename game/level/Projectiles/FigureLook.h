#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Orvo {
class Behaviour;
}

namespace Tumblix {
// The game shell's skin asset; level play only hands it on.
class SkinConfig;
} // namespace Tumblix

namespace Tumblix::Level {

// The limb anchors of a figure that its trails follow.
struct TrailsPlace {
    Orvo::Ref<Orvo::Transform> pelvis;
    Orvo::Ref<Orvo::Transform> footLeft;
    Orvo::Ref<Orvo::Transform> footRight;
    Orvo::Ref<Orvo::Transform> handLeft;
    Orvo::Ref<Orvo::Transform> handRight;
};

// A skin's limb trails playing on one figure.
class LiveTrails {
public:
    virtual ~LiveTrails() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ReturnToPool() = 0;
};

// How a figure is dressed and gets its limb trails. Skins and trails belong to the game shell, a layer above
// level play, so the shell installs its implementation at start-up; with none installed figures play in
// their authored look and without trails. Main thread only.
class FigureLook {
public:
    virtual ~FigureLook() = default;
    // Puts `skin` on the figure's view (the shell's character view component).
    virtual void Apply(Orvo::Behaviour& view, SkinConfig* skin) = 0;
    // Plays the skin's five limb trails on `place`, each following its anchor with its offset; null when
    // the skin has no trails.
    virtual std::unique_ptr<LiveTrails> PlayTrails(SkinConfig* skin, const TrailsPlace& place,
                                                   const Orvo::Vector3 (&offsets)[5]) = 0;

    // The skin the player wears now; null for the authored look.
    virtual SkinConfig* CurrentSkin() = 0;
    // The skin super figures wear; null for the authored look.
    virtual SkinConfig* SuperZubboSkin() = 0;

    static FigureLook* Installed() { return installed; }
    // Null uninstalls. The caller keeps ownership and uninstalls before it goes.
    static void Install(FigureLook* look) { installed = look; }

private:
    static inline FigureLook* installed = nullptr;
};

} // namespace Tumblix::Level
