#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace Orvo {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Quad, Plane };

// Unit primitive meshes with normals and UVs, centred on the origin:
// box 1x1x1; sphere of diameter 1; capsule and cylinder of radius 0.5 and height 2 along y;
// quad 1x1 in the x-y plane facing -z (toward the camera); plane 10x10 in the x-z plane facing +y.
class Primitives {
public:
    // Built once per type and shared.
    static std::shared_ptr<const Mesh> Get(PrimitiveShape type);
    static Mesh Create(PrimitiveShape type);

    static Mesh Box(Vector3 size = Vector3::one());
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh Quad(Vector2 size = Vector2::one());
    static Mesh Plane(Vector2 size = {10.0f, 10.0f}, int cells = 10);
};

const char* ToString(PrimitiveShape type);

} // namespace Orvo
