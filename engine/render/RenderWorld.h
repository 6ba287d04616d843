#pragma once

// Render-internal: the registry of live cameras, lights, mesh, sprite and particle renderers. Not part of the public interface.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystemRenderer;
class SpriteRenderer;

namespace detail {

/// Everything the renderer keeps between frames.
class RenderWorld {
public:
    /// The one registry.
    static RenderWorld& Get();

    void AddRenderer(MeshRenderer* r);
    void RemoveRenderer(MeshRenderer* r);
    /// Refreshes the cached placement and bounds of `r` when its transform or mesh changed.
    static void UpdateCache(MeshRenderer* r);

    std::vector<MeshRenderer*> renderers;
    std::vector<SpriteRenderer*> sprites; // enabled sprite renderers, drawn with the transparent surfaces
    std::vector<ParticleSystemRenderer*> particles; // enabled particle renderers, drawn like the sprites
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    struct Overlay {
        int token;
        int order;
        std::function<void(DrawList2D&)> drawer;
    };
    std::vector<Overlay> overlays;
    int nextOverlayToken = 1;

    std::unique_ptr<RenderBackend> backend;
    GraphicsBackend kind = GraphicsBackend::Null;
    SystemHandle renderSystem;
    RenderStats stats;
    FramePacket frame;
    DrawList2D overlayList;
};

} // namespace detail
} // namespace Engine
