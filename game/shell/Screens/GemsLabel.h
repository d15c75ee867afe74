#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/runtime/Audio/AudioManager.h"

#include <functional>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The gem counter: shows the balance and, when gems are won, flies a few gems from where they were won to its
// icon, holding the old balance until the last one lands.
class GemsLabel : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiLabel> gemsLabel;
    Orvo::Ref<Orvo::UiRect> gemsIcon;
    Orvo::Ref<Orvo::UiButton> button;
    Orvo::Ref<Orvo::SceneObject> buttonMark;
    Orvo::Ref<Orvo::SceneObject> postfix;
    int flyGemsCount = 0;
    float delayBetweenGems = 0.0f;
    float randomOffsetValue = 0.0f;
    Orvo::Ref<Orvo::UiRect> flyingGemProtoform;
    float flyDuration = 0.0f;
    Orvo::Ease flyCurveX = Orvo::Ease::Linear;
    Orvo::Ease flyCurveY = Orvo::Ease::Linear;
    Core::AudioManager::Clip flyingStartSound;
    Orvo::Vector3 panelPunchScale;
    float panelPunchDuration = 0.0f;

    // Clickable exactly when `onClick` is set.
    void SetClickCallback(std::function<void()> onClick);
    void StartFlyAnimation(Orvo::Vector2 worldPosition);
    // Gems won at a world position (the reward popups raise this).
    void OnGemsAdded(Orvo::Vector2 worldPosition) { StartFlyAnimation(worldPosition); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Orvo::Routine Fly(Orvo::Vector2 worldPosition);
    void ShowBalance();
    void OnChangeGems(int gems);
    void FollowGems(bool follow);
    void HearRewards(bool hear);
    bool followingGems = false;
    bool hearingRewards = false;
};

} // namespace Tumblix
