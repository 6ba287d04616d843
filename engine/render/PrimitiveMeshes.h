#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace Engine {

/// Meshes built in code, each centred on the origin with size 1 (as noted) and smooth or flat
/// normals as the shape needs. Each call answers the same shared mesh; copy it before changing it.
/// The round shapes carry two simpler versions for when they are small on screen.
struct PrimitiveMeshes {
    /// A cube from −0.5 to 0.5 on each axis.
    static std::shared_ptr<Mesh> Cube();
    /// A sphere of diameter 1.
    static std::shared_ptr<Mesh> Sphere();
    /// A cylinder of diameter 1 and height 2 along Y (−1 to 1), with caps.
    static std::shared_ptr<Mesh> Cylinder();
    /// A capsule of diameter 1 and height 2 along Y.
    static std::shared_ptr<Mesh> Capsule();
    /// A cone of base diameter 1 from y = 0 to the tip at y = 1.
    static std::shared_ptr<Mesh> Cone();
    /// A flat square of 10 × 10 units in the XZ plane, facing up.
    static std::shared_ptr<Mesh> Plane();
    /// A flat square of 1 × 1 in the XY plane, facing −Z (towards a default camera).
    static std::shared_ptr<Mesh> Quad();

    /// A new sphere with `longitude` × `latitude` segments (the builders behind the shared meshes).
    static std::shared_ptr<Mesh> BuildSphere(int longitude, int latitude);
    /// A new cylinder.
    static std::shared_ptr<Mesh> BuildCylinder(int segments);
    /// A new capsule.
    static std::shared_ptr<Mesh> BuildCapsule(int segments, int rings);
    /// A new cone.
    static std::shared_ptr<Mesh> BuildCone(int segments);
};

} // namespace Engine
