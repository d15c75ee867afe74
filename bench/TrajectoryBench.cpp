// Trajectory prediction per drag step in a level-sized scene (about 60 planks and crates, each a body part):
// the 19-point gravity arc with its ray tests, and the two-leg ricochet path with its sphere sweeps, beside
// the bare ray tests and sweeps of the same path with nothing built around them.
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

#include <cmath>
#include <memory>

using Tumblix::Level::TrajectoryCalculator;

namespace {

constexpr float Speed = 16.0f;
constexpr float Radius = 0.3f;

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
        for (int i = 0; i < 60; ++i) {
            float x = 4.0f + static_cast<float>(i % 10) * 2.4f;
            float y = 1.0f + static_cast<float>(i / 10) * 3.2f;
            Add({x, y, 0}, i % 3 == 0 ? Orvo::Vector3{0.2f, 2.0f, 1.0f} : Orvo::Vector3{0.8f, 0.8f, 0.8f});
        }
        clock.Advance(0.02);
        engine.RunFrame();
    }
    void Add(Orvo::Vector3 position, Orvo::Vector3 size) {
        Orvo::SceneObject& o = scene.CreateObject("Part");
        o.transform().SetPosition(position);
        o.AddComponent<Orvo::BoxCollider>().SetSize(size);
        auto& body = o.AddComponent<Tumblix::PhysicalSystem::PhysicalBody>();
        o.AddComponent<Tumblix::PhysicalSystem::PhysicalBodyPart>().parentBody = &body;
    }
};

LevelScene& Scene() {
    static LevelScene scene;
    return scene;
}

// The aim sweeps between 20 and 70 degrees as a drag would.
float AngleAt(int step) {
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
    Scene();
    int step = 0;
    for (auto _ : state) {
        float angle = AngleAt(step++);
        Orvo::Vector3 start{-15, 2, 0};
        Orvo::Vector3 previous = start + TrajectoryCalculator::CalcOffset(Speed, angle, 0.12f);
        for (int i = 1; i < TrajectoryCalculator::MaxCast; ++i) {
            Orvo::Vector3 p =
                start + TrajectoryCalculator::CalcOffset(Speed, angle, static_cast<float>(i) * 0.12f);
            Orvo::Vector3 d = p - previous;
            float length = d.Magnitude();
            Orvo::RayHit hit;
            if (length > 0.0f && Orvo::Physics::Raycast(previous, d / length, hit, length))
                break;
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

void BM_RicochetBareSweeps(benchmark::State& state) {
    Scene();
    int step = 0;
    for (auto _ : state) {
        float angle = AngleAt(step++);
        Orvo::Vector3 start{-15, 2, 0};
        Orvo::Vector3 d{std::cos(angle), std::sin(angle), 0};
        for (int leg = 0; leg < 2; ++leg) {
            auto hits = Orvo::Physics::SphereCastAll(start, Radius * 1.0015f, d, 40.0f);
            const Orvo::RayHit* first = nullptr;
            for (const auto& h : hits)
                if (h.distance > 0.0f && (!first || h.distance < first->distance))
                    first = &h;
            if (!first)
                break;
            Orvo::Vector3 n{first->normal.x, first->normal.y, 0};
            n = n.Normalized();
            start = first->point + n * Radius;
            d = d - 2.0f * Orvo::Vector3::Dot(d, n) * n;
        }
    }
}

BENCHMARK(BM_GravityArcPrediction);
BENCHMARK(BM_GravityArcBareRays);
BENCHMARK(BM_RicochetPathPrediction);
BENCHMARK(BM_RicochetBareSweeps);

} // namespace

int main(int argc, char** argv) {
    Orvo::RegisterPhysicsTypes();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("gravity arc prediction", "BM_GravityArcPrediction", "BM_GravityArcBareRays");
    reporter.PrintRatio("ricochet path prediction", "BM_RicochetPathPrediction", "BM_RicochetBareSweeps");
    benchmark::Shutdown();
    return 0;
}
