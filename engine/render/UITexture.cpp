/*
 * Gives UI code a `Color` based view of a `Texture2D`, which holds the actual pixels. Sizes are
 * fixed at construction and kept equal to the inner texture's, so bounds are checked here before
 * calls are passed down. Writes reach only the CPU pixels until `Apply` raises the version
 * counters. Render targets are turned away before any pixel access.
 */
#include "engine/render/UITexture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

// `m_texture` is declared after the size fields, so it is built from the sizes already raised to
// at least 1.
UITexture::UITexture(int width, int height, TextureFormat format)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format),
      m_texture(std::make_shared<Texture2D>(m_width, m_height,
                                            format == TextureFormat::Alpha8 ? Texture2D::Format::Alpha8
                                                                            : Texture2D::Format::RGBA32)) {}

std::shared_ptr<UITexture> UITexture::FromPixels(int width, int height, std::vector<Color32> pixels) {
    auto tex = std::make_shared<UITexture>(width, height);
    // Compared with the adjusted size, so a 0 x 0 request needs one pixel. On a mismatch the
    // caller still gets a texture, left transparent, not null.
    if (pixels.size() == static_cast<std::size_t>(tex->m_width) * static_cast<std::size_t>(tex->m_height))
        tex->m_texture->SetPixels32(pixels);
    else
        Log::Error("UITexture.FromPixels: pixel count does not match the size");
    tex->Apply();
    return tex;
}

// `texture` must not be null. The sizes are read before it is moved from, which holds because
// `m_texture` is declared after them.
UITexture::UITexture(std::shared_ptr<Texture2D> texture, bool renderTarget)
    : m_width(texture->width()), m_height(texture->height()), m_renderTarget(renderTarget), m_texture(std::move(texture)) {}

UITexture::UITexture(std::shared_ptr<Texture2D> target) : UITexture(std::move(target), true) {}

std::shared_ptr<UITexture> UITexture::FromSource(int width, int height, std::function<std::vector<Color32>()> paint) {
    // Raised to 1 here as well, since the closure runs later and must produce exactly the byte
    // count the texture expects.
    const int w = std::max(1, width), h = std::max(1, height);
    auto source = [w, h, paint = std::move(paint)] {
        const std::vector<Color32> pixels = paint ? paint() : std::vector<Color32>{};
        std::vector<std::uint8_t> bytes;
        // Zero bytes can't match the expected w * h * 4, so `Texture2D::MakePixels` reports the
        // mismatch and fills in transparent pixels.
        if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return bytes; // logged by the texture
        bytes.resize(pixels.size() * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            bytes[i * 4] = pixels[i].r;
            bytes[i * 4 + 1] = pixels[i].g;
            bytes[i * 4 + 2] = pixels[i].b;
            bytes[i * 4 + 3] = pixels[i].a;
        }
        return bytes;
    };
    // Uses `new` because the constructor is protected and `make_shared` could not call it.
    std::shared_ptr<UITexture> tex(new UITexture(Texture2D::FromSource(w, h, Texture2D::Format::RGBA32, std::move(source)), false));
    // Does not run `paint`: it only passes on the name and raises the counters.
    tex->Apply();
    return tex;
}

std::shared_ptr<UITexture> UITexture::CreateRenderTarget(int width, int height) {
    return std::make_shared<RenderTexture>(width, height, 0);
}

void UITexture::Apply() {
    // The name is copied here, so one assigned after a factory returns reaches the inner texture,
    // and its error messages, at the next `Apply`.
    m_texture->SetName(name);
    m_texture->Apply();
    ++m_version;
}

Color UITexture::GetPixel(int x, int y) const {
    if (m_renderTarget) return Color::clear();
    return Color(m_texture->GetPixel(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1)));
}

std::vector<Color> UITexture::GetPixels(int x, int y, int w, int h) const {
    if (m_renderTarget) {
        Log::Error("UITexture.GetPixels: a render target is not readable");
        return {};
    }
    // A block of zero width or height inside the bounds passes and gives an empty result without
    // an error, so an empty answer alone does not mean failure.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > m_width || y + h > m_height) {
        Log::Error("UITexture.GetPixels: block outside the texture");
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) out.push_back(Color(m_texture->GetPixel(x + col, y + row)));
    return out;
}

void UITexture::SetPixel(int x, int y, Color color) {
    if (m_renderTarget || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_texture->SetPixel(x, y, Color32(color));
}

void UITexture::SetPixels(const std::vector<Color>& pixels) {
    if (m_renderTarget || pixels.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {
        Log::Error("UITexture.SetPixels: pixel count does not match the texture");
        return;
    }
    // Converts to 8-bit colours in the same order, then replaces the whole picture; a texture made
    // by `FromSource` no longer uses its `paint` afterwards.
    std::vector<Color32> bytes(pixels.begin(), pixels.end());
    m_texture->SetPixels32(bytes);
}

} // namespace Engine
