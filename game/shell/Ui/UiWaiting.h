#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/runtime/Units/UiTweensUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Ui {

// The modal wait while a rewarded video is requested: shown with a completion, hidden with the request's
// result, which the completion then receives. Not blurred.
class UiWaiting : public Core::UiTweensUnit<std::any> {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiImage> back;
    Orvo::Ref<Orvo::UiImage> icon;
    // The authored alpha of `back`, taken when the screen is created.
    float backAlpha = 0.0f;

    // The one live copy, made from the template "UiWaiting" on first use.
    static inline ResourceScenePiece<UiWaiting> Protoform{"UiWaiting"};

protected:
    void OnCreated() override;
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) override;
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       std::any result) override;

private:
    void Fade(float backTo, float iconTo, float duration, Orvo::Ease curve, std::function<void()> onComplete);
};

} // namespace Tumblix::Ui
