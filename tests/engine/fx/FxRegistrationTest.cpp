/*
 * Checks that particle systems and trails can be described in JSON by type and field name, built
 * into a scene and copied without losing a value. The types are registered first, then a template
 * or field table is built and the result is copied; the checks look mainly at that copy. Optional
 * values must stay unset, values of the wrong kind must be refused, and references between objects
 * of one effect must point inside the copy.
 */
#include "engine/fx/FxRegistration.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "tests/engine/scene/FieldTableCheck.h"
#include "tests/engine/scene/SceneFixture.h"

using namespace Orvo;
using namespace Orvo::Testing;

namespace {

struct FxRegistrationTest : SceneFixture {
    // Runs for each test, since the fixture is constructed anew; registering the same types again
    // has to be harmless when tests share a process.
    FxRegistrationTest() { RegisterFxTypes(); }
};

// Gradients built without a mode blend, so Fixed makes a lost mode visible. The first colour,
// orange at full alpha, is what the trail test expects at time 0.
const Json kGradient = Json::parse(R"({
    "colorKeys": [{"color": [1, 0.5, 0, 1], "time": 0}, {"color": [0, 0, 1, 1], "time": 1}],
    "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 0.75}], "mode": "Fixed"})");
// Ends at 0.25, a value the tests rely on at time 1. The PingPong end differs from the Clamp a
// curve falls back to when its JSON names no wrap style.
const Json kCurve = Json::parse(R"({
    "keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": -1}, {"time": 1, "value": 0.25,
              "inTangent": -1, "outTangent": 0}], "preWrap": "Clamp", "postWrap": "PingPong"})");

} // namespace

TEST_F(FxRegistrationTest, EveryParticleSettingSurvivesACopy) {
    // Ranges may be written as a [min, max] pair or as one number, as startSpeed is here. The z
    // axis has a curve without keys and frameOverTime is null, which are different things: the
    // first evaluates to 0, the second leaves the curve unset.
    Json fields = {{"duration", 2.5},
                   {"looping", false},
                   {"playOnAwake", false},
                   {"startLifetime", Json::array({0.5, 1.5})},
                   {"startSpeed", 3},
                   {"startSize", Json::array({0.1, 0.4})},
                   {"startColor", {{"r", 1}, {"g", 0.8}, {"b", 0.2}, {"a", 1}}},
                   {"startColorMax", {{"r", 1}, {"g", 0.3}, {"b", 0}, {"a", 0.5}}},
                   {"gravityModifier", 0.7},
                   {"simulationSpace", "World"},
                   {"simulationSpeed", 1.5},
                   {"useUnscaledTime", true},
                   {"maxParticles", 64},
                   {"rateOverTime", 0},
                   {"bursts", Json::parse(R"([{"time": 0, "count": 12, "cycles": 2, "interval": 0.1},
                                              {"time": 0.5, "count": 4, "cycles": 1, "interval": 0.01}])")},
                   {"shape", "Sphere"},
                   {"shapeAngle", 40},
                   {"shapeRadius", 0.3},
                   {"colorOverLifetime", kGradient},
                   {"sizeOverLifetime", kCurve},
                   {"startDelay", 0.25},
                   {"startRotation", Json::array({0, 90})},
                   {"velocityOverLifetime",
                    {{"x", kCurve},
                     {"y", kCurve},
                     {"z", {{"keys", Json::array()}, {"preWrap", "Clamp"}, {"postWrap", "Clamp"}}},
                     {"speedModifier", kCurve},
                     {"space", "World"}}},
                   {"rotationOverLifetime", kCurve},
                   {"textureSheet",
                    {{"tilesX", 4},
                     {"tilesY", 2},
                     {"frameOverTime", nullptr},
                     {"startFrame", Json::array({0, 8})},
                     {"cycles", 2}}},
                   {"subEmitters", Json::array()},
                   {"randomSeed", 77}};
    ParticleSystem* copy = BuildAndCopy<ParticleSystem>(scene, "ParticleSystem", fields);
    ASSERT_TRUE(copy);
    const ParticleSystemSettings& s = copy->settings;
    EXPECT_FLOAT_EQ(s.duration, 2.5f);
    EXPECT_FLOAT_EQ(s.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(s.startLifetime.max, 1.5f);
    ASSERT_TRUE(s.startColorMax);
    EXPECT_FLOAT_EQ(s.startColorMax->a, 0.5f);
    EXPECT_EQ(s.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(s.shape, ParticleShape::Sphere);
    ASSERT_EQ(s.bursts.size(), 2u);
    EXPECT_EQ(s.bursts[0].count, 12);
    ASSERT_TRUE(s.sizeOverLifetime);
    // Evaluating at the last key shows that the keys came along; a curve without keys would give
    // 0.
    EXPECT_FLOAT_EQ(s.sizeOverLifetime->Evaluate(1.0f), 0.25f);
    ASSERT_TRUE(s.colorOverLifetime);
    EXPECT_EQ(s.colorOverLifetime->mode, GradientBlend::Fixed);
    EXPECT_EQ(s.randomSeed, 77u);
    EXPECT_FLOAT_EQ(s.startDelay, 0.25f);
    EXPECT_FLOAT_EQ(s.startRotation.max, 90.0f);
    ASSERT_TRUE(s.velocityOverLifetime);
    EXPECT_EQ(s.velocityOverLifetime->space, ParticleSimulationSpace::World);
    EXPECT_TRUE(s.velocityOverLifetime->speedModifier);
    EXPECT_FLOAT_EQ(s.velocityOverLifetime->z.Evaluate(0.5f), 0.0f) << "an axis without keys adds nothing";
    ASSERT_TRUE(s.textureSheet);
    // 4 columns by 2 rows give 8 frames.
    EXPECT_EQ(s.textureSheet->frameCount(), 8);
    EXPECT_FALSE(s.textureSheet->frameOverTime);
    EXPECT_FALSE(copy->isPlaying()) << "playOnAwake off: the copy waits to be played";
}

TEST_F(FxRegistrationTest, CopiesOfAPlayingSystemEmitTheSameParticles) {
    // The seed and bursts travel with the copy, so a pooled effect replays the original exactly.
    Json fields = {{"looping", false},
                   {"rateOverTime", 0},
                   {"randomSeed", 5},
                   {"simulationSpace", "World"},
                   {"bursts", Json::parse(R"([{"time": 0, "count": 6}])")}};
    std::string error;
    auto t = Template::Parse(HolderTemplate("ParticleSystem", fields), "Templates/Burst", error);
    ASSERT_TRUE(t) << error;
    SceneObject* original = Instantiate(*t, scene);
    ASSERT_TRUE(original);
    ParticleSystem& a = *original->GetComponent<ParticleSystem>();
    ParticleSystem& b = *Instantiate(*original).GetComponent<ParticleSystem>();
    // Both advance by the same single step. The burst at time 0 falls in it, and with a rate of 0
    // the six burst particles are the only ones.
    a.Simulate(0.1f);
    b.Simulate(0.1f);
    ASSERT_EQ(a.particleCount(), 6);
    ASSERT_EQ(b.particleCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(a.particles()[i].position == b.particles()[i].position) << i;
}

TEST_F(FxRegistrationTest, UnsetOptionalSettingsStayUnsetInACopy) {
    // Starts from the JSON of default settings, in which the optional ones are unset. subEmitters
    // belongs to the component and not to the settings struct, so it is added by hand.
    Json fields = Json(ParticleSystemSettings{});
    fields["subEmitters"] = Json::array();
    ParticleSystem* copy = BuildAndCopy<ParticleSystem>(scene, "ParticleSystem", fields);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->settings.startColorMax);
    EXPECT_FALSE(copy->settings.colorOverLifetime);
    EXPECT_FALSE(copy->settings.sizeOverLifetime);
    EXPECT_FALSE(copy->settings.velocityOverLifetime);
    EXPECT_FALSE(copy->settings.rotationOverLifetime);
    EXPECT_FALSE(copy->settings.textureSheet);
}

TEST_F(FxRegistrationTest, EveryTrailFieldSurvivesACopy) {
    Json fields = {
        {"time", 0.4},          {"minVertexDistance", 0.05},  {"startWidth", 0.3},       {"endWidth", 0.05},
        {"widthCurve", kCurve}, {"colorGradient", kGradient}, {"useUnscaledTime", true}, {"emitting", false}};
    TrailRenderer* copy = BuildAndCopy<TrailRenderer>(scene, "TrailRenderer", fields);
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->time, 0.4f);
    EXPECT_FLOAT_EQ(copy->minVertexDistance, 0.05f);
    EXPECT_FALSE(copy->emitting);
    ASSERT_TRUE(copy->widthCurve);
    // The curve decides the width when present: 0.25 at the end of the trail, not the endWidth of
    // 0.05.
    EXPECT_FLOAT_EQ(copy->WidthAt(1.0f), copy->widthCurve->Evaluate(1.0f));
    EXPECT_TRUE(copy->ColorAt(0.0f) == Color(1.0f, 0.5f, 0.0f, 1.0f));

    // A second trail with null for the curve: it has to arrive unset, not as a curve without keys.
    TrailRenderer* plain = BuildAndCopy<TrailRenderer>(scene, "TrailRenderer",
                                                       {{"time", 1},
                                                        {"minVertexDistance", 0.1},
                                                        {"startWidth", 1},
                                                        {"endWidth", 0},
                                                        {"widthCurve", nullptr},
                                                        {"colorGradient", kGradient},
                                                        {"useUnscaledTime", false},
                                                        {"emitting", true}});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->widthCurve);
}

TEST_F(FxRegistrationTest, AWrongKindOfValueIsAClearErrorAndLeavesNothing) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    // The rows include a string for a number, a number for a flag, an unknown enum word such as
    // Orbit, an array where an object belongs and an object where an array belongs.
    const Case cases[] = {
        {"ParticleSystem", "duration", "long"},
        {"ParticleSystem", "looping", 1},
        {"ParticleSystem", "startSpeed", "fast"},
        {"ParticleSystem", "startColor", "red"},
        {"ParticleSystem", "simulationSpace", "Orbit"},
        {"ParticleSystem", "shape", 3},
        {"ParticleSystem", "bursts", Json::array({"now"})},
        {"ParticleSystem", "sizeOverLifetime", Json::array({1, 2})},
        {"ParticleSystem", "velocityOverLifetime", 3},
        {"ParticleSystem", "textureSheet", Json::array({4, 4})},
        {"ParticleSystem", "subEmitters", {{"system", nullptr}}},
        {"TrailRenderer", "time", "forever"},
        {"TrailRenderer", "emitting", "yes"},
        {"TrailRenderer", "widthCurve", 2},
        {"TrailRenderer", "colorGradient", "rainbow"},
    };
    // One field at a time, so a refusal is tied to that value.
    for (const Case& c : cases)
        ExpectRejected(scene, c.type, c.field, c.value);
}

TEST_F(FxRegistrationTest, SubEmittersNameTheirSystemAndCopiesUseTheirOwn) {
    // The ref in subEmitters names the child's id, while Find further down uses its object name.
    // Blast particles live 0.1 s and sparks 1 s, so sparks born from a death are still there to
    // count.
    const char* effect = R"({"name": "Blast", "components": [
        {"type": "ParticleSystem", "fields": {"playOnAwake": false, "rateOverTime": 0, "startLifetime": 0.1,
                                              "simulationSpace": "World",
                                              "subEmitters": [{"system": {"ref": "sparks"}, "count": 4,
                                                               "inheritColor": true}]}}],
      "children": [{"name": "Sparks", "id": "sparks", "components": [
        {"type": "ParticleSystem", "fields": {"playOnAwake": false, "rateOverTime": 0, "startLifetime": 1,
                                              "simulationSpace": "World"}}]}]})";
    std::string error;
    auto t = Template::Parse(effect, "Templates/Blast", error);
    ASSERT_TRUE(t) << error;
    SceneObject* original = Instantiate(*t, scene);
    ASSERT_TRUE(original);
    SceneObject& copy = Instantiate(*original);
    ParticleSystem& blast = *copy.GetComponent<ParticleSystem>();
    ParticleSystem& sparks = *copy.transform().Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_EQ(blast.subEmitters.size(), 1u);
    EXPECT_EQ(blast.subEmitters[0].system.Get(), &sparks) << "the copy's own child, not the original's";
    EXPECT_EQ(blast.subEmitters[0].count, 4);
    EXPECT_TRUE(blast.subEmitters[0].inheritColor);
    blast.Play();
    // Play reaches child systems by default, but one used as a sub-emitter is left waiting.
    EXPECT_FALSE(sparks.isPlaying());
    blast.Emit(1);
    // 0.2 s outlasts the 0.1 s lifetime: the one particle dies and sets off count = 4 sparks in
    // the copy.
    blast.Simulate(0.2f);
    EXPECT_EQ(sparks.particleCount(), 4);
    // The original's child stays empty, so the burst did not reach across.
    EXPECT_EQ(original->transform().Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 0);
}
