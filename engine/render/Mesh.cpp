/*
 * Keeps vertex streams and per-sub-mesh index lists, and raises the version on each change so that
 * uploaded copies can be told apart from newer data. Vertices should be set before triangles,
 * since SetTriangles checks indices against the positions present at that moment.
 * RecalculateNormals reads both and stores its result through SetNormals.
 */
#include "engine/render/Mesh.h"

namespace Orvo {

// Returns a reference, so a bad index needs a lasting empty list to refer to.
const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount())
        return none;
    return subMeshes[subMesh];
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes)
        n += s.size();
    return n;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    positions = std::move(v);
    ++version;
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normalStream = std::move(n);
    ++version;
}

void Mesh::SetUVs(std::vector<Vector2> u) {
    uvStream = std::move(u);
    ++version;
}

void Mesh::SetColors(std::vector<Color> c) {
    colorStream = std::move(c);
    ++version;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0)
        return;
    if (subMesh >= subMeshCount())
        subMeshes.resize(subMesh + 1);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    // Whole triangles are kept or dropped. With 4 vertices, the indices 0,1,2, 0,4,3, 1 leave just
    // 0,1,2: the second triangle names vertex 4 and the last index has no partners.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size())
            continue;
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    subMeshes[subMesh] = std::move(kept);
    ++version;
}

// At least one sub-mesh remains; lowering the count discards the triangles of those cut off.
void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(count > 0 ? count : 1);
    ++version;
}

void Mesh::Clear() {
    positions.clear();
    normalStream.clear();
    uvStream.clear();
    colorStream.clear();
    subMeshes.assign(1, {});
    ++version;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(positions.size());
    for (const auto& s : subMeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            Vector3 a = positions[s[i]], b = positions[s[i + 1]], c = positions[s[i + 2]];
            // Left unnormalized on purpose of weighting: its length is twice the triangle's area,
            // so large faces pull the shared normal harder.
            Vector3 face = Vector3::Cross(b - a, c - a);
            n[s[i]] += face;
            n[s[i + 1]] += face;
            n[s[i + 2]] += face;
        }
    for (Vector3& v : n)
        v.Normalize();
    SetNormals(std::move(n));
}

} // namespace Orvo
