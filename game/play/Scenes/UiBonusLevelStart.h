#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiLabel.h"
#include "game/runtime/Units/UiTweensUnit.h"
#include "game/shell/Config/ResourceAsset.h"

#include <any>
#include <functional>

namespace Orvo {
class TypeRegistry;
}

namespace Tumblix {

// The notice before a bonus level's first shot: its text fades in, then straight out again, and the hide
// callback starts play. It never reports itself shown, so touch input stays off while it is up.
class UiBonusLevelStart : public Core::UiTweensUnit<std::any> {
public:
    Orvo::Ref<Orvo::UiLabel> bonusLevelText;

    static inline ResourceScenePiece<UiBonusLevelStart> Protoform{"UiBonusLevelStart"};

    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

protected:
    void PlayShowTween(float duration, Orvo::Ease curve, std::function<void()> onComplete) override;
    void PlayHideTween(float duration, Orvo::Ease curve, std::function<void()> onComplete,
                       std::any result) override;

private:
    void Fade(float alpha, float duration, Orvo::Ease curve, std::function<void()> onComplete);
};

} // namespace Tumblix
