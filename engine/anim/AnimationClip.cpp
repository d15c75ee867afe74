/*
 * Turns a JSON clip into an AnimationClip, or into an error message if a part of it is wrong.
 * Parse reads the curves first, then the events, and tracks the latest time among them to derive a
 * length when none is authored. For each curve the property text is resolved to a channel, the
 * component is checked against that channel, and only then are keys and tangents read. The helpers
 * report trouble by throwing a JSON exception, which Parse catches along with the library's own,
 * so one bad curve or event rejects the whole clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Orvo {

namespace {

using nlohmann::json;

// Throws a type derived from json::exception, because that is the only type Parse catches.
[[noreturn]] void Fail(const std::string& message, const json& at) {
    throw json::other_error::create(501, message, &at);
}

// Index of a one-letter suffix within the axes, or -1: ".y" in "xyz" gives 1, while an empty
// suffix, ".w" or ".xy" gives -1.
int Axis(std::string_view suffix, std::string_view axes) {
    if (suffix.size() == 2 && suffix[0] == '.') {
        auto at = axes.find(suffix[1]);
        if (at != std::string_view::npos)
            return static_cast<int>(at);
    }
    return -1;
}

// Relies on the channels of one vector standing next to each other in ClipChannel, in the order of
// the axes string: PositionX plus 2 is PositionZ.
ClipChannel Offset(ClipChannel first, int by) {
    return static_cast<ClipChannel>(static_cast<int>(first) + by);
}

// Reads "position.x", "material._Color.a", ... into the curve's channel; gives the component the property
// belongs to when the curve does not name one (empty: it must name one).
std::string ReadProperty(ClipCurve& c, const json& at) {
    // A view into c.property, which must not change while this function runs.
    std::string_view p = c.property;
    struct Prefixed {
        std::string_view prefix;
        std::string_view axes;
        ClipChannel first;
        const char* component;
    };
    // No prefix here begins with another, so the first match is the only one. An entry that broke
    // this would need care, as the loop below stops at a match with a bad axis.
    static constexpr std::array<Prefixed, 6> vectors = {{
        {"position", "xyz", ClipChannel::PositionX, "Transform"},
        {"rotation", "xyz", ClipChannel::RotationX, "Transform"},
        {"scale", "xyz", ClipChannel::ScaleX, "Transform"},
        {"color", "rgba", ClipChannel::ColorR, "UiGraphic"},
        {"anchoredPosition", "xy", ClipChannel::AnchoredPositionX, "UiRect"},
        {"sizeDelta", "xy", ClipChannel::SizeDeltaX, "UiRect"},
    }};
    for (const Prefixed& v : vectors)
        if (p.starts_with(v.prefix)) {
            int axis = Axis(p.substr(v.prefix.size()), v.axes);
            // Leaves the loop only; a bare "scale" or "color.x" matches none of the later cases
            // either and ends in Fail.
            if (axis < 0)
                break;
            c.channel = Offset(v.first, axis);
            return v.component;
        }
    if (p == "active") {
        c.channel = ClipChannel::Active;
        return "SceneObject";
    }
    if (p == "enabled") {
        c.channel = ClipChannel::Enabled;
        // Many kinds of component can be enabled, so none is implied and ReadCurve insists on an
        // authored one.
        return "";
    }
    if (p.starts_with("material.") && p.size() > 9) {
        std::string_view rest = p.substr(9);
        // The last dot decides. "material._Color.g" gives the property "_Color" and the green
        // channel; without a colour letter at the end, the whole rest is the name of a float
        // property.
        auto dot = rest.rfind('.');
        int channel = dot == std::string_view::npos ? -1 : Axis(rest.substr(dot), "rgba");
        if (channel >= 0) {
            c.channel = Offset(ClipChannel::MaterialColorR, channel);
            c.materialProperty = std::string(rest.substr(0, dot));
        } else {
            c.channel = ClipChannel::MaterialFloat;
            c.materialProperty = std::string(rest);
        }
        // "material..r" leaves an empty name in front of the dot and is refused below.
        if (!c.materialProperty.empty())
            return "Renderer";
    }
    Fail("unknown clip property '" + c.property + "'", at);
}

// The component a channel can be written on; an exact component name must agree with it.
bool Fits(ClipChannel channel, const std::string& component) {
    // Both tests compare positions in ClipChannel, so the transform channels must stay first and
    // the rectangle channels last.
    bool transform = channel <= ClipChannel::ScaleZ;
    bool rect = channel >= ClipChannel::AnchoredPositionX;
    if (transform)
        return component == "Transform";
    if (rect)
        return component == "UiRect";
    if (channel == ClipChannel::Active)
        return component == "SceneObject";
    // Colour, enabled and material channels accept any other name, since an exact component type
    // is allowed; whether such a type exists is not checked here.
    return component != "Transform" && component != "UiRect" && component != "SceneObject";
}

void ApplyTangents(AnimationCurve& curve, const json& j) {
    std::string mode = j.value("tangents", std::string("Authored"));
    if (mode == "Authored")
        return;
    if (mode == "Linear") {
        curve.SetLinearTangents();
    } else if (mode == "Smooth") {
        for (int i = 0; i < curve.length(); ++i)
            curve.SmoothTangents(i);
    } else if (mode == "Step") {
        // Works on a copy of the keys and sets them back as a whole. The infinite out tangent is
        // what makes a key hold its value until the next.
        std::vector<CurveKey> keys = curve.keys();
        for (CurveKey& k : keys)
            k.outTangent = std::numeric_limits<float>::infinity();
        curve.SetKeys(std::move(keys));
    } else {
        Fail("unknown tangents '" + mode + "'", j);
    }
}

ClipCurve ReadCurve(const json& j) {
    if (!j.is_object())
        Fail("a clip curve must be an object", j);
    ClipCurve c;
    c.path = j.value("path", std::string());
    c.property = j.at("property").get<std::string>();
    // Also sets the channel, so it has to run before the Fits check. The component it returns is
    // only the default; an authored one wins.
    std::string implied = ReadProperty(c, j);
    c.component = j.value("component", implied);
    if (c.component.empty())
        Fail("the clip property '" + c.property + "' needs a \"component\"", j);
    if (!Fits(c.channel, c.component))
        Fail("the clip property '" + c.property + "' cannot be set on a " + c.component, j);
    from_json(j, c.curve);
    // Parse takes the last key of each curve without checking, so an empty curve must not get past
    // this point.
    if (c.curve.length() == 0)
        Fail("the clip curve of '" + c.property + "' has no keys", j);
    // Comes after the keys are read, because every mode but Authored overwrites their tangents.
    ApplyTangents(c.curve, j);
    return c;
}

ClipEvent ReadEvent(const json& j) {
    ClipEvent e;
    e.time = j.at("time").get<float>();
    e.method = j.at("method").get<std::string>();
    // Missing members keep the defaults of ClipEvent.
    e.number = j.value("number", e.number);
    e.integer = j.value("integer", e.integer);
    e.text = j.value("text", e.text);
    // The negated comparison also refuses a time that is not a number.
    if (e.method.empty() || !(e.time >= 0.0f))
        Fail("a clip event needs a method and a time of 0 or more", j);
    return e;
}

} // namespace

std::optional<AnimationClip> AnimationClip::Parse(const json& j, std::string& error,
                                                  std::string_view fallbackName) {
    AnimationClip clip;
    float last = 0.0f;
    // Kept apart from the latest time, since a clip with all its keys at 0 is timed although that
    // time is 0.
    bool timed = false;
    try {
        if (!j.is_object())
            Fail("an animation clip must be an object", j);
        clip.name = j.value("name", std::string(fallbackName));
        for (const json& c : j.value("curves", json::array())) {
            clip.curves.push_back(ReadCurve(c));
            last = std::max(last, clip.curves.back().curve.keys().back().time);
            timed = true;
        }
        for (const json& e : j.value("events", json::array())) {
            clip.events.push_back(ReadEvent(e));
            last = std::max(last, clip.events.back().time);
            timed = true;
        }
        // An authored length is taken as it is, even if keys or events lie beyond it.
        if (j.contains("length")) {
            clip.length = j.at("length").get<float>();
            if (!(clip.length > 0.0f))
                Fail("the clip length must be above 0", j);
        } else if (!timed) {
            Fail("a clip with no curves or events needs a \"length\"", j);
        } else {
            // A still pose (every key at 0) holds for a second, as a state without clips does.
            clip.length = last > 0.0f ? last : 1.0f;
        }
    } catch (const json::exception& e) {
        error = "animation clip '" + clip.name + "': " + e.what();
        return std::nullopt;
    }
    // Events at the same time keep their authored order: A at 0.5, B at 0.2 and C at 0.5 become B,
    // A, C.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

} // namespace Orvo
