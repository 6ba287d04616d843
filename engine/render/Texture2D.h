#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"
#include "engine/render/GpuResource.h"

namespace Engine {

/// How a texture is sampled between pixels.
enum class FilterMode {
    Point,    ///< nearest pixel
    Bilinear, ///< blend of the four nearest pixels
};

/// Whether texture coordinates outside 0..1 repeat or clamp.
enum class TextureWrapMode {
    Repeat, ///< tiles
    Clamp,  ///< edge pixels extend
};

/// A picture in CPU memory, uploaded to the GPU when drawn after `Apply`. Rows run bottom to top.
/// An engine object (instance id, name) shared through `std::shared_ptr`; the asset system loads PNG and
/// JPEG files of the content folder as textures by address.
class Texture2D : public Object, public std::enable_shared_from_this<Texture2D> {
public:
    /// Layout of the pixels.
    enum class Format {
        RGBA32, ///< four bytes per pixel: red, green, blue, alpha
        Alpha8, ///< one byte per pixel, read as alpha (white colour); for glyph atlases and masks
    };

    /// A `width` × `height` texture, cleared to transparent black (sizes below 1 count as 1).
    Texture2D(int width, int height, Format format = Format::RGBA32);

    /// Width in pixels.
    int width() const { return m_width; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// Pixel layout.
    Format format() const { return m_format; }
    /// Sampling between pixels.
    FilterMode filterMode() const { return m_filter; }
    /// Sets the sampling.
    void SetFilterMode(FilterMode mode) { m_filter = mode; ++m_version; }
    /// Behaviour outside 0..1.
    TextureWrapMode wrapMode() const { return m_wrap; }
    /// Sets the behaviour outside 0..1.
    void SetWrapMode(TextureWrapMode mode) { m_wrap = mode; ++m_version; }

    /// The colour at pixel (x, y); clamped to the edges.
    Color32 GetPixel(int x, int y) const;
    /// Sets pixel (x, y); outside the texture it is ignored.
    void SetPixel(int x, int y, Color32 color);
    /// Replaces every pixel, row by row from the bottom (the count must be width × height).
    bool SetPixels32(const std::vector<Color32>& pixels);
    /// Replaces the block of `blockWidth` × `blockHeight` pixels whose bottom left is (x, y), row by row from
    /// the bottom (the count must be blockWidth × blockHeight, the block inside the texture).
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& pixels);
    /// Replaces the raw bytes (width × height × bytes per pixel), row by row from the bottom.
    bool LoadRawTextureData(const std::uint8_t* data, std::size_t size);
    /// The raw bytes.
    const std::vector<std::uint8_t>& GetRawTextureData() const {
        MakePixels();
        return m_pixels;
    }
    /// Sends the pixel changes to the GPU at the next draw.
    void Apply() { ++m_version; }
    /// Grows on every `Apply` and setting change.
    std::uint64_t version() const { return m_version; }

    /// A texture read from PNG or JPEG bytes (RGBA32), or null with an error.
    static std::shared_ptr<Texture2D> LoadImage(const std::uint8_t* data, std::size_t size);
    /// Makes a texture's raw bytes (width × height × bytes per pixel, rows from the bottom).
    using PixelSource = std::function<std::vector<std::uint8_t>()>;
    /// A texture whose pixels `source` makes when they are first read (drawn, uploaded or looked at), so a
    /// picture no one shows is never made. A write to its pixels keeps them and forgets the source.
    static std::shared_ptr<Texture2D> FromSource(int width, int height, Format format, PixelSource source);
    /// Whether the pixels are still to be made by the source.
    bool pixelsPending() const { return m_pixels.empty() && m_source != nullptr; }
    /// Frees the CPU copy of pixels a source can make again (after the GPU took them); they are made again
    /// when read.
    void ReleaseRegenerablePixels() const;

    /// A shared 1 × 1 white texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    /// A texture that a camera draws into on the GPU: it holds no CPU pixels (reads answer transparent black,
    /// writes are ignored). `depthBits` is the depth buffer drawn with it: 0 (none), 16, or 24 (with stencil).
    static std::shared_ptr<Texture2D> CreateRenderTarget(int width, int height, int depthBits);
    /// Whether the GPU fills it (see `CreateRenderTarget`).
    bool isRenderTarget() const { return m_renderTarget; }
    /// Depth buffer bits of a render target (0 for other textures).
    int depthBits() const { return m_depthBits; }

    /// What the render backend keeps for this texture (engine use).
    mutable std::unique_ptr<GpuResource> gpu;

private:
    /// Makes the pixels from the source when they are not there.
    void MakePixels() const;
    /// Makes the pixels before a write, which leaves them the texture's own.
    void TakePixels();

    int m_width;
    int m_height;
    Format m_format;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrapMode m_wrap = TextureWrapMode::Clamp;
    mutable std::vector<std::uint8_t> m_pixels;
    PixelSource m_source;
    std::uint64_t m_version = 1;
    bool m_renderTarget = false;
    int m_depthBits = 0;
};

} // namespace Engine
