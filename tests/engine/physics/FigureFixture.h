#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

namespace Orvo::Testing {

// A person-like figure of 11 limbs (about 8.3 kg) joined by cone-twist joints, built straight on a
// PhysicsWorld: pelvis, chest, head, upper arms, forearms, thighs, shins. Its limbs share a rig and use
// swept collision, as a fired hero does.
struct Figure {
    struct Limb {
        BodyId body;
        JointId joint; // to its parent; invalid for the pelvis
        int parent = -1;
        Vector3 anchor; // on the limb, in its frame
    };
    std::vector<Limb> limbs;

    struct LimbShape {
        Vector3 position;
        bool sphere;
        int direction;
        float radius, height, mass;
        int parent;
        Vector3 joint; // where the joint sits, figure frame
    };
    static std::vector<LimbShape> LimbShapes() {
        return {
            {{0, 0, 0}, false, 1, 0.12f, 0.4f, 1.5f, -1, {}},                        // pelvis
            {{0, 0.4f, 0}, false, 1, 0.14f, 0.45f, 2.0f, 0, {0, 0.2f, 0}},           // chest
            {{0, 0.8f, 0}, true, 1, 0.15f, 0, 0.8f, 1, {0, 0.62f, 0}},               // head
            {{-0.32f, 0.5f, 0}, false, 0, 0.07f, 0.36f, 0.4f, 1, {-0.14f, 0.5f, 0}}, // upper arms
            {{0.32f, 0.5f, 0}, false, 0, 0.07f, 0.36f, 0.4f, 1, {0.14f, 0.5f, 0}},
            {{-0.68f, 0.5f, 0}, false, 0, 0.06f, 0.34f, 0.3f, 3, {-0.5f, 0.5f, 0}}, // forearms
            {{0.68f, 0.5f, 0}, false, 0, 0.06f, 0.34f, 0.3f, 4, {0.5f, 0.5f, 0}},
            {{-0.1f, -0.36f, 0}, false, 1, 0.08f, 0.44f, 0.8f, 0, {-0.1f, -0.14f, 0}}, // thighs
            {{0.1f, -0.36f, 0}, false, 1, 0.08f, 0.44f, 0.8f, 0, {0.1f, -0.14f, 0}},
            {{-0.1f, -0.82f, 0}, false, 1, 0.07f, 0.42f, 0.5f, 7, {-0.1f, -0.6f, 0}}, // shins
            {{0.1f, -0.82f, 0}, false, 1, 0.07f, 0.42f, 0.5f, 8, {0.1f, -0.6f, 0}},
        };
    }

    Figure(PhysicsWorld& world, Vector3 at, Vector3 velocity, bool ownRig = true) : world(world) {
        std::uint32_t rig = ownRig ? world.NewRig() : 0;
        for (const LimbShape& s : LimbShapes()) {
            BodyDesc d;
            d.pose.position = at + s.position;
            d.mass = s.mass;
            d.continuous = true;
            d.rig = rig;
            // A limp figure settles: strong turning drag, and it may sleep a little sooner than a plank.
            d.angularDrag = 0.9f;
            d.sleepLinearThreshold = d.sleepAngularThreshold = 0.5f;
            BodyId b = world.CreateBody(d);
            ColliderDesc c;
            c.shape = s.sphere ? ColliderShape::Sphere : ColliderShape::Capsule;
            c.radius = s.radius;
            c.height = s.height;
            c.direction = s.direction;
            world.CreateCollider(c, b);
            Limb limb{b, {}, s.parent, s.joint - s.position};
            if (s.parent >= 0) {
                JointDesc j;
                j.kind = JointKind::ConeTwist;
                j.body = b;
                j.connectedBody = limbs[s.parent].body;
                j.anchor = limb.anchor;
                j.axis = s.direction == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
                j.swingAxis = s.direction == 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
                j.swing1 = j.swing2 = 40;
                j.twist = 15;
                j.damping = 10; // joint friction: a limp figure's limbs stop swinging
                limb.joint = world.CreateJoint(j);
            }
            world.SetVelocity(b, velocity);
            limbs.push_back(limb);
        }
    }

    // The widest gap between the two halves of any joint, metres.
    float WidestGap() const {
        float widest = 0;
        for (const Limb& l : limbs) {
            if (l.parent < 0)
                continue;
            Pose self = world.GetPose(l.body);
            Pose parent = world.GetPose(limbs[l.parent].body);
            Vector3 here = self.position + self.rotation * l.anchor;
            Vector3 there =
                parent.position + parent.rotation * world.GetJointConnectedFrame(l.joint).position;
            widest = std::max(widest, Vector3::Distance(here, there));
        }
        return widest;
    }
    // Still as the game counts a resting hero: every limb slower than 0.1 m/s (or asleep).
    bool AtRest() const {
        return std::all_of(limbs.begin(), limbs.end(), [&](const Limb& l) {
            return world.IsSleeping(l.body) || world.GetVelocity(l.body).SqrMagnitude() < 0.01f;
        });
    }
    bool Asleep() const {
        return std::all_of(limbs.begin(), limbs.end(),
                           [&](const Limb& l) { return world.IsSleeping(l.body); });
    }
    float MaxX() const {
        float x = -1e9f;
        for (const Limb& l : limbs)
            x = std::max(x, world.GetPose(l.body).position.x);
        return x;
    }
    float MinY() const {
        float y = 1e9f;
        for (const Limb& l : limbs)
            y = std::min(y, world.GetPose(l.body).position.y);
        return y;
    }

    PhysicsWorld& world;
};

} // namespace Orvo::Testing
