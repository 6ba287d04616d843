#pragma once

#include <cstddef>

#include "engine/render/UITexture.h"

namespace Engine {

/// A texture a camera draws into (`Camera::targetTexture`) and the UI shows (`RawImage::texture`). Its GPU
/// storage exists between `Create` and `Release`: with OpenGL ES a framebuffer of one colour texture (not
/// multisampled) and a depth buffer of `depth` bits (24 with stencil, 16, or none); with the null renderer
/// nothing, but the counts below run alike, so headless runs and tests see every creation and release.
/// A camera drawing into a released texture creates it again; the UI shows a released one as transparent.
class RenderTexture : public UITexture {
public:
    /// A texture of `width` x `height` pixels (sizes below 1 become 1) with a `depth`-bit depth buffer
    /// (0, 16 or 24; other values round up to one of them). Not created yet.
    RenderTexture(int width, int height, int depth = 24);
    /// Releases it.
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    /// Bits of its depth buffer: 0, 16 or 24.
    int depth() const;
    /// Creates its storage (nothing when created already); true once created.
    bool Create();
    /// Frees its storage (nothing when not created).
    void Release();
    /// Whether it is created.
    bool IsCreated() const { return m_created; }
    /// Bytes of GPU storage it holds while created: colour and depth.
    std::size_t byteSize() const;

    /// Textures created and not yet released, in the whole process.
    static int createdCount();
    /// Their bytes of GPU storage.
    static std::size_t createdBytes();

private:
    bool m_created = false;
};

} // namespace Engine
