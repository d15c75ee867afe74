#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tumblix::Testing {

// A stand-in for the physics layer: scripted contact and trigger reports, delivered to both colliders'
// objects inside the next physics step (triggers, then contacts, each report to side A then side B), as the
// engine's own reports are. `duringStep` runs where the world step would, after FixedUpdate.
class ScriptedContacts : public Orvo::IPhysicsStepper {
public:
    struct Report {
        Orvo::Ref<Orvo::Collider> a, b;
        bool begin = true;
        bool trigger = false;
        Orvo::Vector3 point;
        Orvo::Vector3 normalOnA;   // toward A; B sees its opposite
        Orvo::Vector3 velocityOfB; // relative to A; A sees it, B its opposite
    };

    std::function<void()> duringStep;

    void Begin(Orvo::Collider& a, Orvo::Collider& b, Orvo::Vector3 point = {},
               Orvo::Vector3 normalOnA = {0, 1, 0}, Orvo::Vector3 velocityOfB = {}) {
        reports.push_back({&a, &b, true, false, point, normalOnA, velocityOfB});
    }
    void End(Orvo::Collider& a, Orvo::Collider& b) { reports.push_back({&a, &b, false, false, {}, {}, {}}); }
    void TriggerBegin(Orvo::Collider& a, Orvo::Collider& b) {
        reports.push_back({&a, &b, true, true, {}, {}, {}});
    }
    void TriggerEnd(Orvo::Collider& a, Orvo::Collider& b) {
        reports.push_back({&a, &b, false, true, {}, {}, {}});
    }
    // Only side A hears this one (its partner ignores the contact, say).
    void BeginOneSided(Orvo::Collider& a, Orvo::Collider& b, Orvo::Vector3 normalOnA = {0, 1, 0}) {
        oneSided.push_back({&a, &b, true, false, {}, normalOnA, {}});
    }

    void StepWorld(float) override {
        if (duringStep)
            duringStep();
    }
    void ReportTriggers() override { Deliver(true); }
    void ReportContacts() override {
        Deliver(false);
        for (const Report& r : std::exchange(oneSided, {}))
            Send(r, false);
    }

    // Delivers everything scripted now, outside any step.
    void DeliverNow() {
        Deliver(true);
        Deliver(false);
    }

private:
    void Deliver(bool triggers) {
        std::vector<Report> now;
        std::vector<Report> later;
        for (Report& r : reports)
            (r.trigger == triggers ? now : later).push_back(r);
        reports = std::move(later);
        for (const Report& r : now) {
            Send(r, false);
            Send(r, true);
        }
    }
    static void Send(const Report& r, bool sideB) {
        Orvo::Collider* self = sideB ? r.b.Get() : r.a.Get();
        Orvo::Collider* other = sideB ? r.a.Get() : r.b.Get();
        if (!self || !other)
            return;
        Orvo::SceneObject& object = self->sceneObject();
        if (r.trigger) {
            if (r.begin)
                object.SendTriggerEnter(*other);
            else
                object.SendTriggerExit(*other);
            return;
        }
        Orvo::Collision c;
        c.collider = other;
        c.sceneObject = &other->sceneObject();
        c.thisCollider = self;
        if (r.begin) {
            const Orvo::Vector3 normal = sideB ? -r.normalOnA : r.normalOnA;
            c.contacts.push_back({r.point, normal, 0.0f, self, other});
            c.relativeVelocity = sideB ? -r.velocityOfB : r.velocityOfB;
            object.SendCollisionEnter(c);
        } else {
            object.SendCollisionExit(c);
        }
    }

    std::vector<Report> reports;
    std::vector<Report> oneSided;
};

} // namespace Tumblix::Testing
