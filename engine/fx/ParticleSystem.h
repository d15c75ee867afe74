#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Orvo {

// A value drawn uniformly between two constants at each particle's birth (equal: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min, float max) : min(min), max(max) {}
};

enum class ParticleSimulationSpace : int {
    Local = 0, // particles move with the emitter
    World = 1, // particles stay where they were born
};

enum class ParticleShape : int {
    Cone = 0,   // around the emitter's up axis, `shapeAngle` degrees wide, from a disc of `shapeRadius`
    Sphere = 1, // any direction, from inside a ball of `shapeRadius`
    Circle = 2, // any direction in the emitter's x-y plane, from a disc of `shapeRadius`
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;
};

struct ParticleSystemSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime = 5.0f;
    FloatRange startSpeed = 5.0f;
    FloatRange startSize = 1.0f;
    Color startColor = Color::white();
    // When set, each particle's colour is drawn between startColor and this one.
    std::optional<Color> startColorMax;
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    // Simulates on real time, for effects shown while the game is paused.
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;
    std::optional<Gradient> colorOverLifetime;      // multiplies the start colour
    std::optional<AnimationCurve> sizeOverLifetime; // multiplies the start size, over age 0..1
    std::uint32_t randomSeed = 1;
};

// Authored form: members named as the fields above; ranges as a number or [min, max]; colours as
// [r, g, b(, a)] or {"r", "g", "b", "a"}; enums by name; null for an optional one that is not set. Absent
// members keep their defaults. Written back with every member, ranges as a number when min equals max.
void from_json(const nlohmann::json& j, ParticleSystemSettings& settings);
void to_json(nlohmann::json& j, const ParticleSystemSettings& settings);

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    Color startColor;
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // What a renderer draws, refreshed every step.
    Color color;
    float size = 1.0f;

    float NormalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

enum class ParticleSystemStopBehavior : int {
    StopEmitting = 0,         // live particles play out
    StopEmittingAndClear = 1, // live particles go at once
};

// A CPU particle emitter; the particle list is what a renderer draws. On a scene object it follows its
// transform and steps in the late update (after whatever moved it this frame), plays when enabled if
// playOnAwake, and its "with children" calls reach the particle systems of its active descendants. Used
// on its own, the owner places it (SetPlacement), steps it and may name its children.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemSettings settings);

    ParticleSystemSettings settings;

    // Gravity the modifier scales; the physics world's gravity by default.
    static inline Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);

    void SetPlacement(Vector3 position, Quaternion rotation);
    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }

    // Replaces the hierarchy search: the source lists every descendant system.
    void SetChildrenSource(std::function<std::vector<ParticleSystem*>()> source) {
        childrenSource_ = std::move(source);
    }

    // Starts emitting from the start of a cycle; a system already playing carries on. A stopped system
    // starts again from its seed, so an effect replays identically.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle; emission goes on if it was running.
    void Clear(bool withChildren = true);
    // Emitting, or with live particles.
    bool IsAlive(bool withChildren = true) const;
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Advances by the frame's game or real time (as settings.useUnscaledTime says) x simulationSpeed.
    void Step(float deltaTime, float unscaledDeltaTime);
    // Advances by `deltaTime` seconds of simulation time, without speed or time-source scaling.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<ParticleSystem*> Children() const;
    void ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f);
    void EmitOne();
    void EmitUntil(float from, float to);

    std::vector<Particle> particles_;
    std::function<std::vector<ParticleSystem*>()> childrenSource_;
    ParticleRandom random_;
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity();
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool attached_ = false;
};

} // namespace Orvo
