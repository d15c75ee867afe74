#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <optional>

namespace Orvo {

class TypeRegistry;

struct TrailPoint {
    Vector3 position;  // world space
    float time = 0.0f; // the trail's clock when the point was laid
};

// A ribbon left behind a moving object: points laid as the head moves, each living `time` seconds; the
// points plus the head are what a renderer draws. On a scene object the head is its transform's position,
// taken in the late update; used on its own, the owner moves the head and steps it.
class TrailRenderer : public Behaviour {
public:
    // Its field table entry; the module's registration calls it.
    static void RegisterFields(TypeRegistry& registry);

    float time = 5.0f;                        // seconds a point lives
    float minVertexDistance = 0.1f;           // head movement that lays a new point
    float startWidth = 1.0f;                  // at the head
    float endWidth = 0.0f;                    // at the oldest point
    std::optional<AnimationCurve> widthCurve; // replaces the two widths, over 0 (head) .. 1 (tail)
    Gradient colorGradient;
    bool useUnscaledTime = false;
    // Not emitting: no new points, and the segment to the head is not drawn; old points still expire.
    bool emitting = true;

    void SetHeadPosition(Vector3 position);
    Vector3 headPosition() const { return head_; }

    void Step(float deltaTime, float unscaledDeltaTime);
    void Simulate(float deltaTime);
    // Forgets every point; the next one is laid at the head's next position.
    void Clear();

    int positionCount() const { return static_cast<int>(points_.size()); }
    const std::deque<TrailPoint>& points() const { return points_; }
    // Something left to draw: at least one point has not expired.
    bool isVisible() const { return !points_.empty(); }
    float WidthAt(float normalizedLength) const;
    Color ColorAt(float normalizedLength) const { return colorGradient.Evaluate(normalizedLength); }
    float clock() const { return clock_; }

    void LateUpdate() override;

private:
    std::deque<TrailPoint> points_;
    Vector3 head_;
    float clock_ = 0.0f;
};

// Authored form: the public fields by name; widthCurve (null: none) and colorGradient in their own forms.
void from_json(const nlohmann::json& j, TrailRenderer& trail);

} // namespace Orvo
