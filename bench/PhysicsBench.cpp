// One physics step of a level-sized scene through our layer (reports included) beside the same scene on bare
// Bullet in the same process, with the same substeps and tuning (spin cap and joint damping included): while
// a figure is fired through it at 25 m/s, and once everything has come to rest. The scene side delivers its
// contacts to a listening behaviour on every body, as the game's objects hear them. Medians of the
// repetitions. Also the report building alone with 1,000 live contacts.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace Orvo;

namespace {

// A step is 20 ms of simulated time, cut into four substeps of 5 ms. An episode of 300 steps is
// therefore 6 s, and the 900 settling steps add 18 s.
constexpr float Dt = 0.02f;
constexpr int EpisodeSteps = 300; // the figure flies in, the piles fall and settle
constexpr int SettleSteps = 900;  // then everything sleeps
// Collision margin in metres for the bare scene's box shapes. Bullet takes it from inside the box,
// so the outer size stays as given.
constexpr float Margin = 0.01f;
// The world's defaults, which the bare scene copies.
constexpr int Substeps = 4;
constexpr int Iterations = 20;
constexpr float JointErp = 0.8f;
// Overlaps deeper than 1 cm are resolved by Bullet's split impulse, which moves bodies apart
// without adding to their velocity; shallower ones are corrected through the velocity.
constexpr float SplitThreshold = -0.01f;
constexpr float LimbAngularDrag = 0.9f;
constexpr float LimbSleep = 0.3f;
constexpr float MaxAngularVelocity = 7.0f; // a body's default spin cap
// A rate per second, not a fraction: over time h the share exp(-10 * h) of a pair's relative spin
// remains, about 0.95 after a 5 ms substep.
constexpr float JointDamping = 10.0f;

struct PlankSpec {
    Vector3 position;
};
// One limb in world coordinates, read by all three scene builders. Limbs are created unrotated, so
// a world offset from the limb's centre is also its local offset.
struct LimbSpec {
    Vector3 position;
    bool sphere;
    // 0 lies along X, any other value is taken as Y by the bare scene. A sphere ignores it for its
    // shape, but it still picks the joint axes.
    int direction; // capsule axis
    // Height is the full length with both round ends. Bullet wants only the distance between the
    // end centres, so the bare scene subtracts two radii.
    float radius, height;
    // An index into the list from Figure(). It has to be lower than the limb's own index, because
    // the builders look the parent up among the limbs already created.
    int parent; // -1: root
    // Read only when there is a parent.
    Vector3 jointWorld;
    float mass;
};
// Fan zones and portal mouths: triggers the figure flies through.
std::vector<Vector3> Triggers() {
    // Centres of thin upright slabs along the flight path. At 24.7 m/s the figure covers about
    // 0.12 m in a substep, so it crosses the 0.2 m thickness of one in a few substeps.
    return {{-6, 3.5f, 0}, {0, 3.5f, 0}, {6, 3, 0}, {12, 2, 0}, {20, 1, 0}};
}
// Full edge lengths, like PlankSize; the bare scene halves both because btBoxShape takes half
// extents.
const Vector3 TriggerSize{0.2f, 2, 2};

// 10 piles of 20 planks (two side by side per layer).
std::vector<PlankSpec> Planks() {
    // The first layer's centre is at 0.1, half a plank's height, so it sits on the floor's top at
    // y = 0. Layers are 0.2 apart, exactly one plank height, which puts the tenth at 1.9. The two
    // planks of a layer are 1.1 apart and 1.0 wide, leaving a gap of 0.1.
    std::vector<PlankSpec> planks;
    for (int pile = 0; pile < 10; ++pile)
        for (int layer = 0; layer < 10; ++layer)
            for (int side = 0; side < 2; ++side)
                planks.push_back({{pile * 3.0f + side * 1.1f, 0.1f + layer * 0.2f, 0}});
    return planks;
}
const Vector3 PlankSize{1.0f, 0.2f, 0.6f};

// Builds eleven limbs, 8.3 in total mass, around the pelvis centre given as `at`. Parents stand
// before their children, and the parent numbers are positions in this list, so inserting or
// reordering an entry means renumbering those that refer past it.
std::vector<LimbSpec> Figure(Vector3 at) {
    // Takes mass before parent and joint, unlike the field order of LimbSpec, and moves both the
    // centre and the joint point by `at`.
    auto limb = [&](Vector3 p, bool sphere, int dir, float r, float h, float mass, int parent,
                    Vector3 joint) { return LimbSpec{at + p, sphere, dir, r, h, parent, at + joint, mass}; };
    return {
        limb({0, 0, 0}, false, 1, 0.12f, 0.4f, 1.5f, -1, {}),                        // pelvis
        limb({0, 0.4f, 0}, false, 1, 0.14f, 0.45f, 2.0f, 0, {0, 0.2f, 0}),           // chest
        limb({0, 0.8f, 0}, true, 1, 0.15f, 0, 0.8f, 1, {0, 0.62f, 0}),               // head
        limb({-0.32f, 0.5f, 0}, false, 0, 0.07f, 0.36f, 0.4f, 1, {-0.14f, 0.5f, 0}), // upper arms
        limb({0.32f, 0.5f, 0}, false, 0, 0.07f, 0.36f, 0.4f, 1, {0.14f, 0.5f, 0}),
        limb({-0.68f, 0.5f, 0}, false, 0, 0.06f, 0.34f, 0.3f, 3, {-0.5f, 0.5f, 0}), // forearms
        limb({0.68f, 0.5f, 0}, false, 0, 0.06f, 0.34f, 0.3f, 4, {0.5f, 0.5f, 0}),
        limb({-0.1f, -0.36f, 0}, false, 1, 0.08f, 0.44f, 0.8f, 0, {-0.1f, -0.14f, 0}), // thighs
        limb({0.1f, -0.36f, 0}, false, 1, 0.08f, 0.44f, 0.8f, 0, {0.1f, -0.14f, 0}),
        limb({-0.1f, -0.82f, 0}, false, 1, 0.07f, 0.42f, 0.5f, 7, {-0.1f, -0.6f, 0}), // shins
        limb({0.1f, -0.82f, 0}, false, 1, 0.07f, 0.42f, 0.5f, 8, {0.1f, -0.6f, 0}),
    };
}
// Six metres before the first trigger and twelve before the first pile, which the figure reaches
// after roughly 25 steps.
const Vector3 FigureStart{-12, 3, 0};
const Vector3 FigureVelocity{24.7f, 4, 0}; // 25 m/s

// ---- our layer ----

struct OurScene {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();

    // Builds floor, triggers, planks and figure in the same order as the other two scenes. The
    // constants and the three spec lists are shared, but sizes of the floor, joint limits and the
    // like are written out in each constructor, so a change to one has to be made in all three.
    OurScene() {
        ColliderDesc floor;
        // One metre thick and centred at y = -0.5, which puts the walking surface at y = 0.
        floor.size = {80, 1, 20};
        world->CreateCollider(floor, {}, {{10, -0.5f, 0}, {}});
        for (Vector3 t : Triggers()) {
            ColliderDesc zone;
            zone.size = TriggerSize;
            zone.isTrigger = true;
            world->CreateCollider(zone, {}, {t, {}});
        }
        for (const PlankSpec& p : Planks()) {
            // Only the position is set; the rest stays at BodyDesc's defaults. AddBody in the bare
            // scene spells its values out as numbers, so a changed default has to be carried over
            // there for the ratio to keep its meaning.
            BodyDesc d;
            d.pose.position = p.position;
            BodyId b = world->CreateBody(d);
            bodies.push_back(b);
            ColliderDesc c;
            c.size = PlankSize;
            world->CreateCollider(c, b);
        }
        std::vector<BodyId> limbs;
        const std::uint32_t rig = world->NewRig();
        for (const LimbSpec& l : Figure(FigureStart)) {
            BodyDesc d;
            d.pose.position = l.position;
            d.mass = l.mass;
            d.continuous = true;
            d.rig = rig;
            d.angularDrag = LimbAngularDrag;
            // One value for both thresholds, as the bare scene passes LimbSleep twice.
            d.sleepLinearThreshold = d.sleepAngularThreshold = LimbSleep;
            BodyId b = world->CreateBody(d);
            ColliderDesc c;
            c.shape = l.sphere ? ColliderShape::Sphere : ColliderShape::Capsule;
            c.radius = l.radius;
            c.height = l.height;
            c.direction = l.direction;
            world->CreateCollider(c, b);
            if (l.parent >= 0) {
                JointDesc j;
                j.kind = JointKind::ConeTwist;
                j.body = b;
                j.connectedBody = limbs[l.parent];
                // The joint point relative to the limb's centre. For the chest, joint height 0.2
                // minus centre height 0.4 gives an anchor 0.2 below the centre.
                j.anchor = l.jointWorld - l.position;
                // The twist axis runs along the limb, X for the arms and Y for the others, and the
                // swing axis is the other of the two.
                j.axis = l.direction == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
                j.swingAxis = l.direction == 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
                // Degrees here; the bare scene converts the same numbers to radians.
                j.swing1 = j.swing2 = 40;
                j.twist = 15;
                j.damping = JointDamping;
                world->CreateJoint(j);
            }
            // Each limb gets the same velocity, so the figure starts as one piece with no relative
            // motion for the joints to take up.
            world->SetVelocity(b, FigureVelocity);
            // `bodies` keeps planks and limbs for SleepAll, while `limbs` holds the figure alone
            // so that parent numbers can index it.
            bodies.push_back(b);
            limbs.push_back(b);
        }
    }
    void Step() { world->Step(Dt); }
    void SleepAll() {
        for (BodyId b : bodies)
            world->Sleep(b);
    }
    std::vector<BodyId> bodies;
};

// ---- the same through scene objects and components ----

// What a game object does with its contacts at the least: looks at each one.
struct ContactListener : Behaviour {
    int begins = 0;
    int ends = 0;
    float strongest = 0;
    // Runs inside the timed step, since ComponentScene::Step delivers the contacts itself, so the
    // cost of this handler is part of the measured result.
    void OnCollisionEnter(const Collision& collision) override {
        ++begins;
        strongest = std::max(strongest, collision.impulse.Magnitude());
    }
    void OnCollisionExit(const Collision&) override { ++ends; }
};

// The level built from scene objects, with the physics driven directly: Step passes Dt to the
// physics system, and neither the clock nor an engine frame is advanced. The members are declared
// in the order they depend on each other, the clock first, because the engine is constructed from
// it and the physics from the engine.
struct ComponentScene {
    ManualClock clock;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
    std::unique_ptr<PhysicsSystem> physics = std::make_unique<PhysicsSystem>(*engine);

    ComponentScene() {
        Scene& scene = engine->CreateScene("bench");
        // The floor and the trigger zones get a collider and no Rigidbody, so they are not in
        // `bodies` and SleepAll passes them by.
        SceneObject& floor = scene.CreateObject("floor");
        floor.transform().SetPosition({10, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({80, 1, 20});
        for (Vector3 t : Triggers()) {
            SceneObject& zone = scene.CreateObject("zone");
            zone.transform().SetPosition(t);
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize(TriggerSize);
            box.SetIsTrigger(true);
        }
        for (const PlankSpec& p : Planks()) {
            SceneObject& plank = scene.CreateObject("plank");
            plank.transform().SetPosition(p.position);
            bodies.push_back(&plank.AddComponent<Rigidbody>());
            plank.AddComponent<BoxCollider>().SetSize(PlankSize);
            plank.AddComponent<ContactListener>();
        }
        std::vector<Rigidbody*> limbs;
        // The rig number comes from the world inside the physics system, the one these limbs live
        // in.
        const std::uint32_t rig = physics->world().NewRig();
        for (const LimbSpec& l : Figure(FigureStart)) {
            SceneObject& limb = scene.CreateObject("limb");
            limb.transform().SetPosition(l.position);
            Rigidbody& rb = limb.AddComponent<Rigidbody>();
            limb.AddComponent<ContactListener>();
            rb.SetMass(l.mass);
            rb.SetContinuousCollision(true);
            rb.SetRig(rig);
            rb.SetAngularDrag(LimbAngularDrag);
            rb.SetSleepThresholds(LimbSleep, LimbSleep);
            if (l.sphere) {
                limb.AddComponent<SphereCollider>().SetRadius(l.radius);
            } else {
                auto& capsule = limb.AddComponent<CapsuleCollider>();
                capsule.SetRadius(l.radius);
                capsule.SetHeight(l.height);
                capsule.SetDirection(l.direction);
            }
            if (l.parent >= 0) {
                auto& joint = limb.AddComponent<ConeTwistJoint>();
                joint.SetAnchor(l.jointWorld - l.position);
                joint.SetAxis(l.direction == 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
                joint.SetSwingAxis(l.direction == 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
                // The two swings, then the twist, in degrees, as in OurScene.
                joint.SetLimits(40, 40, 15);
                joint.SetDamping(JointDamping);
                joint.SetConnectedBody(limbs[l.parent]);
            }
            rb.SetVelocity(FigureVelocity);
            bodies.push_back(&rb);
            limbs.push_back(&rb);
        }
    }
    ~ComponentScene() {
        physics.reset(); // before the engine, as a game tears down
        engine.reset();
    }
    void SleepAll() {
        for (Rigidbody* b : bodies)
            b->Sleep();
    }
    // Borrowed pointers to components of the scene's objects, good only while the engine lives.
    std::vector<Rigidbody*> bodies;
    // An object with no physics that game code moves each step, when set.
    Transform* moved = nullptr;
    // Steps the world first and then delivers trigger and contact reports, which describe that
    // step. All of it falls within the time the runners measure.
    void Step() {
        // Writes the position it already has: nothing moves, but it still counts as a transform
        // write.
        if (moved)
            moved->SetPosition(moved->position());
        physics->StepWorld(Dt);
        physics->ReportTriggers();
        physics->ReportContacts();
    }
};

// ---- bare Bullet, same scene and tuning ----

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's default multiplies the two values, which would turn 0.6 against 0.6 into 0.36; the
    // mean keeps it at 0.6.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Owns all it hands to Bullet, which stores plain pointers. The world is declared after the parts
// it is built from and before the shapes, objects and constraints, so those vectors are destroyed
// while the world still exists; the destructor therefore detaches their contents first.
struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::vector<btRigidBody*> dynamicBodies;
    std::vector<std::pair<btRigidBody*, btRigidBody*>> dampedPairs; // limb, its parent

    // Creates a box or limb body, keeps it in `objects` and returns a borrowed pointer. Mass 0
    // makes it static, with zero inertia, and keeps it out of dynamicBodies, so CapSpin does not
    // visit the floor. The shape is not owned here and has to outlive the body.
    btRigidBody* AddBody(btCollisionShape* shape, Vector3 position, float mass, bool limb = false) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // With no motion state given, Bullet takes the starting pose from this transform.
        info.m_startWorldTransform.setOrigin(Bt(position));
        info.m_friction = 0.6f;
        // Bullet reads damping as the share lost per second: 0.9 leaves 0.1 of the spin after a
        // second, about 0.989 after one 5 ms substep.
        info.m_angularDamping = limb ? LimbAngularDrag : 0.05f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(limb ? LimbSleep : 0.15f, limb ? LimbSleep : 0.15f);
        btRigidBody* raw = body.get();
        if (mass > 0)
            dynamicBodies.push_back(raw);
        // The figure's limbs do not collide with each other: a filter group of their own.
        if (limb)
            world.addRigidBody(raw, 2, ~2);
        else
            world.addRigidBody(raw);
        objects.push_back(std::move(body));
        return raw;
    }

    BareScene() {
        // These two callbacks are globals of Bullet rather than settings of this world, so they
        // apply to other Bullet worlds in the process and stay set after this scene is destroyed.
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet by default refreshes the bounding boxes of sleeping bodies too. Turned off, a
        // resting level costs far less, which the at-rest runs depend on.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = Iterations;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = SplitThreshold;
        // Half extents of the 80 x 1 x 20 floor.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(40, 0.5f, 10)));
        shapes.back()->setMargin(Margin);
        AddBody(shapes.back().get(), {10, -0.5f, 0}, 0);
        for (Vector3 t : Triggers()) {
            shapes.push_back(std::make_unique<btBoxShape>(Bt(TriggerSize * 0.5f)));
            shapes.back()->setMargin(Margin);
            // A plain collision object, not a rigid body: it has no mass or velocity, and the
            // no-response flag means that touching it pushes nothing.
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(shapes.back().get());
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(t)));
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(zone.get());
            objects.push_back(std::move(zone));
        }
        for (const PlankSpec& p : Planks()) {
            shapes.push_back(std::make_unique<btBoxShape>(Bt(PlankSize * 0.5f)));
            shapes.back()->setMargin(Margin);
            AddBody(shapes.back().get(), p.position, 1);
        }
        std::vector<btRigidBody*> limbs;
        for (const LimbSpec& l : Figure(FigureStart)) {
            // The pelvis, 0.4 long with radius 0.12, becomes a capsule with 0.16 between its end
            // centres.
            if (l.sphere)
                shapes.push_back(std::make_unique<btSphereShape>(l.radius));
            else if (l.direction == 0)
                shapes.push_back(std::make_unique<btCapsuleShapeX>(l.radius, l.height - 2 * l.radius));
            else
                shapes.push_back(std::make_unique<btCapsuleShape>(l.radius, l.height - 2 * l.radius));
            btRigidBody* b = AddBody(shapes.back().get(), l.position, l.mass, true);
            // Derives the continuous collision settings from the shape's smallest half extent. At
            // 0.06 the sweep starts once a substep moves the limb more than 0.03, using a sphere
            // of radius 0.048; at 25 m/s a substep covers 0.125, so a flying limb is swept.
            btVector3 lo, hi;
            shapes.back()->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            float smallest = std::min({ext.x(), ext.y(), ext.z()});
            b->setCcdMotionThreshold(smallest * 0.5f);
            b->setCcdSweptSphereRadius(smallest * 0.8f);
            if (l.parent >= 0) {
                btVector3 x = l.direction == 0 ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
                btVector3 y = l.direction == 0 ? btVector3(0, 1, 0) : btVector3(1, 0, 0);
                btVector3 z = x.cross(y);
                // btMatrix3x3 takes its values row by row, so this order makes x, y and z the
                // columns. The cone-twist joint twists about its frame's X, which here runs along
                // the limb. Taking z from the cross product keeps the basis a proper rotation: for
                // a Y limb it comes out as (0, 0, -1).
                btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
                btTransform frameA(basis, Bt(l.jointWorld - l.position));
                btRigidBody* parent = limbs[l.parent];
                // The same joint frame seen from the parent, so both halves coincide at the start
                // and the joint has no error to correct. For the chest the origin is 0.2 below its
                // own centre and 0.2 above the pelvis centre.
                btTransform frameB = parent->getWorldTransform().inverse() * b->getWorldTransform() * frameA;
                auto cone = std::make_unique<btConeTwistConstraint>(*b, *parent, frameA, frameB);
                const float d2r = 3.14159265f / 180.0f;
                cone->setLimit(40 * d2r, 40 * d2r, 15 * d2r);
                // Axes 0 to 2 address the part that holds the anchor points together; the swing
                // and twist limits keep their own factor.
                for (int axis = 0; axis < 3; ++axis)
                    cone->setParam(BT_CONSTRAINT_ERP, JointErp, axis);
                world.addConstraint(cone.get(), true);
                dampedPairs.emplace_back(b, parent);
                constraints.push_back(std::move(cone));
            }
            b->setLinearVelocity(Bt(FigureVelocity));
            limbs.push_back(b);
        }
    }
    // Constraints go before the bodies they refer to, and both leave the world before the vectors
    // free them.
    ~BareScene() {
        for (auto& c : constraints)
            world.removeConstraint(c.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    // The upcast gives null for the trigger zones and the inverse mass is 0 for the floor, so only
    // planks and limbs are touched. Velocities are cleared first, so that a body woken later does
    // not carry on with its old motion.
    void SleepAll() {
        for (auto& o : objects)
            if (auto* b = btRigidBody::upcast(o.get()); b && b->getInvMass() > 0) {
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
                b->setActivationState(ISLAND_SLEEPING);
            }
    }
    // The spin cap, as our layer applies it to awake bodies before and after each step.
    void CapSpin() {
        for (btRigidBody* b : dynamicBodies) {
            if (!b->isActive())
                continue;
            // Compares squares, so the root is taken only for a body over the cap. A spin of 14
            // rad/s is scaled by 0.5 to 7 with its axis kept.
            const btVector3 w = b->getAngularVelocity();
            const float len2 = w.length2();
            if (len2 > MaxAngularVelocity * MaxAngularVelocity)
                b->setAngularVelocity(w * (MaxAngularVelocity / std::sqrt(len2)));
        }
    }
    // Joint damping before each substep: the relative turning of each jointed pair decays at its rate.
    void DampJoints(float h) {
        // The exponential makes the decay independent of the number of substeps: each 5 ms removes
        // about 4.9 %, and four of them leave exp(-0.2), about 82 %, just as one 20 ms step would.
        const float share = 1.0f - std::exp(-JointDamping * h);
        for (auto [b, a] : dampedPairs) {
            // A pair is skipped only when both bodies are inactive; one awake body is enough for
            // damping to apply.
            if (!b->isActive() && !a->isActive())
                continue;
            const btMatrix3x3 invA = a->getInvInertiaTensorWorld();
            const btMatrix3x3 invB = b->getInvInertiaTensorWorld();
            const btMatrix3x3 sum = invA + invB;
            // A sum that can hardly be inverted would give huge impulses, so the pair is left
            // undamped for this substep.
            if (std::fabs(sum.determinant()) < 1e-12f)
                continue;
            // The angular impulse that takes away the given share of the relative spin. It is
            // applied with opposite signs to limb and parent, so their total angular momentum is
            // unchanged and the lighter one changes its spin more.
            const btVector3 impulse =
                sum.inverse() * ((b->getAngularVelocity() - a->getAngularVelocity()) * share);
            b->setAngularVelocity(b->getAngularVelocity() - invB * impulse);
            a->setAngularVelocity(a->getAngularVelocity() + invA * impulse);
        }
    }
    void Step() {
        CapSpin();
        for (int i = 0; i < Substeps; ++i) {
            DampJoints(Dt / Substeps);
            // With 0 as the maximum number of substeps Bullet advances once by exactly the time
            // passed in, with no accumulator or interpolation, so this loop alone decides the
            // substeps.
            world.stepSimulation(Dt / Substeps, 0, Dt / Substeps);
        }
        CapSpin();
    }
};

// Thread time per step, one sample per repetition.
std::vector<double> flightOurs, flightBare, flightComponents;
// Filled by the runners in seconds per step and read by main after the benchmarks have run.
std::vector<double> restOurs, restBare, restComponents;

// CPU time of this thread: the ratio stays meaningful on a machine busy with other work.
double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename Scene>
void RunEpisodes(benchmark::State& state, std::vector<double>& samples) {
    std::unique_ptr<Scene> scene;
    // Starts at the end of an episode, so the first iteration builds the scene.
    int step = EpisodeSteps;
    double elapsed = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (step == EpisodeSteps) {
            state.PauseTiming();
            // Destroys the old scene before the next is built, so two never exist at once; the
            // assignment alone would build the new one first.
            scene.reset();
            scene = std::make_unique<Scene>();
            step = 0;
            state.ResumeTiming();
        }
        // Taken after any rebuild, so the sample holds nothing but the steps, whatever the
        // library's own timer includes.
        double t0 = ThreadSeconds();
        scene->Step();
        elapsed += ThreadSeconds() - t0;
        ++steps;
        ++step;
    }
    // The mean over the whole run, as one sample. With 1200 iterations it spans four episodes,
    // flight and settling alike.
    samples.push_back(elapsed / static_cast<double>(steps));
}

// The same scene once the figure and the piles have come to rest: a sleeping level between shots.
template <typename Scene>
void RunAtRest(benchmark::State& state, std::vector<double>& samples) {
    // Runs 1200 untimed steps, 24 s of simulated time, before measuring.
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < EpisodeSteps + SettleSteps; ++i)
        scene->Step();
    // Whatever still creeps is put to sleep, so both sides time the same sleeping level.
    scene->SleepAll();
    // One untimed step takes in the forced sleep, so that its one-off cost does not reach the
    // sample.
    scene->Step();
    double elapsed = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        scene->Step();
        elapsed += ThreadSeconds() - t0;
        ++steps;
    }
    samples.push_back(elapsed / static_cast<double>(steps));
}

void BM_RestStepOurs(benchmark::State& state) {
    RunAtRest<OurScene>(state, restOurs);
}
void BM_RestStepBareBullet(benchmark::State& state) {
    RunAtRest<BareScene>(state, restBare);
}
void BM_RestStepComponents(benchmark::State& state) {
    RunAtRest<ComponentScene>(state, restComponents);
}

// The same, with game code writing one transform (of an object without physics) before each step: the
// scene then looks at every body and collider for a move, as every step did before it kept count of
// transform writes.
struct ComponentSceneWithAWrite : ComponentScene {
    // The base constructor has already built the engine and the level; the marker is added on top
    // and has nothing but its transform.
    ComponentSceneWithAWrite() { moved = &engine->CreateObject("marker").transform(); }
};
std::vector<double> restWritten;
void BM_RestStepComponentsWithAWrite(benchmark::State& state) {
    RunAtRest<ComponentSceneWithAWrite>(state, restWritten);
}

void BM_LevelStepOurs(benchmark::State& state) {
    RunEpisodes<OurScene>(state, flightOurs);
}
void BM_LevelStepBareBullet(benchmark::State& state) {
    RunEpisodes<BareScene>(state, flightBare);
}
void BM_LevelStepComponents(benchmark::State& state) {
    RunEpisodes<ComponentScene>(state, flightComponents);
}

// Whole episodes so both sides time the same sequence of states.
BENCHMARK(BM_LevelStepBareBullet)
    ->Iterations(EpisodeSteps * 4)
    ->Repetitions(9)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStepOurs)->Iterations(EpisodeSteps * 4)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStepComponents)
    ->Iterations(EpisodeSteps * 4)
    ->Repetitions(9)
    ->Unit(benchmark::kMicrosecond);
// At rest there is no episode to complete, so the iteration count need not be a multiple of
// EpisodeSteps.
BENCHMARK(BM_RestStepBareBullet)->Iterations(2000)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestStepOurs)->Iterations(2000)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestStepComponents)->Iterations(2000)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestStepComponentsWithAWrite)->Iterations(2000)->Repetitions(9)->Unit(benchmark::kMicrosecond);

// 1,000 boxes resting apart on a floor: 1,000 live contacts, none beginning or ending.
void BM_ContactReports1000Live(benchmark::State& state) {
    PhysicsWorld world;
    ColliderDesc floor;
    floor.size = {200, 1, 200};
    world.CreateCollider(floor, {}, {{0, -0.5f, 0}, {}});
    for (int i = 0; i < 1000; ++i) {
        BodyDesc d;
        // A grid of 40 by 25 with 2 m between centres, using integer division for the row: box 999
        // lands in column 39, row 24, at x = 38, z = 23. Boxes are 0.5 wide, so neighbours never
        // touch, and a centre at 0.25 puts them right on the floor.
        d.pose.position = {(i % 40) * 2.0f - 40, 0.25f, (i / 40) * 2.0f - 25};
        BodyId b = world.CreateBody(d);
        ColliderDesc c;
        c.size = {0.5f, 0.5f, 0.5f};
        world.CreateCollider(c, b);
    }
    // Lets the contacts with the floor form before timing starts.
    for (int i = 0; i < 10; ++i)
        world.Step(Dt);
    for (auto _ : state) {
        // No step is taken in the loop, so each pass builds reports from the same contacts.
        world.CollectReports();
        benchmark::DoNotOptimize(world.ContactReports().data());
    }
    // Shows the real count beside the time, so a scene that lost contacts can be noticed.
    state.counters["liveContacts"] = static_cast<double>(world.LiveContactCount());
}
BENCHMARK(BM_ContactReports1000Live)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!InitializeInterleaved(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Medians of the repetitions, thread CPU time per step.
    auto ratio = [](const char* what, const std::vector<double>& ours, const std::vector<double>& bare,
                    const char* aim) {
        // A command-line filter can leave a benchmark out; its line is then dropped instead of
        // taking the median of nothing. Without the bare runs all lines of that group disappear,
        // as they share the same baseline.
        if (ours.empty() || bare.empty())
            return;
        std::printf("%-40s %8.1f us, bare Bullet %8.1f us\n", what, MedianOf(ours) * 1e6,
                    MedianOf(bare) * 1e6);
        // The smaller of the two sample counts is the one reported.
        PrintRatioLine(what, MedianOf(ours), MedianOf(bare), std::min(ours.size(), bare.size()), aim);
    };
    ratio("figure through the level, world", flightOurs, flightBare, "<= 1.1x");
    ratio("figure through the level, scene and contacts", flightComponents, flightBare, "<= 1.1x");
    ratio("level at rest, world", restOurs, restBare, "<= 1.05x");
    ratio("level at rest, scene", restComponents, restBare, "<= 1.05x");
    // Passes no aim: this line shows what a transform write costs and is not held to a limit.
    ratio("level at rest, scene, a transform written each step", restWritten, restBare, nullptr);
    return 0;
}
