/*
 * Generates the basic shapes by collecting vertices and triangle indices in a Builder, whose
 * arrays then move into a Mesh. The sphere, cylinder and capsule are stacked from horizontal rings
 * joined pairwise, while the cone, cube, plane and quad place their vertices directly. Winding is
 * settled in one helper, which compares a triangle's cross product with an outward direction, so
 * shape code may list corners in either order. The parameterless functions keep their result in a
 * function-local static, built on the first call; the round ones run their Build function three
 * times, for the full mesh and two coarser ones.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects one mesh. v, n and uv run in parallel, so a vertex goes in through Add to keep one
// index valid for all three; t holds three indices per triangle.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    std::uint32_t Add(Vector3 p, Vector3 normal, Vector2 coord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(coord);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    /// A triangle facing the side that `Cross(b - a, c - a)` points to.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { t.insert(t.end(), {a, b, c}); }
    /// A triangle whose front faces along `outward`.
    void TriFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
        // Reads positions already in v, so the three corners must be added first. A zero-area
        // triangle gives 0 and keeps the order it came in.
        if (Vector3::Dot(Vector3::Cross(v[b] - v[a], v[c] - v[a]), outward) >= 0.0f) Tri(a, b, c);
        else Tri(a, c, b);
    }
    // Moves the arrays out, so a Builder makes one mesh and is then spent.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        m->SetTriangles(std::move(t));
        return m;
    }
};

/// A ring of `segments` + 1 vertices at height y (the seam repeats for texture coordinates).
void Ring(Builder& b, int segments, float y, float radius, float normalY, float normalScale, float v) {
    // The last vertex lies where the first does but has texture coordinate 1 instead of 0; without
    // it the final segment would run the whole picture backwards.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * i / segments;
        const Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        b.Add(dir * radius + Vector3(0, y, 0), (dir * normalScale + Vector3(0, normalY, 0)).normalized(),
              {static_cast<float>(i) / segments, v});
    }
}

/// Joins two rings made by `Ring`, facing outwards.
void JoinRings(Builder& b, std::uint32_t lower, std::uint32_t upper, int segments) {
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = lower + i, c = upper + i;
        // The normals of two opposite corners add up to a direction between them, which serves
        // both triangles of the square. Both rings must have the same segment count, or the
        // indices drift apart.
        const Vector3 out = b.n[a] + b.n[c + 1];
        b.TriFacing(a, c, c + 1, out);
        b.TriFacing(a, c + 1, a + 1, out);
    }
}

/// A flat disc at height y facing up (`up`) or down.
void Cap(Builder& b, int segments, float y, float radius, bool up) {
    const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * i / segments;
        // The texture coordinates trace the circle inscribed in the picture: angle 0 gives (1,
        // 0.5), a quarter turn (0.5, 1).
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) b.TriFacing(centre, first + i, first + i + 1, normal);
}

std::shared_ptr<Mesh> WithLods(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<const Mesh>> lods) {
    mesh->SetLods(std::move(lods));
    return mesh;
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Builder b;
        const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vector3& n : normals) {
            // Two axes spanning the face.
            const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
            // Needs u not parallel to n, or the product would be zero and the face would collapse;
            // hence X for the top and bottom and Y for the sides. For n = (1, 0, 0), u is Y and w
            // is Z.
            const Vector3 w = Vector3::Cross(n, u);
            const Vector3 c = n * 0.5f;
            const std::uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, n, {0, 0});
            const std::uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, n, {1, 0});
            const std::uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, n, {1, 1});
            const std::uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, n, {0, 1});
            b.TriFacing(i0, i1, i2, n);
            b.TriFacing(i0, i2, i3, n);
        }
        return b.Make("Cube");
    }();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::BuildSphere(int longitude, int latitude) {
    // Fewer than three segments enclose no volume, and zero would divide by zero in Ring.
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    Builder b;
    for (int j = 0; j <= latitude; ++j) {
        const float phi = kPi * j / latitude; // from the top
        const float y = std::cos(phi) * 0.5f, r = std::sin(phi) * 0.5f;
        Ring(b, longitude, y, r, std::cos(phi), std::sin(phi), 1.0f - static_cast<float>(j) / latitude);
    }
    for (int j = 0; j < latitude; ++j) {
        // Each ring holds longitude + 1 vertices, so with longitude 16 row 2 starts at 34 and the
        // ring below it at 51.
        const std::uint32_t upper = static_cast<std::uint32_t>(j * (longitude + 1));
        const std::uint32_t lower = upper + longitude + 1;
        for (int i = 0; i < longitude; ++i) {
            const Vector3 out = b.n[upper + i] + b.n[lower + i + 1];
            // At the poles a whole ring shares one point, so one triangle of each square has no
            // area and is left out. A 16 by 10 sphere thus has 288 triangles, not 320.
            if (j > 0) b.TriFacing(upper + i, lower + i, upper + i + 1, out);
            if (j < latitude - 1) b.TriFacing(upper + i + 1, lower + i, lower + i + 1, out);
        }
    }
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMeshes::BuildCylinder(int segments) {
    segments = std::max(3, segments);
    Builder b;
    Ring(b, segments, -1.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    Ring(b, segments, 1.0f, 0.5f, 0.0f, 1.0f, 1.0f);
    JoinRings(b, 0, static_cast<std::uint32_t>(segments + 1), segments);
    // The caps add their own rim vertices with vertical normals; sharing the side's would smooth
    // the shading over the edge.
    Cap(b, segments, 1.0f, 0.5f, true);
    Cap(b, segments, -1.0f, 0.5f, false);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMeshes::BuildCapsule(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    Builder b;
    // Top cap from the pole down, then the bottom cap from its equator to the pole.
    std::vector<std::uint32_t> starts;
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j <= rings; ++j) {
            // Both halves include the equator angle, but their centres lie at 0.5 and -0.5, so
            // joining those two rings makes the straight side.
            const float phi = half == 0 ? 0.5f * kPi * j / rings : 0.5f * kPi + 0.5f * kPi * j / rings;
            const float yCentre = half == 0 ? 0.5f : -0.5f;
            // Recorded before Ring adds its vertices, and counted in the texture coordinate below:
            // with 4 rings per half there are 10 in all, going from 1 to 0 in steps of 1/9.
            starts.push_back(static_cast<std::uint32_t>(b.v.size()));
            Ring(b, segments, yCentre + std::cos(phi) * 0.5f, std::sin(phi) * 0.5f, std::cos(phi), std::sin(phi),
                 1.0f - static_cast<float>(starts.size() - 1) / (2 * rings + 1));
        }
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) JoinRings(b, starts[k + 1], starts[k], segments);
    return b.Make("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMeshes::BuildCone(int segments) {
    segments = std::max(3, segments);
    Builder b;
    // Equals 0.5 / 1 and must follow the cone's proportions: the side runs along (-0.5, 1) and the
    // normal along (1, 0.5), whose dot product is 0.
    const float slope = 0.5f; // radius over height
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
        auto normal = [&](float a) { return Vector3(std::cos(a), slope, std::sin(a)).normalized(); };
        const std::uint32_t p0 = b.Add({std::cos(a0) * 0.5f, 0, std::sin(a0) * 0.5f}, normal(a0), {float(i) / segments, 0});
        const std::uint32_t p1 = b.Add({std::cos(a1) * 0.5f, 0, std::sin(a1) * 0.5f}, normal(a1), {float(i + 1) / segments, 0});
        // Each segment has its own tip vertex, since no single normal suits every side there; it
        // takes the one of the segment's middle angle.
        const std::uint32_t tip = b.Add({0, 1, 0}, normal(am), {(i + 0.5f) / segments, 1});
        b.TriFacing(p0, tip, p1, normal(am));
    }
    Cap(b, segments, 0.0f, 0.5f, false);
    return b.Make("Cone");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere() {
    static const std::shared_ptr<Mesh> mesh = WithLods(BuildSphere(16, 10), {BuildSphere(10, 6), BuildSphere(6, 4)});
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder() {
    static const std::shared_ptr<Mesh> mesh = WithLods(BuildCylinder(16), {BuildCylinder(10), BuildCylinder(6)});
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Capsule() {
    static const std::shared_ptr<Mesh> mesh = WithLods(BuildCapsule(16, 4), {BuildCapsule(10, 2), BuildCapsule(6, 1)});
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cone() {
    static const std::shared_ptr<Mesh> mesh = WithLods(BuildCone(16), {BuildCone(10), BuildCone(6)});
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Builder b;
        const int cells = 10;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                b.Add({x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {float(x) / cells, float(z) / cells});
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                // Rows hold 11 vertices, so cell x = 3, z = 2 starts at 25 and the vertex behind
                // it is 36.
                const std::uint32_t i = static_cast<std::uint32_t>(z * (cells + 1) + x);
                b.TriFacing(i, i + cells + 1, i + 1, {0, 1, 0});
                b.TriFacing(i + 1, i + cells + 1, i + cells + 2, {0, 1, 0});
            }
        return b.Make("Plane");
    }();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Builder b;
        const Vector3 n(0, 0, -1);
        const std::uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
        const std::uint32_t d = b.Add({0.5f, 0.5f, 0}, n, {1, 1}), e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
        b.TriFacing(a, c, d, n);
        b.TriFacing(a, d, e, n);
        return b.Make("Quad");
    }();
    return mesh;
}

} // namespace Engine
