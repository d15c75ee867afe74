/*
 * A trigger contact with a body tagged Zubbo starts one flight: physics and the main collider go
 * off, three tweens carry the gem to its end point, and the end of the X tween leads through
 * FlyEnd to the delayed hide. isFlying bars further contacts until FinishGame clears it. OnEnable
 * subscribes to the trigger events and FinishGame unsubscribes, with the subscribed flag keeping
 * the two paired.
 */
#include "game/level/Objects/Gem.h"

#include "engine/anim/TransformTweens.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::Level::Objects {

void Gem::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onTriggerStarted);
}

// Runs when the level ends and again through OnDisable, so each step must bear repeating. The base
// call switches the physics back on, which the start of the flight had switched off.
void Gem::FinishGame() {
    LevelObject::FinishGame();
    if (Orvo::Collider* collider = mainCollider.Get())
        collider->SetEnabled(true);
    isFlying = false;
    if (subscribed) {
        subscribed = false;
        PhysicalSystem::TriggerStarted::Unsubscribe(onTriggerStarted);
    }
}

void Gem::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* body = physicalBody.Get();
    // The event reports pairs of other bodies too, so a pair without this gem's body is dropped.
    if (isFlying || !body || !info.pair.IsMember(body))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(body);
    if (!other || !other->HasTag(PhysicalSystem::Tag::Zubbo))
        return;
    isFlying = true;
    EventFlightStart::Register();
    SetIsPhysicsEnabled(false);
    if (Orvo::Collider* collider = mainCollider.Get())
        collider->SetEnabled(false);

    // Without a camera the end stays at the gem's own position: the tweens run in place and FlyEnd
    // still follows after flyDuration.
    Orvo::Vector3 end = transform().position();
    if (Orvo::Camera* camera = mainCamera.Get()) {
        std::optional<Orvo::Vector2> icon = GemIconScreenPosition ? GemIconScreenPosition() : std::nullopt;
        Orvo::Vector2 screen = icon ? *icon : Orvo::Vector2{0.0f, static_cast<float>(Orvo::Screen::height())};
        // Distance along z from the camera to the plane z = offsetZ: with offsetZ 0 and the camera
        // at z -10 it is 0 - (-10) = 10.
        float depth = offsetZ - camera->transform().position().z;
        end = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    // The three axes share one duration, so a single completion callback is enough; on each axis
    // it would raise the end event three times.
    Orvo::TweenMoveX(transform(), end.x, flyDuration).SetEase(movementCurveX).OnComplete([this] {
        FlyEnd();
    });
    Orvo::TweenMoveY(transform(), end.y, flyDuration).SetEase(movementCurveY);
    Orvo::TweenMoveZ(transform(), end.z, flyDuration).SetEase(movementCurveZ);
    if (collectSound)
        Core::AudioManager::Instance()->PlaySound(collectSound, 1.0f, 0.0f, false, false);
    Core::VfxPlayer::Play(collisionEffect.Get(), transform().position(), Orvo::Quaternion::identity());
}

void Gem::FlyEnd() {
    // The hiding routine is started only on an active object, but the end event is raised either
    // way, so listeners that count flights stay balanced.
    if (sceneObject().activeInHierarchy())
        StartRoutine(HideAfterDelay());
    EventFlightEnd::Register();
}

Orvo::Routine Gem::HideAfterDelay() {
    co_await Orvo::AwaitRealSeconds(gemDestroyDelay);
    // Switching the object off leads through OnDisable to FinishGame, which unsubscribes and
    // clears isFlying.
    sceneObject().SetActive(false);
}

void Gem::RegisterFields(Orvo::TypeRegistry& registry) {
    auto gem = registry.Register<Gem>("Gem").Inherit<LevelObject>();
    gem.ORVO_FIELD(Gem, mainCollider)
        .ORVO_FIELD(Gem, collisionEffect)
        .ORVO_FIELD(Gem, flyDuration)
        .ORVO_FIELD(Gem, movementCurveX)
        .ORVO_FIELD(Gem, movementCurveY)
        .ORVO_FIELD(Gem, movementCurveZ)
        .ORVO_FIELD(Gem, offsetZ)
        .ORVO_FIELD(Gem, gemDestroyDelay);
    Core::ClipField(gem, "collectSound", &Gem::collectSound);
}

} // namespace Tumblix::Level::Objects
