#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DeviceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo {

// Triangles over shared vertex streams, split into sub-meshes (one material each). A front face winds
// clockwise as seen from in front of it, so Cross(b - a, c - a) points out of the face.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalStream; }
    const std::vector<Vector2>& uv() const { return uvStream; }
    // Empty means white.
    const std::vector<Color>& colors() const { return colorStream; }
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    size_t indexCount() const;

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> u);
    void SetColors(std::vector<Color> c);
    // Indices past the vertex count are dropped with their triangle.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    void SetSubMeshCount(int count);
    void Clear();
    // Area-weighted face normals averaged per vertex.
    void RecalculateNormals();

    // Changes with every edit so the backend knows to upload again.
    uint64_t Version() const { return version; }
    uint64_t Id() const { return slot.Id(); }
    mutable DeviceSlot slot;

private:
    std::vector<Vector3> positions;
    std::vector<Vector3> normalStream;
    std::vector<Vector2> uvStream;
    std::vector<Color> colorStream;
    std::vector<std::vector<uint32_t>> subMeshes{{}};
    uint64_t version = 1;
};

} // namespace Orvo
