/*
 * Simulates a particle emitter on the CPU and converts its settings to and from JSON. Each
 * LateUpdate copies the transform's placement and calls Step, which picks and scales the time for
 * Simulate. Simulate ages and moves the live particles, hands their deaths to the sub-emitters and
 * then emits new ones, so a newborn first moves in the next step. Random values come from one
 * seeded generator, so adding, removing or reordering a draw changes how an effect replays. The
 * JSON half at the end also supplies the registered fields, one for each key that the settings
 * write.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/json/MathJson.h"
#include "engine/math/Maths.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Orvo {

namespace {

// Cycles taken within one step at most, so a tiny duration cannot spin a frame forever.
constexpr int MaxCyclesPerStep = 64;
// Shortest cycle length. A duration of zero would give cycles that use up no time; at this floor,
// 64 cycles cover 0.0064 seconds and the rest of the step emits nothing.
constexpr float MinDuration = 0.0001f;

// Takes a random number only when there is a second colour. One draw serves all channels, so the
// result lies on the line between the two colours.
Color ColorBetween(ParticleRandom& random, Color a, std::optional<Color> b) {
    return b ? Color::LerpUnclamped(a, *b, random.Value()) : a;
}

} // namespace

// The seed is read through this because the parameter of the same name has already been moved
// from. The settings member must therefore be declared before random_.
ParticleSystem::ParticleSystem(ParticleSystemSettings settings)
    : settings(std::move(settings)), random_(this->settings.randomSeed) {}

void ParticleSystem::SetPlacement(Vector3 position, Quaternion rotation) {
    position_ = position;
    rotation_ = rotation;
}

// A childrenSource_, when set, replaces the scene lookup and its list is returned unfiltered, so
// callers check for null and for this system themselves. With neither a source nor a scene object
// the list is empty.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
    if (childrenSource_)
        return childrenSource_();
    std::vector<ParticleSystem*> children;
    if (attached_)
        for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>())
            if (system != this)
                children.push_back(system);
    return children;
}

// The child list is gathered before f runs on this system, so f cannot change which children are
// visited.
void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f) {
    std::vector<ParticleSystem*> children = withChildren ? Children() : std::vector<ParticleSystem*>{};
    f(*this);
    for (ParticleSystem* child : children)
        if (child && child != this)
            f(*child);
}

// Marks the scene object as usable for Children, and takes the placement now so that particles
// emitted before the first LateUpdate start in the right place.
void ParticleSystem::Awake() {
    attached_ = true;
    SetPlacement(transform().position(), transform().rotation());
}

// Leaves the children alone: each particle system decides by its own playOnAwake when it is
// enabled.
void ParticleSystem::OnEnable() {
    if (settings.playOnAwake)
        Play(false);
}

// The placement is refreshed before the step, so particles born in this frame start where the
// object is now.
void ParticleSystem::LateUpdate() {
    SetPlacement(transform().position(), transform().rotation());
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

// Starts the emission clock from the beginning and keeps the particles that are still alive.
// Systems that already play and emit are left as they are.
void ParticleSystem::Play(bool withChildren) {
    std::vector<ParticleSystem*> systems = {this};
    if (withChildren)
        for (ParticleSystem* child : Children())
            if (child && child != this)
                systems.push_back(child);
    // Sub-emitters wait for deaths; playing them would burst them at their own place.
    std::set<const ParticleSystem*> subs;
    // Targets are gathered from every system in the list before the first one starts, so the order
    // of the children does not matter. The system Play was called on starts even if another one
    // targets it.
    for (ParticleSystem* s : systems)
        for (const ParticleSubEmitter& sub : s->subEmitters)
            if (const ParticleSystem* target = sub.system.Get())
                subs.insert(target);
    for (ParticleSystem* s : systems) {
        if (s != this && subs.count(s))
            continue;
        if (s->playing_ && s->emitting_)
            continue;
        // Reseeding from the stopped state makes each fresh start replay the same effect. A system
        // that has ceased emitting but still has particles in flight goes on with its random
        // sequence.
        if (!s->playing_) {
            s->random_.Seed(s->settings.randomSeed);
        }
        s->time_ = 0.0f;
        s->delay_ = std::max(0.0f, s->settings.startDelay);
        s->emitCarry_ = 0.0f;
        s->playing_ = true;
        s->emitting_ = true;
    }
}

// Unless clearing is asked for, live particles stay. Simulate does not look at playing_, so they
// go on ageing and die in their own time.
void ParticleSystem::Stop(bool withChildren, ParticleStopAction behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        if (behavior == ParticleStopAction::StopEmittingAndClear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Judged by emission and live particles, not by playing_. A system waiting out its start delay
// counts as alive although it has no particles yet.
bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty())
        return true;
    if (withChildren)
        for (ParticleSystem* child : Children())
            if (child && child != this && (child->emitting_ || !child->particles_.empty()))
                return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// Emits at a given world point instead of at the emitter; Simulate uses it for sub-emitters. It
// marks the system as playing but not emitting, and Simulate clears that mark once the particles
// are gone.
void ParticleSystem::EmitAt(Vector3 worldPosition, int count, std::optional<Color> tint) {
    for (int i = 0; i < count; ++i)
        EmitOne(&worldPosition, tint ? &*tint : nullptr);
    if (count > 0 && !particles_.empty())
        playing_ = true;
}

// Works out colour, size and frame afresh from the start values and the age, never from the
// previous result, so repeated calls at one age agree.
void ParticleSystem::Refresh(Particle& p) const {
    float age = p.NormalizedAge();
    p.color =
        settings.colorOverLifetime ? p.startColor * settings.colorOverLifetime->Evaluate(age) : p.startColor;
    p.size = settings.sizeOverLifetime ? p.startSize * settings.sizeOverLifetime->Evaluate(age) : p.startSize;
    // With 4 frames, 2 cycles and age 0.75, the phase is 1.5, cut to 0.5. Without a curve that
    // gives frame 2, and a startFrame of 3 turns it into (2 + 3) % 4 = 1. The frame count must be
    // at least 1 for the clamp and the remainder to work.
    if (const auto& sheet = settings.textureSheet) {
        int n = sheet->frameCount();
        float phase = age * std::max(0.0f, sheet->cycles);
        // The last instant of a cycle still shows its last frame.
        phase = phase >= 1.0f && phase == std::floor(phase) ? 1.0f : phase - std::floor(phase);
        float through = sheet->frameOverTime ? sheet->frameOverTime->Evaluate(phase) : phase;
        // A phase of exactly 1 would land on frame n, one past the end, so the clamp brings it
        // back to n - 1.
        int frame = std::clamp(static_cast<int>(std::floor(through * n)), 0, n - 1);
        p.frame = (frame + p.startFrame) % n;
    }
}

// A null worldOrigin means the emitter's own position, and a null tint leaves the colour alone.
void ParticleSystem::EmitOne(const Vector3* worldOrigin, const Color* tint) {
    // A full system drops the new particle silently and before any random draw, so the sequence
    // does not advance for it.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles)
        return;
    const float radius = std::max(0.0f, settings.shapeRadius);
    Vector3 direction;
    Vector3 offset;
    switch (settings.shape) {
    case ParticleShape::Cone: {
        // The cone opens around the emitter's local +Y. Drawing the cosine evenly, rather than the
        // angle, spreads directions evenly over the cap: 60 degrees draws from 0.5 to 1, and 90
        // degrees covers the half sphere.
        float cosMax = std::cos(Maths::Clamp(settings.shapeAngle, 0.0f, 90.0f) * Maths::Deg2Rad);
        float cosTheta = random_.Range(cosMax, 1.0f);
        // Rounding can push the difference slightly below zero, where the square root would be
        // NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random_.Range(0.0f, 2.0f * Maths::PI);
        direction = Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // The square root spreads starting points evenly over the base disc: a draw of 0.25 gives
        // half the radius, within which a quarter of the area lies. The point is drawn apart from
        // the direction.
        float r = radius * std::sqrt(random_.Value());
        float at = random_.Range(0.0f, 2.0f * Maths::PI);
        offset = Vector3(r * std::cos(at), 0.0f, r * std::sin(at));
        break;
    }
    case ParticleShape::Sphere: {
        // An even z with an even angle around it covers the sphere's surface evenly, without
        // crowding at the poles.
        float z = random_.Range(-1.0f, 1.0f);
        float phi = random_.Range(0.0f, 2.0f * Maths::PI);
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(ring * std::cos(phi), ring * std::sin(phi), z);
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
        // encloses an eighth of the ball.
        offset = direction * (radius * std::cbrt(random_.Value()));
        break;
    }
    // Particles start within a disc in the local XY plane and fly straight outward from its
    // centre.
    case ParticleShape::Circle: {
        float phi = random_.Range(0.0f, 2.0f * Maths::PI);
        direction = Vector3(std::cos(phi), std::sin(phi), 0.0f);
        offset = direction * (radius * std::sqrt(random_.Value()));
        break;
    }
    }
    Particle p;
    // The order from here on, speed, lifetime, size and then colour, is part of what a seed
    // reproduces.
    float speed = random_.Range(settings.startSpeed.min, settings.startSpeed.max);
    // A negative lifetime becomes zero. Such a particle is still added, and the next step removes
    // it as an ordinary death that sub-emitters can answer.
    p.startLifetime = std::max(0.0f, random_.Range(settings.startLifetime.min, settings.startLifetime.max));
    p.remainingLifetime = p.startLifetime;
    p.startSize = random_.Range(settings.startSize.min, settings.startSize.max);
    p.startColor = ColorBetween(random_, settings.startColor, settings.startColorMax);
    // The tint goes into the start colour, so colorOverLifetime still applies on top of it.
    if (tint)
        p.startColor = p.startColor * *tint;
    // Draws only for what varies, so effects authored before these settings replay as they did.
    const FloatRange& rotation = settings.startRotation;
    p.rotation = rotation.min == rotation.max ? rotation.min : random_.Range(rotation.min, rotation.max);
    if (const auto& sheet = settings.textureSheet) {
        const FloatRange& f = sheet->startFrame;
        float drawn = f.min == f.max ? f.min : random_.Range(f.min, f.max);
        // A negative draw becomes 0 and a large one wraps: 5.7 on a sheet of 4 frames gives 5 % 4
        // = 1.
        p.startFrame = std::max(0, static_cast<int>(std::floor(drawn))) % sheet->frameCount();
    }
    // World particles keep world coordinates and stay behind when the emitter moves. Local ones
    // are stored in the emitter's frame and travel with it, so a world origin is turned into that
    // frame first, and WorldPosition later undoes the conversion.
    if (settings.simulationSpace == ParticleSimulationSpace::World) {
        p.position = (worldOrigin ? *worldOrigin : position_) + rotation_ * offset;
        p.velocity = rotation_ * direction * speed;
    } else {
        p.position =
            worldOrigin ? Quaternion::Inverse(rotation_) * (*worldOrigin - position_) + offset : offset;
        p.velocity = direction * speed;
    }
    // Gives the particle its colour, size and frame at once, as it may be shown before its first
    // step.
    Refresh(p);
    particles_.push_back(p);
}

// Emits what falls due from `from` up to but not including `to`. The fraction left over is carried
// on: at a rate of 10, a quarter of a second adds 2.5, so 2 particles come out and 0.5 stays; the
// next quarter reaches 3 and emits 3.
void ParticleSystem::EmitUntil(float from, float to) {
    emitCarry_ += settings.rateOverTime * (to - from);
    if (emitCarry_ >= 1.0f) {
        int n = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    for (const ParticleBurst& burst : settings.bursts)
        for (int k = 0; k < std::max(1, burst.cycles); ++k) {
            // A burst at 0 with 3 cycles and an interval of 0.5 is due at 0, 0.5 and 1. Since `to`
            // never passes the duration and is itself excluded, the third does not fire in a cycle
            // of length 1. A cycle count below 1 is taken as 1.
            float at = burst.time + static_cast<float>(k) * burst.interval;
            if (at >= from && at < to)
                Emit(burst.count);
        }
}

// A simulationSpeed of zero or less freezes the system, since Simulate ignores steps that are not
// positive.
void ParticleSystem::Step(float deltaTime, float unscaledDeltaTime) {
    Simulate((settings.useUnscaledTime ? unscaledDeltaTime : deltaTime) * settings.simulationSpeed);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f)
        return;
    // Gravity is a world direction; local particles feel it turned into the emitter's frame.
    Vector3 pull = gravity * settings.gravityModifier;
    if (settings.simulationSpace == ParticleSimulationSpace::Local)
        pull = Quaternion::Inverse(rotation_) * pull;
    const std::optional<ParticleVelocityOverLifetime>& added = settings.velocityOverLifetime;
    // Also true without added velocity, when there is nothing to convert.
    bool sameSpace = !added || added->space == settings.simulationSpace;
    bool local = settings.simulationSpace == ParticleSimulationSpace::Local;
    // Deaths are recorded only if some sub-emitter will use them. The test matches the loop
    // further down, which skips empty references and the system itself.
    bool collectDeaths =
        std::any_of(subEmitters.begin(), subEmitters.end(), [this](const ParticleSubEmitter& e) {
            const ParticleSystem* target = e.system.Get();
            return target && target != this && e.count > 0;
        });
    std::vector<std::pair<Vector3, Color>> deaths;
    std::erase_if(particles_, [&](Particle& p) {
        p.remainingLifetime -= deltaTime;
        // A particle that dies is not moved any more, so its death carries the position and colour
        // it had after its previous step.
        if (p.remainingLifetime <= 0.0f) {
            if (collectDeaths)
                deaths.emplace_back(WorldPosition(p), p.color);
            return true;
        }
        // The stored velocity gathers gravity alone, and it is updated before the position.
        p.velocity += pull * deltaTime;
        float age = p.NormalizedAge();
        // A copy, so the speed modifier and the added velocity act on this step without piling up:
        // with a stored speed of 4 and a modifier of 0.5 the particle moves at 2, and the stored 4
        // remains.
        Vector3 velocity = p.velocity;
        if (added) {
            if (added->speedModifier)
                velocity = velocity * added->speedModifier->Evaluate(age);
            Vector3 extra(added->x.Evaluate(age), added->y.Evaluate(age), added->z.Evaluate(age));
            // The curves are given in their own space, so they are turned into the space in which
            // the particles are stored. The speed modifier does not scale this part.
            if (!sameSpace)
                extra = local ? Quaternion::Inverse(rotation_) * extra : rotation_ * extra;
            velocity += extra;
        }
        p.position += velocity * deltaTime;
        if (settings.rotationOverLifetime)
            p.rotation += settings.rotationOverLifetime->Evaluate(age) * deltaTime;
        Refresh(p);
        return false;
    });
    // Each sub-emitter answers every death of this step with its own burst.
    for (const ParticleSubEmitter& sub : subEmitters) {
        ParticleSystem* target = sub.system.Get();
        if (!target || target == this)
            continue;
        for (const auto& [where, color] : deaths)
            target->EmitAt(where, sub.count, sub.inheritColor ? std::optional<Color>(color) : std::nullopt);
    }
    if (emitting_) {
        const float duration = std::max(MinDuration, settings.duration);
        float left = deltaTime;
        // The start delay uses up the step first, and the remainder emits in the same step: a
        // delay of 0.1 in a step of 0.25 leaves 0.15.
        float waited = std::min(delay_, left);
        delay_ -= waited;
        left -= waited;
        // Splits the step at the ends of cycles. With duration 1, time_ at 0.9 and 0.25 left, a
        // looping system emits for 0.9 to 1, wraps, and emits for 0 to 0.15. A system that does
        // not loop stops at 1 and drops the rest.
        for (int cycle = 0; left > 0.0f && emitting_ && cycle < MaxCyclesPerStep; ++cycle) {
            float end = std::min(time_ + left, duration);
            EmitUntil(time_, end);
            left -= end - time_;
            time_ = end;
            if (time_ >= duration) {
                if (settings.looping) {
                    time_ = 0.0f;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // Playing ends once emission is over and the last particle has gone; until then the system
    // counts as playing, even though it emits nothing new.
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

// Local particles are placed by the emitter's current position and rotation, so the result changes
// when the emitter moves.
Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (settings.simulationSpace == ParticleSimulationSpace::World)
        return particle.position;
    return position_ + rotation_ * particle.position;
}

// ---- authored form ----

namespace {

using nlohmann::json;

// Takes either [min, max] or a bare number, the two forms WriteRange produces. An array with fewer
// than two elements throws.
FloatRange ReadRange(const json& j) {
    if (j.is_array())
        return {j.at(0).get<float>(), j.at(1).get<float>()};
    return {j.get<float>()};
}

// An array may leave out alpha, which then reads as 1; fewer than three numbers throw. Objects go
// through the colour's own reader.
Color ReadColor(const json& j) {
    if (j.is_object())
        return j.get<Color>();
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
            j.size() > 3 ? j.at(3).get<float>() : 1.0f};
}

// null: none.
template <typename T, typename Read>
std::optional<T> Optional(const json& j, Read read) {
    if (j.is_null())
        return std::nullopt;
    return read(j);
}

// A range from 2 to 2 is written as 2, and one from 1 to 3 as [1, 3].
json WriteRange(FloatRange r) {
    if (r.min == r.max)
        return JsonDetail::WriteValue(r.min);
    return json::array({JsonDetail::WriteValue(r.min), JsonDetail::WriteValue(r.max)});
}

// The position of the name in the table becomes the enum value, so "World" at index 1 yields the
// enumerator with value 1. An unknown name throws, with `what` naming the kind of value in the
// message.
template <typename E, size_t N>
E ReadEnum(const json& j, const char* const (&names)[N], const char* what) {
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<E>(i);
    throw json::other_error::create(501, std::string("unknown ") + what + " " + name, &j);
}

// The order must follow the numeric values of the enums: writing indexes these tables by value,
// and reading casts the index back.
const char* const SpaceNames[] = {"Local", "World"};
const char* const ShapeNames[] = {"Cone", "Sphere", "Circle"};

// An absent curve is written as null rather than left out, and ReadCurve turns null back into no
// curve.
json WriteCurve(const std::optional<AnimationCurve>& c) {
    return c ? json(*c) : json(nullptr);
}

std::optional<AnimationCurve> ReadCurve(const json& j) {
    return Optional<AnimationCurve>(j, [](const json& v) { return v.get<AnimationCurve>(); });
}

json WriteVelocity(const ParticleVelocityOverLifetime& v) {
    return {{"x", v.x},
            {"y", v.y},
            {"z", v.z},
            {"speedModifier", WriteCurve(v.speedModifier)},
            {"space", SpaceNames[static_cast<int>(v.space)]}};
}

// Starts from the defaults, not from the velocity already set, so an axis missing from the object
// returns to its default.
ParticleVelocityOverLifetime ReadVelocity(const json& j) {
    if (!j.is_object())
        throw json::type_error::create(302, "velocityOverLifetime must be an object", &j);
    ParticleVelocityOverLifetime v;
    if (j.contains("x"))
        v.x = j.at("x").get<AnimationCurve>();
    if (j.contains("y"))
        v.y = j.at("y").get<AnimationCurve>();
    if (j.contains("z"))
        v.z = j.at("z").get<AnimationCurve>();
    if (j.contains("speedModifier"))
        v.speedModifier = ReadCurve(j.at("speedModifier"));
    if (j.contains("space"))
        v.space = ReadEnum<ParticleSimulationSpace>(j.at("space"), SpaceNames, "simulation space");
    return v;
}

json WriteSheet(const ParticleTextureSheet& t) {
    return {{"tilesX", t.tilesX},
            {"tilesY", t.tilesY},
            {"frameOverTime", WriteCurve(t.frameOverTime)},
            {"startFrame", WriteRange(t.startFrame)},
            {"cycles", JsonDetail::WriteValue(t.cycles)}};
}

ParticleTextureSheet ReadSheet(const json& j) {
    if (!j.is_object())
        throw json::type_error::create(302, "textureSheet must be an object", &j);
    ParticleTextureSheet t;
    // At least one tile each way, because Refresh and EmitOne take remainders by the frame count.
    t.tilesX = std::max(1, j.value("tilesX", t.tilesX));
    t.tilesY = std::max(1, j.value("tilesY", t.tilesY));
    if (j.contains("frameOverTime"))
        t.frameOverTime = ReadCurve(j.at("frameOverTime"));
    if (j.contains("startFrame"))
        t.startFrame = ReadRange(j.at("startFrame"));
    t.cycles = j.value("cycles", t.cycles);
    return t;
}

} // namespace

// Writes every key even when its value is absent or at its default. RegisterFields finds its
// fields by listing these keys, so a key left out here would not become a field.
void to_json(json& j, const ParticleSystemSettings& s) {
    using JsonDetail::WriteValue;
    json bursts = json::array();
    for (const ParticleBurst& b : s.bursts)
        bursts.push_back({{"time", WriteValue(b.time)},
                          {"count", b.count},
                          {"cycles", b.cycles},
                          {"interval", WriteValue(b.interval)}});
    j = json::object();
    j["duration"] = WriteValue(s.duration);
    j["looping"] = s.looping;
    j["playOnAwake"] = s.playOnAwake;
    j["startDelay"] = WriteValue(s.startDelay);
    j["startLifetime"] = WriteRange(s.startLifetime);
    j["startSpeed"] = WriteRange(s.startSpeed);
    j["startSize"] = WriteRange(s.startSize);
    j["startRotation"] = WriteRange(s.startRotation);
    j["startColor"] = s.startColor;
    j["startColorMax"] = s.startColorMax ? json(*s.startColorMax) : json(nullptr);
    j["gravityModifier"] = WriteValue(s.gravityModifier);
    j["simulationSpace"] = SpaceNames[static_cast<int>(s.simulationSpace)];
    j["simulationSpeed"] = WriteValue(s.simulationSpeed);
    j["useUnscaledTime"] = s.useUnscaledTime;
    j["maxParticles"] = s.maxParticles;
    j["rateOverTime"] = WriteValue(s.rateOverTime);
    j["bursts"] = std::move(bursts);
    j["shape"] = ShapeNames[static_cast<int>(s.shape)];
    j["shapeAngle"] = WriteValue(s.shapeAngle);
    j["shapeRadius"] = WriteValue(s.shapeRadius);
    j["colorOverLifetime"] = s.colorOverLifetime ? json(*s.colorOverLifetime) : json(nullptr);
    j["sizeOverLifetime"] = s.sizeOverLifetime ? json(*s.sizeOverLifetime) : json(nullptr);
    j["velocityOverLifetime"] =
        s.velocityOverLifetime ? WriteVelocity(*s.velocityOverLifetime) : json(nullptr);
    j["rotationOverLifetime"] = WriteCurve(s.rotationOverLifetime);
    j["textureSheet"] = s.textureSheet ? WriteSheet(*s.textureSheet) : json(nullptr);
    j["randomSeed"] = s.randomSeed;
}

// Merges into s: a key that is missing keeps its present value, which lets RegisterFields set one
// field by passing an object with one key. Keys are applied in turn, so when one throws, those
// read before it have already changed s.
void from_json(const json& j, ParticleSystemSettings& s) {
    const auto& spaces = SpaceNames;
    const auto& shapes = ShapeNames;
    s.duration = j.value("duration", s.duration);
    s.looping = j.value("looping", s.looping);
    s.playOnAwake = j.value("playOnAwake", s.playOnAwake);
    s.startDelay = j.value("startDelay", s.startDelay);
    if (j.contains("startLifetime"))
        s.startLifetime = ReadRange(j.at("startLifetime"));
    if (j.contains("startSpeed"))
        s.startSpeed = ReadRange(j.at("startSpeed"));
    if (j.contains("startSize"))
        s.startSize = ReadRange(j.at("startSize"));
    if (j.contains("startRotation"))
        s.startRotation = ReadRange(j.at("startRotation"));
    if (j.contains("startColor"))
        s.startColor = ReadColor(j.at("startColor"));
    // Null clears the second colour, while a missing key leaves it as it is.
    if (j.contains("startColorMax"))
        s.startColorMax = Optional<Color>(j.at("startColorMax"), ReadColor);
    s.gravityModifier = j.value("gravityModifier", s.gravityModifier);
    if (j.contains("simulationSpace"))
        s.simulationSpace =
            ReadEnum<ParticleSimulationSpace>(j.at("simulationSpace"), spaces, "simulation space");
    s.simulationSpeed = j.value("simulationSpeed", s.simulationSpeed);
    s.useUnscaledTime = j.value("useUnscaledTime", s.useUnscaledTime);
    s.maxParticles = j.value("maxParticles", s.maxParticles);
    s.rateOverTime = j.value("rateOverTime", s.rateOverTime);
    // A given list replaces the old bursts as a whole; it does not add to them.
    if (j.contains("bursts")) {
        s.bursts.clear();
        for (const json& b : j.at("bursts")) {
            ParticleBurst burst;
            burst.time = b.value("time", burst.time);
            burst.count = b.value("count", burst.count);
            burst.cycles = b.value("cycles", burst.cycles);
            burst.interval = b.value("interval", burst.interval);
            s.bursts.push_back(burst);
        }
    }
    if (j.contains("shape"))
        s.shape = ReadEnum<ParticleShape>(j.at("shape"), shapes, "particle shape");
    s.shapeAngle = j.value("shapeAngle", s.shapeAngle);
    s.shapeRadius = j.value("shapeRadius", s.shapeRadius);
    if (j.contains("colorOverLifetime"))
        s.colorOverLifetime =
            Optional<Gradient>(j.at("colorOverLifetime"), [](const json& v) { return v.get<Gradient>(); });
    if (j.contains("sizeOverLifetime"))
        s.sizeOverLifetime = Optional<AnimationCurve>(j.at("sizeOverLifetime"),
                                                      [](const json& v) { return v.get<AnimationCurve>(); });
    if (j.contains("velocityOverLifetime"))
        s.velocityOverLifetime =
            Optional<ParticleVelocityOverLifetime>(j.at("velocityOverLifetime"), ReadVelocity);
    if (j.contains("rotationOverLifetime"))
        s.rotationOverLifetime = ReadCurve(j.at("rotationOverLifetime"));
    if (j.contains("textureSheet"))
        s.textureSheet = Optional<ParticleTextureSheet>(j.at("textureSheet"), ReadSheet);
    s.randomSeed = j.value("randomSeed", s.randomSeed);
}

// Sub-emitters as authored: [{"system": <reference>, "count": 10, "inheritColor": false}...].
template <>
struct FieldCodec<std::vector<ParticleSubEmitter>> {
    static Json Write(const std::vector<ParticleSubEmitter>& value, FieldContext& context) {
        Json list = Json::array();
        for (const ParticleSubEmitter& e : value)
            list.push_back({{"system", FieldCodec<Ref<ParticleSystem>>::Write(e.system, context)},
                            {"count", e.count},
                            {"inheritColor", e.inheritColor}});
        return list;
    }
    // Builds the new list apart and moves it in at the end, so an entry that throws leaves the old
    // sub-emitters in place.
    static void Read(std::vector<ParticleSubEmitter>& value, const Json& json, FieldContext& context) {
        if (!json.is_array())
            throw JsonError("subEmitters must be an array");
        std::vector<ParticleSubEmitter> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            const Json& e = json[i];
            if (!e.is_object())
                throw JsonError("a sub-emitter must be an object");
            // A missing system is read like an explicit null.
            FieldCodec<Ref<ParticleSystem>>::Read(result[i].system, e.value("system", Json(nullptr)),
                                                  context);
            // A negative count becomes 0, with which the entry emits nothing.
            result[i].count = std::max(0, e.value("count", result[i].count));
            result[i].inheritColor = e.value("inheritColor", result[i].inheritColor);
        }
        value = std::move(result);
    }
};

void ParticleSystem::RegisterFields(TypeRegistry& registry) {
    auto particles = registry.Register<ParticleSystem>("ParticleSystem");
    // One field per setting, read and written in the settings' own authored form.
    const Json defaults = ParticleSystemSettings{};
    // The keys of default settings name the fields, so a setting added to both to_json and
    // from_json is registered without a change here.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        std::string name = it.key();
        // Both functions hold their own copy of the name, as they outlive the loop. Reading a
        // field writes out all the settings and picks one key.
        particles.Property<Json>(
            name, [name](const ParticleSystem& p) { return Json(p.settings).at(name); },
            [name](ParticleSystem& p, const Json& value) {
                Json one = Json::object();
                one[name] = value;
                from_json(one, p.settings);
            });
    }
    // Sub-emitters are not part of the settings, so they are registered on their own and go
    // through the FieldCodec above, which has to be declared before this use.
    particles.ORVO_FIELD(ParticleSystem, subEmitters);
}

} // namespace Orvo
