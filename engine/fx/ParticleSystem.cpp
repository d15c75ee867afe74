#include "engine/fx/ParticleSystem.h"

#include "engine/json/MathJson.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvo {

namespace {

// Cycles taken within one step at most, so a tiny duration cannot spin a frame forever.
constexpr int MaxCyclesPerStep = 64;
constexpr float MinDuration = 0.0001f;

Color ColorBetween(ParticleRandom& random, Color a, std::optional<Color> b) {
    return b ? Color::LerpUnclamped(a, *b, random.Value()) : a;
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSystemSettings settings)
    : settings(std::move(settings)), random_(this->settings.randomSeed) {}

void ParticleSystem::SetPlacement(Vector3 position, Quaternion rotation) {
    position_ = position;
    rotation_ = rotation;
}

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

void ParticleSystem::ForEach(bool withChildren, const std::function<void(ParticleSystem&)>& f) {
    std::vector<ParticleSystem*> children = withChildren ? Children() : std::vector<ParticleSystem*>{};
    f(*this);
    for (ParticleSystem* child : children)
        if (child && child != this)
            f(*child);
}

void ParticleSystem::Awake() {
    attached_ = true;
    SetPlacement(transform().position(), transform().rotation());
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake)
        Play(false);
}

void ParticleSystem::LateUpdate() {
    SetPlacement(transform().position(), transform().rotation());
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s.playing_ && s.emitting_)
            return;
        if (!s.playing_) {
            s.random_.Seed(s.settings.randomSeed);
        }
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        s.playing_ = true;
        s.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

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

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles)
        return;
    const float radius = std::max(0.0f, settings.shapeRadius);
    Vector3 direction;
    Vector3 offset;
    switch (settings.shape) {
    case ParticleShape::Cone: {
        float cosMax = std::cos(Mathf::Clamp(settings.shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad);
        float cosTheta = random_.Range(cosMax, 1.0f);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        direction = Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        float r = radius * std::sqrt(random_.Value());
        float at = random_.Range(0.0f, 2.0f * Mathf::PI);
        offset = Vector3(r * std::cos(at), 0.0f, r * std::sin(at));
        break;
    }
    case ParticleShape::Sphere: {
        float z = random_.Range(-1.0f, 1.0f);
        float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(ring * std::cos(phi), ring * std::sin(phi), z);
        offset = direction * (radius * std::cbrt(random_.Value()));
        break;
    }
    case ParticleShape::Circle: {
        float phi = random_.Range(0.0f, 2.0f * Mathf::PI);
        direction = Vector3(std::cos(phi), std::sin(phi), 0.0f);
        offset = direction * (radius * std::sqrt(random_.Value()));
        break;
    }
    }
    Particle p;
    float speed = random_.Range(settings.startSpeed.min, settings.startSpeed.max);
    p.startLifetime = std::max(0.0f, random_.Range(settings.startLifetime.min, settings.startLifetime.max));
    p.remainingLifetime = p.startLifetime;
    p.startSize = random_.Range(settings.startSize.min, settings.startSize.max);
    p.startColor = ColorBetween(random_, settings.startColor, settings.startColorMax);
    if (settings.simulationSpace == ParticleSimulationSpace::World) {
        p.position = position_ + rotation_ * offset;
        p.velocity = rotation_ * direction * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    p.color =
        settings.colorOverLifetime ? p.startColor * settings.colorOverLifetime->Evaluate(0.0f) : p.startColor;
    p.size =
        settings.sizeOverLifetime ? p.startSize * settings.sizeOverLifetime->Evaluate(0.0f) : p.startSize;
    particles_.push_back(p);
}

void ParticleSystem::EmitUntil(float from, float to) {
    emitCarry_ += settings.rateOverTime * (to - from);
    if (emitCarry_ >= 1.0f) {
        int n = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    for (const ParticleBurst& burst : settings.bursts)
        for (int k = 0; k < std::max(1, burst.cycles); ++k) {
            float at = burst.time + static_cast<float>(k) * burst.interval;
            if (at >= from && at < to)
                Emit(burst.count);
        }
}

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
    std::erase_if(particles_, [&](Particle& p) {
        p.remainingLifetime -= deltaTime;
        if (p.remainingLifetime <= 0.0f)
            return true;
        p.velocity += pull * deltaTime;
        p.position += p.velocity * deltaTime;
        float age = p.NormalizedAge();
        p.color = settings.colorOverLifetime ? p.startColor * settings.colorOverLifetime->Evaluate(age)
                                             : p.startColor;
        p.size =
            settings.sizeOverLifetime ? p.startSize * settings.sizeOverLifetime->Evaluate(age) : p.startSize;
        return false;
    });
    if (emitting_) {
        const float duration = std::max(MinDuration, settings.duration);
        float left = deltaTime;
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
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (settings.simulationSpace == ParticleSimulationSpace::World)
        return particle.position;
    return position_ + rotation_ * particle.position;
}

// ---- authored form ----

namespace {

using nlohmann::json;

FloatRange ReadRange(const json& j) {
    if (j.is_array())
        return {j.at(0).get<float>(), j.at(1).get<float>()};
    return {j.get<float>()};
}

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

json WriteRange(FloatRange r) {
    if (r.min == r.max)
        return JsonDetail::WriteValue(r.min);
    return json::array({JsonDetail::WriteValue(r.min), JsonDetail::WriteValue(r.max)});
}

template <typename E, size_t N>
E ReadEnum(const json& j, const char* const (&names)[N], const char* what) {
    std::string name = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<E>(i);
    throw json::other_error::create(501, std::string("unknown ") + what + " " + name, &j);
}

const char* const SpaceNames[] = {"Local", "World"};
const char* const ShapeNames[] = {"Cone", "Sphere", "Circle"};

} // namespace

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
    j["startLifetime"] = WriteRange(s.startLifetime);
    j["startSpeed"] = WriteRange(s.startSpeed);
    j["startSize"] = WriteRange(s.startSize);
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
    j["randomSeed"] = s.randomSeed;
}

void from_json(const json& j, ParticleSystemSettings& s) {
    const auto& spaces = SpaceNames;
    const auto& shapes = ShapeNames;
    s.duration = j.value("duration", s.duration);
    s.looping = j.value("looping", s.looping);
    s.playOnAwake = j.value("playOnAwake", s.playOnAwake);
    if (j.contains("startLifetime"))
        s.startLifetime = ReadRange(j.at("startLifetime"));
    if (j.contains("startSpeed"))
        s.startSpeed = ReadRange(j.at("startSpeed"));
    if (j.contains("startSize"))
        s.startSize = ReadRange(j.at("startSize"));
    if (j.contains("startColor"))
        s.startColor = ReadColor(j.at("startColor"));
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
    s.randomSeed = j.value("randomSeed", s.randomSeed);
}

} // namespace Orvo
