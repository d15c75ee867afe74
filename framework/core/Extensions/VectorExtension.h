/*
 * Converts, offsets, edits, mirrors, compares and clamps vectors component by component, without
 * any state. Where 2D and 3D are mixed in Add and Sub, the first argument decides the type of the
 * result. Comparison and clamping go through the private one-component helpers, so the 2D and 3D
 * forms follow the same rules.
 */
#pragma once

#include "engine/math/Vector3.h"

// Small vector helpers that move between the 2D playfield and 3D positions. Each returns a new vector.
struct VectorExtension {
    using Vector2 = Orvo::Vector2;
    using Vector3 = Orvo::Vector3;

    // Drops z, so going to 2D and back through ToVector3 leaves z at 0.
    static Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
    static Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

    // The 2D operand has no z, so v keeps its own; in the overload below, the z of o is ignored.
    static Vector3 Add(Vector3 v, Vector2 o) { return {v.x + o.x, v.y + o.y, v.z}; }
    static Vector2 Add(Vector2 v, Vector3 o) { return {v.x + o.x, v.y + o.y}; }
    static Vector3 Sub(Vector3 v, Vector2 o) { return {v.x - o.x, v.y - o.y, v.z}; }
    static Vector2 Sub(Vector2 v, Vector3 o) { return {v.x - o.x, v.y - o.y}; }

    static Vector3 Translate(Vector3 v, float dx, float dy, float dz) {
        return {v.x + dx, v.y + dy, v.z + dz};
    }
    static Vector3 Translate(Vector3 v, Vector3 o) { return v + o; }
    // Moves within the plane only: (1, 2, 3) by (10, 20) gives (11, 22, 3).
    static Vector3 Translate(Vector3 v, Vector2 o) { return {v.x + o.x, v.y + o.y, v.z}; }
    static Vector2 Translate(Vector2 v, float dx, float dy) { return {v.x + dx, v.y + dy}; }
    static Vector2 Translate(Vector2 v, Vector2 o) { return v + o; }
    // A 2D point lifted to 3D: z is the delta itself.
    static Vector3 Translate(Vector2 v, float dx, float dy, float dz) { return {v.x + dx, v.y + dy, dz}; }

    static Vector3 SetX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 SetY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 SetZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }

    static Vector3 FlipX(Vector3 v) { return {-v.x, v.y, v.z}; }
    static Vector3 FlipY(Vector3 v) { return {v.x, -v.y, v.z}; }
    static Vector3 FlipZ(Vector3 v) { return {v.x, v.y, -v.z}; }
    static Vector2 FlipX(Vector2 v) { return {-v.x, v.y}; }
    static Vector2 FlipY(Vector2 v) { return {v.x, -v.y}; }

    // Every component closer than epsilon (strictly), so epsilon 0 is never true.
    static bool CompareTo(Vector2 a, Vector2 b, float epsilon) {
        // This tests a box, not a distance: with epsilon 0.1 an offset of (0.09, 0.09) passes,
        // although its length is about 0.127.
        return Near(a.x, b.x, epsilon) && Near(a.y, b.y, epsilon);
    }
    static bool CompareTo(Vector3 a, Vector3 b, float epsilon) {
        return Near(a.x, b.x, epsilon) && Near(a.y, b.y, epsilon) && Near(a.z, b.z, epsilon);
    }

    // The same two bounds apply to each component: (-3, 12) clamped to 0 and 10 gives (0, 10).
    static Vector2 Clamp(Vector2 v, float a, float b) { return {ClampOne(v.x, a, b), ClampOne(v.y, a, b)}; }
    static Vector3 Clamp(Vector3 v, float a, float b) {
        return {ClampOne(v.x, a, b), ClampOne(v.y, a, b), ClampOne(v.z, a, b)};
    }

private:
    // A NaN on either side makes the comparison false, so such vectors do not match even
    // themselves.
    static bool Near(float a, float b, float epsilon) { return std::fabs(a - b) < epsilon; }
    // Expects a <= b. The lower bound is tested first, and a value equal to a bound is returned as
    // it is.
    static float ClampOne(float c, float a, float b) { return c < a ? a : (c > b ? b : c); }
};
