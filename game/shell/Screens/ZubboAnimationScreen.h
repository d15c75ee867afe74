#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiToggle.h"
#include "game/shell/Config/ResourceAsset.h"
#include "game/shell/Screens/SkinsScreen.h"

#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// A developer screen: the hero preview in front of a backdrop, one button per skin to play its select
// animation, switches for the animation's effects and a row of backdrop colours. Development builds only.
class ZubboAnimationScreen : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    static inline ResourceScenePiece<ZubboAnimationScreen> Protoform{"ZubboAnimationScreen"};

    Orvo::Ref<Orvo::UiImage> back;
    Orvo::Ref<Orvo::UiButton> closeButton;
    // The colour picker: each swatch sets the backdrop to its own colour.
    std::vector<Orvo::Ref<Orvo::UiButton>> picker;
    Orvo::Ref<Orvo::UiButton> protoformSkinButton;
    Orvo::Ref<Orvo::UiRect> skinButtonParent;
    Orvo::Ref<Orvo::UiRect> previewPosition;
    Orvo::Ref<Skin::CustomizationZubboPreview> preview;
    Orvo::Ref<Orvo::UiToggle> toggleFireworkEffect;
    Orvo::Ref<Orvo::UiToggle> toggleMistEffect;

    // Nothing outside development builds.
    void Show();
    int SkinButtonsCount() const { return static_cast<int>(skinButtons.size()); }

protected:
    void Awake() override { sceneObject().SetActive(false); }

private:
    void Close();

    bool firstStart = true;
    std::vector<Orvo::Ref<Orvo::UiButton>> skinButtons;
};

} // namespace Tumblix
