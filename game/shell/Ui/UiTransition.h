#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/runtime/Audio/AudioManager.h"
#include "game/runtime/Scenes/Scene.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The full-screen fade while one scene replaces another. Touch input is off while either fade runs; both
// fades run on unscaled time.
class UiTransition : public Orvo::Behaviour, public Core::ISceneTransition {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiImage> fadeImage;
    float fadeOutDuration = 0.0f;
    Orvo::Ease fadeOutColorChangeEase = Orvo::Ease::Unset;
    Core::AudioManager::Clip fadeOutSound;
    float fadeInDuration = 0.0f;
    Orvo::Ease fadeInColorChangeEase = Orvo::Ease::Unset;

    // Shows the object and fades the image in to cover the screen.
    Orvo::Routine FadeOut() override;
    // Fades the image out and hides the object.
    Orvo::Routine FadeIn() override;
};

} // namespace Tumblix
