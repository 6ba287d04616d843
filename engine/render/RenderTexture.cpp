/*
 * Keeps a created flag per texture and two process-wide tallies, a count and a byte total, which
 * Create and Release move together. Create makes no framebuffer itself; it only does the
 * bookkeeping.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace Engine {

namespace {
int g_created = 0;
std::size_t g_bytes = 0;
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : UITexture(Texture2D::CreateRenderTarget(width, height, depth)) {}

RenderTexture::~RenderTexture() { Release(); }

int RenderTexture::depth() const { return renderTexture()->depthBits(); }

bool RenderTexture::Create() {
    if (m_created) return true;
    m_created = true;
    ++g_created;
    g_bytes += byteSize();
    return true;
}

void RenderTexture::Release() {
    // The flag keeps the tallies right when the destructor follows an explicit Release.
    if (!m_created) return;
    m_created = false;
    --g_created;
    g_bytes -= std::min(g_bytes, byteSize());
    // The backend's framebuffer goes with its resource; the next camera pass makes a new one.
    renderTexture()->gpu.reset();
}

std::size_t RenderTexture::byteSize() const {
    const std::size_t pixels = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    const int depthBits = depth();
    // Colour takes 4 bytes a pixel, so 100 x 50 with 24-bit depth gives 5000 * 8 = 40000.
    return pixels * (4 + (depthBits == 24 ? 4 : depthBits == 16 ? 2 : 0));
}

int RenderTexture::createdCount() { return g_created; }

std::size_t RenderTexture::createdBytes() { return g_bytes; }

} // namespace Engine
