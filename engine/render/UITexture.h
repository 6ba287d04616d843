#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace Engine {

/// Pixel layout of a UI texture.
enum class TextureFormat {
    RGBA32, ///< 8 bits per channel, red first
    Alpha8, ///< one 8-bit alpha channel (white colour)
};

/// A texture the UI draws: the renderer's Texture2D (CPU pixels, row 0 at the bottom, uploaded after `Apply`)
/// with the pixel block reads and writes the UI code uses. A render target (`isRenderTarget`, a
/// `RenderTexture`) is filled by a camera; its pixels are not readable. Shared through `std::shared_ptr`.
class UITexture {
public:
    virtual ~UITexture() = default;
    /// A transparent texture of `width` x `height` pixels (sizes below 1 become 1).
    UITexture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    /// A texture holding `pixels` (row 0 at the bottom; `width` x `height` of them).
    static std::shared_ptr<UITexture> FromPixels(int width, int height, std::vector<Color32> pixels);
    /// A texture whose RGBA pixels (row 0 at the bottom) `paint` makes when they are first needed: drawn, read
    /// or written. A picture no one shows costs nothing; once uploaded its CPU copy is freed (and made again
    /// if read).
    static std::shared_ptr<UITexture> FromSource(int width, int height, std::function<std::vector<Color32>()> paint);
    /// A texture a camera draws into (a `RenderTexture` without depth buffer; its pixels are not readable).
    static std::shared_ptr<UITexture> CreateRenderTarget(int width, int height);

    /// Width in pixels.
    int width() const { return m_width; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// Pixel format.
    TextureFormat format() const { return m_format; }
    /// Whether the renderer fills it (its pixels cannot be read or written).
    bool isRenderTarget() const { return m_renderTarget; }
    /// Name, for logs.
    std::string name;

    /// One pixel (clamped coordinates; clear for a render target).
    Color GetPixel(int x, int y) const;
    /// The block of `w` x `h` pixels at (x, y), rows bottom first; empty (with an error) when it leaves the texture.
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    /// Every pixel, rows bottom first.
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, m_width, m_height); }
    /// Writes one pixel (ignored outside the texture).
    void SetPixel(int x, int y, Color color);
    /// Writes every pixel (ignored, with an error, when the count is not width x height).
    void SetPixels(const std::vector<Color>& pixels);
    /// Publishes the pixel changes to the renderer.
    void Apply();
    /// Counter that grows with each `Apply`.
    std::uint64_t version() const { return m_version; }
    /// The renderer's texture holding the pixels (what the UI's draw lists hand to the renderer).
    const std::shared_ptr<Texture2D>& renderTexture() const { return m_texture; }

protected:
    /// A texture over `texture`, drawn and read as it is (`renderTarget`: filled by a camera).
    UITexture(std::shared_ptr<Texture2D> texture, bool renderTarget);
    /// A render target over `target` (a texture made by `Texture2D::CreateRenderTarget`).
    explicit UITexture(std::shared_ptr<Texture2D> target);

private:
    int m_width = 1;
    int m_height = 1;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_renderTarget = false;
    std::shared_ptr<Texture2D> m_texture;
    std::uint64_t m_version = 1;
};

} // namespace Engine
