#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/LevelTypes.h"
#include "game/level/PhysicalSystem/CollisionNotifier.h"
#include "game/level/PhysicalSystem/InteractionEvents.h"
#include "game/level/PhysicalSystem/InteractionsSolver.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/runtime/Effects/Vfx.h"
#include "game/runtime/RuntimeTypes.h"
#include "tests/game/level/PhysicalSystem/ScriptedContacts.h"
#include "tests/game/runtime/RuntimeFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Tumblix::Testing {

using namespace Tumblix::PhysicalSystem;

// Keeps every delivery of the four contact events.
struct ContactEvents {
    std::vector<CollisionStartInfo> started;
    std::vector<CollisionFinishInfo> finished;
    std::vector<TriggerInfo> triggerStarted;
    std::vector<TriggerInfo> triggerFinished;

    ContactEvents() {
        CollisionStarted::Subscribe(onStarted);
        CollisionFinished::Subscribe(onFinished);
        TriggerStarted::Subscribe(onTriggerStarted);
        TriggerFinished::Subscribe(onTriggerFinished);
    }
    ~ContactEvents() {
        CollisionStarted::Unsubscribe(onStarted);
        CollisionFinished::Unsubscribe(onFinished);
        TriggerStarted::Unsubscribe(onTriggerStarted);
        TriggerFinished::Unsubscribe(onTriggerFinished);
    }

private:
    CollisionStarted::Action onStarted{[this](CollisionStartInfo i) { started.push_back(i); }};
    CollisionFinished::Action onFinished{[this](CollisionFinishInfo i) { finished.push_back(i); }};
    TriggerStarted::Action onTriggerStarted{[this](TriggerInfo i) { triggerStarted.push_back(i); }};
    TriggerFinished::Action onTriggerFinished{[this](TriggerInfo i) { triggerFinished.push_back(i); }};
};

// A visual effect that notes where its pooled copies are played.
struct NotedVfx : Core::Vfx {
    std::string label;
    static inline std::vector<std::pair<std::string, Orvo::Vector3>> played;
    void Play() override { played.emplace_back(label, transform().position()); }
};

// One body as level templates make them: a root with the PhysicalBody (and a rigid body when asked) and
// parts, each a child with a collider, a notifier and a part.
struct BodyRig {
    Orvo::SceneObject* root = nullptr;
    PhysicalBody* body = nullptr;
    std::vector<Orvo::Collider*> colliders;
    std::vector<CollisionNotifier*> notifiers;
    Orvo::Rigidbody* rigidbody = nullptr;
};

// A headless runtime with the contact events recorded and the solver fresh. Bodies are built here; contacts
// come from the fixture's stepper (scripted, or the real physics in the scene fixture).
struct PhysicalSystemFixture : Core::Testing::RuntimeFixture {
    Orvo::Scene& scene = engine.CreateScene("Level");
    ContactEvents events;
    std::vector<std::pair<std::string, Orvo::Vector3>>& effectsPlayed = NotedVfx::played;

    std::filesystem::path previousRoot = Orvo::Resources::contentRoot();

    PhysicalSystemFixture() {
        Orvo::Resources::SetContentRoot(std::filesystem::path(TUMBLIX_SOURCE_DIR) / "content");
        engine.SetActiveScene(scene);
        Orvo::RegisterPhysicsTypes();
        Core::RegisterRuntimeTypes();
        Level::RegisterLevelTypes();
        Orvo::TypeRegistry::Global().Register<NotedVfx>("NotedVfx").Field("label", &NotedVfx::label);
        effectsPlayed.clear();
    }
    ~PhysicalSystemFixture() override { Orvo::Resources::SetContentRoot(previousRoot); }

    // An effect template, kept off as templates are.
    NotedVfx& MakeEffect(const std::string& label) {
        Orvo::SceneObject& o = scene.CreateObject(label);
        o.SetActive(false);
        auto& vfx = o.AddComponent<NotedVfx>();
        vfx.label = label;
        return vfx;
    }

    // `parts` child colliders (boxes), each with a notifier and a part of the body; with 0 parts the one
    // collider, notifier and part sit on the root (as on a plank), so its rigid body's mass counts.
    BodyRig MakeBody(const std::string& name, std::vector<Tag> tags = {}, int parts = 1, bool rigid = false,
                     Orvo::Vector3 position = {}, float mass = 1.0f) {
        BodyRig t;
        t.root = &scene.CreateObject(name);
        t.root->SetActive(false);
        t.root->transform().SetPosition(position);
        if (rigid) {
            t.rigidbody = &t.root->AddComponent<Orvo::Rigidbody>();
            t.rigidbody->SetMass(mass);
        }
        t.body = &t.root->AddComponent<PhysicalBody>();
        t.body->defaultTags = tags;
        for (int i = 0; i < std::max(parts, 1); ++i) {
            Orvo::SceneObject& part =
                parts == 0 ? *t.root
                           : scene.CreateObject(name + ".part" + std::to_string(i), &t.root->transform());
            auto& collider = part.AddComponent<Orvo::BoxCollider>();
            auto& notifier = part.AddComponent<CollisionNotifier>();
            notifier.parentBody = t.body;
            part.AddComponent<PhysicalBodyPart>().parentBody = t.body;
            t.colliders.push_back(&collider);
            t.notifiers.push_back(&notifier);
            t.body->notifiers.emplace_back(&notifier);
        }
        t.root->SetActive(true);
        return t;
    }
};

// With the scripted stand-in for the physics layer.
struct ScriptedFixture : PhysicalSystemFixture {
    ScriptedContacts contacts;
    ScriptedFixture() { engine.SetPhysicsStepper(&contacts); }
    ~ScriptedFixture() override { engine.SetPhysicsStepper(nullptr); }
};

} // namespace Tumblix::Testing
