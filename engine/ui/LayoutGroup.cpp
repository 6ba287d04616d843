/*
 * Sizes and places UI rectangles for layout groups, grids and size fitters. Enabled controllers
 * and layout elements sit in shared lists; RebuildDirty compares their settings with the last seen
 * values, marks the topmost affected layout and runs a pass over each marked tree. A pass has four
 * steps in a fixed order: widths are measured from children to parents and applied from parents to
 * children, then heights likewise. Groups gather their child list in the first step and reuse it
 * in the other three, so the later steps depend on the first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UINodeCache.h"

namespace Engine {

namespace {

/// Every setting of a controller that its placement reads, as numbers (compared bit for bit).
using SettingsKey = std::array<float, 20>;

// One enabled controller, held by raw pointer, so it must be unregistered before it is destroyed.
// `controller` and `behaviour` are two views of the same component; `seen` holds the settings at
// the last check.
struct Entry {
    ILayoutController* controller;
    UIBehaviour* behaviour;
    SettingsKey seen{};
};

std::vector<Entry>& Controllers() {
    static std::vector<Entry> entries;
    return entries;
}

// Enabled layout elements in no fixed order: removal moves the last one into the gap, and each
// element knows its own index.
std::vector<LayoutElement*>& Elements() {
    static std::vector<LayoutElement*> elements;
    return elements;
}

// Layout roots waiting for the next RebuildDirty. They are held as Ref, and each is tested for
// null before use because time passes between marking and rebuilding.
struct DirtyLayouts {
    std::vector<Ref<RectTransform>> roots;
};

DirtyLayouts& D() {
    static DirtyLayouts dirty;
    return dirty;
}

// Flattens the settings into numbers so that direct writes to public fields can be noticed. A
// setting that affects placement but is not put here would change without a rebuild.
SettingsKey KeyOf(const ILayoutController* controller) {
    SettingsKey k{};
    std::size_t n = 0;
    // There is no bounds check, so a controller may put at most 20 values. The largest cases now
    // use 13: five shared group settings plus eight of their own. Unused slots stay 0 and compare
    // equal.
    auto put = [&](float v) { k[n++] = v; };
    auto flag = [&](bool b) { put(b ? 1.0f : 0.0f); };
    if (auto* g = dynamic_cast<const LayoutGroup*>(controller)) {
        put(static_cast<float>(g->padding.left));
        put(static_cast<float>(g->padding.right));
        put(static_cast<float>(g->padding.top));
        put(static_cast<float>(g->padding.bottom));
        put(static_cast<float>(g->childAlignment));
    }
    if (auto* h = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(controller)) {
        put(h->spacing);
        flag(h->childForceExpandWidth);
        flag(h->childForceExpandHeight);
        flag(h->childControlWidth);
        flag(h->childControlHeight);
        flag(h->childScaleWidth);
        flag(h->childScaleHeight);
        flag(h->reverseArrangement);
    } else if (auto* grid = dynamic_cast<const GridLayoutGroup*>(controller)) {
        put(static_cast<float>(grid->startCorner));
        put(static_cast<float>(grid->startAxis));
        put(grid->cellSize.x);
        put(grid->cellSize.y);
        put(grid->spacing.x);
        put(grid->spacing.y);
        put(static_cast<float>(grid->constraint));
        put(static_cast<float>(grid->constraintCount));
    } else if (auto* fitter = dynamic_cast<const ContentSizeFitter*>(controller)) {
        put(static_cast<float>(fitter->horizontalFit));
        put(static_cast<float>(fitter->verticalFit));
    }
    return k;
}

// With `groupsOnly`, self-sizing fitters do not count, since they place their own rectangle and
// not their children.
bool HasActiveController(const UINodeInfo& info, bool groupsOnly) {
    for (const auto& [controller, behaviour] : info.layoutControllers)
        if ((!groupsOnly || !controller->isSelfController()) && behaviour->isActiveAndEnabled()) return true;
    return false;
}

// Counts the ancestors: 0 for a transform without a parent, 2 for a grandchild of one.
int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++d;
    return d;
}

// Runs the four layout steps for the active controllers under `root`, or for all active ones when
// it is null.
void RunPass(const Transform* root) {
    struct Item {
        ILayoutController* controller;
        UIBehaviour* behaviour;
        ILayoutElement* element;
        int depth;
        int index;
    };
    std::vector<Item> items;
    const auto& all = Controllers();
    items.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Entry& e = all[i];
        if (!e.behaviour->isActiveAndEnabled()) continue;
        if (root != nullptr && !e.behaviour->transform()->IsChildOf(root)) continue;
        // The cast gives null for a controller that reports no sizes; the measuring loops skip it.
        items.push_back({e.controller, e.behaviour, dynamic_cast<ILayoutElement*>(e.controller),
                         Depth(e.behaviour->transform()), static_cast<int>(i)});
    }
    if (items.empty()) return;
    // Parents first; on one object the self-sizing fitter goes before the group.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // The sort is stable, so controllers of equal depth and kind keep their registration
        // order. A fitter has to come first because the group beside it reads the rectangle size
        // that the fitter sets.
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.controller->isSelfController() > b.controller->isSelfController();
    });
    // Walking the list backwards visits the deepest objects first, so a parent's totals can
    // include the fresh totals of nested groups.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->element != nullptr) it->element->CalculateLayoutInputHorizontal();
    // Parents go first here: a nested group needs its own final width before it can divide it
    // among its children.
    for (Item& item : items) item.controller->SetLayoutHorizontal();
    // Heights are measured only after every width is applied, because they can depend on width: a
    // flexible grid gets its row count from how many columns fit.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->element != nullptr) it->element->CalculateLayoutInputVertical();
    for (Item& item : items) item.controller->SetLayoutVertical();
}

} // namespace

// --- LayoutUtility ---------------------------------------------------------------------------------

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float fallback) {
    if (rect == nullptr) return 0.0f;
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    // Negative values are skipped without raising bestPriority, so an element of high priority
    // that leaves a value unset does not hide a lower one. With 50 at priority 0 and -1 at
    // priority 1, the result is 50.
    for (const auto& [element, behaviour] : UINodeInfoOf(rect->gameObject()).layoutElements) {
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
        int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        float value = property(*element);
        if (value < 0.0f) continue;
        // A higher priority wins even with a smaller value: 80 at priority 0 and 20 at priority 1
        // give 20. At equal priority the larger value wins.
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0.0f;
    if (rect == nullptr) return;
    GetSizes(UINodeInfoOf(rect->gameObject()), axis, min, preferred, flexible);
}

void LayoutUtility::GetSizes(const UINodeInfo& info, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0.0f;
    // The highest priority that sets each value wins; among equal priorities the largest value.
    int pMin = std::numeric_limits<int>::min(), pPref = pMin, pFlex = pMin;
    // Each of the three values keeps its own best priority, so the minimum may come from one
    // element and the preferred size from another.
    auto take = [](float value, int priority, float& best, int& bestPriority) {
        if (value < 0.0f || priority < bestPriority) return;
        if (priority > bestPriority || value > best) best = value;
        bestPriority = priority;
    };
    for (const auto& [element, behaviour] : info.layoutElements) {
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) continue;
        int priority = element->layoutPriority();
        if (axis == 0) {
            take(element->minWidth(), priority, min, pMin);
            take(element->preferredWidth(), priority, preferred, pPref);
            take(element->flexibleWidth(), priority, flexible, pFlex);
        } else {
            take(element->minHeight(), priority, min, pMin);
            take(element->preferredHeight(), priority, preferred, pPref);
            take(element->flexibleHeight(), priority, flexible, pFlex);
        }
    }
    // A minimum of 40 with no preferred size set gives a preferred size of 40.
    preferred = std::max(min, preferred);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// --- LayoutRebuilder -------------------------------------------------------------------------------

void LayoutRebuilder::Register(ILayoutController* controller, UIBehaviour* behaviour) {
    Controllers().push_back({controller, behaviour, KeyOf(controller)});
}

// Keeps the order of the remaining entries, which breaks ties in RunPass. A controller that is not
// listed changes nothing.
void LayoutRebuilder::Unregister(ILayoutController* controller) {
    auto& c = Controllers();
    c.erase(std::remove_if(c.begin(), c.end(), [&](const Entry& e) { return e.controller == controller; }), c.end());
}

// Runs at once and leaves the pending marks alone, so a marked layout is still rebuilt by the next
// RebuildDirty.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root != nullptr) RunPass(root);
}

void LayoutRebuilder::RebuildAll() { RunPass(nullptr); }

// Finds the highest layout that a change in `rect` can reach and queues it. For a label in a row,
// in a column, in a plain panel, it climbs past the row and queues the column. If neither the
// rectangle nor its parent has an active controller, nothing is queued.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr) return;
    // On the rectangle itself a fitter counts too, since it has to be run again.
    RectTransform* root = HasActiveController(UINodeInfoOf(rect->gameObject()), false) ? rect : nullptr;
    for (Transform* p = rect->parent(); p != nullptr; p = p->parent()) {
        auto* prt = dynamic_cast<RectTransform*>(p);
        // The climb ends at the first parent without an active group, because only groups pass a
        // child's size on to their parent.
        if (prt == nullptr || !HasActiveController(UINodeInfoOf(p->gameObject()), true)) break;
        root = prt;
    }
    // The same root may be queued many times; RebuildDirty removes the duplicates.
    if (root != nullptr) D().roots.emplace_back(root);
}

void LayoutRebuilder::RebuildDirty() {
    // Every source of marks (controller settings, polled elements, then UIChanges) is handled
    // before the queue is taken, so a change found now is laid out in this same call.
    for (Entry& e : Controllers()) {
        SettingsKey k = KeyOf(e.controller);
        // Comparing bytes makes a NaN setting equal to itself; with float comparison it would mark
        // the layout on every call.
        if (std::memcmp(k.data(), e.seen.data(), sizeof(float) * k.size()) == 0) continue;
        e.seen = k;
        if (RectTransform* rt = e.behaviour->rectTransform()) MarkLayoutForRebuild(rt);
    }
    for (LayoutElement* element : Elements()) element->PollChanges();
    UIChanges::Process();
    // The queue is moved out before any pass runs, so marks added during a pass stay for the next
    // call and do not disturb this list. A moved-from vector has unspecified contents, hence the
    // clear().
    std::vector<Ref<RectTransform>> marked = std::move(D().roots);
    D().roots.clear();
    // A full pass covers every active controller, so the separate marks can be dropped.
    if (UIChanges::fullRebuild()) {
        RunPass(nullptr);
        return;
    }
    std::vector<RectTransform*> roots;
    for (const Ref<RectTransform>& ref : marked)
        if (RectTransform* rt = ref.Get(); rt != nullptr && rt->gameObject()->activeInHierarchy()) roots.push_back(rt);
    // Sorting by address has no layout meaning; it brings duplicates together for unique() and
    // allows the binary search below.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // Layouts apart from one another run apart; one inside another runs with it.
    for (RectTransform* root : roots) {
        // Looks for another marked root among the ancestors. If a column and a row inside it are
        // both marked, only the column runs, since its pass already includes the row.
        bool inside = false;
        for (Transform* p = root->parent(); p != nullptr && !inside; p = p->parent())
            inside = std::binary_search(roots.begin(), roots.end(), p);
        if (!inside) RunPass(root);
    }
}

// --- LayoutGroup -----------------------------------------------------------------------------------

void LayoutGroup::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    LayoutRebuilder::Register(this, this);
}

void LayoutGroup::OnEngineDisable() {
    LayoutRebuilder::Unregister(this);
    UIBehaviour::OnEngineDisable();
}

// Gathers the children to lay out. m_rectChildren and m_childInfos are filled in step, so one
// index serves both. The infos are kept as pointers to what UINodeInfoOf returned, so they must
// stay valid until the pass ends.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    m_childInfos.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        const UINodeInfo& info = UINodeInfoOf(go);
        if (info.rect == nullptr) continue;
        // One active ignorer that says yes is enough to leave the child out; disabled ignorers
        // have no say.
        bool ignored = false;
        for (const auto& [ignorer, behaviour] : info.layoutIgnorers)
            if ((behaviour == nullptr || behaviour->isActiveAndEnabled()) && ignorer->ignoreLayout()) ignored = true;
        if (!ignored) {
            m_rectChildren.push_back(info.rect);
            m_childInfos.push_back(&info);
        }
    }
}

// Stores the totals that the group reports to its parent: x holds widths and y holds heights.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    if (axis == 0) {
        m_totalMin.x = totalMin;
        m_totalPreferred.x = totalPreferred;
        m_totalFlexible.x = totalFlexible;
    } else {
        m_totalMin.y = totalMin;
        m_totalPreferred.y = totalPreferred;
        m_totalFlexible.y = totalFlexible;
    }
}

// Relies on the nine alignments being numbered row by row, three to a row. Value 5 gives 5 % 3 =
// 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to where the content starts. With width 200, padding 10 on
// both sides and 100 required, the surplus is 80, so centred content starts at 10 + 40 = 50.
// Content that is too large gives a negative surplus and moves towards or past the start edge
// unless aligned to it.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform()->RectSize(axis);
    float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Sets size and position on one axis and leaves the other component alone. `pos` is the distance
// from the parent's left or top edge to the child's near edge.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (rect == nullptr) return;
    // Both anchors go to the parent's top left corner. As they coincide, sizeDelta is the child's
    // actual size and anchoredPosition is measured from that corner.
    rect->SetAnchors(Vector2::up(), Vector2::up());
    Vector2 delta = rect->sizeDelta();
    delta[axis] = size;
    rect->SetSizeDelta(delta);
    Vector2 anchored = rect->anchoredPosition();
    // Converts the near edge to the pivot position. With pos 10, size 40, pivot 0.5 and scale 1, x
    // becomes 10 + 20 = 30; y becomes -10 - 20 = -30, because y grows upwards while `pos` counts
    // down from the top.
    anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(anchored);
}

// The variant for children whose size the group does not control: it reads the current size and
// changes only the position.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (rect == nullptr) return;
    rect->SetAnchors(Vector2::up(), Vector2::up());
    float size = rect->sizeDelta()[axis];
    Vector2 anchored = rect->anchoredPosition();
    anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(anchored);
}

// --- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(int index, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child that is not controlled counts with its present size as both minimum and preferred,
    // so it is neither shrunk nor stretched.
    if (!controlSize) {
        min = m_rectChildren[index]->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(*m_childInfos[index], axis, min, preferred, flexible);
    }
    // Forced expansion gives even a fixed-size child a share of the extra space. Its cell then
    // grows while the child keeps its size and is aligned inside the cell.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Measures the group along one axis and keeps each child's sizes for SetChildrenAlongAxis.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when `axis` runs across the direction of the group: a column measured for width gives
    // true ^ false = true, and measured for height true ^ true = false.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<Vector3>& sizes = m_childSizes[axis];
    sizes.clear();
    for (std::size_t k = 0; k < m_rectChildren.size(); ++k) {
        RectTransform* child = m_rectChildren[k];
        float min, preferred, flexible;
        GetChildSizes(static_cast<int>(k), axis, controlSize, forceExpand, min, preferred, flexible);
        // Stored before scaling, because the placement step applies the scale itself.
        sizes.emplace_back(min, preferred, flexible);
        if (useScale) {
            float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        // Across the group the largest child decides; along it the sizes add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing too many. Three children of 50 with spacing 10 and padding 20
    // give 20 + 3 * 60 - 10 = 190. An empty group has no spacing to take back and keeps just its
    // padding.
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children along one axis, using the group's current size and the totals from
// CalcAlongAxis, which must therefore have run for this axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->RectSize(axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int count = static_cast<int>(m_rectChildren.size());
    const std::vector<Vector3>& cached = m_childSizes[axis];
    auto ChildSizes = [&](int index, RectTransform* child, float& min, float& preferred, float& flexible) {
        // Stored sizes are used only while their count matches the child list; otherwise the child
        // is measured again.
        if (cached.size() == m_rectChildren.size()) {
            min = cached[index].x;
            preferred = cached[index].y;
            flexible = cached[index].z;
        } else {
            GetChildSizes(index, axis, controlSize, forceExpand, min, preferred, flexible);
        }
    };
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int k = 0; k < count; ++k) {
            RectTransform* child = m_rectChildren[k];
            float min, preferred, flexible;
            ChildSizes(k, child, min, preferred, flexible);
            float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
            float requiredSpace = std::clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            if (min > (flexible > 0.0f ? size : preferred)) requiredSpace = min;
            // Across the group each child is aligned on its own, so children of different sizes
            // can start at different offsets.
            float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scaleFactor);
            } else {
                // Aligns a child of fixed size within its cell: a cell of 100 and a child of 60,
                // centred, give an offset of 20.
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    // Space beyond the preferred total goes to the flexible children, if there are any; otherwise
    // the whole row or column moves by the alignment. A size of 300, a preferred total of 200 and
    // a flexible total of 2 give 50 per share.
    if (surplus > 0.0f) {
        // The preferred total includes the padding and GetStartOffset adds it again, so it is
        // subtracted from the argument.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far children grow from minimum to preferred: a size of 150 between totals of 100 and 200
    // gives 0.5, so a child with 40 and 80 gets 60. Equal totals keep 0, which avoids dividing by
    // zero.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    for (int k = 0; k < count; ++k) {
        // Only the order of placement is reversed; the child list and the stored sizes keep their
        // indices.
        int index = reverseArrangement ? count - 1 - k : k;
        RectTransform* child = m_rectChildren[index];
        float min, preferred, flexible;
        ChildSizes(index, child, min, preferred, flexible);
        float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scaleFactor);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scaleFactor);
        }
        // childSize is unscaled, so the step applies the scale. This matches the totals, to which
        // the scaled sizes were added.
        pos += childSize * scaleFactor + spacing;
    }
}

// The base call has to come first, because CalcAlongAxis works on the child list it gathers.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Uses the children gathered in the horizontal step; they are not collected again.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// Same order as in the horizontal group; the `true` makes axis 1 the direction in which children
// are stacked.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// --- GridLayoutGroup -------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(m_rectChildren.size());
    // A count of 0 or less is treated as 1, as it is used as a divisor below.
    int n = std::max(1, constraintCount);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns; the small subtraction keeps a float error from adding one. 7
        // children in 3 rows give 2.33, so 3 columns, while 6 give exactly 2.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / n - 0.001f));
    } else {
        minColumns = 1;
        // 10 children give a square root of about 3.16, so 4 columns are preferred.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float h = static_cast<float>(padding.horizontal());
    // Each column brings one spacing and the last is taken back: padding 20, cells of 100, spacing
    // 10 and 3 columns give 20 + 330 - 10 = 340. The -1 reports the flexible size as not set.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(m_rectChildren.size());
    int n = std::max(1, constraintCount);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / n - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        // This width is already final, since the pass applies widths before it measures heights.
        float width = rectTransform()->RectSize(0);
        // One spacing is added because the last column needs none after it, and 0.001 keeps an
        // exact fit from rounding down. Width 340, padding 20, spacing 10 and cells of 100 give
        // 330 / 110 = 3 columns.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                 (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cellCountX));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

// The call for axis 0 sets only cell sizes; the call for axis 1 sets both coordinates, so a
// horizontal step alone does not move the children.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(m_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions are placed with the vertical pass, when both sizes are known.
        for (RectTransform* child : m_rectChildren) {
            child->SetAnchors(Vector2::up(), Vector2::up());
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // Besides having nothing to place, an empty grid would give the clamps below an upper bound of
    // 0 under their lower bound of 1.
    if (count == 0) return;
    float width = rectTransform()->RectSize(0);
    float height = rectTransform()->RectSize(1);
    int n = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = n;
        // Whole-number division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = n;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // When a cell and its spacing add up to nothing, any number would fit and the division
        // would fail. The largest int stands for no limit and is cut to the child count below.
        cellCountX = cellSize.x + spacing.x <= 0.0f
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                   (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0.0f
                         ? std::numeric_limits<int>::max()
                         : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                                   (cellSize.y + spacing.y))));
    }
    // Odd corner values start at the right; values 2 and 3 start at the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    // cellsPerMainAxis says when to begin a new line, while actualX and actualY are the columns
    // and rows really used. With room for 5 columns and 2 children, actualX is 2, so the alignment
    // centres two cells and not five.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    }
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells to a line, child 5 goes to column 2, row 1 when rows are filled first, and
        // to column 1, row 2 when columns are.
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the cells in use: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxisWithScale(m_rectChildren[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x, 1.0f);
        SetChildAlongAxisWithScale(m_rectChildren[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y, 1.0f);
    }
}

// --- LayoutElement ---------------------------------------------------------------------------------

void LayoutElement::Set(float& field, float v) {
    if (std::memcmp(&field, &v, sizeof v) == 0) return;
    field = v;
    // Refreshing the snapshot keeps PollChanges from reporting the same change a second time.
    m_seen = Current();
    if (RectTransform* rt = rectTransform(); rt != nullptr && participating()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// The order of the six values must match the indices compared in PollChanges.
LayoutElement::Seen LayoutElement::Current() const {
    return Seen{{m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight, m_FlexibleWidth, m_FlexibleHeight},
                m_LayoutPriority,
                m_IgnoreLayout};
}

void LayoutElement::PollChanges() {
    using UIChanges::Same;
    const float* v = m_seen.values;
    if (Same(m_MinWidth, v[0]) && Same(m_MinHeight, v[1]) && Same(m_PreferredWidth, v[2]) &&
        Same(m_PreferredHeight, v[3]) && Same(m_FlexibleWidth, v[4]) && Same(m_FlexibleHeight, v[5]) &&
        m_LayoutPriority == m_seen.priority && m_IgnoreLayout == m_seen.ignore)
        return;
    m_seen = Current();
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    // The snapshot starts from the current values, so edits made while disabled are not taken for
    // new changes by the first poll.
    m_seen = Current();
    // Read before the push, so it is the position this element is about to get.
    m_index = static_cast<int>(Elements().size());
    Elements().push_back(this);
}

void LayoutElement::OnEngineDisable() {
    auto& e = Elements();
    // An element that is not in the list, for example when disabled twice, skips the removal.
    if (m_index >= 0 && m_index < static_cast<int>(e.size()) && e[static_cast<std::size_t>(m_index)] == this) {
        // Fills the gap with the last element, which avoids shifting the rest. If A leaves [A, B,
        // C], the list becomes [C, B] and C takes index 0.
        e[static_cast<std::size_t>(m_index)] = e.back();
        e[static_cast<std::size_t>(m_index)]->m_index = m_index;
        e.pop_back();
    }
    // Reset after the swap, because an element that was last has just had its old index written
    // back.
    m_index = -1;
    UIBehaviour::OnEngineDisable();
}

// --- ContentSizeFitter -----------------------------------------------------------------------------

void ContentSizeFitter::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    LayoutRebuilder::Register(this, this);
}

void ContentSizeFitter::OnEngineDisable() {
    LayoutRebuilder::Unregister(this);
    UIBehaviour::OnEngineDisable();
}

// Fits the width to what the layout elements on the same object report, such as a group beside the
// fitter. Those sizes were measured earlier in the pass, and the group then places its children
// within the new width.
void ContentSizeFitter::SetLayoutHorizontal() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || horizontalFit == FitMode::Unconstrained) return;
    float size = horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 0) : LayoutUtility::GetPreferredSize(rt, 0);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size);
}

// The height read here was measured after the widths were applied, so it takes the fitted width
// into account.
void ContentSizeFitter::SetLayoutVertical() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || verticalFit == FitMode::Unconstrained) return;
    float size = verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 1) : LayoutUtility::GetPreferredSize(rt, 1);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size);
}

} // namespace Engine
