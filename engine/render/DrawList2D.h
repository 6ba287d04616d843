#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace Engine {

/// One corner of a 2D quad or triangle, in screen pixels from the bottom-left corner.
struct Vertex2D {
    /// Position in pixels.
    Vector2 position;
    /// Texture coordinate (0..1, bottom-left origin).
    Vector2 uv;
    /// Colour multiplied with the texture.
    Color32 color{255, 255, 255, 255};
};

/// How the texture of a 2D draw is read.
enum class Blend2D {
    Normal,        ///< texture × colour, alpha blended
    DistanceField, ///< the texture's alpha is a distance field: drawn where it reaches `edge` (0.5 on the shape's
                   ///< own edge, lower for a thicker shape), `softness` widening the edge
};

/// A list of 2D triangles drawn over the 3D scene in order, for the UI. Consecutive triangles with the
/// same texture, mode and clip state are drawn in one call. Clipping: a scissor rectangle (pixels) and
/// stencil masks: triangles between `BeginMask` and `EndMask` mark the mask's area (not drawn), then
/// everything until `PopMask` shows only inside it; masks nest.
class DrawList2D {
public:
    /// One batch of triangles with its state (engine use).
    struct Command {
        enum class Kind { Triangles, BeginMask, EndMask, PopMask };
        Kind kind = Kind::Triangles;               ///< what the command does
        const Texture2D* texture = nullptr;        ///< texture (null: white)
        std::shared_ptr<Texture2D> keepAlive;      ///< holds the texture until drawn
        Blend2D blend = Blend2D::Normal;           ///< texture mode
        float softness = 0.0f;                     ///< distance-field edge width
        float edge = 0.5f;                         ///< distance-field value drawn as the edge
        bool scissor = false;                      ///< whether `clip` applies
        Rect clip;                                 ///< scissor rectangle in pixels
        int stencilDepth = 0;                      ///< nesting depth of masks
        bool maskWrite = false;                    ///< triangles that mark a mask
        std::uint32_t firstIndex = 0;              ///< first index in `indices`
        std::uint32_t indexCount = 0;              ///< number of indices
    };

    /// Forgets every triangle and state.
    void Clear();
    /// Adds a quad (corners in order bottom-left, top-left, top-right, bottom-right).
    /// For DistanceField, `softness` is the half-width of the edge and `edge` the field value drawn as it
    /// (both in field units, 0..1).
    void AddQuad(const Vertex2D corners[4], const std::shared_ptr<Texture2D>& texture = nullptr,
                 Blend2D blend = Blend2D::Normal, float softness = 0.0f, float edge = 0.5f);
    /// Adds an axis-aligned quad covering `rect` with the texture's `uvRect` and `color`.
    void AddRect(const Rect& rect, Color32 color, const std::shared_ptr<Texture2D>& texture = nullptr,
                 const Rect& uvRect = Rect(0, 0, 1, 1));
    /// Adds triangles (three indices each, into `vertices`).
    void AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                      const std::shared_ptr<Texture2D>& texture = nullptr, Blend2D blend = Blend2D::Normal,
                      float softness = 0.0f, float edge = 0.5f);
    /// Clips what follows to `rect` (pixels), intersected with the current scissor.
    void PushScissor(const Rect& rect);
    /// Restores the previous scissor.
    void PopScissor();
    /// What follows, until `EndMask`, marks a mask area.
    void BeginMask();
    /// What follows shows only inside the mask (and the masks around it).
    void EndMask();
    /// Ends the innermost mask.
    void PopMask();

    /// Vertices (engine use).
    const std::vector<Vertex2D>& vertices() const { return m_vertices; }
    /// Indices (engine use).
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    /// Commands (engine use).
    const std::vector<Command>& commands() const { return m_commands; }

private:
    Command& Batch(const std::shared_ptr<Texture2D>& texture, Blend2D blend, float softness, float edge);

    std::vector<Vertex2D> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Command> m_commands;
    std::vector<Rect> m_scissors;
    struct Mask {
        std::uint32_t firstCommand;
        std::uint32_t endCommand;
    };
    std::vector<Mask> m_masks;
    bool m_inMask = false;
};

} // namespace Engine
