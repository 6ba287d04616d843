/*
 * Gathers what changed in the UI and sorts it into work for later passes: graphics to update,
 * canvases to walk again and layouts to rebuild. Note collects change bits per rectangle, and
 * Process turns them into marks on graphics, canvases and layouts. Canvas marks pile up until
 * TakeCanvasMarks empties them, while queued graphics stay listed for whoever reads
 * ChangedGraphics. All of it lives in one shared State.
 */
#include "engine/ui/UIChanges.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINodeCache.h"

namespace Engine {

// The bits sit in the rectangle itself, so Note sees without a search whether it is already
// listed.
struct UIRectAccess {
    static unsigned& noted(RectTransform& rt) { return rt.m_uiNoted; }
};

namespace UIChanges {

namespace {

struct State {
    std::vector<Ref<RectTransform>> rects;
    std::vector<Ref<Graphic>> graphics;
    CanvasMarks marks;
    bool full = false;
};

State& S() {
    static State state;
    return state;
}

// Past this many noted rectangles (a UI that is changed but not drawn) they are taken in at once.
constexpr std::size_t kNoteLimit = 1u << 16;

// Controllers that only size their own object do not count, nor do disabled ones.
bool ParentHasLayoutGroup(const RectTransform* rt) {
    Transform* parent = rt->parent();
    if (parent == nullptr) return false;
    for (const auto& [controller, behaviour] : UINodeInfoOf(parent->gameObject()).layoutControllers)
        if (!controller->isSelfController() && behaviour->isActiveAndEnabled()) return true;
    return false;
}

} // namespace

void Note(RectTransform* rt, unsigned what) {
    unsigned& noted = UIRectAccess::noted(*rt);
    // Bits still at zero mean the rectangle is not waiting in the list. A move followed by a
    // resize thus gives one entry carrying both bits.
    if (noted == 0) {
        if (S().rects.size() >= kNoteLimit) Process();
        S().rects.emplace_back(rt);
    }
    noted |= what;
}

void NoteStructure(Transform* t) {
    if (t == nullptr) return;
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        Note(rt, kStructure);
        return;
    }
    Rewalk(DrawingCanvas(t));
}

void Process() {
    // The list is moved out first, so anything noted during the loop lands in a new list and waits
    // for the next call.
    std::vector<Ref<RectTransform>> rects = std::move(S().rects);
    S().rects.clear();
    for (const Ref<RectTransform>& ref : rects) {
        RectTransform* rt = ref.Get();
        if (rt == nullptr) continue;
        // Cleared before the work starts, so that a new change to this rectangle is listed again.
        const unsigned what = std::exchange(UIRectAccess::noted(*rt), 0u);
        if (what == 0) continue;
        const UINodeInfo& info = UINodeInfoOf(rt->gameObject());
        bool clipChanged = false;
        if (what & (kMoved | kResized)) {
            for (UIBehaviour* ui : info.ui) {
                const unsigned flags = ui->uiFlags();
                if ((flags & UIBehaviour::kGraphic) && ui->isActiveAndEnabled()) {
                    // The cast is unchecked and relies on uiFlags: a component reporting kGraphic
                    // must be a Graphic.
                    auto* g = static_cast<Graphic*>(ui);
                    unsigned change = (what & kMoved) ? Graphic::kChangeMatrix : 0u;
                    // A plain move renews just the matrix, unless the graphic's mesh follows its
                    // placement; a resize always renews the mesh.
                    if ((what & kResized) || ((what & kMoved) && UIGraphicAccess::followsPlacement(*g)))
                        change |= Graphic::kChangeMesh;
                    UIGraphicAccess::Mark(*g, change);
                }
                // A clip rectangle follows its rectangle: the graphics below are clipped anew.
                if ((flags & UIBehaviour::kRectMask) && ui->enabled()) clipChanged = true;
            }
        }
        if (clipChanged || (what & kStructure)) Rewalk(DrawingCanvas(rt));
        // A layout places the children of its group: a move of one of them is undone by the next pass.
        if ((what & (kResized | kStructure)) || ParentHasLayoutGroup(rt)) LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

// The search starts at `t` itself and passes over canvases that are disabled or do not draw
// separately. Null means no canvas draws it, which Rewalk ignores.
Canvas* DrawingCanvas(const Transform* t) {
    for (const Transform* p = t; p != nullptr; p = p->parent())
        for (UIBehaviour* ui : UINodeInfoOf(p->gameObject()).ui)
            if ((ui->uiFlags() & UIBehaviour::kCanvas) && ui->enabled()) {
                auto* canvas = static_cast<Canvas*>(ui);
                if (canvas->drawsSeparately()) return canvas;
            }
    return nullptr;
}

void Rewalk(Canvas* canvas, bool remesh) {
    if (canvas == nullptr) return;
    // Marks are or-ed in, so a later call without `remesh` does not cancel an earlier request for
    // it.
    S().marks.each[canvas] |= kRewalk | (remesh ? kRemesh : 0u);
}

void RewalkAll(bool remesh) { S().marks.all |= kRewalk | (remesh ? kRemesh : 0u); }

CanvasMarks TakeCanvasMarks() { return std::exchange(S().marks, CanvasMarks{}); }

void QueueGraphic(Graphic* g) {
    bool& queued = UIGraphicAccess::queued(*g);
    if (queued) return;
    queued = true;
    S().graphics.emplace_back(g);
}

void UnqueueGraphic(Graphic* g) {
    bool& queued = UIGraphicAccess::queued(*g);
    if (!queued) return;
    queued = false;
    auto& list = S().graphics;
    list.erase(std::remove_if(list.begin(), list.end(), [g](const Ref<Graphic>& r) { return r.Get() == g; }), list.end());
}

// Whoever empties this list must also reset each graphic's queued flag, or QueueGraphic will go on
// ignoring that graphic.
std::vector<Ref<Graphic>>& ChangedGraphics() { return S().graphics; }

bool fullRebuild() { return S().full; }

void SetFullRebuild(bool value) { S().full = value; }

} // namespace UIChanges

void UIBehaviour::OnEngineEnable() {
    MonoBehaviour::OnEngineEnable();
    // Switching a canvas can change which canvas draws the objects below it, so all are marked
    // rather than one.
    if (uiFlags() & (kCanvas | kCanvasGroup)) UIChanges::RewalkAll();
    UIChanges::NoteStructure(transform());
}

void UIBehaviour::OnEngineDisable() {
    if (uiFlags() & (kCanvas | kCanvasGroup)) UIChanges::RewalkAll();
    UIChanges::NoteStructure(transform());
    MonoBehaviour::OnEngineDisable();
}

} // namespace Engine
