/*
 * Records 2D triangles into shared vertex and index arrays and cuts them into commands, each a run
 * of indices drawn under one state. Added geometry takes its command from Batch, which extends the
 * last one while texture, mode, scissor and mask state match. The scissor and mask stacks feed
 * that state, so pushes and pops affect only triangles added after them. Mask calls must come as
 * BeginMask, EndMask, PopMask; one out of turn is logged and changes nothing.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace Engine {

void DrawList2D::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    m_scissors.clear();
    m_masks.clear();
    m_inMask = false;
}

// Only the last command is a candidate, since joining an earlier one would change the drawing
// order. The returned reference points into m_commands and goes stale at the next push.
DrawList2D::Command& DrawList2D::Batch(const std::shared_ptr<Texture2D>& texture, Blend2D blend, float softness,
                                      float edge) {
    const Texture2D* tex = texture.get();
    const bool scissor = !m_scissors.empty();
    const Rect clip = scissor ? m_scissors.back() : Rect();
    const int depth = static_cast<int>(m_masks.size());
    if (!m_commands.empty()) {
        Command& last = m_commands.back();
        if (last.kind == Command::Kind::Triangles && last.texture == tex && last.blend == blend &&
            last.softness == softness && last.edge == edge && last.scissor == scissor && last.stencilDepth == depth &&
            last.maskWrite == m_inMask && (!scissor || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                                        last.clip.width == clip.width && last.clip.height == clip.height)))
            return last;
    }
    Command c;
    c.texture = tex;
    c.keepAlive = texture;
    c.blend = blend;
    c.softness = softness;
    c.edge = edge;
    c.scissor = scissor;
    c.clip = clip;
    c.stencilDepth = depth;
    c.maskWrite = m_inMask;
    // A new batch starts at the current end of the index array, so callers append their indices
    // after calling Batch and then raise indexCount.
    c.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    m_commands.push_back(c);
    return m_commands.back();
}

void DrawList2D::AddQuad(const Vertex2D corners[4], const std::shared_ptr<Texture2D>& texture, Blend2D blend, float softness,
                         float edge) {
    Command& c = Batch(texture, blend, softness, edge);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    // Corners 0-1-2 and 0-2-3 share a diagonal; with 8 vertices already stored the indices are 8,
    // 9, 10, 8, 10, 11.
    const std::uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m_indices.insert(m_indices.end(), idx, idx + 6);
    c.indexCount += 6;
}

void DrawList2D::AddRect(const Rect& r, Color32 color, const std::shared_ptr<Texture2D>& texture, const Rect& uv) {
    const Vertex2D v[4] = {
        {{r.x, r.y}, {uv.x, uv.y}, color},
        {{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color},
        {{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color},
    };
    AddQuad(v, texture);
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                              const std::shared_ptr<Texture2D>& texture, Blend2D blend, float softness, float edge) {
    // Both checks run before anything is stored, so a rejected call leaves the list as it was.
    if (indices.size() % 3 != 0) {
        Log::Error("DrawList2D.AddTriangles: the index count is not a multiple of 3");
        return;
    }
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) {
            Log::Error("DrawList2D.AddTriangles: an index is out of range");
            return;
        }
    Command& c = Batch(texture, blend, softness, edge);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) m_indices.push_back(base + i);
    c.indexCount += static_cast<std::uint32_t>(indices.size());
}

void DrawList2D::PushScissor(const Rect& rect) {
    Rect r = rect;
    if (!m_scissors.empty()) {
        const Rect& p = m_scissors.back();
        // Overlap of the two rectangles: x 0 to 100 inside x 80 to 150 gives x 80, width 20.
        // Rectangles that do not meet get size 0 rather than a negative one.
        const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        const float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    m_scissors.push_back(r);
}

void DrawList2D::PopScissor() {
    if (m_scissors.empty()) {
        Log::Error("DrawList2D.PopScissor: no scissor to pop");
        return;
    }
    m_scissors.pop_back();
}

void DrawList2D::BeginMask() {
    if (m_inMask) {
        Log::Error("DrawList2D.BeginMask: the previous mask was not ended");
        return;
    }
    Command c;
    c.kind = Command::Kind::BeginMask;
    c.stencilDepth = static_cast<int>(m_masks.size());
    m_commands.push_back(c);
    // The range starts after the BeginMask command just pushed; EndMask fills in its end.
    m_masks.push_back({static_cast<std::uint32_t>(m_commands.size()), 0});
    m_inMask = true;
}

void DrawList2D::EndMask() {
    if (!m_inMask) {
        Log::Error("DrawList2D.EndMask: no mask begun");
        return;
    }
    m_inMask = false;
    // The range stops before the EndMask command pushed below. The mask stays on the stack, so
    // later triangles carry its depth.
    m_masks.back().endCommand = static_cast<std::uint32_t>(m_commands.size());
    Command c;
    c.kind = Command::Kind::EndMask;
    c.stencilDepth = static_cast<int>(m_masks.size());
    m_commands.push_back(c);
}

void DrawList2D::PopMask() {
    if (m_masks.empty() || m_inMask) {
        Log::Error("DrawList2D.PopMask: no finished mask to pop");
        return;
    }
    // The backend undoes the mask by drawing its triangles again, decrementing the stencil.
    const Mask mask = m_masks.back();
    m_masks.pop_back();
    Command c;
    c.kind = Command::Kind::PopMask;
    // Depth after the pop: popping the inner of two masks records 1, and the backend lowers pixels
    // holding 2 back to 1.
    c.stencilDepth = static_cast<int>(m_masks.size());
    c.firstIndex = mask.firstCommand;
    c.indexCount = mask.endCommand - mask.firstCommand; // a range of commands, not of indices
    m_commands.push_back(c);
}

} // namespace Engine
