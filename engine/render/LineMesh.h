#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/curves/Gradient.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <span>

namespace Orvo {

class Mesh;

// How a polyline is drawn: width and colour run from the first point (0) to the last (1) by length along it.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Replace the two widths and the two colours. A curve's keys and bends fall between the polyline's
    // points too: the strip gains vertices where they need them.
    std::optional<AnimationCurve> widthCurve;
    std::optional<Gradient> colorGradient;
    // Joins the last point back to the first.
    bool loop = false;
};

// A strip of quads along `points` that faces a viewer looking along `viewDirection`. Fewer than two
// points give an empty mesh.
void BuildLineMesh(Mesh& mesh, std::span<const Vector3> points, const LineStyle& style,
                   Vector3 viewDirection = Vector3::forward());

// The same with a width and a colour per point; `closed` when the last point repeats the first, so the
// corner there is joined too.
void BuildStripMesh(Mesh& mesh, std::span<const Vector3> points, std::span<const float> widths,
                    std::span<const Color> colors, Vector3 viewDirection, bool closed = false);

} // namespace Orvo
