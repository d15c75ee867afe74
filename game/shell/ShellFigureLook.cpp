/*
 * Connects level play's figure interface to the shell's skins: it puts a skin on a view, starts a
 * skin's limb trails and names the skin configs to wear. PlayTrails hands back a wrapper that
 * level code drives without knowing the shell's Trails type.
 */
#include "game/shell/ShellFigureLook.h"

#include "game/shell/Player/Player.h"
#include "game/shell/Rules/SuperZubboConfig.h"
#include "game/shell/Skins/CharacterView.h"
#include "game/shell/Skins/SkinConfig.h"
#include "game/shell/Skins/Skins.h"
#include "game/shell/Skins/Trails.h"

namespace Tumblix {

namespace {

class PlayingTrails : public Level::LiveTrails {
public:
    explicit PlayingTrails(Trails live) : live(live) {}
    void Pause() override { live.Pause(); }
    void Resume() override { live.Resume(); }
    void ReturnToPool() override { live.ReturnToPool(); }

private:
    Trails live;
};

} // namespace

void ShellFigureLook::Apply(Orvo::Behaviour& view, SkinConfig* skin) {
    // A view of another type is left as it is.
    if (auto* character = dynamic_cast<CharacterView*>(&view))
        character->Apply(skin);
}

std::unique_ptr<Level::LiveTrails> ShellFigureLook::PlayTrails(SkinConfig* skin,
                                                               const Level::TrailsPlace& place,
                                                               const Orvo::Vector3 (&offsets)[5]) {
    if (!skin)
        return nullptr;
    const Trails& trails = skin->trails;
    // One template is enough to play; with none the caller gets null instead of a handle that
    // drives nothing.
    if (!trails.pelvis && !trails.footLeft && !trails.footRight && !trails.handLeft && !trails.handRight)
        return nullptr;
    TrailsPlace at{place.pelvis, place.footLeft, place.footRight, place.handLeft, place.handRight};
    return std::make_unique<PlayingTrails>(
        trails.Play(at, offsets[0], offsets[1], offsets[2], offsets[3], offsets[4]));
}

SkinConfig* ShellFigureLook::CurrentSkin() {
    return Skins::GetConfig(Player::CurrentSkin());
}

SkinConfig* ShellFigureLook::SuperZubboSkin() {
    return SuperZubboConfig::Skin();
}

void ShellFigureLook::InstallForGame() {
    // A function-local static lives to the end of the process, so the installed pointer stays
    // valid, and a repeated call installs the same object.
    static ShellFigureLook look;
    Level::FigureLook::Install(&look);
}

} // namespace Tumblix
