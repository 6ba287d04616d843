/*
 * Turns the registered mesh, sprite and particle renderers into a frame packet and hands it to the
 * current backend. Render clears the shared packet, gathers particles, builds one pass per camera,
 * adds the debug lines, calls DrawFrame, then runs the 2D overlays and ends the frame. A pass
 * culls against the camera's view, sorts what is left and merges runs of equal entries into
 * instanced batches. Passes append to common instance and shadow arrays and remember only where
 * their own part starts, so those arrays are cleared once per frame, not per camera. State lives
 * in the RenderWorld singleton and in two static entry lists that each pass refills, so passes
 * have to be built one after another.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

namespace detail {

RenderWorld& RenderWorld::Get() {
    // Never destroyed: renderers freed during static destruction still find it.
    static RenderWorld* world = new RenderWorld();
    return *world;
}

// The index stored in the renderer makes a second add harmless and lets RemoveRenderer work
// without a search. Setting the cached version to all ones makes the next UpdateCache see a change
// and compute the placement afresh.
void RenderWorld::AddRenderer(MeshRenderer* r) {
    if (r->m_registryIndex >= 0) return;
    r->m_registryIndex = static_cast<int>(renderers.size());
    r->m_cachedVersion = ~std::uint64_t(0);
    renderers.push_back(r);
}

// Constant-time removal: the last renderer moves into the freed slot, so the list order is not
// kept. With A, B, C, removing A leaves C, B and gives C index 0. A renderer that is not
// registered is ignored.
void RenderWorld::RemoveRenderer(MeshRenderer* r) {
    const int i = r->m_registryIndex;
    if (i < 0) return;
    renderers[i] = renderers.back();
    renderers[i]->m_registryIndex = i;
    renderers.pop_back();
    // Has to come after the swap: when r is itself the last entry, the line that re-indexes the
    // moved renderer has just written i back into it.
    r->m_registryIndex = -1;
}

// Recomputes the world matrix, box and sphere only when the transform's version, the mesh pointer
// or the mesh's version differs from the last call. BuildPass calls it right before the view test,
// so a renderer skipped earlier for its layer may hold old values until then.
void RenderWorld::UpdateCache(MeshRenderer* r) {
    Transform* t = r->transform();
    const Mesh* mesh = r->m_filter != nullptr ? r->m_filter->sharedMesh().get() : nullptr;
    const std::uint64_t meshVersion = mesh != nullptr ? mesh->version() : 0;
    if (t->version() == r->m_cachedVersion && mesh == r->m_cachedMesh && meshVersion == r->m_cachedMeshVersion) return;
    r->m_cachedVersion = t->version();
    r->m_cachedMesh = mesh;
    r->m_cachedMeshVersion = meshVersion;
    r->m_world = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    // Without a mesh the bounds shrink to a point at the transform's position, so no value from a
    // former mesh stays behind.
    if (mesh == nullptr) {
        r->m_worldBounds = Bounds(t->position(), Vector3::zero());
        r->m_worldCenter = t->position();
        r->m_worldRadius = 0.0f;
        return;
    }
    // World box of the mesh box: the centre moves, the extents take the absolute axes.
    const Bounds& b = mesh->bounds();
    const Vector3 c = r->m_world.MultiplyPoint3x4(b.center);
    // Absolute values keep the extents positive under any rotation or mirroring. A box with
    // extents (1, 2, 3) turned 90 degrees about y gets (3, 2, 1); at angles in between the box
    // grows to enclose the turned one.
    Vector3 e;
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(r->m_world.Get(row, 0)) * b.extents.x + std::fabs(r->m_world.Get(row, 1)) * b.extents.y +
                 std::fabs(r->m_world.Get(row, 2)) * b.extents.z;
    r->m_worldBounds.center = c;
    r->m_worldBounds.extents = e;
    r->m_worldCenter = c;
    // The sphere encloses the world box, not just the mesh, so it may be larger than needed but
    // does not cut anything off.
    r->m_worldRadius = e.magnitude();
}

namespace {

/// Does nothing on screen: the null backend of headless runs.
class NullBackend final : public RenderBackend {
public:
    void DrawFrame(const FramePacket&) override {}
    void Draw2D(const DrawList2D&, int, int) override {}
    // The false answer is what makes CaptureToPng report that there is nothing to read.
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

struct Plane {
    float a, b, c, d;
    float Distance(Vector3 p) const { return a * p.x + b * p.y + c * p.z + d; }
};

/// The six planes of a view, normals inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    // The matrix is stored by column, m[column][row], so a row is picked across the four columns.
    auto row = [&](int i) { return Vector4(m.m[0][i], m.m[1][i], m.m[2][i], m.m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space. Each bound becomes the last row
    // plus or minus one other row: x >= -w, for instance, gives r3 + r0.
    const Vector4 planes[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    for (int i = 0; i < 6; ++i) {
        const float len = std::sqrt(planes[i].x * planes[i].x + planes[i].y * planes[i].y + planes[i].z * planes[i].z);
        // Unit normals make Distance a length in world units, which the view test compares with a
        // radius. A plane of zero length turns into all zeros, gives distance 0 everywhere and so
        // rejects nothing.
        const float inv = len > 0.0f ? 1.0f / len : 0.0f;
        out[i] = {planes[i].x * inv, planes[i].y * inv, planes[i].z * inv, planes[i].w * inv};
    }
}

} // namespace

/// The frame building, with access to the renderers' cached placement.
struct RenderAccess {
/// One visible renderer, sortable into batches.
struct Entry {
    // Entries borrow their pointers. The world matrix is copied when batches are appended, but
    // mesh and material pointers go on into the batches and are used until the backend has drawn
    // the frame.
    const Material* material;
    const Mesh* mesh;
    bool receive;
    float distance;
    MeshRenderer* renderer;       // null for a sprite or particles
    const Matrix4x4* world;       // local-to-world matrix
    int order = 0;                // transparent surfaces: lower orders first, then back to front
    int layer = 0;                // depth bias steps (see InstanceBatch::depthLayer)
    int opening = -1;             // index of the opening its "Ground" material cuts (-1: none)
    float height = 0.0f;          // receivers: height of the centre, which orders the ground layers
};

/// Depth bias steps at most: enough for every ground layer a stage stacks.
static constexpr int kMaxDepthLayer = 15;
/// Receivers closer in height than this are one layer.
static constexpr float kLayerTolerance = 1e-4f;

static std::vector<Entry>& OpaqueEntries() {
    static std::vector<Entry> entries;
    return entries;
}
static std::vector<Entry>& TransparentEntries() {
    static std::vector<Entry> entries;
    return entries;
}

// Merges only neighbours, so how well it batches depends on the sort before it, and the order of
// the entries is kept, which transparent surfaces need. The opening is not compared because it
// follows from the material: equal materials have equal openings.
static void AppendBatches(std::vector<Entry>& entries, std::vector<InstanceBatch>& out, std::vector<float>& instances) {
    for (std::size_t i = 0; i < entries.size();) {
        InstanceBatch batch;
        batch.mesh = entries[i].mesh;
        batch.material = entries[i].material;
        batch.receiveShadows = entries[i].receive;
        batch.depthLayer = entries[i].layer;
        batch.opening = entries[i].opening;
        // Counted in matrices of 16 floats: with 48 floats already stored, the batch starts at
        // instance 3.
        batch.first = static_cast<std::uint32_t>(instances.size() / 16);
        std::size_t j = i;
        for (; j < entries.size() && entries[j].mesh == batch.mesh && entries[j].material == batch.material &&
               entries[j].receive == batch.receiveShadows && entries[j].layer == batch.depthLayer;
             ++j) {
            const float* m = &entries[j].world->m[0][0];
            instances.insert(instances.end(), m, m + 16);
        }
        batch.count = static_cast<std::uint32_t>(j - i);
        out.push_back(batch);
        i = j;
    }
}

/// Whether receiver `e` is a plane that lies flat and square to the axes, so that it covers its whole world box.
static bool CoversItsBox(const Entry& e) {
    if (e.mesh != PrimitiveMeshes::Plane().get() || e.renderer == nullptr) return false;
    const Matrix4x4& m = *e.world;
    const Vector3 x(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0)), z(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2));
    const Vector3 local = e.mesh->bounds().extents, box = e.renderer->m_worldBounds.extents;
    if (box.y > 1e-4f) return false;
    // The true area of the turned plane is compared with that of its world box. With local extents
    // of 1 and no turn both are 4; turned 45 degrees the box grows to 8 while the plane stays 4,
    // so its corners are empty and the plane cannot count as a cover.
    const float area = 4.0f * local.x * local.z * Vector3::Cross(x, z).magnitude();
    return std::fabs(4.0f * box.x * box.z - area) <= 1e-3f * area;
}

/// Drops the ground layers that this view shows nothing of: what of a layer lies in view lies under a higher
/// layer that covers its box and is cut by no other opening. Hidden layers cost as much as seen ones on a
/// multisampled frame, where a software renderer shades every layer before testing its depth.
static void HideCoveredGround(RenderWorld& w, const Matrix4x4& viewProjection, std::vector<Entry>& opaque,
                              std::size_t receivers) {
    // Relies on the first `receivers` entries being the ground sorted from the highest down, with
    // their openings already assigned. A single layer has nothing above it that could hide it.
    if (receivers < 2) return;
    // The view's corners in the world, for the view's footprint on each layer's plane.
    const Matrix4x4 inverse = viewProjection.inverse();
    Vector3 corner[8];
    for (int k = 0; k < 8; ++k) {
        const Vector4 c = inverse * Vector4((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f, 1.0f);
        // A corner that cannot be divided by w leaves the view's shape unknown, so nothing is
        // hidden.
        if (std::fabs(c.w) < 1e-12f) return;
        corner[k] = Vector3(c.x / c.w, c.y / c.w, c.z / c.w);
    }
    // The bits of a corner's index choose its x, y and z side, so each edge joins two corners that
    // differ in one bit.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<bool> hidden(receivers, false);
    bool any = false;
    for (std::size_t i = 1; i < receivers; ++i) {
        const Entry& e = opaque[i];
        const Bounds& b = e.renderer->m_worldBounds;
        // The part of the layer in view: its box cut by the footprint of the view on its plane.
        float x0 = b.center.x - b.extents.x, x1 = b.center.x + b.extents.x;
        float z0 = b.center.z - b.extents.z, z1 = b.center.z + b.extents.z;
        // The footprint starts inside out. If the view does not reach this height, no edge changes
        // it, the clipped range stays empty (x0 > x1) and the layer counts as covered.
        float fx0 = 1e30f, fx1 = -1e30f, fz0 = 1e30f, fz1 = -1e30f;
        for (const auto& edge : kEdges) {
            const Vector3 a = corner[edge[0]], c = corner[edge[1]];
            // Only edges that cross the layer's height add a point; the second test also keeps
            // level edges from dividing by zero below.
            if ((a.y - e.height) * (c.y - e.height) > 0.0f || a.y == c.y) continue;
            const float t = (e.height - a.y) / (c.y - a.y);
            const float px = a.x + (c.x - a.x) * t, pz = a.z + (c.z - a.z) * t;
            fx0 = std::min(fx0, px), fx1 = std::max(fx1, px), fz0 = std::min(fz0, pz), fz1 = std::max(fz1, pz);
        }
        x0 = std::max(x0, fx0), x1 = std::min(x1, fx1), z0 = std::max(z0, fz0), z1 = std::min(z1, fz1);
        bool covered = x0 > x1 || z0 > z1;
        // One higher layer has to cover the whole visible part alone; two that cover half each do
        // not hide it. A cover with an opening counts only if the layer below has the same
        // opening, since otherwise the lower layer could show through the hole. Hidden layers are
        // not used as covers.
        for (std::size_t j = 0; j < i && !covered; ++j) {
            const Entry& top = opaque[j];
            if (hidden[j] || top.height <= e.height + kLayerTolerance || (top.opening >= 0 && top.opening != e.opening) ||
                !CoversItsBox(top))
                continue;
            const Bounds& t = top.renderer->m_worldBounds;
            covered = t.center.x - t.extents.x <= x0 && x1 <= t.center.x + t.extents.x && t.center.z - t.extents.z <= z0 &&
                      z1 <= t.center.z + t.extents.z;
        }
        hidden[i] = covered;
        any = any || covered;
    }
    if (!any) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        if (i < receivers && hidden[i]) {
            // The layer was counted as visible when it passed the view test, so it moves from one
            // count to the other.
            --w.stats.visible;
            ++w.stats.culled;
            continue;
        }
        // Compacts in place and keeps the sorted order, on which batching depends.
        opaque[kept++] = opaque[i];
    }
    opaque.resize(kept);
}

/// Places the live particles of every particle renderer in world space, once per frame for all cameras.
static void GatherParticles(RenderWorld& w) {
    // Must run before the passes are built, because BuildPass reads m_live to decide whether a
    // particle system is drawn.
    for (ParticleSystemRenderer* r : w.particles) r->m_live = r->Gather();
}

/// Builds the pass `index` of one camera: culling, batching, shadows.
static void BuildPass(RenderWorld& w, Camera* camera, std::size_t index, CameraPass& pass) {
    FramePacket& frame = w.frame;
    const Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    pass.viewProjection = vp;
    pass.pixelRect = camera->pixelRect();
    pass.target = nullptr;
    if (const std::shared_ptr<RenderTexture>& target = camera->targetTexture) {
        // Create comes first so that the texture exists when its pointer is taken. A pass whose
        // target stays null draws to the screen.
        target->Create();
        pass.target = target->renderTexture().get();
        ++w.stats.targetPasses;
    }
    pass.clearFlags = camera->clearFlags;
    pass.background = camera->backgroundColor;
    pass.opaque.clear();
    pass.transparent.clear();
    pass.openings.clear();
    Plane planes[6];
    FrustumPlanes(vp, planes);
    const Vector3 eye = camera->transform()->position();
    const Vector3 forward = camera->transform()->forward();
    const unsigned mask = static_cast<unsigned>(camera->cullingMask);
    const float tanHalfFov = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);

    auto& opaque = OpaqueEntries();
    auto& transparent = TransparentEntries();
    opaque.clear();
    transparent.clear();
    // Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view
    // may pass though nothing of it shows, which costs a draw but loses no picture.
    const auto inView = [&planes](Vector3 center, float radius) {
        for (const Plane& p : planes)
            if (p.Distance(center) < -radius) return false;
        return true;
    };
    // The counts add up over the cameras: a renderer seen by two cameras adds 2 to `visible`, and
    // one seen by just one of them adds 1 to each count.
    for (MeshRenderer* r : w.renderers) {
        const Material* material = r->sharedMaterial().get();
        const Mesh* mesh = r->m_filter != nullptr ? r->m_filter->sharedMesh().get() : nullptr;
        if (material == nullptr || mesh == nullptr || mesh->triangles().empty() ||
            ((mask >> r->gameObject()->layer()) & 1u) == 0) {
            ++w.stats.culled;
            continue;
        }
        RenderWorld::UpdateCache(r);
        if (!inView(r->m_worldCenter, r->m_worldRadius)) {
            ++w.stats.culled;
            continue;
        }
        ++w.stats.visible;
        // Depth along the view direction, not the straight distance to the eye, so surfaces side
        // by side at the same depth sort as equals.
        const float distance = Vector3::Dot(r->m_worldCenter - eye, forward);
        // The share of the view's height the bounding sphere spans picks the detail level.
        const float span = camera->orthographic ? camera->orthographicSize : std::max(distance, 1e-3f) * tanHalfFov;
        const Mesh* drawn = mesh->ForScreenSize(span > 0.0f ? r->m_worldRadius / span : 1.0f);
        if (material->renderQueue() >= 2500) {
            transparent.push_back({material, drawn, false, distance, r, &r->m_world});
            continue;
        }
        const bool receive = r->receiveShadows();
        // A decal starts one bias step up and other surfaces at 0. The 0 of a receiver is a
        // placeholder that the ranking of the ground layers below overwrites.
        opaque.push_back({material, drawn, receive, distance, r, &r->m_world, 0, receive ? 0 : (r->decal() ? 1 : 0), -1,
                          r->m_worldCenter.y});
    }
    for (SpriteRenderer* r : w.sprites) {
        const SpriteRenderer::DrawData* d = r->PrepareDraw();
        if (d == nullptr || ((mask >> r->gameObject()->layer()) & 1u) == 0 || !inView(d->center, d->radius)) {
            ++w.stats.culled;
            continue;
        }
        ++w.stats.visible;
        transparent.push_back({d->material.get(), d->mesh.get(), false, Vector3::Dot(d->center - eye, forward), nullptr,
                               &d->world, r->sortingOrder()});
    }
    // Particles face this camera: their mesh is already in world space.
    static const Matrix4x4 kWorldSpace = Matrix4x4::identity();
    const Vector3 right = camera->transform()->right(), up = camera->transform()->up();
    for (ParticleSystemRenderer* r : w.particles) {
        const Material* material = r->m_live ? r->DrawMaterial() : nullptr;
        if (material == nullptr || ((mask >> r->gameObject()->layer()) & 1u) == 0 || !inView(r->m_center, r->m_radius)) {
            ++w.stats.culled;
            continue;
        }
        ++w.stats.visible;
        // The mesh is built from this camera's axes, so it differs from pass to pass. The pass
        // index goes along because the batch keeps the mesh pointer until DrawFrame, which runs
        // after the passes of all cameras are built.
        transparent.push_back({material, r->BuildMesh(index, right, up), false, Vector3::Dot(r->m_center - eye, forward),
                               nullptr, &kWorldSpace, r->sortingOrder()});
    }
    // Heights are compared exactly here, without the tolerance: treating near values as equal
    // would not be a consistent ordering, which std::sort requires. Material and mesh go by
    // address, merely to bring equal ones together for batching.
    std::sort(opaque.begin(), opaque.end(), [](const Entry& a, const Entry& b) {
        if (a.receive != b.receive) return a.receive; // receivers first: they mark the shadow stencil
        if (a.receive && a.height != b.height) return a.height > b.height; // the ground, top layer first (hides most)
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.layer < b.layer;
    });
    // Ground layers that overlap would fight in depth wherever they come close; each layer up is drawn one bias
    // step nearer, which holds at every distance because the step is counted in the depth buffer's own units.
    std::size_t receivers = 0;
    // Counts the height steps first, so that the lowest layer can get 0. Heights 0.02, 0.01, 0.01
    // and 0 make 3 levels and get the layers 2, 1, 1 and 0.
    int levels = 0;
    for (; receivers < opaque.size() && opaque[receivers].receive; ++receivers)
        if (receivers == 0 || opaque[receivers].height < opaque[receivers - 1].height - kLayerTolerance) ++levels;
    for (std::size_t i = 0, rank = 0; i < receivers; ++i) {
        if (i > 0 && opaque[i].height < opaque[i - 1].height - kLayerTolerance) ++rank;
        // With more than 16 levels the top ones share the highest step: of 20 levels, the upper
        // five all get 15.
        opaque[i].layer = std::clamp(levels - 1 - static_cast<int>(rank), 0, kMaxDepthLayer);
    }
    // The openings the ground's material cuts, once each however many ground batches share them.
    static const int kPosition = Shader::PropertyToID("_Position");
    static const int kScale = Shader::PropertyToID("_Scale");
    const Material* lastGround = nullptr;
    int lastOpening = -1;
    for (Entry& e : opaque) {
        if (e.material->shader()->kind() != Shader::Kind::Ground) continue;
        // A run of entries with one material looks up its properties once. A material that cuts
        // nothing keeps -1.
        if (e.material != lastGround) {
            lastGround = e.material;
            lastOpening = -1;
            const float radius = 0.5f * e.material->GetVector(kScale).x;
            if (radius > 0.0f) {
                const Vector4 p = e.material->GetVector(kPosition);
                const Opening opening{{p.x, p.y, p.z}, radius};
                // The search also joins different materials that cut the same opening, so its
                // shaft is listed once per pass.
                auto it = std::find(pass.openings.begin(), pass.openings.end(), opening);
                if (it == pass.openings.end()) it = pass.openings.insert(pass.openings.end(), opening);
                lastOpening = static_cast<int>(it - pass.openings.begin());
            }
        }
        e.opening = lastOpening;
    }
    // Has to stand between the assignment of openings, which it reads, and the batching, which
    // would otherwise include the hidden layers.
    HideCoveredGround(w, vp, opaque, receivers);
    std::sort(transparent.begin(), transparent.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    AppendBatches(opaque, pass.opaque, frame.instances);
    AppendBatches(transparent, pass.transparent, frame.instances);

    // Blob shadows under the casters in view that stand above the shadow plane.
    pass.shadowFirst = static_cast<std::uint32_t>(frame.shadows.size() / 4);
    const float plane = RenderSettings::shadowPlaneHeight;
    for (const Entry& e : opaque) {
        MeshRenderer* r = e.renderer;
        if (!r->castShadows() || e.receive) continue;
        const Bounds& b = r->m_worldBounds;
        const float bottom = b.center.y - b.extents.y;
        // Casters may dip up to 0.05 below the plane and keep their shadow, so one resting on the
        // ground does not lose it to rounding.
        if (bottom < plane - 0.05f) continue;
        const float radius = std::max(b.extents.x, b.extents.z) * 1.2f;
        if (radius <= 0.0f) continue;
        const float height = std::max(0.0f, bottom - plane);
        // The shadow fades as the caster rises, and larger casters keep it longer. A half width of
        // 1 gives a radius of 1.2 and a fade range of 5.8: a bottom 2.9 above the plane halves the
        // strength, and at 5.8 the shadow is gone.
        const float fade = std::clamp(1.0f - height / (radius * 4.0f + 1.0f), 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        frame.shadows.insert(frame.shadows.end(), {b.center.x, b.center.z, radius, RenderSettings::shadowStrength * fade});
    }
    pass.shadowCount = static_cast<std::uint32_t>(frame.shadows.size() / 4) - pass.shadowFirst;
    // The blob shadows of a pass count as one draw call however many there are, while an opening
    // counts as one call each.
    w.stats.drawCalls += static_cast<int>(pass.opaque.size() + pass.transparent.size() + pass.openings.size()) +
                         (pass.shadowCount > 0 ? 1 : 0);
    w.stats.shadows += static_cast<int>(pass.shadowCount);
    w.stats.openings += static_cast<int>(pass.openings.size());
}
};

} // namespace detail

using detail::RenderWorld;

namespace {

/// Lays the pending debug lines into the frame, depth-tested ones first, and counts them for each camera that
/// draws to the screen.
void GatherLines(detail::FramePacket& frame, RenderStats& stats) {
    frame.lines.clear();
    const auto& lines = DebugLines::Pending();
    for (int pass = 0; pass < 2; ++pass) {
        for (const DebugLines::Line& l : lines) {
            if (l.depthTest != (pass == 0)) continue;
            for (const Vector3& p : {l.start, l.end})
                frame.lines.insert(frame.lines.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
        }
        if (pass == 0) frame.depthTestedLineVertices = static_cast<std::uint32_t>(frame.lines.size() / 7);
    }
    int screens = 0;
    for (int i = 0; i < frame.passCount; ++i) screens += frame.passes[i].target == nullptr ? 1 : 0;
    stats.lines = static_cast<int>(lines.size()) * screens;
}

} // namespace

bool Graphics::Initialize(GraphicsBackend backend) {
    RenderWorld& w = RenderWorld::Get();
    // The old backend is destroyed before a new one is created, so the two never exist side by
    // side.
    w.backend.reset();
    w.kind = GraphicsBackend::Null;
    bool ok = true;
    if (backend == GraphicsBackend::OpenGLES) {
        if (!Window::IsOpen()) {
            Log::Error("Graphics: OpenGL ES needs an open window; using the null renderer");
            ok = false;
        } else if ((w.backend = detail::CreateGLBackend())) {
            w.kind = GraphicsBackend::OpenGLES;
        } else {
            Log::Error("Graphics: the OpenGL ES backend failed to start; using the null renderer");
            ok = false;
        }
    }
    if (!w.backend) w.backend = std::make_unique<detail::NullBackend>();
    // None also gets a null backend object; the kind alone makes Render return early.
    if (backend == GraphicsBackend::None) w.kind = GraphicsBackend::None;
    // Removing the earlier registration keeps a second Initialize from drawing twice per frame.
    PlayerLoop::RemoveSystem(w.renderSystem);
    w.renderSystem = PlayerLoop::AddSystem(PlayerLoopSlot::Graphics, [] { Graphics::Render(); });
    return ok;
}

// Overlays and registered renderers stay in place, so a later Initialize goes on drawing them. A
// direct call to Render after this uses a fresh null backend.
void Graphics::Shutdown() {
    RenderWorld& w = RenderWorld::Get();
    PlayerLoop::RemoveSystem(w.renderSystem);
    w.renderSystem = {};
    w.backend.reset();
    w.kind = GraphicsBackend::Null;
}

GraphicsBackend Graphics::backend() { return RenderWorld::Get().kind; }

const RenderStats& Graphics::stats() { return RenderWorld::Get().stats; }

void Graphics::Render() {
    RenderWorld& w = RenderWorld::Get();
    if (!w.backend) w.backend = std::make_unique<detail::NullBackend>();
    // Reset before the early return, so that None reports zeros instead of the counts of an
    // earlier frame.
    w.stats = RenderStats{};
    // Headless: the passes, the overlays and the UI's draw lists would be built for no one.
    if (w.kind == GraphicsBackend::None) return;
    detail::FramePacket& frame = w.frame;
    frame.instances.clear();
    frame.shadows.clear();
    frame.width = w.kind == GraphicsBackend::OpenGLES ? Window::DrawableWidth() : Screen::width();
    frame.height = w.kind == GraphicsBackend::OpenGLES ? Window::DrawableHeight() : Screen::height();
    frame.ambient = RenderSettings::ambientLight;
    frame.shadowPlane = RenderSettings::shadowPlaneHeight;
    if (Light* sun = Light::sun()) {
        frame.lightDirection = sun->transform()->forward().normalized();
        frame.lightColor = sun->color * sun->intensity;
    } else {
        // Without a sun only the colour is reset; the direction keeps its former value.
        frame.lightColor = Color::black();
    }
    std::vector<Camera*> cameras = Camera::allCameras();
    // The list only grows, so passes keep their allocated memory when cameras come and go. Entries
    // from passCount on are left over from earlier frames and must not be read.
    if (frame.passes.size() < cameras.size()) frame.passes.resize(cameras.size());
    frame.passCount = static_cast<int>(cameras.size());
    detail::RenderAccess::GatherParticles(w);
    for (std::size_t i = 0; i < cameras.size(); ++i) detail::RenderAccess::BuildPass(w, cameras[i], i, frame.passes[i]);
    w.stats.cameras = frame.passCount;
    // Counted from the finished batches, so hidden ground layers are left out and a mesh seen by
    // two cameras counts twice.
    for (int i = 0; i < frame.passCount; ++i)
        for (const auto& batch : frame.passes[i].opaque) w.stats.instances += static_cast<int>(batch.count);
    for (int i = 0; i < frame.passCount; ++i)
        for (const auto& batch : frame.passes[i].transparent) w.stats.instances += static_cast<int>(batch.count);
    GatherLines(frame, w.stats);
    w.backend->DrawFrame(frame);

    // Overlays, lowest order first; a drawer may remove overlays while it runs.
    auto overlays = w.overlays;
    // Works on a copy, so an overlay removed by an earlier drawer still runs this frame and one
    // added now first runs in the next. The stable sort keeps overlays of equal order as they were
    // added.
    std::stable_sort(overlays.begin(), overlays.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& overlay : overlays) {
        w.overlayList.Clear();
        overlay.drawer(w.overlayList);
        for (const auto& c : w.overlayList.commands())
            if (c.kind == DrawList2D::Command::Kind::Triangles && c.indexCount > 0) ++w.stats.draw2DCalls;
        // Drawn at once because the next overlay clears and refills the same list.
        w.backend->Draw2D(w.overlayList, frame.width, frame.height);
    }
    w.backend->EndFrame();
    // Comes last, after GatherLines has copied the pending lines into the frame.
    DebugLines::EndFrame();
}

int Graphics::AddOverlay(std::function<void(DrawList2D&)> drawer, int order) {
    RenderWorld& w = RenderWorld::Get();
    // Tokens count up and are not reused after a removal, so an old token cannot remove a newer
    // overlay.
    const int token = w.nextOverlayToken++;
    w.overlays.push_back({token, order, std::move(drawer)});
    return token;
}

void Graphics::RemoveOverlay(int token) {
    auto& list = RenderWorld::Get().overlays;
    // A token that is not in the list removes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& o) { return o.token == token; }), list.end());
}

bool Graphics::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    RenderWorld& w = RenderWorld::Get();
    // Before Initialize or after Shutdown there may be no backend, and the answer is then false.
    return w.backend && w.backend->ReadPixels(rgba, width, height);
}

bool Graphics::ReadTexturePixels(const RenderTexture& target, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    RenderWorld& w = RenderWorld::Get();
    const std::shared_ptr<Texture2D>& texture = target.renderTexture();
    // The texture is null until the target has been created, which BuildPass does when a camera
    // first draws into it.
    return w.backend && texture && w.backend->ReadTargetPixels(*texture, rgba, width, height);
}

bool Graphics::CaptureToPng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPixels(rgba, width, height)) {
        Log::Error("Graphics.CaptureToPng: no pixels to read (the null renderer draws none)");
        return false;
    }
    // Rows are tightly packed with 4 bytes per pixel, hence the stride of width * 4. The writer
    // returns 0 on failure.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Graphics.CaptureToPng: cannot write '" + path + "'");
        return false;
    }
    return true;
}

} // namespace Engine
