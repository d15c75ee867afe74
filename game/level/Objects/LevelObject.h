#pragma once

#include "engine/json/Json.h"
#include "engine/json/MathJson.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/Levels/ColorLinkVariant.h"
#include "game/level/Levels/MessageType.h"
#include "game/level/Levels/TutorialType.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/runtime/Audio/AudioManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix::Level {

// Base of every object placed in a level. The level applies the object's record (SetData), hands it the
// objects linked to it (SetLinks), starts it (StartGame) and ends it (FinishGame); objects talk by messages
// and show what belongs together by a link colour. Pooled: FinishGame leaves it ready for its next level.
class LevelObject : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    // One placed object of a level body; kinds with settings carry them as JSON text in additionalInfo.
    struct Data {
        std::int32_t index = 0;
        Orvo::Vector3 position;
        Orvo::Vector3 rotation;
        bool IsLockZ = false;
        bool isActive = false;
        Tumblix::TutorialType tutorialType = Tumblix::TutorialType::None;
        std::string additionalInfo;

        Data Copy() const { return *this; }

        ORVO_JSON_FIELDS(Data, index, position, rotation, IsLockZ, isActive, tutorialType, additionalInfo)
    };

    // Authored.
    std::int32_t index = -1;
    bool isStaticByDefault = false;
    std::vector<Orvo::Ref<Orvo::Renderer>> colorLinkRenderers;
    std::vector<ColorLinkVariant> colorLinkVariants;
    Core::AudioManager::Clip activitySound;

    // Kept public for the tutorials, which read and set them directly.
    Tumblix::TutorialType tutorialType = Tumblix::TutorialType::None;
    Orvo::Ref<PhysicalSystem::PhysicalBody> physicalBody;

    std::int32_t Index() const { return index; }
    bool IsStaticByDefault() const { return isStaticByDefault; }

    Tumblix::TutorialType TutorialType() const { return tutorialType; }
    void SetTutorialType(Tumblix::TutorialType value) { tutorialType = value; }
    PhysicalSystem::PhysicalBody* PhysicalBody() const { return physicalBody.Get(); }
    void SetPhysicalBody(PhysicalSystem::PhysicalBody* value) { physicalBody = value; }
    Orvo::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    void SetRigidbody(Orvo::Rigidbody* value) { rigidbody = value; }

    bool IsActive() const { return isActive; }
    // SetActivity only when the value changes.
    void SetIsActive(bool value);
    bool IsPhysicsEnabled() const { return isPhysicsEnabled; }
    void SetIsPhysicsEnabled(bool value);
    bool IsStatic() const { return isStatic; }
    void SetIsStatic(bool value);
    bool IsInCage() const { return isInCage; }
    void SetIsInCage(bool value);
    // Freezes (true) or frees (false) the rigid body along the depth axis, its other locks untouched.
    void SetIsZLocked(bool value);

    virtual void OnCreated();
    virtual void OnSwitchedOff();
    virtual void SetData(const Data& data);
    virtual void SetLinks(const std::vector<LevelObject*>& linkedObjects);
    virtual void StartGame();
    virtual void FinishGame();
    // Throws std::logic_error "Can't process message <name>" for a message outside the three.
    virtual void ProcessMessage(MessageType messageType);
    virtual void SetLinkColor(LinkColor color);
    virtual void SetActivity(bool value);
    virtual void GetPhysicalBody();
    // Ricochet mode: marks every collider of the object, switched-off ones included, so that the ball can
    // tell whether an obstacle is still where its plan saw it. Once per object; the marks stay when pooled.
    void AddRicochetColliders();
    bool WereRicochetCollidersAdded() const { return wereRicochetCollidersAdded; }

    void Awake() override { OnCreated(); }
    void OnDisable() override { OnSwitchedOff(); }

protected:
    bool isActive = false;
    bool isPhysicsEnabled = true;
    bool isActiveOnStart = false;
    bool wereRicochetCollidersAdded = false;
    bool isStatic = false;
    bool isInCage = false;
    std::vector<Orvo::Ref<Orvo::Collider>> disabledColliders;
    Orvo::Ref<Orvo::Rigidbody> rigidbody;
};

} // namespace Tumblix::Level
