#pragma once

// Internal to the UI: what changed since the UI last laid out and drew, so that both passes redo only that.
// Setters and hooks note changes here as they happen (cheap: a flag and a push); the layout and draw passes
// take them in when they run. Settings that are plain fields are compared against a snapshot by the passes.

#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

class Canvas;
class RectTransform;
class Transform;

namespace UIChanges {

/// What changed about a rectangle's object.
enum : unsigned {
    kMoved = 1,     ///< its world placement (its own or an ancestor's position, rotation or scale)
    kResized = 2,   ///< its rectangle (size, anchors, pivot, or a stretched parent's size)
    kStructure = 4, ///< its children, parent, sibling order, activation or UI components
};

/// Whether two plain values are the same bit for bit (the math types' == allow a small difference, which
/// would hide a slow fade).
template <class T>
bool Same(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Notes a change of `rt`'s object.
void Note(RectTransform* rt, unsigned what);
/// Notes a change of the children, parent, activation or components of an object without a rectangle.
void NoteStructure(Transform* t);
/// Takes in the noted changes: graphics are marked, canvases to walk again and layout roots are found.
void Process();

/// The canvas that draws `t`'s object: the nearest enabled canvas from `t` upwards that draws on its own.
Canvas* DrawingCanvas(const Transform* t);
/// Has `canvas` walked again at its next build (nothing when null); `remesh` also has every one of its
/// graphics make its quads again.
void Rewalk(Canvas* canvas, bool remesh = false);
/// Has every canvas walked again at its next build.
void RewalkAll(bool remesh = false);

/// Lists `g` among the changed graphics (once).
void QueueGraphic(Graphic* g);
/// Takes `g` off the list (a graphic that stops drawing).
void UnqueueGraphic(Graphic* g);
/// The changed graphics, in the order they changed.
std::vector<Ref<Graphic>>& ChangedGraphics();
/// What a canvas's next build redoes.
enum : unsigned { kRewalk = 1, kRemesh = 2 };
/// The canvas marks noted since they were last taken.
struct CanvasMarks {
    unsigned all = 0;                                ///< marks for every canvas
    std::unordered_map<const Canvas*, unsigned> each; ///< marks by canvas
    /// The marks of `canvas`.
    unsigned of(const Canvas* canvas) const {
        auto it = each.find(canvas);
        return all | (it != each.end() ? it->second : 0u);
    }
};
/// Takes the canvas marks (the next build's).
CanvasMarks TakeCanvasMarks();
/// Sets whether every frame does the whole work.
void SetFullRebuild(bool value);

/// Whether every frame does the whole work, as if everything had changed (tests and benchmarks compare both).
bool fullRebuild();

} // namespace UIChanges

/// The UI pass's own state inside a graphic.
struct UIGraphicAccess {
    static unsigned& pending(Graphic& g) { return g.m_pending; }
    static bool& queued(Graphic& g) { return g.m_queued; }
    static bool& meshValid(Graphic& g) { return g.m_meshValid; }
    static std::vector<UIQuad>& mesh(Graphic& g) { return g.m_mesh; }
    static std::shared_ptr<UITexture>& meshTexture(Graphic& g) { return g.m_meshTexture; }
    static Ref<Canvas>& entryCanvas(Graphic& g) { return g.m_entryCanvas; }
    static int& entryIndex(Graphic& g) { return g.m_entryIndex; }
    static int& depth(Graphic& g) { return g.m_depth; }
    static unsigned Poll(Graphic& g) { return g.PollChanges(); }
    static bool followsPlacement(const Graphic& g) { return g.MeshFollowsPlacement(); }
    static void Mark(Graphic& g, unsigned what) { g.MarkChanged(what); }
};

} // namespace Engine
