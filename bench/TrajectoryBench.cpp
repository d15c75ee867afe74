// Trajectory prediction per drag step in a level-sized scene (about 60 planks and crates, each a body part):
// the 19-point gravity arc with its ray tests, and the two-leg ricochet path with its sphere sweeps, beside
// the same ray tests and sweeps made straight on a bare Bullet world holding the same boxes.
#include "bench/RatioReporter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/level/Trajectory/TrajectoryCalculator.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using Tumblix::Level::TrajectoryCalculator;

namespace {

// Used by the prediction and by the bare rays alike; both sides must fly the same arc for the
// ratio to mean anything.
constexpr float Speed = 16.0f;
constexpr float Radius = 0.3f;

// The same boxes as static objects of a bare Bullet world, with the margin our layer gives them.
struct BareWorld {
    // The world keeps pointers to the four members above it. Members are built in declaration
    // order and destroyed in reverse, so these have to stay declared before it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet holds raw pointers to the shapes and objects, and these vectors own them. Growing a
    // vector moves the unique_ptrs but not what they point to, so the registered addresses stay
    // valid.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Takes full edge lengths, while btBoxShape wants half extents: the floor of {60, 1, 4}
    // becomes {30, 0.5, 2}.
    void Add(Orvo::Vector3 position, Orvo::Vector3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        shapes.back()->setMargin(0.01f);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
        // Shape and transform are set first because the world computes the object's broadphase
        // bounds from them here. This world is never stepped, so a later move would not refresh
        // those bounds.
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    // The objects are declared after the world and so die before it; they are taken out first, or
    // the world would be left with dangling pointers.
    ~BareWorld() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

// Holds the level twice, as engine objects and as bare Bullet boxes, filled by the same Add calls.
// The clock precedes the engine, and the engine precedes what is built on it, since each needs the
// one before.
struct LevelScene {
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::PhysicsSystem physics{engine};
    Orvo::Scene& scene = engine.CreateScene("Level");

    LevelScene() {
        engine.SetActiveScene(scene);
        Orvo::Physics::SetGravity({0, -9.81f, 0});
        // A floor, walls, and a grid of planks and crates in the 40 x 22 view of a level.
        Add({0, -1, 0}, {60, 1, 4});
        Add({-20, 10, 0}, {1, 24, 4});
        Add({30, 10, 0}, {1, 24, 4});
        // Ten columns by six rows. The row uses integer division before the cast: i = 37 is column
        // 7, row 3, at x = 4 + 16.8 = 20.8 and y = 1 + 9.6 = 10.6. Every third box is an upright
        // plank, the others are cubes.
        for (int i = 0; i < 60; ++i) {
            float x = 4.0f + static_cast<float>(i % 10) * 2.4f;
            float y = 1.0f + static_cast<float>(i / 10) * 3.2f;
            Add({x, y, 0}, i % 3 == 0 ? Orvo::Vector3{0.2f, 2.0f, 1.0f} : Orvo::Vector3{0.8f, 0.8f, 0.8f});
        }
        // One frame runs before any measuring, with the clock moved on by hand so that the frame
        // has a time step.
        clock.Advance(0.02);
        engine.RunFrame();
    }
    // Though declared below the constructor, it is built before the constructor's body runs, so
    // Add can already fill it there.
    BareWorld bare;

    void Add(Orvo::Vector3 position, Orvo::Vector3 size) {
        bare.Add(position, size);
        Orvo::SceneObject& o = scene.CreateObject("Part");
        o.transform().SetPosition(position);
        o.AddComponent<Orvo::BoxCollider>().SetSize(size);
        auto& body = o.AddComponent<Tumblix::PhysicalSystem::PhysicalBody>();
        // Each box is its own body: the part points to the body on the same object.
        o.AddComponent<Tumblix::PhysicalSystem::PhysicalBodyPart>().parentBody = &body;
    }
};

// Built on the first call and shared by all four benchmarks. That first call comes from a running
// benchmark, after main has registered the physics types, and before its timed loop, so building
// the scene is not measured.
LevelScene& Scene() {
    static LevelScene scene;
    return scene;
}

// The aim sweeps between 20 and 70 degrees as a drag would.
float AngleAt(int step) {
    // step % 50 runs from 0 to 49, so the aim goes from 20 to 69 degrees, returned in radians;
    // step 50 starts again at 20.
    return (20.0f + static_cast<float>(step % 50)) * 0.017453292f;
}

void BM_GravityArcPrediction(benchmark::State& state) {
    Scene();
    int step = 0;
    for (auto _ : state) {
        auto info =
            TrajectoryCalculator::CalculatePhysicalTrajectory({-15, 2, 0}, Speed, AngleAt(step++), nullptr);
        benchmark::DoNotOptimize(info);
    }
}

void BM_GravityArcBareRays(benchmark::State& state) {
    btDiscreteDynamicsWorld& bare = Scene().bare.world;
    int step = 0;
    for (auto _ : state) {
        float angle = AngleAt(step++);
        Orvo::Vector3 start{-15, 2, 0};
        // Starts at the point of i = 1, so the first pass has zero length and casts no ray; a ray
        // without length has no direction to test.
        Orvo::Vector3 previous = start + TrajectoryCalculator::CalcOffset(Speed, angle, 0.12f);
        for (int i = 1; i < TrajectoryCalculator::MaxCast; ++i) {
            Orvo::Vector3 p =
                start + TrajectoryCalculator::CalcOffset(Speed, angle, static_cast<float>(i) * 0.12f);
            Orvo::Vector3 d = p - previous;
            float length = d.Magnitude();
            if (length > 0.0f) {
                const btVector3 from(previous.x, previous.y, previous.z), to(p.x, p.y, p.z);
                btCollisionWorld::ClosestRayResultCallback hit(from, to);
                bare.rayTest(from, to, hit);
                // Ends the arc at the first box met, so the number of rays depends on the aim.
                if (hit.hasHit())
                    break;
            }
            previous = p;
        }
    }
}

void BM_RicochetPathPrediction(benchmark::State& state) {
    Scene();
    int step = 0;
    for (auto _ : state) {
        auto path =
            TrajectoryCalculator::CalculateRicochetTrajectory({-15, 2, 0}, AngleAt(step++), Radius, nullptr);
        benchmark::DoNotOptimize(path);
    }
}

// Every object a sweep meets, as the sphere cast that lists them all does.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        float fraction;
        btVector3 point, normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A normal given in the object's own space is turned by the object's rotation, so the
        // stored normals are all in world space.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, r.m_hitPointLocal, n});
        return m_closestHitFraction; // keep looking for the others
    }
};

void BM_RicochetBareSweeps(benchmark::State& state) {
    btDiscreteDynamicsWorld& bare = Scene().bare.world;
    // Slightly larger than the Radius used to place the next start, 0.30045 against 0.3, so a
    // second leg begins touching the surface it bounced off.
    btSphereShape sphere(Radius * 1.0015f);
    int step = 0;
    for (auto _ : state) {
        float angle = AngleAt(step++);
        btVector3 start(-15, 2, 0);
        // Cosine and sine give a unit vector, so the factor 40 below is the length of a leg.
        btVector3 d(std::cos(angle), std::sin(angle), 0);
        for (int leg = 0; leg < 2; ++leg) {
            AllSweepHits all;
            bare.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), start),
                                 btTransform(btQuaternion::getIdentity(), start + d * 40.0f), all);
            const AllSweepHits::Hit* first = nullptr;
            // Hits arrive in no particular order, so the nearest is searched for. A fraction of 0
            // means contact at the very start, such as the surface just left, and is passed over.
            for (const auto& h : all.hits)
                if (h.fraction > 0.0f && (!first || h.fraction < first->fraction))
                    first = &h;
            if (!first)
                break;
            // The path stays in the xy plane: the z part of the normal is dropped and the rest
            // brought back to unit length.
            btVector3 n(first->normal.x(), first->normal.y(), 0);
            n.normalize();
            // Puts the sphere's centre one radius off the contact point, where the next leg
            // starts.
            start = first->point + n * Radius;
            // Mirrors the direction at the surface and keeps its length: d = (0.8, -0.6) on a
            // floor with n = (0, 1) has a dot product of -0.6 and becomes (0.8, 0.6).
            d = d - 2.0f * d.dot(n) * n;
        }
        benchmark::DoNotOptimize(start);
    }
}

// Nine samples, an odd number, make each median one measured value and not the mean of two.
BENCHMARK(BM_GravityArcPrediction)->Repetitions(9);
BENCHMARK(BM_GravityArcBareRays)->Repetitions(9);
BENCHMARK(BM_RicochetPathPrediction)->Repetitions(9);
BENCHMARK(BM_RicochetBareSweeps)->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    // Has to come before the run, since the first benchmark builds the scene and its components.
    Orvo::RegisterPhysicsTypes();
    if (!InitializeInterleaved(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names carry no repetition suffix, because the reporter files samples under the bare
    // function name.
    reporter.PrintRatio("gravity arc prediction beside bare Bullet rays", "BM_GravityArcPrediction",
                        "BM_GravityArcBareRays");
    reporter.PrintRatio("ricochet path prediction beside bare Bullet sweeps", "BM_RicochetPathPrediction",
                        "BM_RicochetBareSweeps");
    benchmark::Shutdown();
    return 0;
}
