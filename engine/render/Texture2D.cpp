/*
 * Holds a picture's bytes in `m_pixels`, makes them on demand when a source function was given,
 * and reads, writes or decodes into them. An empty buffer marks pixels that are not made yet, or a
 * render target, which has none. Reads go through `MakePixels`, which keeps the source so the
 * bytes can be dropped and made again; writes go through `TakePixels`, which forgets it. Writing
 * leaves `m_version` alone, so callers follow their writes with `Apply`.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

#include "engine/log/Log.h"

namespace Engine {

namespace {
int BytesPerPixel(Texture2D::Format f) { return f == Texture2D::Format::Alpha8 ? 1 : 4; }
} // namespace

// Both sides are at least 1, so an ordinary texture's buffer holds at least one byte and is not
// mistaken for one still to be made.
Texture2D::Texture2D(int width, int height, Format format)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format) {
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * BytesPerPixel(format), 0);
}

std::shared_ptr<Texture2D> Texture2D::CreateRenderTarget(int width, int height, int depthBits) {
    // Built as 1 x 1 and given its real size afterwards, so no full-size buffer is allocated only
    // to be cleared.
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->m_width = std::max(1, width);
    tex->m_height = std::max(1, height);
    tex->m_pixels.clear();
    tex->m_renderTarget = true;
    // Rounds up to a supported depth, with 24 as the ceiling: -1 gives 0, 8 gives 16, and 32 gives
    // 24.
    tex->m_depthBits = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : 24;
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::FromSource(int width, int height, Format format, PixelSource source) {
    auto tex = std::make_shared<Texture2D>(1, 1, format);
    tex->m_width = std::max(1, width);
    tex->m_height = std::max(1, height);
    tex->m_pixels.clear();
    tex->m_source = std::move(source);
    return tex;
}

// Const because reads call it; it can fill the buffer since `m_pixels` is mutable. The source
// stays set for a later `ReleaseRegenerablePixels`.
void Texture2D::MakePixels() const {
    if (!m_pixels.empty() || m_source == nullptr) return;
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height * BytesPerPixel(m_format);
    m_pixels = m_source();
    if (m_pixels.size() != size) {
        Log::Error("Texture2D: the pixel source of '" + name() + "' made " + std::to_string(m_pixels.size()) +
                   " bytes instead of " + std::to_string(size) + "; it stays transparent");
        // The zeroed buffer is not empty, so a source that made the wrong size is not run and
        // logged again on every read, only after a release.
        m_pixels.assign(size, 0);
    }
}

void Texture2D::TakePixels() {
    // The order matters: with the source dropped first, the buffer would stay empty and the write
    // that follows would index past its end.
    MakePixels();
    m_source = nullptr;
}

void Texture2D::ReleaseRegenerablePixels() const {
    // Without a source these bytes are the only copy, so they are kept.
    if (m_source == nullptr) return;
    m_pixels.clear();
    // `clear` alone keeps the capacity; this asks for the memory back.
    m_pixels.shrink_to_fit();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (m_renderTarget) return {0, 0, 0, 0};
    MakePixels();
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    // Rows lie one after another: in a texture 4 wide, pixel (1, 2) is number 2 * 4 + 1 = 9, so it
    // starts at byte 36 in RGBA32 and byte 9 in Alpha8.
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * BytesPerPixel(m_format);
    if (m_format == Texture2D::Format::Alpha8) return {255, 255, 255, m_pixels[i]};
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // Checked before `TakePixels`, so an ignored write neither runs the source nor forgets it.
    if (m_renderTarget || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    TakePixels();
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * BytesPerPixel(m_format);
    if (m_format == Texture2D::Format::Alpha8) {
        m_pixels[i] = c.a;
        return;
    }
    m_pixels[i] = c.r;
    m_pixels[i + 1] = c.g;
    m_pixels[i + 2] = c.b;
    m_pixels[i + 3] = c.a;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(m_width) * m_height) {
        Log::Error("Texture2D.SetPixels32: expected " + std::to_string(m_width * m_height) + " pixels, got " +
                   std::to_string(pixels.size()));
        return false;
    }
    return SetPixels32(0, 0, m_width, m_height, pixels);
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& pixels) {
    // The far edge may touch the border but not cross it: in a texture 4 wide, x = 2 with a block
    // width of 2 fits, and a width of 3 gives 5 and is refused.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > m_width || y + blockHeight > m_height ||
        pixels.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
        Log::Error("Texture2D.SetPixels32: a block of " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
                   " at " + std::to_string(x) + ", " + std::to_string(y) + " with " + std::to_string(pixels.size()) +
                   " pixels does not fit the texture");
        return false;
    }
    if (m_renderTarget) return true;
    // Needed even when the whole texture is replaced, because the loop writes into an existing
    // buffer; for a smaller block it also keeps the pixels around it.
    TakePixels();
    const std::size_t bpp = BytesPerPixel(m_format);
    const Color32* from = pixels.data();
    for (int r = 0; r < blockHeight; ++r) {
        // The destination advances by the texture's width per row, while `from` advances by the
        // block's width, as the input has no gaps between rows.
        std::uint8_t* to = &m_pixels[(static_cast<std::size_t>(y + r) * m_width + x) * bpp];
        if (m_format == Format::Alpha8) {
            for (int c = 0; c < blockWidth; ++c) to[c] = from[c].a;
        } else {
            for (int c = 0; c < blockWidth; ++c) {
                to[c * 4] = from[c].r;
                to[c * 4 + 1] = from[c].g;
                to[c * 4 + 2] = from[c].b;
                to[c * 4 + 3] = from[c].a;
            }
        }
        from += blockWidth;
    }
    return true;
}

bool Texture2D::LoadRawTextureData(const std::uint8_t* data, std::size_t size) {
    // Comes before the check because the expected size is read from the buffer, which is empty
    // while a source is pending.
    TakePixels();
    if (data == nullptr || size != m_pixels.size()) {
        Log::Error("Texture2D.LoadRawTextureData: expected " + std::to_string(m_pixels.size()) + " bytes, got " +
                   std::to_string(size));
        return false;
    }
    std::memcpy(m_pixels.data(), data, size);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load_thread(1); // our rows run bottom to top
    // The last argument asks for four channels whatever the file has, so the result is w * h * 4
    // bytes; `channels` only receives the file's own count.
    stbi_uc* pixels = data != nullptr ? stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4) : nullptr;
    if (pixels == nullptr) {
        Log::Error(std::string("Texture2D.LoadImage: cannot decode the image: ") + stbi_failure_reason());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, Texture2D::Format::RGBA32);
    // Copies the bytes, so the decoder's buffer can be freed right after.
    tex->LoadRawTextureData(pixels, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Made on the first call and shared from then on; a write to it would show for every user.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixel(0, 0, {255, 255, 255, 255});
        t->SetName("White");
        return t;
    }();
    return white;
}

} // namespace Engine
