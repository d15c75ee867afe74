#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Orvo {

class TypeRegistry;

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

// Velocity a particle gains over its life, over its age 0..1: the three curves add units per second along
// the axes of `space` (a curve without keys adds nothing); speedModifier scales the particle's own
// velocity (from its start speed and gravity), so a burst can fly out fast and settle.
struct ParticleVelocityOverLifetime {
    AnimationCurve x;
    AnimationCurve y;
    AnimationCurve z;
    std::optional<AnimationCurve> speedModifier;
    ParticleSimulationSpace space = ParticleSimulationSpace::Local;
};

// The picture as a grid of frames, numbered from the top-left, row by row. A particle shows
// frameOverTime(age) of the way through the frames (straight through when not set), `cycles` times over
// its life, offset by a start frame drawn at its birth (a constant curve of 0 with a random start frame
// gives each particle one frame of its own).
struct ParticleTextureSheet {
    int tilesX = 1;
    int tilesY = 1;
    std::optional<AnimationCurve> frameOverTime;
    FloatRange startFrame = 0.0f;
    float cycles = 1.0f;

    int frameCount() const { return std::max(1, tilesX) * std::max(1, tilesY); }
};

struct ParticleSystemSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f; // seconds from Play to the first emission (once per Play, not per cycle)
    FloatRange startLifetime = 5.0f;
    FloatRange startSpeed = 5.0f;
    FloatRange startSize = 1.0f;
    FloatRange startRotation = 0.0f; // degrees, counter-clockwise as the camera sees the particle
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
    std::optional<ParticleVelocityOverLifetime> velocityOverLifetime;
    std::optional<AnimationCurve> rotationOverLifetime; // degrees per second, over age 0..1
    std::optional<ParticleTextureSheet> textureSheet;
    std::uint32_t randomSeed = 1;
};

// Authored form: members named as the fields above; ranges as a number or [min, max]; colours as
// [r, g, b(, a)] or {"r", "g", "b", "a"}; enums by name; null for an optional one that is not set; curves
// and gradients in their own forms; the velocity and sheet records as objects of their fields. Absent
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
    int startFrame = 0;
    // What a renderer draws, refreshed every step.
    Color color;
    float size = 1.0f;
    float rotation = 0.0f; // degrees
    int frame = 0;         // of the texture sheet

    float NormalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

enum class ParticleStopAction : int {
    StopEmitting = 0,         // live particles play out
    StopEmittingAndClear = 1, // live particles go at once
};

class ParticleSystem;

// Another system that bursts where a particle of this one dies (an explosion's sparks, a gem's shards):
// `count` particles at the dying particle's place, tinted by its colour when inheritColor is set.
struct ParticleSubEmitter {
    Ref<ParticleSystem> system;
    int count = 10;
    bool inheritColor = false;
};

// A CPU particle emitter; the particle list is what a renderer draws. On a scene object it follows its
// transform and steps in the late update (after whatever moved it this frame), plays when enabled if
// playOnAwake, and its "with children" calls reach the particle systems of its active descendants. Used
// on its own, the owner places it (SetPlacement), steps it and may name its children.
class ParticleSystem : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemSettings settings);

    ParticleSystemSettings settings;
    // Not started by Play with children: they emit only where particles of this system die.
    std::vector<ParticleSubEmitter> subEmitters;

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
    void Stop(bool withChildren = true, ParticleStopAction behavior = ParticleStopAction::StopEmitting);
    // Removes every live particle; emission goes on if it was running.
    void Clear(bool withChildren = true);
    // Emitting, or with live particles.
    bool IsAlive(bool withChildren = true) const;
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Emits `count` particles around a world point (the shape placed there instead of at the emitter),
    // their start colour multiplied by `tint` when given.
    void EmitAt(Vector3 worldPosition, int count, std::optional<Color> tint = std::nullopt);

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
    void EmitOne(const Vector3* worldOrigin = nullptr, const Color* tint = nullptr);
    void Refresh(Particle& p) const;
    void EmitUntil(float from, float to);

    std::vector<Particle> particles_;
    std::function<std::vector<ParticleSystem*>()> childrenSource_;
    ParticleRandom random_;
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity();
    float time_ = 0.0f;
    float delay_ = 0.0f; // start delay still to wait
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool attached_ = false;
};

} // namespace Orvo
