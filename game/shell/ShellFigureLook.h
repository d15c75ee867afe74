#pragma once

#include "game/level/Projectiles/FigureLook.h"

namespace Tumblix {

// Level play's figure look over the shell's skins: the character view puts a skin on, the skin's trails
// follow the limbs, and the worn skin is the player's current one.
class ShellFigureLook : public Level::FigureLook {
public:
    void Apply(Orvo::Behaviour& view, SkinConfig* skin) override;
    std::unique_ptr<Level::LiveTrails> PlayTrails(SkinConfig* skin, const Level::TrailsPlace& place,
                                                  const Orvo::Vector3 (&offsets)[5]) override;
    SkinConfig* CurrentSkin() override;
    SkinConfig* SuperZubboSkin() override;

    // The one the game uses, installed for the process.
    static void InstallForGame();
};

} // namespace Tumblix
