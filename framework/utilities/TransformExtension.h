#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Zandu {

/// Which side of its parent a UI rectangle is anchored to (GetAnchorType).
enum class AnchorType {
    TopLeft = 0,  ///< both anchors at the top-left corner
    Top = 1,      ///< anchored to the top edge
    TopRight = 2, ///< both anchors at the top-right corner
    Right = 3,    ///< anchored to the right edge
    BotRight = 4, ///< both anchors at the bottom-right corner
    Bot = 5,      ///< anchored to the bottom edge
    BotLeft = 6,  ///< both anchors at the bottom-left corner
    Left = 7,     ///< anchored to the left edge
    Center = 8,   ///< both anchors at the centre
    Stretch = 9,  ///< anything else
};

/// A pivot to move a UI rectangle to without moving it (RefreshPivot).
enum class UIPivot {
    Bot = 0,      ///< (0.5, 0)
    Top = 1,      ///< (0.5, 1)
    TopLeft = 2,  ///< (0, 1)
    BotLeft = 3,  ///< (0, 0)
    TopRight = 4, ///< (1, 1)
    BotRight = 5, ///< (1, 0)
    Center = 6,   ///< (0.5, 0.5)
};

/// The transform itself, then its descendants breadth first, walked lazily; every begin() starts a new walk.
class TransformBreadthFirst {
public:
    /// Forward iterator over the walk.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Engine::Transform*;
        using difference_type = std::ptrdiff_t;
        using pointer = Engine::Transform* const*;
        using reference = Engine::Transform* const&;

        iterator() = default;
        /// A walk from root (null: the end).
        explicit iterator(Engine::Transform* root) {
            if (root != nullptr)
                m_queue.push_back(root);
        }
        /// The current transform.
        Engine::Transform* operator*() const { return m_queue.front(); }
        /// Steps to the next transform.
        iterator& operator++() {
            Engine::Transform* current = m_queue.front();
            m_queue.pop_front();
            for (Engine::Transform* child : current->children())
                m_queue.push_back(child);
            return *this;
        }
        /// Equal when both walks are over (only the end is compared against).
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_queue.empty() && b.m_queue.empty(); }

    private:
        std::deque<Engine::Transform*> m_queue;
    };

    /// The walk of root.
    explicit TransformBreadthFirst(Engine::Transform* root) : m_root(root) {}
    /// Starts a new walk.
    iterator begin() const { return iterator(m_root); }
    /// The end of every walk.
    iterator end() const { return iterator(); }

private:
    Engine::Transform* m_root;
};

/// Extension operations on vectors, transforms and UI rectangles; each takes the value it works on first.
/// Rectangle formulas work in the parent's space and ignore rotation and scale.
class TransformExtension {
public:
    // ---- Vectors (new values) -------------------------------------------------------------------------------

    /// pVector + pValue.
    static Engine::Vector3 Add(Engine::Vector3 pVector, Engine::Vector3 pValue) { return pVector + pValue; }
    /// pVector with pValue added to x.
    static Engine::Vector3 AddX(Engine::Vector3 pVector, float pValue) {
        return {pVector.x + pValue, pVector.y, pVector.z};
    }
    /// pVector with pValue added to y.
    static Engine::Vector3 AddY(Engine::Vector3 pVector, float pValue) {
        return {pVector.x, pVector.y + pValue, pVector.z};
    }
    /// pVector with pValue added to z.
    static Engine::Vector3 AddZ(Engine::Vector3 pVector, float pValue) {
        return {pVector.x, pVector.y, pVector.z + pValue};
    }
    /// pVector with x replaced.
    static Engine::Vector3 SetX(Engine::Vector3 pVector, float pValue) { return {pValue, pVector.y, pVector.z}; }
    /// pVector with y replaced.
    static Engine::Vector3 SetY(Engine::Vector3 pVector, float pValue) { return {pVector.x, pValue, pVector.z}; }
    /// pVector with z replaced.
    static Engine::Vector3 SetZ(Engine::Vector3 pVector, float pValue) { return {pVector.x, pVector.y, pValue}; }
    /// (x, y).
    static Engine::Vector2 ToVector2(Engine::Vector3 pVector) { return {pVector.x, pVector.y}; }
    /// (x + pValue, y, 0).
    static Engine::Vector3 AddX(Engine::Vector2 pVector, float pValue) { return {pVector.x + pValue, pVector.y, 0.0f}; }
    /// (x, y + pValue, 0).
    static Engine::Vector3 AddY(Engine::Vector2 pVector, float pValue) { return {pVector.x, pVector.y + pValue, 0.0f}; }

    // ---- Transform setters (each returns the transform) -----------------------------------------------------

    /// Replaces the world position's x.
    static Engine::Transform* SetPosX(Engine::Transform* t, float value);
    /// Replaces the world position's y.
    static Engine::Transform* SetPosY(Engine::Transform* t, float value);
    /// Replaces the world position's z.
    static Engine::Transform* SetPosZ(Engine::Transform* t, float value);
    /// Replaces the local position's x.
    static Engine::Transform* SetLocalPosX(Engine::Transform* t, float value);
    /// Replaces the local position's y.
    static Engine::Transform* SetLocalPosY(Engine::Transform* t, float value);
    /// Replaces the local position's z.
    static Engine::Transform* SetLocalPosZ(Engine::Transform* t, float value);
    /// Adds to the world position's x.
    static Engine::Transform* AddPosX(Engine::Transform* t, float value);
    /// Adds to the world position's y.
    static Engine::Transform* AddPosY(Engine::Transform* t, float value);
    /// Adds to the world position's z.
    static Engine::Transform* AddPosZ(Engine::Transform* t, float value);
    /// Replaces the local scale's x.
    static Engine::Transform* SetScaleX(Engine::Transform* t, float value);
    /// Replaces the local scale's y.
    static Engine::Transform* SetScaleY(Engine::Transform* t, float value);
    /// Replaces the local scale's z.
    static Engine::Transform* SetScaleZ(Engine::Transform* t, float value);
    /// Replaces the anchored position's x (canvas units).
    static Engine::RectTransform* SetAnchoredPosX(Engine::RectTransform* rect, float x);
    /// Replaces the anchored position's x.
    static void SetX(Engine::RectTransform* rect, float x);
    /// Replaces the anchored position's y.
    static void SetY(Engine::RectTransform* rect, float y);
    /// Negates the local scale's x.
    static Engine::Transform* FlipX(Engine::Transform* t);
    /// The local scale's x becomes +|x| for direction > 0, -|x| otherwise.
    static Engine::Transform* FlipX(Engine::Transform* t, int32_t direction);
    /// Negates the local scale's y.
    static Engine::Transform* FlipY(Engine::Transform* t);
    /// The local scale's y becomes +|y| for direction > 0, -|y| otherwise.
    static Engine::Transform* FlipY(Engine::Transform* t, int32_t direction);
    /// Local position zero, local scale one, local rotation identity.
    static Engine::Transform* Reset(Engine::Transform* t);
    /// Turns to look along pDirection's horizontal part, with the world's up.
    static Engine::Transform* LookAtDirection(Engine::Transform* t, Engine::Vector3 pDirection);

    // ---- Children -------------------------------------------------------------------------------------------

    /// The direct children, in child order.
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform* t);
    /// Orders the direct children by ascending key (equal keys keep their order) and renumbers their child
    /// order to match.
    template <class KeyFn>
    static void Sort(Engine::Transform* t, KeyFn&& sortFunction) {
        std::vector<Engine::Transform*> children = GetChildren(t);
        std::stable_sort(children.begin(), children.end(),
                         [&](Engine::Transform* a, Engine::Transform* b) { return sortFunction(a) < sortFunction(b); });
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->SetSiblingIndex(static_cast<int>(i));
    }
    /// The transform, then every descendant breadth first, lazily.
    static TransformBreadthFirst GetAllChildren(Engine::Transform* t) { return TransformBreadthFirst(t); }
    /// The number of ancestors (0 at the top of the scene).
    static int32_t HierarchyDeep(const Engine::Transform* pTransform);

    // ---- UI rectangles --------------------------------------------------------------------------------------

    /// Top-left corner for the pivot g, from the local position.
    static Engine::Vector2 TopLeftWithPivot(const Engine::RectTransform* rect, Engine::Vector2 pivot);
    /// Top-right corner for the pivot g.
    static Engine::Vector2 TopRightWithPivot(const Engine::RectTransform* rect, Engine::Vector2 pivot);
    /// Bottom-left corner for the pivot g.
    static Engine::Vector2 BotLeftWithPivot(const Engine::RectTransform* rect, Engine::Vector2 pivot);
    /// Bottom-right corner for the pivot g.
    static Engine::Vector2 BotRightWithPivot(const Engine::RectTransform* rect, Engine::Vector2 pivot);
    /// Top-left corner with the rectangle's own pivot.
    static Engine::Vector2 TopLeft(const Engine::RectTransform* rect);
    /// Top-right corner with the rectangle's own pivot.
    static Engine::Vector2 TopRight(const Engine::RectTransform* rect);
    /// Bottom-left corner with the rectangle's own pivot.
    static Engine::Vector2 BotLeft(const Engine::RectTransform* rect);
    /// Bottom-right corner with the rectangle's own pivot.
    static Engine::Vector2 BotRight(const Engine::RectTransform* rect);
    /// Bottom-left corner relative to the anchor point pAnchor, from the anchored position.
    static Engine::Vector2 BotLeft(const Engine::RectTransform* rect, Engine::Vector2 pAnchor);
    /// Bottom-right corner relative to the anchor point pAnchor, from the anchored position.
    static Engine::Vector2 BotRight(const Engine::RectTransform* rect, Engine::Vector2 pAnchor);
    /// The centre, from the anchored position.
    static Engine::Vector2 Center(const Engine::RectTransform* rect);
    /// Box of the rectangle: centre (Center, 0), extents (w/2, h/2, 0).
    static Engine::Bounds Bounds(const Engine::RectTransform* rect);
    /// Box holding every rectangle's corners and the parent's origin.
    static Engine::Bounds GetBounds(const std::vector<Engine::RectTransform*>& pItems);
    /// The content's anchored position that brings the child into the parent's view.
    static Engine::Vector2 CovertAnchoredPosFromChildToParent(const Engine::RectTransform* pChildRect,
                                                              const Engine::RectTransform* pParentRect);
    /// The same from a child's anchored position and upper anchor.
    static Engine::Vector2 CovertAnchoredPosFromChildToParent(Engine::Vector2 pChildAnchoredPos,
                                                              Engine::Vector2 pChildAnchorMax,
                                                              const Engine::RectTransform* pParentRect);
    /// The world point seen by the main camera, in canvas units relative to the canvas centre (the canvas's
    /// size delta spans the view); zero, with a logged error, when there is no main camera.
    static Engine::Vector3 WorldToCanvasPoint(const Engine::RectTransform* mainCanvas, Engine::Vector3 worldPos);
    /// The rectangle's world corners (bottom-left, top-left, top-right, bottom-right) as overlay screen points.
    static std::vector<Engine::Vector2> GetScreenCoordinateOfUIRect(const Engine::RectTransform* rt);
    /// How the rectangle's anchors sit in its parent (exact comparisons).
    static AnchorType GetAnchorType(const Engine::RectTransform* rect);
    /// Moves the pivot without moving the rectangle; nothing for a null rectangle or an unknown value.
    static void RefreshPivot(Engine::RectTransform* pRect, UIPivot pivot);
    /// Moves the anchors onto the rectangle's corners, keeping its place and size. Needs a parent rectangle of
    /// non-zero size: otherwise nothing changes (and an empty parent is logged).
    static void AdjustAnchorsToCorners(Engine::RectTransform* rectTransform);
    /// Moves both anchors onto the pivot's point, keeping place and size; the same conditions.
    static void AdjustAnchorsToPivot(Engine::RectTransform* rectTransform);
};

} // namespace Zandu
