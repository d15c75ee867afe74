/*
 * Gives physics tests a running engine with a physics system, ready-made floor and ball objects,
 * and a component that writes down the callbacks it gets. Tests build a scene, attach a recorder
 * where they want to listen, call Step and compare the notes as exact strings. The recorder's
 * pointers are borrowed from the scene, so they are good only while those components live.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/scene/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Orvo::Testing {

// An engine with its physics on a manual clock: each Step is one frame of one physics step.
struct PhysicsFixture : SceneFixture {
    // The base class is built first and torn down last, so the engine outlives the physics system
    // that refers to it.
    PhysicsSystem physics{engine};

    SceneObject& Floor() {
        SceneObject& floor = scene.CreateObject("floor");
        // With a height of 1 this puts the top face at y 0, so a ball of radius 0.5 placed at y
        // 0.5 just touches it.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        return floor;
    }
    SceneObject& Ball(const char* name, Vector3 position, float radius = 0.5f, Transform* parent = nullptr) {
        SceneObject& ball = scene.CreateObject(name, parent);
        // A world position, set after parenting, so a parent's own place does not shift the ball.
        ball.transform().SetPosition(position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return ball;
    }
};

// Notes the contact and trigger callbacks it receives, and keeps the last Collision's main values.
struct ContactRecorder : Behaviour {
    std::vector<std::string> notes;
    Collider* lastOther = nullptr;
    Collider* lastThis = nullptr;
    Rigidbody* lastBody = nullptr;
    Vector3 lastNormal, lastRelativeVelocity, lastImpulse;
    int contactsSeen = 0;

    void OnCollisionEnter(const Collision& c) override {
        notes.push_back("enter " + c.collider->sceneObject().name());
        Keep(c);
    }
    void OnCollisionExit(const Collision& c) override {
        notes.push_back("exit " + c.collider->sceneObject().name());
        // An exit updates this one value; the normal, impulse and the rest still describe the last
        // enter.
        lastOther = c.collider;
    }
    void OnTriggerEnter(Collider& other) override {
        notes.push_back("trigger enter " + other.sceneObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        notes.push_back("trigger exit " + other.sceneObject().name());
    }

    int Count(const std::string& note) const {
        return static_cast<int>(std::count(notes.begin(), notes.end(), note));
    }

private:
    void Keep(const Collision& c) {
        lastOther = c.collider;
        lastThis = c.thisCollider;
        lastBody = c.rigidbody;
        contactsSeen = static_cast<int>(c.contacts.size());
        // A collision may list no contact points, and then the normal is zero.
        lastNormal = c.contacts.empty() ? Vector3() : c.contacts[0].normal;
        lastRelativeVelocity = c.relativeVelocity;
        lastImpulse = c.impulse;
    }
};

} // namespace Orvo::Testing
