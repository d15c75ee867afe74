/*
 * Points sit in a deque in the order they were laid, so expiry works from the front and new points
 * go on the back. The clock that stamps them advances only in Simulate, which Step feeds with
 * scaled or unscaled time. Loading and registration cover the settings; the head, points and clock
 * are runtime state.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Orvo {

void TrailRenderer::SetHeadPosition(Vector3 position) {
    head_ = position;
    if (!emitting)
        return;
    // Distance is measured from the last laid point, not the last head, so slow movement adds up:
    // at 0.04 a frame and a spacing of 0.1, the third frame lays a point, at 0.12.
    if (points_.empty() ||
        (position - points_.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        points_.push_back({position, clock_});
}

void TrailRenderer::Step(float deltaTime, float unscaledDeltaTime) {
    Simulate(useUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void TrailRenderer::Simulate(float deltaTime) {
    if (deltaTime > 0.0f)
        clock_ += deltaTime;
    // The clock never runs back, so the front is the oldest and the loop can stop at the first
    // live point. Laid at 2 with a `time` of 5, a point goes once the clock reaches 7.
    while (!points_.empty() && clock_ - points_.front().time >= time)
        points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    // Stepping first stamps this frame's point with the advanced clock, so it does not start one
    // frame old.
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
    SetHeadPosition(transform().position());
}

void TrailRenderer::Clear() {
    points_.clear();
}

float TrailRenderer::WidthAt(float normalizedLength) const {
    if (widthCurve)
        return widthCurve->Evaluate(normalizedLength);
    return startWidth + (endWidth - startWidth) * normalizedLength;
}

void from_json(const nlohmann::json& j, TrailRenderer& trail) {
    trail.time = j.value("time", trail.time);
    trail.minVertexDistance = j.value("minVertexDistance", trail.minVertexDistance);
    trail.startWidth = j.value("startWidth", trail.startWidth);
    trail.endWidth = j.value("endWidth", trail.endWidth);
    if (j.contains("widthCurve")) {
        const nlohmann::json& curve = j.at("widthCurve");
        // An explicit null removes the curve, while a missing member keeps the current one.
        trail.widthCurve = curve.is_null() ? std::nullopt : std::optional(curve.get<AnimationCurve>());
    }
    if (j.contains("colorGradient"))
        trail.colorGradient = j.at("colorGradient").get<Gradient>();
    trail.useUnscaledTime = j.value("useUnscaledTime", trail.useUnscaledTime);
    trail.emitting = j.value("emitting", trail.emitting);
}

void TrailRenderer::RegisterFields(TypeRegistry& registry) {
    registry.Register<TrailRenderer>("TrailRenderer")
        .ORVO_FIELD(TrailRenderer, time)
        .ORVO_FIELD(TrailRenderer, minVertexDistance)
        .ORVO_FIELD(TrailRenderer, startWidth)
        .ORVO_FIELD(TrailRenderer, endWidth)
        .Property<Json>(
            "widthCurve",
            [](const TrailRenderer& t) { return t.widthCurve ? Json(*t.widthCurve) : Json(nullptr); },
            [](TrailRenderer& t, const Json& value) {
                t.widthCurve = value.is_null() ? std::nullopt : std::optional(value.get<AnimationCurve>());
            })
        .ORVO_FIELD(TrailRenderer, colorGradient)
        .ORVO_FIELD(TrailRenderer, useUnscaledTime)
        .ORVO_FIELD(TrailRenderer, emitting);
}

} // namespace Orvo
