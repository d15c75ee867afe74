#pragma once

#include "engine/curves/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// The one value of a scene object that a clip curve writes.
enum class ClipChannel : int {
    PositionX,
    PositionY,
    PositionZ, // the transform's local position
    RotationX,
    RotationY,
    RotationZ, // its local Euler angles, degrees
    ScaleX,
    ScaleY,
    ScaleZ,  // its local scale
    Active,  // the object's own active flag (>= 0.5 is on)
    Enabled, // a behaviour's (renderer's, graphic's) enabled flag (>= 0.5 is on)
    ColorR,
    ColorG,
    ColorB,
    ColorA,        // a UI graphic's colour
    MaterialFloat, // a float property of every material of a renderer
    MaterialColorR,
    MaterialColorG,
    MaterialColorB,
    MaterialColorA, // a colour property of every material of a renderer
    AnchoredPositionX,
    AnchoredPositionY, // a UI rectangle's anchored position
    SizeDeltaX,
    SizeDeltaY, // a UI rectangle's size delta
};

// A keyed curve bound to one value of the animated object or of an object below it.
struct ClipCurve {
    // Names from the animated object down ("Barrel/Tip"); empty for the animated object itself.
    std::string path;
    // "Transform", "SceneObject", "UiRect", "Renderer" (any renderer), "UiGraphic" (any UI graphic),
    // "Behaviour" (any), or a registered component type name (that exact type).
    std::string component;
    // As authored: "position.x", "material._EmissionIntensity", "color.a", ...
    std::string property;
    ClipChannel channel = ClipChannel::PositionX;
    // The material property for the material channels ("_EmissionIntensity", "_Color").
    std::string materialProperty;
    AnimationCurve curve;
};

// A call a clip makes at its time: the named method of the behaviours on the animated object.
struct ClipEvent {
    float time = 0.0f;
    std::string method;
    float number = 0.0f;
    int integer = 0;
    std::string text;
};

// Keyed curves and timed events, played by an Animator's states. An authored asset of the content folder:
//   {"name", "length",
//    "curves": [{"path", "component", "property", "tangents": "Authored"|"Linear"|"Smooth"|"Step",
//                "keys": [{"time", "value", "inTangent", "outTangent"}], "preWrap", "postWrap"}],
//    "events": [{"time", "method", "number", "integer", "text"}]}
// docs/animation.md describes every member.
struct AnimationClip {
    std::string name;
    // Seconds; absent: the time of the last key or event.
    float length = 0.0f;
    std::vector<ClipCurve> curves;
    // Sorted by time.
    std::vector<ClipEvent> events;

    // Malformed JSON, an unknown property or component, or a clip without length gives nothing and a
    // message in `error`. `fallbackName` names a clip that does not name itself.
    static std::optional<AnimationClip> Parse(const nlohmann::json& j, std::string& error,
                                              std::string_view fallbackName = {});
};

} // namespace Orvo
