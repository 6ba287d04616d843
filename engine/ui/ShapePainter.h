#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Sprite;
class UITexture;

namespace Shapes {

// --- shapes --------------------------------------------------------------------------------------------
// A shape is its signed distance: from a point to the shape's edge, negative inside. The painter hands it
// pixel centres in pixels from the picture's top-left corner (x right, y down) and reads the answer in pixels.

/// Signed distance from a point to a shape, negative inside: a tree of the shapes and operations below,
/// evaluated by one switch per node. Each shape also knows a box it lies within, so the painter visits only
/// the pixels near it and a union or cut skips a side too far away to matter. Copies share the tree.
class Shape {
public:
    struct Node;
    /// The empty shape: nothing is inside it.
    Shape();
    explicit Shape(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}

    /// The signed distance from `p` to the shape's edge.
    float operator()(Vector2 p) const;
    /// The smallest corner of the box the shape lies within (larger than `boundsMax` when it is empty).
    Vector2 boundsMin() const;
    /// The largest corner of that box.
    Vector2 boundsMax() const;
    /// The tree, shared with the shapes built over this one.
    const std::shared_ptr<const Node>& tree() const { return m_node; }

private:
    std::shared_ptr<const Node> m_node;
};

/// A disc of `radius` around `centre`.
Shape Circle(Vector2 centre, float radius);
/// A band `halfWidth` either side of the circle of `radius` around `centre`.
Shape Ring(Vector2 centre, float radius, float halfWidth);
/// A rectangle of half size `half` around `centre`, its corners rounded by `radius` (at most the smaller half size).
Shape Box(Vector2 centre, Vector2 half, float radius = 0.0f);
/// A stroke from `a` to `b` with round ends, `radius` (half its thickness) around the line.
Shape Segment(Vector2 a, Vector2 b, float radius);
/// An ellipse of `radii` around `centre` (distance approximated; exact on the edge).
Shape Ellipse(Vector2 centre, Vector2 radii);
/// The triangle with corners `a`, `b`, `c`, in either winding.
Shape Triangle(Vector2 a, Vector2 b, Vector2 c);
/// A polygon through `points`, convex or not (even-odd inside test).
Shape Polygon(std::vector<Vector2> points);

/// Points inside either shape.
Shape Union(Shape a, Shape b);
/// Points inside `a` but not inside `b`.
Shape Cut(Shape a, Shape b);
/// `shape` widened by `width` on every side.
Shape Grown(Shape shape, float width);
/// `shape` turned by `angle` radians about `pivot` (from +x towards +y of the shape's own axes).
Shape Turned(Shape shape, Vector2 pivot, float angle);
/// `shape`, given in units with y up, seen in a `width` x `height` picture: the point `centre` lies at the
/// picture's middle and one unit spans `scale` pixels. Distances come back in pixels.
Shape InView(Shape shape, Vector2 centre, float scale, int width, int height);

/// The colour's red, green and blue times `factor`, kept within [0, 1]; alpha unchanged.
Color Shade(Color color, float factor);

} // namespace Shapes

/// A picture of `width` x `height` pixels painted shape over shape, each with its edge anti-aliased by the
/// share of the pixel it covers and laid over what is there ("over" compositing). Starts transparent.
/// Painting is put off: the painter keeps its strokes and paints them when a pixel is first asked for, and the
/// textures and sprites it makes paint the picture when it is first drawn or read, so art no one shows costs
/// nothing. A screen's picture is painted once per process:
///
///     const std::shared_ptr<Sprite>& CoinSprite() {
///         static const auto sprite = [] {
///             ShapePainter painter(64);
///             painter.Outlined(Shapes::Circle(Vector2(32, 32), 27.0f), gold, ink, 3.0f);
///             return painter.ToSprite("ui_coin");
///         }();
///         return sprite;
///     }
class ShapePainter {
public:
    /// A transparent square picture of `size` pixels a side.
    explicit ShapePainter(int size) : ShapePainter(size, size) {}
    /// A transparent picture of `width` x `height` pixels (sizes below 1 become 1, with an error).
    ShapePainter(int width, int height);

    // --- painting ----------------------------------------------------------------------------------
    /// Paints `shape` in `color`; the colour's alpha scales its coverage.
    void Fill(const Shapes::Shape& shape, Color color);
    /// Paints `shape` in `color` over a border of `outline` reaching `width` pixels beyond its edge.
    void Outlined(const Shapes::Shape& shape, Color color, Color outline, float width);
    /// Replaces each pixel's colour by its brightness (0.3 red, 0.59 green, 0.11 blue) times `factor`.
    void Grey(float factor);

    // --- results -----------------------------------------------------------------------------------
    /// Width in pixels.
    int width() const { return m_width; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// The pixel `x` from the left, `y` from the top (clear outside the picture).
    Color GetPixel(int x, int y) const;
    /// The pixels as bytes (channels clamped to [0, 1], rounded halves away from zero), rows bottom first
    /// as textures hold them.
    std::vector<Color32> Pixels() const;
    /// A texture named `name` holding the pixels, painted when they are first needed.
    std::shared_ptr<UITexture> ToTexture(const std::string& name) const;
    /// A sprite named `name` over the whole picture (pivot at its middle, 100 pixels per unit) with the
    /// nine-slice `border` (left, bottom, right, top, in pixels).
    std::shared_ptr<Sprite> ToSprite(const std::string& name, Vector4 border = Vector4::zero()) const;

private:
    /// One stroke kept until the pixels are needed.
    struct Stroke {
        Shapes::Shape shape; ///< what a fill paints (empty for a grey)
        Color color;         ///< its colour
        bool grey = false;   ///< a grey of the whole picture instead of a fill
        float factor = 0.0f; ///< the grey's brightness factor
    };
    /// Paints the strokes kept so far.
    void Settle() const;
    /// Paints `shape` in `color` over the pixels.
    void Paint(const Shapes::Shape& shape, Color color) const;

    int m_width;
    int m_height;
    mutable std::vector<Stroke> m_strokes; ///< painted at the next look at the pixels
    mutable std::vector<Color> m_pixels;   ///< rows from the top (empty until painted)
};

} // namespace Engine
