#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

namespace Engine {

class Mesh;

/// One mesh placed for `Mesh::Combine`: the mesh, its placement and a colour for its vertices.
struct CombineInstance {
    /// The mesh to copy (null entries are skipped).
    std::shared_ptr<const Mesh> mesh;
    /// Placement of the copy in the combined mesh's space.
    Matrix4x4 transform;
    /// Colour written to the copy's vertices (multiplied with its own vertex colours).
    Color color = Color::white();
};

/// Triangles in CPU memory: positions, normals, texture coordinates, vertex colours and indices.
/// Shared between renderers and colliders with `std::shared_ptr`. Every change raises `version`, so the
/// renderer re-uploads it and colliders rebuild from it.
class Mesh {
public:
    Mesh() = default;
    /// An empty mesh named `name`.
    explicit Mesh(std::string name) : m_name(std::move(name)) {}
    /// A copy of the data, without the simpler versions (the copy is usually about to change).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // --- data ---------------------------------------------------------------------------------------
    /// Name for logs and tools.
    const std::string& name() const { return m_name; }
    /// Vertex positions in the mesh's space.
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    /// Sets the positions (and recomputes the bounds).
    void SetVertices(std::vector<Vector3> vertices);
    /// Vertex normals (empty, or one per vertex).
    const std::vector<Vector3>& normals() const { return m_normals; }
    /// Sets the normals.
    void SetNormals(std::vector<Vector3> normals);
    /// Texture coordinates (empty, or one per vertex).
    const std::vector<Vector2>& uv() const { return m_uv; }
    /// Sets the texture coordinates.
    void SetUV(std::vector<Vector2> uv);
    /// Vertex colours (empty means white).
    const std::vector<Color>& colors() const { return m_colors; }
    /// Sets the vertex colours.
    void SetColors(std::vector<Color> colors);
    /// Vertex indices, three per triangle; Cross(b − a, c − a) points out of the front face.
    const std::vector<std::uint32_t>& triangles() const { return m_triangles; }
    /// Sets the indices; indices out of range are refused with an error (the mesh keeps its old ones).
    void SetTriangles(std::vector<std::uint32_t> triangles);
    /// Box around the vertices in the mesh's space.
    const Bounds& bounds() const { return m_bounds; }
    /// Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    /// Recomputes `bounds` from the vertices.
    void RecalculateBounds();
    /// Grows on every change of the data.
    std::uint64_t version() const { return m_version; }

    // --- detail levels ------------------------------------------------------------------------------
    /// Simpler versions of this mesh, most detailed first, drawn when the object is small on screen.
    const std::vector<std::shared_ptr<const Mesh>>& lods() const { return m_lods; }
    /// Sets the simpler versions (null entries are dropped); new vertices or triangles drop them.
    void SetLods(std::vector<std::shared_ptr<const Mesh>> lods);
    /// The version to draw when the object's bounding sphere spans `screenFraction` of the view's
    /// height: this mesh from 0.1 up, the first simpler one from 0.04, the next below that.
    const Mesh* ForScreenSize(float screenFraction) const;

    // --- building -----------------------------------------------------------------------------------
    /// One mesh made of copies of the given meshes, each placed by its matrix and tinted by its colour;
    /// its simpler versions combine the parts' simpler versions.
    static std::shared_ptr<Mesh> Combine(const std::vector<CombineInstance>& parts, std::string name = "Combined");

    /// What the render backend keeps for this mesh (engine use).
    mutable std::unique_ptr<GpuResource> gpu;

private:
    static std::shared_ptr<Mesh> CombineLevel(const std::vector<CombineInstance>& parts, std::string name);

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_triangles;
    Bounds m_bounds;
    std::vector<std::shared_ptr<const Mesh>> m_lods;
    std::uint64_t m_version = 1;
};

} // namespace Engine
