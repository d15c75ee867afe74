/*
 * Shows the gem balance on a label and animates winnings as small gems that fly from a world
 * position to the icon. Two flags make subscribing and unsubscribing repeatable: one for balance
 * changes, one for the reward popups' events. While a flight launches its gems the balance
 * subscription is off, so the label keeps its old number; the last gem to land punches the panel,
 * and only then is the balance read again. Enabling and disabling the component drives both
 * subscriptions.
 */
#include "game/shell/Screens/GemsLabel.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiRectTweens.h"
#include "engine/base/Random.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Popups/SmallPopups.h"
#include "game/shell/Screens/DailyRewardScreens.h"

#include <string>

namespace Tumblix {

void GemsLabel::SetClickCallback(std::function<void()> onClick) {
    bool clickable = static_cast<bool>(onClick);
    if (Orvo::UiButton* b = button.Get()) {
        // Cleared first, so a second call replaces the earlier callback instead of adding to it;
        // an empty function leaves the button without a handler.
        b->onClick.Clear();
        b->SetInteractable(clickable);
        if (clickable)
            b->onClick.Add([onClick] { onClick(); });
    }
    if (Orvo::SceneObject* mark = buttonMark.Get())
        mark->SetActive(clickable);
    // The mark and the postfix exclude each other: the postfix shows only while the counter can't
    // be clicked.
    if (Orvo::SceneObject* post = postfix.Get())
        post->SetActive(!clickable);
}

void GemsLabel::Start() {
    ShowBalance();
}

void GemsLabel::OnEnable() {
    // Changes made while the counter was disabled were not heard, so the balance is read afresh
    // before following it again.
    ShowBalance();
    FollowGems(true);
    HearRewards(true);
}

void GemsLabel::OnDisable() {
    FollowGems(false);
    HearRewards(false);
}

// The reward popups say where gems were won; every enabled counter flies them from there.
void GemsLabel::HearRewards(bool hear) {
    // Without this check a repeated call would subscribe the same handler twice, and one win would
    // then start two flights.
    if (hear == hearingRewards)
        return;
    hearingRewards = hear;
    if (hear) {
        UiGemsReward::EventGemsAdded::Subscribe({this, &GemsLabel::OnGemsAdded});
        UiDailyReward::EventGemsAdded::Subscribe({this, &GemsLabel::OnGemsAdded});
    } else {
        UiGemsReward::EventGemsAdded::Unsubscribe({this, &GemsLabel::OnGemsAdded});
        UiDailyReward::EventGemsAdded::Unsubscribe({this, &GemsLabel::OnGemsAdded});
    }
}

void GemsLabel::ShowBalance() {
    if (Orvo::UiLabel* label = gemsLabel.Get())
        label->SetText(std::to_string(Player::Gems()));
}

void GemsLabel::OnChangeGems(int gems) {
    if (Orvo::UiLabel* label = gemsLabel.Get())
        label->SetText(std::to_string(gems));
}

// At most one subscription however many flights overlap.
void GemsLabel::FollowGems(bool follow) {
    if (follow == followingGems)
        return;
    followingGems = follow;
    if (follow)
        Player::EventChangeGems::Subscribe({this, &GemsLabel::OnChangeGems});
    else
        Player::EventChangeGems::Unsubscribe({this, &GemsLabel::OnChangeGems});
}

void GemsLabel::StartFlyAnimation(Orvo::Vector2 worldPosition) {
    StartRoutine(Fly(worldPosition));
}

Orvo::Routine GemsLabel::Fly(Orvo::Vector2 worldPosition) {
    // Gems credited while the flight is launching must not reach the label yet, or the number
    // would jump ahead of the animation.
    FollowGems(false);
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
        audio->PlaySound(flyingStartSound, 1.0f);
    // The tween callbacks can run after this object is gone, so they hold a reference that is
    // checked on use, not `this`.
    Orvo::Ref<GemsLabel> self(this);
    for (int i = 0; i < flyGemsCount; ++i) {
        Orvo::UiRect* protoform = flyingGemProtoform.Get();
        Orvo::UiRect* icon = gemsIcon.Get();
        if (protoform && icon) {
            Orvo::SceneObject& gem = Orvo::Instantiate(protoform->sceneObject(), &transform());
            float rx = Orvo::Random::Range(-randomOffsetValue, randomOffsetValue);
            float ry = Orvo::Random::Range(-randomOffsetValue, randomOffsetValue);
            gem.transform().SetPosition({worldPosition.x + rx, worldPosition.y + ry, 0.0f});
            Orvo::UiRect* rect = gem.GetComponent<Orvo::UiRect>();
            // World z 0 need not be the panel's own plane, so the depth is zeroed again in
            // anchored coordinates while x and y stay.
            Orvo::Vector3 anchored = rect->anchoredPosition3D();
            rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
            gem.SetActive(true);
            // The gem is a child of this label, and the target is the icon's anchored position:
            // the two meet only if icon and gem share parent space and anchors.
            Orvo::Vector2 target = icon->anchoredPosition();
            Orvo::TweenAnchorPosX(*rect, target.x, flyDuration).SetEase(flyCurveX).SetUnscaled(true);
            bool last = i == flyGemsCount - 1;
            Orvo::Ref<Orvo::SceneObject> gemRef(&gem);
            // X and Y run for the same time with separate curves, which bends the path; the end of
            // the Y tween therefore serves as the landing of the whole gem.
            Orvo::TweenAnchorPosY(*rect, target.y, flyDuration)
                .SetEase(flyCurveY)
                .SetUnscaled(true)
                .OnComplete([self, gemRef, last] {
                    if (Orvo::SceneObject* landed = gemRef.Get())
                        Orvo::Destroy(*landed);
                    GemsLabel* label = self.Get();
                    if (!label || !last)
                        return;
                    Orvo::TweenPunchScale(label->transform(), label->panelPunchScale,
                                          label->panelPunchDuration, 10, 1.0f)
                        .SetUnscaled(true)
                        .OnComplete([self] {
                            if (GemsLabel* done = self.Get()) {
                                // Overlapping punches could leave the panel slightly off scale, so
                                // it is set back to exactly 1.
                                done->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                                done->ShowBalance();
                            }
                        });
                });
        }
        co_await Orvo::AwaitRealSeconds(delayBetweenGems);
    }
    // Reached when the gems are launched, not landed: with 5 gems, a 0.1 s delay and a 0.5 s
    // flight, following resumes at 0.5 s and the last gem lands at 0.9 s. A counter disabled
    // meanwhile must stay unsubscribed; OnEnable follows again.
    if (isActiveAndEnabled())
        FollowGems(true);
}

void GemsLabel::RegisterFields(Orvo::TypeRegistry& registry) {
    auto b = registry.Register<GemsLabel>("GemsLabel");
    b.ORVO_FIELD(GemsLabel, gemsLabel)
        .ORVO_FIELD(GemsLabel, gemsIcon)
        .ORVO_FIELD(GemsLabel, button)
        .ORVO_FIELD(GemsLabel, buttonMark)
        .ORVO_FIELD(GemsLabel, postfix)
        .ORVO_FIELD(GemsLabel, flyGemsCount)
        .ORVO_FIELD(GemsLabel, delayBetweenGems)
        .ORVO_FIELD(GemsLabel, randomOffsetValue)
        .ORVO_FIELD(GemsLabel, flyingGemProtoform)
        .ORVO_FIELD(GemsLabel, flyDuration)
        .ORVO_FIELD(GemsLabel, flyCurveX)
        .ORVO_FIELD(GemsLabel, flyCurveY);
    Core::ClipField(b, "flyingStartSound", &GemsLabel::flyingStartSound);
    b.ORVO_FIELD(GemsLabel, panelPunchScale).ORVO_FIELD(GemsLabel, panelPunchDuration);
}

} // namespace Tumblix
