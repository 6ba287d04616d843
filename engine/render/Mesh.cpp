/*
 * Holds mesh data on the CPU, picks a detail level by screen size and merges several meshes into
 * one. The data setters raise the version, and new vertices or triangles also drop the detail
 * levels. Combine runs CombineLevel once per detail level and once for the full meshes, then
 * attaches the levels to the result.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

// The copy starts with its own version of 1 and an empty gpu pointer, since neither is taken from
// the source.
Mesh::Mesh(const Mesh& other)
    : m_name(other.m_name),
      m_vertices(other.m_vertices),
      m_normals(other.m_normals),
      m_uv(other.m_uv),
      m_colors(other.m_colors),
      m_triangles(other.m_triangles),
      m_bounds(other.m_bounds) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    m_lods.clear(); // they no longer match
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    ++m_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    ++m_version;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + m_name + "': the index count is not a multiple of 3");
        return;
    }
    // Indices are checked against the current vertices, so those must be set first. The whole list
    // is checked before the move, so a refused one changes nothing.
    for (std::uint32_t i : triangles)
        if (i >= m_vertices.size()) {
            Log::Error("Mesh '" + m_name + "': index " + std::to_string(i) + " is out of range");
            return;
        }
    m_triangles = std::move(triangles);
    m_lods.clear();
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size());
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const Vector3 a = m_vertices[m_triangles[i]], b = m_vertices[m_triangles[i + 1]], c = m_vertices[m_triangles[i + 2]];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more in the normals of the vertices they share.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[m_triangles[i + k]] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    SetNormals(std::move(normals));
}

void Mesh::SetLods(std::vector<std::shared_ptr<const Mesh>> lods) {
    // ForScreenSize returns these entries as the mesh to draw, so nulls must go; the order of the
    // rest is kept.
    lods.erase(std::remove(lods.begin(), lods.end(), nullptr), lods.end());
    m_lods = std::move(lods);
}

const Mesh* Mesh::ForScreenSize(float screenFraction) const {
    if (m_lods.empty() || screenFraction >= 0.1f) return this;
    // With two levels, 0.05 picks the first and 0.02 the second; with one level, 0.02 still picks
    // the first.
    if (screenFraction >= 0.04f || m_lods.size() == 1) return m_lods[0].get();
    return m_lods[1].get();
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts, std::string name) {
    std::size_t levels = 0;
    for (const CombineInstance& part : parts)
        if (part.mesh) levels = std::max(levels, part.mesh->m_lods.size());
    std::vector<std::shared_ptr<const Mesh>> lods;
    for (std::size_t level = 1; level <= levels; ++level) {
        std::vector<CombineInstance> simpler = parts;
        for (CombineInstance& part : simpler)
            if (part.mesh && !part.mesh->m_lods.empty())
                part.mesh = part.mesh->m_lods[std::min(level, part.mesh->m_lods.size()) - 1];
        lods.push_back(CombineLevel(simpler, name + " LOD" + std::to_string(level)));
    }
    // The name is moved only now because the loop above builds the level names from it.
    auto out = CombineLevel(parts, std::move(name));
    out->SetLods(std::move(lods));
    return out;
}

std::shared_ptr<Mesh> Mesh::CombineLevel(const std::vector<CombineInstance>& parts, std::string name) {
    auto out = std::make_shared<Mesh>(std::move(name));
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them.
        const Matrix4x4 normalMatrix = part.transform.inverse().transpose();
        for (std::size_t i = 0; i < m.m_vertices.size(); ++i) {
            vertices.push_back(part.transform.MultiplyPoint3x4(m.m_vertices[i]));
            // Missing attributes get defaults so that all four arrays stay one entry per vertex
            // across parts.
            normals.push_back(i < m.m_normals.size() ? normalMatrix.MultiplyVector(m.m_normals[i]).normalized()
                                                     : Vector3::up());
            uv.push_back(i < m.m_uv.size() ? m.m_uv[i] : Vector2());
            const Color c = i < m.m_colors.size() ? m.m_colors[i] : Color::white();
            colors.push_back(Color(c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a));
        }
        // Indices shift by the vertices already added: after a first part of 4 vertices, index 2
        // of the second becomes 6.
        for (std::uint32_t index : m.m_triangles) triangles.push_back(base + index);
    }
    // Vertices go in before triangles, because SetTriangles refuses indices beyond the stored
    // vertices.
    out->SetVertices(std::move(vertices));
    out->SetNormals(std::move(normals));
    out->SetUV(std::move(uv));
    out->SetColors(std::move(colors));
    out->SetTriangles(std::move(triangles));
    return out;
}

} // namespace Engine
