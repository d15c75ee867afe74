/*
 * Checks how JSON is turned into an AnimationClip, without a scene or an animator. One test reads
 * sound clips and looks at the channels, implied components, lengths, event order and curve values
 * that result. The other feeds broken clips and looks for a telling part of the reason in the
 * error string. Both go through Read, which supplies the name used when the JSON has none.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvo;

namespace {

std::optional<AnimationClip> Read(const char* text, std::string& error) {
    // Text that is not JSON at all throws here, before the clip reader sees it, so the broken
    // cases below must still be well-formed JSON.
    return AnimationClip::Parse(nlohmann::json::parse(text), error, "FromFile");
}

} // namespace

TEST(AnimationClipTest, PropertiesNameTheirChannelAndImplyTheirComponent) {
    std::string error;
    auto clip = Read(R"({"curves": [
        {"path": "A/B", "property": "rotation.z", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 90}]},
        {"property": "material._Color.a", "keys": [{"time": 0.5, "value": 1}]},
        {"property": "material._EmissionIntensity", "component": "MeshDrawer", "keys": [{"time": 0, "value": 1}]},
        {"property": "sizeDelta.y", "keys": [{"time": 0, "value": 1}]},
        {"property": "enabled", "component": "UiImage", "tangents": "Step",
         "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}],
      "events": [{"time": 1.5, "method": "Late"}, {"time": 0.25, "method": "Early", "number": 2, "integer": 3,
                  "text": "x"}]})",
                     error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "FromFile");
    // The curves end at 2 and the last event is at 1.5, so the later of the two sets the length.
    EXPECT_FLOAT_EQ(clip->length, 2.0f) << "the last key or event";
    ASSERT_EQ(clip->curves.size(), 5u);
    EXPECT_EQ(clip->curves[0].channel, ClipChannel::RotationZ);
    EXPECT_EQ(clip->curves[0].component, "Transform");
    EXPECT_EQ(clip->curves[0].path, "A/B");
    EXPECT_EQ(clip->curves[1].channel, ClipChannel::MaterialColorA);
    // The part between "material." and the channel suffix is the material's property: "_Color.a"
    // splits into _Color and its alpha, while a name without a suffix is a plain float.
    EXPECT_EQ(clip->curves[1].materialProperty, "_Color");
    EXPECT_EQ(clip->curves[1].component, "Renderer");
    EXPECT_EQ(clip->curves[2].channel, ClipChannel::MaterialFloat);
    EXPECT_EQ(clip->curves[2].materialProperty, "_EmissionIntensity");
    // The component named in the JSON replaces the Renderer that a material curve otherwise
    // implies.
    EXPECT_EQ(clip->curves[2].component, "MeshDrawer");
    EXPECT_EQ(clip->curves[3].channel, ClipChannel::SizeDeltaY);
    EXPECT_EQ(clip->curves[3].component, "UiRect");
    // Just before the next key at 1 the curve still gives 1; a linear one would be near 0.01.
    EXPECT_FLOAT_EQ(clip->curves[4].curve.Evaluate(0.99f), 1.0f) << "a stepped curve holds its key";
    ASSERT_EQ(clip->events.size(), 2u);
    // The JSON lists Late first, at 1.5, and Early second, at 0.25, so this order can come only
    // from sorting.
    EXPECT_EQ(clip->events[0].method, "Early") << "events sorted by time";
    EXPECT_FLOAT_EQ(clip->events[0].number, 2.0f);
    EXPECT_EQ(clip->events[0].integer, 3);
    EXPECT_EQ(clip->events[0].text, "x");

    auto pose = Read(
        R"({"name": "Pose", "curves": [{"property": "scale.x", "keys": [{"time": 0, "value": 2}]}]})", error);
    ASSERT_TRUE(pose) << error;
    EXPECT_EQ(pose->name, "Pose");
    // The single key is at 0, which would leave a length of 0, and a length has to be above 0.
    EXPECT_FLOAT_EQ(pose->length, 1.0f) << "a still pose holds for a second";

    auto linear = Read(R"({"length": 4, "curves": [{"property": "position.x", "tangents": "Linear",
        "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}, {"time": 2, "value": 0}]}]})",
                       error);
    ASSERT_TRUE(linear) << error;
    // The keys end at 2, so a derived length would have been 2.
    EXPECT_FLOAT_EQ(linear->length, 4.0f) << "an authored length wins";
    // A quarter of the way from value 0 at time 0 to value 1 at time 1.
    EXPECT_FLOAT_EQ(linear->curves[0].curve.Evaluate(0.25f), 0.25f);
}

TEST(AnimationClipTest, BrokenClipsAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is only a fragment of the expected message, so the wording around it can change.
    // The empty object fails because it has no keys, events or length from which a duration could
    // come.
    const Case cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({})", "needs a \"length\""},
        {R"({"length": 0})", "above 0"},
        {R"({"curves": [{"property": "position.w", "keys": [{"time": 0}]}]})",
         "unknown clip property 'position.w'"},
        {R"({"curves": [{"property": "material.", "keys": [{"time": 0}]}]})", "unknown clip property"},
        {R"({"curves": [{"property": "wobble", "keys": [{"time": 0}]}]})", "unknown clip property 'wobble'"},
        {R"({"curves": [{"property": "enabled", "keys": [{"time": 0}]}]})", "needs a \"component\""},
        {R"({"curves": [{"property": "position.x", "component": "UiImage", "keys": [{"time": 0}]}]})",
         "cannot be set on a UiImage"},
        {R"({"curves": [{"property": "color.r", "component": "Transform", "keys": [{"time": 0}]}]})",
         "cannot be set on a Transform"},
        {R"({"curves": [{"property": "position.x"}]})", "has no keys"},
        {R"({"curves": [{"property": "position.x", "tangents": "Wavy", "keys": [{"time": 0}]}]})",
         "unknown tangents 'Wavy'"},
        {R"({"curves": [{"keys": [{"time": 0}]}]})", "property"},
        {R"({"events": [{"time": 1}]})", "method"},
        {R"({"events": [{"time": -1, "method": "M"}]})", "time of 0 or more"},
        {R"({"curves": [{"property": "position.x", "keys": [{"time": "soon"}]}]})", "must be number"},
    };
    // The checks do not stop the loop, so one run reports each case that fails, with its JSON.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}
