/*
 * Runs the level's interactive objects: buttons and switches that message their linked objects,
 * cages that hold objects until opened, dynamite that burns and then explodes, and floors sized
 * from their record. Those that react to contact subscribe in OnEnable, check that their own body
 * is in the reported pair, and leave the delayed part of the reaction to a routine. SetData reads
 * the record and SetLinks receives the linked objects. The flags canSwitch, isCageActive and
 * isDetonated are changed before the routines start, so a repeated contact does not set off the
 * same action twice.
 */
#include "game/level/Objects/Switching/SwitchingObjects.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/Objects/ObjectFields.h"
#include "game/level/PhysicalSystem/ExplosionSystem.h"
#include "game/runtime/Audio/ClipField.h"
#include "game/runtime/Effects/VfxPlayer.h"

namespace Tumblix::Level::Objects {

namespace {

template <class Record>
Record ReadRecord(const std::string& text) {
    // Empty text is not parsed but gives the record's default members, such as SwitchActivity with
    // no colour for an activator or a scale of 1, 1, 1 for a floor.
    return text.empty() ? Record{} : Orvo::FromJsonText<Record>(text);
}

void PlayOnce(const Core::AudioManager::Clip& clip) {
    if (clip)
        Core::AudioManager::Instance()->PlaySound(clip, 1.0f, 0.0f, false, false);
}

} // namespace

// Activator

void Activator::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::TriggerStarted::Subscribe(onTrigger);
}

// Listening ends with the game here, not in OnSwitchedOff as for the cage; touches count again
// only after another OnEnable.
void Activator::FinishGame() {
    LevelObject::FinishGame();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::TriggerStarted::Unsubscribe(onTrigger);
}

void Activator::SetData(const Data& data) {
    LevelObject::SetData(data);
    SerializableData record = ReadRecord<SerializableData>(data.additionalInfo);
    messageType = record.messageType;
    linkColor = record.linkColor;
}

// Passes on the colour stored by SetData, so the record has to be read first; otherwise the links
// would be painted with the default LinkColor::None. Null links are skipped here and in
// SendMessage.
void Activator::SetLinks(const std::vector<LevelObject*>& linked) {
    linkedObjects = linked;
    // What gives the planks, fans and portals it drives the colour of this switch or button.
    SetLinkColor(linkColor);
    for (LevelObject* object : linkedObjects)
        if (object)
            object->SetLinkColor(linkColor);
}

void Activator::SendMessage() {
    for (LevelObject* object : linkedObjects)
        if (object)
            object->ProcessMessage(messageType);
}

void Activator::PlayTriggerSound() {
    PlayOnce(triggerSound);
}

// Button

void Button::OnTriggerStart(const PhysicalSystem::TriggerInfo& info) {
    PhysicalSystem::PhysicalBody* own = triggerBody.Get();
    if (!own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    // The button's own base is excluded, since its contact with the trigger would otherwise count
    // as a press. Trigger bodies and touches after activation are ignored too.
    if (!other || other->HasTag(PhysicalSystem::Tag::Trigger) || other == baseBody.Get() || isActive)
        return;
    if (animator)
        animator->SetTrigger(ActivationTrigger);
    // The animation and the sound start at the touch; only the activation waits for
    // activationDelay.
    StartRoutine(Press());
    PlayTriggerSound();
}

Orvo::Routine Button::Press() {
    co_await Orvo::AwaitSeconds{activationDelay};
    SetIsActive(true);
}

void Button::SetActivity(bool value) {
    LevelObject::SetActivity(value);
    // The message is tied to becoming active, not to the touch, so activating the button by other
    // means sends it as well. Turning inactive sends nothing.
    if (value)
        SendMessage();
}

// Switch

void Switch::StartGame() {
    LevelObject::StartGame();
    // The side follows the object's activity at the start: an active switch starts turned right,
    // and its first touch plays the deactivation animation.
    isTurnedRight = isActive;
    canSwitch = true;
    if (animator)
        animator->SetTrigger(isActive ? ActivationTrigger : DeactivationTrigger);
}

void Switch::OnTriggerStart(const PhysicalSystem::TriggerInfo& info) {
    PhysicalSystem::PhysicalBody* own = triggerBody.Get();
    if (!canSwitch || !own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    if (!other || other->HasTag(PhysicalSystem::Tag::Trigger))
        return;
    // Blocked before the routines start. Both count from this touch, independently: with a
    // cool-down of 0.5 and a delay of 1, a touch at 0 s sends at 1 s, and a second touch at 0.6 s
    // is accepted and sends at 1.6 s.
    canSwitch = false;
    StartRoutine(Cooldown());
    StartRoutine(DelayedMessage());
    // Chosen from the side the switch is leaving, so this has to come before the flip below.
    if (animator)
        animator->SetTrigger(isTurnedRight ? DeactivationTrigger : ActivationTrigger);
    isTurnedRight = !isTurnedRight;
    PlayTriggerSound();
}

Orvo::Routine Switch::Cooldown() {
    co_await Orvo::AwaitSeconds{activationCooldown};
    canSwitch = true;
}

Orvo::Routine Switch::DelayedMessage() {
    co_await Orvo::AwaitSeconds{activationDelay};
    SendMessage();
}

// Cage

void Cage::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    PhysicalSystem::CollisionStarted::Subscribe(onCollision);
}

void Cage::OnSwitchedOff() {
    LevelObject::OnSwitchedOff();
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::CollisionStarted::Unsubscribe(onCollision);
}

void Cage::SetLinks(const std::vector<LevelObject*>& linkedObjects) {
    objectsInCage.clear();
    for (LevelObject* object : linkedObjects)
        if (object) {
            objectsInCage.push_back(object);
            // Objects are held as soon as they are linked, before the game starts; Unlock releases
            // them.
            object->SetIsInCage(true);
        }
}

void Cage::StartGame() {
    LevelObject::StartGame();
    // Until this is set, ProcessMessage ignores Deactivate, so neither a message nor a collision
    // opens the cage before the game starts.
    isCageActive = true;
}

void Cage::FinishGame() {
    LevelObject::FinishGame();
    if (indicatorRenderer && deactivatedIndicatorMaterial)
        indicatorRenderer->SetSharedMaterial(deactivatedIndicatorMaterial);
}

void Cage::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    PhysicalSystem::PhysicalBody* own = physicalBody.Get();
    if (!own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    // Takes the same path as a linked activator's message, so the check for an already open cage
    // covers both.
    if (other && other->HasTag(PhysicalSystem::Tag::SuperZubbo))
        ProcessMessage(MessageType::Deactivate);
}

void Cage::ProcessMessage(MessageType messageType) {
    if (messageType != MessageType::Deactivate || !isCageActive)
        return;
    // Cleared at once, not after the delay, so a second hit or message during the opening cannot
    // start another Unlock.
    isCageActive = false;
    if (animator)
        animator->SetTrigger(OpenTrigger);
    if (indicatorRenderer && activatedIndicatorMaterial)
        indicatorRenderer->SetSharedMaterial(activatedIndicatorMaterial);
    // As long as the opening animation the state machine is in now: one clip, one second.
    float delay = animator ? static_cast<float>(animator->GetCurrentAnimatorClipInfoCount(0)) : 0.0f;
    StartRoutine(Unlock(delay));
}

// Only the unlock sound plays at once. After the delay come the effect and the destroy sound, then
// the held objects are released, and the cage switches itself off last.
Orvo::Routine Cage::Unlock(float delay) {
    PlayOnce(unlockSound);
    co_await Orvo::AwaitSeconds{delay};
    Core::VfxPlayer::Play(vfx.Get(), transform().position(), Orvo::Quaternion::identity());
    PlayOnce(destroySound);
    for (LevelObject* object : objectsInCage)
        object->SetIsInCage(false);
    objectsInCage.clear();
    sceneObject().SetActive(false);
}

// Dynamite

void Dynamite::OnEnable() {
    if (subscribed)
        return;
    subscribed = true;
    // The two ways to light it arrive as different events: the hero's body through a collision, a
    // destructive explosion through a trigger.
    PhysicalSystem::CollisionStarted::Subscribe(onCollision);
    PhysicalSystem::TriggerStarted::Subscribe(onTrigger);
}

void Dynamite::Unsubscribe() {
    if (!subscribed)
        return;
    subscribed = false;
    PhysicalSystem::CollisionStarted::Unsubscribe(onCollision);
    PhysicalSystem::TriggerStarted::Unsubscribe(onTrigger);
}

void Dynamite::SetData(const Data& data) {
    LevelObject::SetData(data);
    // Without a record both values become 0 and go into the explosion request as they are.
    SerializableData record = ReadRecord<SerializableData>(data.additionalInfo);
    radius = record.radius;
    power = record.power;
}

// Hides the sparks and clears the flag so the dynamite can be lit again, though contacts reach it
// only after another OnEnable.
void Dynamite::FinishGame() {
    LevelObject::FinishGame();
    isDetonated = false;
    if (vfxSparks)
        vfxSparks->sceneObject().SetActive(false);
    Unsubscribe();
}

void Dynamite::OnCollisionStarted(PhysicalSystem::CollisionStartInfo info) {
    PhysicalSystem::PhysicalBody* own = physicalBody.Get();
    if (!own || !info.pair.IsMember(own))
        return;
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    if (other && other->HasTag(PhysicalSystem::Tag::Zubbo))
        Detonate();
}

void Dynamite::OnTriggerStarted(PhysicalSystem::TriggerInfo info) {
    PhysicalSystem::PhysicalBody* own = physicalBody.Get();
    if (!own || !info.pair.IsMember(own))
        return;
    // Destructive blasts chain from stick to stick; safe ones do not light it.
    PhysicalSystem::PhysicalBody* other = info.pair.GetTheOtherMember(own);
    if (other && other->HasTag(PhysicalSystem::Tag::DestructiveExplosion))
        Detonate();
}

// Lights the fuse once: further hits or blasts while it burns neither restart the delay nor add a
// second explosion.
void Dynamite::Detonate() {
    if (isDetonated)
        return;
    isDetonated = true;
    if (vfxSparks)
        vfxSparks->sceneObject().SetActive(true);
    if (burnSound)
        Core::AudioManager::Instance()->PlayAmbient(burnSound, 1.0f);
    StartRoutine(Burn());
}

Orvo::Routine Dynamite::Burn() {
    co_await Orvo::AwaitSeconds{explosionDelay};
    if (burnSound)
        if (Core::AudioManager* audio = Core::AudioManager::InstanceIfExist())
            audio->StopAmbient(burnSound);
    PhysicalSystem::ExplosionSystem::ExplosionParameters parameters;
    parameters.power = power;
    parameters.radius = radius;
    parameters.isDestructive = true;
    parameters.explosionEffect = vfxExplosion;
    parameters.explosionSound = explosionSound;
    // The position is read after the delay, so the blast happens where the dynamite is now, not
    // where it was lit.
    PhysicalSystem::ExplosionSystem::EventRequest::Register(transform().position(), parameters);
    sceneObject().SetActive(false);
}

// Floor

void Floor::SetData(const Data& data) {
    LevelObject::SetData(data);
    const Orvo::Vector3 s = ReadRecord<SerializableData>(data.additionalInfo).scale;
    const float a = s.x / 2.0f, b = s.z / 2.0f;
    // Pairs each top corner with the one below it. The references reach the members themselves,
    // and the bottom corner reuses x and z of the top position with a height of 0.
    struct Corner {
        Orvo::Ref<Orvo::Transform>& top;
        Orvo::Ref<Orvo::Transform>& bottom;
        Orvo::Vector3 at;
    };
    Corner corners[] = {{topLeftBackCorner, bottomLeftBackCorner, {-a, s.y, b}},
                        {topRightBackCorner, bottomRightBackCorner, {a, s.y, b}},
                        {topRightFrontCorner, bottomRightFrontCorner, {a, s.y, -b}},
                        {topLeftFrontCorner, bottomLeftFrontCorner, {-a, s.y, -b}}};
    for (Corner& c : corners) {
        if (c.top)
            c.top->SetLocalPosition(c.at);
        if (c.bottom)
            c.bottom->SetLocalPosition({c.at.x, 0.0f, c.at.z});
    }
    if (Orvo::Transform* mesh = meshRenderer.Get()) {
        // Raised by half the height, because the box is scaled around its centre and should stand
        // on the origin, matching the collider.
        mesh->SetLocalPosition({0.0f, s.y / 2.0f, 0.0f});
        mesh->SetLocalScale(s);
    }
    if (Orvo::BoxCollider* box = boxCollider.Get()) {
        box->SetCenter({0.0f, s.y / 2.0f, 0.0f});
        box->SetSize(s);
    }
}

namespace {

// What every activator authors, ahead of its own fields.
template <class T>
Orvo::ComponentTypeBuilder<T> ActivatorFields(Orvo::TypeRegistry& registry, const char* name) {
    // The word template is required because the type of the builder depends on T. The entry
    // inherits from LevelObject directly, so the Activator fields are added to each concrete type
    // here.
    auto b = registry.Register<T>(name).template Inherit<LevelObject>();
    b.Field("activationDelay", &Activator::activationDelay).Field("triggerBody", &Activator::triggerBody);
    Core::ClipField(b, "triggerSound", &Activator::triggerSound);
    return b;
}

} // namespace

void Button::RegisterFields(Orvo::TypeRegistry& registry) {
    ActivatorFields<Button>(registry, "Button").ORVO_FIELD(Button, animator).ORVO_FIELD(Button, baseBody);
}

void Switch::RegisterFields(Orvo::TypeRegistry& registry) {
    ActivatorFields<Switch>(registry, "Switch")
        .ORVO_FIELD(Switch, animator)
        .ORVO_FIELD(Switch, activationCooldown);
}

void Cage::RegisterFields(Orvo::TypeRegistry& registry) {
    auto cage = registry.Register<Cage>("Cage").Inherit<LevelObject>();
    cage.ORVO_FIELD(Cage, animator).ORVO_FIELD(Cage, indicatorRenderer).ORVO_FIELD(Cage, vfx);
    MaterialField(cage, "activatedIndicatorMaterial", &Cage::activatedIndicatorMaterial);
    MaterialField(cage, "deactivatedIndicatorMaterial", &Cage::deactivatedIndicatorMaterial);
    Core::ClipField(cage, "unlockSound", &Cage::unlockSound);
    Core::ClipField(cage, "destroySound", &Cage::destroySound);
}

void Dynamite::RegisterFields(Orvo::TypeRegistry& registry) {
    // Radius and power are left out because SetData fills them from each object's record.
    auto dynamite = registry.Register<Dynamite>("Dynamite").Inherit<LevelObject>();
    dynamite.ORVO_FIELD(Dynamite, vfxExplosion)
        .ORVO_FIELD(Dynamite, vfxSparks)
        .ORVO_FIELD(Dynamite, explosionDelay);
    Core::ClipField(dynamite, "burnSound", &Dynamite::burnSound);
    Core::ClipField(dynamite, "explosionSound", &Dynamite::explosionSound);
}

void Floor::RegisterFields(Orvo::TypeRegistry& registry) {
    // Only the references are authored; SetData computes their positions and sizes from the
    // record's scale.
    registry.Register<Floor>("Floor")
        .Inherit<LevelObject>()
        .ORVO_FIELD(Floor, boxCollider)
        .ORVO_FIELD(Floor, meshRenderer)
        .ORVO_FIELD(Floor, topLeftBackCorner)
        .ORVO_FIELD(Floor, topRightBackCorner)
        .ORVO_FIELD(Floor, topRightFrontCorner)
        .ORVO_FIELD(Floor, topLeftFrontCorner)
        .ORVO_FIELD(Floor, bottomLeftBackCorner)
        .ORVO_FIELD(Floor, bottomRightBackCorner)
        .ORVO_FIELD(Floor, bottomRightFrontCorner)
        .ORVO_FIELD(Floor, bottomLeftFrontCorner);
}

} // namespace Tumblix::Level::Objects
