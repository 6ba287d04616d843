/*
 * Places a component's active child objects on a grid of rows or columns, at once or by tweens,
 * for plain transforms and for UI rectangles. Both components work in the same order: Init gathers
 * the children, cuts them into groups and stores the grid's extent, then Target turns a group key
 * and an index within the group into a position. Target reads what Init stored, so Init has to run
 * first, and both Align and AlignByTweener begin with it. The plain component tweens group after
 * group from a coroutine. The UI one moves the whole grid in a single tween and also gathers the
 * children's bounds, from which it can size its own rectangle.
 */
#include "framework/ui/layout/TableAlignment.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "framework/utilities/TransformExtension.h"
#include "sdk/tween/Tween.h"

using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace Zandu {

namespace {

// Rounds the quotient up, so a partly filled group still counts: 5 children in groups of 4 give
// 1.25 and so 2. A divisor of 0 or less gives 0 instead of a division by zero.
int CeilDiv(int n, int d) { return d > 0 ? static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(d))) : 0; }

// A curve with fewer than two keys describes no change over time, so it counts as no curve and
// progress stays linear.
bool Applied(const std::optional<Engine::AnimationCurve>& curve) { return curve.has_value() && curve->keys().size() >= 2; }

float Progress(const std::optional<Engine::AnimationCurve>& curve, float t) {
    // The clamp also holds back a curve that overshoots: a value of 1.2 becomes 1, so a child
    // cannot pass its target.
    return std::clamp(Applied(curve) ? curve->Evaluate(t) : t, 0.0f, 1.0f);
}

/// Splits `children` into consecutive groups of at most perGroup, keyed 0, 1, ...
template <class T>
std::map<int, std::vector<Engine::Ref<T>>> Split(const std::vector<T*>& children, int perGroup) {
    std::map<int, std::vector<Engine::Ref<T>>> groups;
    // Integer division gives the key: with perGroup 2, children 0 to 4 get keys 0, 0, 1, 1, 2.
    // perGroup must be at least 1 here; both Init methods raise it before they call.
    for (std::size_t i = 0; i < children.size(); ++i)
        groups[static_cast<int>(i) / perGroup].emplace_back(children[i]);
    return groups;
}

} // namespace

TableShape TableShape::Of(int n, int perGroup, bool groupsAreRows) {
    TableShape shape;
    // Returning the zero shape here also keeps the second CeilDiv below from getting a group count
    // of 0.
    if (n <= 0 || perGroup <= 0) return shape;
    shape.groups = CeilDiv(n, perGroup);
    if (groupsAreRows) {
        shape.rows = shape.groups;
        // This is the count for an even spread over the rows, not the length of the longest row.
        // Target does not depend on it: for rows it reads the height, for columns the width, and
        // each of those comes from the exact group count.
        shape.columns = CeilDiv(n, shape.rows);
    } else {
        shape.columns = shape.groups;
        shape.rows = CeilDiv(n, shape.columns);
    }
    return shape;
}

// ---- TableAlignment ---------------------------------------------------------------------------------------

TableAlignment::TableAlignment(const TableAlignment& other)
    : Cloneable(other), tableLayoutType(other.tableLayoutType), alignmentType(other.alignmentType),
      tweenTime(other.tweenTime), animCurve(other.animCurve), maxRow(other.maxRow), maxColumn(other.maxColumn),
      columnDistance(other.columnDistance), rowDistance(other.rowDistance) {}

// The group tweens carry this component as their target and read its curve through the captured
// pointer, so they must not outlive it.
void TableAlignment::OnDestroy() { Sdk::Tween::Tweens::Kill(this); }

void TableAlignment::Init() {
    std::vector<Transform*> children;
    // Inactive children are left out before grouping, so they leave no hole in the grid: the next
    // active child takes the slot.
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf()) children.push_back(child);
    const int n = static_cast<int>(children.size());
    const bool rows = tableLayoutType == TableLayoutType::Horizontal;
    // A maximum below 1 would make no groups at all; it becomes 1 for good.
    int& perGroup = rows ? maxColumn : maxRow;
    if (perGroup <= 0) perGroup = 1;
    const TableShape shape = TableShape::Of(n, perGroup, rows);
    m_childrenGroup = Split(children, perGroup);
    // The extent counts the gaps between columns, not the children's own sizes: 3 columns at a
    // distance of 100 give 200.
    width = columnDistance * static_cast<float>(shape.columns - 1);
    height = rowDistance * static_cast<float>(shape.rows - 1);
}

// Computes a place in the parent's local space. Groups are spread evenly about the origin, and the
// alignment decides how the children sit within their group. Init must have set width and height
// for the current children.
std::optional<Vector3> TableAlignment::Target(int k, int j, int nk, bool tweened) const {
    const float fk = static_cast<float>(k), fj = static_cast<float>(j), last = static_cast<float>(nk - 1);
    if (tableLayoutType == TableLayoutType::Horizontal) {
        // With 3 rows 50 apart the height is 100, so rows 0, 1 and 2 lie at y -50, 0 and 50.
        const float y = rowDistance * fk - height / 2.0f;
        switch (alignmentType) {
        case Alignment::Left: return Vector3(columnDistance * fj, y, 0.0f);
        // Right puts the last child of the row at x 0 and the earlier ones to its left: 3 children
        // 100 apart stand at -200, -100 and 0.
        case Alignment::Right: return Vector3(-columnDistance * (last - fj), y, 0.0f);
        // The row is centred on its own child count, so a short last row is centred too: 2
        // children 100 apart stand at -50 and 50.
        case Alignment::Center: return Vector3(columnDistance * fj - 0.5f * columnDistance * last, y, 0.0f);
        default: return std::nullopt;
        }
    }
    const float x = columnDistance * fk - width / 2.0f;
    // For 3 children 50 apart, up gives 0, 50, 100 and down gives -100, -50, 0. In both, a later
    // child lies higher; what differs is which end of the column touches y 0.
    const float up = rowDistance * fj, down = -rowDistance * (last - fj);
    switch (alignmentType) {
    // The tweened placement stacks Top and Bottom columns the other way round from the immediate one.
    case Alignment::Bottom: return Vector3(x, tweened ? down : up, 0.0f);
    case Alignment::Top: return Vector3(x, tweened ? up : down, 0.0f);
    case Alignment::Center: return Vector3(x, rowDistance * fj - 0.5f * rowDistance * last, 0.0f);
    default: return std::nullopt;
    }
}

void TableAlignment::Align() {
    // Regrouping on each call picks up children that were added, removed, shown or hidden since
    // the last one.
    Init();
    for (const auto& [k, group] : m_childrenGroup) {
        const int nk = static_cast<int>(group.size());
        for (int j = 0; j < nk; ++j)
            if (Transform* t = group[static_cast<std::size_t>(j)].Get())
                if (auto at = Target(k, j, nk, false)) t->SetLocalPosition(*at);
    }
}

void TableAlignment::AlignByTweener(std::function<void()> onFinish, std::optional<Engine::AnimationCurve> pCurve) {
    Init();
    // A curve passed in serves without changing the animCurve setting. The tweens read this member
    // on each update, so a later call also changes the curve of a tween that is still running.
    m_animCurveTemp = pCurve.has_value() ? std::move(pCurve) : animCurve;
    StartCoroutine(TweenRoutine(std::move(onFinish)));
}

Engine::IEnumerator TableAlignment::TweenRoutine(std::function<void()> onFinish) {
    // The routine is suspended between frames, and an Init in the meantime replaces
    // m_childrenGroup. The copy keeps the loop's iterators and groups valid.
    const auto groups = m_childrenGroup;
    for (const auto& entry : groups) {
        // Named, not bound: the tween below captures them.
        const auto k = entry.first;
        const auto& group = entry.second;
        const int nk = static_cast<int>(group.size());
        // Both lists are filled when the group's turn comes, not when the run starts, so a child
        // moved while it waited starts from where it then stands.
        std::vector<Vector3> start, target;
        for (int j = 0; j < nk; ++j) {
            Transform* t = group[static_cast<std::size_t>(j)].Get();
            // A child that is gone still gets an entry, so that index j means the same child in
            // group, start and target.
            start.push_back(t != nullptr ? t->localPosition() : Vector3::zero());
            // An alignment that does not belong to the layout has no place: the child stays where it is.
            target.push_back(Target(k, j, nk, true).value_or(start.back()));
        }
        // The flag is shared because the completion callback and this routine both hold it: the
        // callback clears it and the loop below polls it once a frame.
        auto waiting = std::make_shared<bool>(true);
        // Each group has its own id, so the Kill below stops an earlier run's tween of this same
        // group and leaves the other groups' ids alone.
        const int id = GetInstanceID() + k;
        Sdk::Tween::Tweens::Kill(id);
        const bool rows = tableLayoutType == TableLayoutType::Horizontal;
        // The getter and the setter of the tween must see the same value, and both outlive this
        // pass of the loop, so the value lives on the heap.
        auto progress = std::make_shared<float>(0.0f);
        Sdk::Tween::Tweens::To([progress] { return *progress; },
                               [this, progress, group, start, target, rows](float v) {
                                   *progress = v;
                                   // The curve comes on top of the ease that is set on the tween
                                   // below; it does not replace it.
                                   const float p = Progress(m_animCurveTemp, v);
                                   for (std::size_t j = 0; j < group.size(); ++j) {
                                       Transform* t = group[j].Get();
                                       if (t == nullptr) continue;
                                       Vector3 at = start[j] + (target[j] - start[j]) * p;
                                       if (rows) at.z = 0.0f; // rows move in the plane only
                                       t->SetLocalPosition(at);
                                   }
                               },
                               1.0f, tweenTime)
            .SetUpdate(true)
            .SetEase(Sdk::Tween::Ease::InQuint)
            .SetId(id)
            .SetTarget(this) // the update reads this component's curve: the tween dies with it
            .OnComplete([waiting] { *waiting = false; });
        // A later run that stops this group's tween leaves this run waiting here for good.
        while (*waiting) co_yield nullptr;
    }
    // With no children the loop above does nothing, and the callback still runs.
    if (onFinish) onFinish();
}

namespace UI {

// ---- TableAlignmentUI -------------------------------------------------------------------------------------

TableAlignmentUI::TableAlignmentUI(const TableAlignmentUI& other)
    : Cloneable(other), tableLayoutType(other.tableLayoutType), tweenTime(other.tweenTime), animCurve(other.animCurve),
      columnDistance(other.columnDistance), rowDistance(other.rowDistance), verticalLayout(other.verticalLayout),
      maxRow(other.maxRow), horizontalLayout(other.horizontalLayout), maxColumn(other.maxColumn),
      reverseY(other.reverseY), m_AutoResizeContentX(other.m_AutoResizeContentX),
      m_AutoResizeContentY(other.m_AutoResizeContentY), m_ContentSizeBonus(other.m_ContentSizeBonus),
      m_IgnoredObjects(other.m_IgnoredObjects) {}

void TableAlignmentUI::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    // The loop variable is a reference, so remap gets the stored entry itself and not a copy.
    for (auto& t : m_IgnoredObjects) remap(t);
}

void TableAlignmentUI::OnEnable() {
    // The bounds only grow between two enablings; enabling starts them again from the origin.
    m_childTopRight = Vector2::zero();
    m_childBotLeft = Vector2::zero();
    // The bounds are empty at this point, so a resized axis shrinks to the bonus alone until the
    // next placement widens them. Enabling does not place the children.
    if (Resizes()) AutoResizeContent();
}

// AlignByTweener gives its tween this same id; the two must stay equal for the tween to end with
// the component.
void TableAlignmentUI::OnDestroy() { Sdk::Tween::Tweens::Kill(GetInstanceID()); }

void TableAlignmentUI::Init() {
    std::vector<RectTransform*> children;
    for (Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        const bool ignored = std::any_of(m_IgnoredObjects.begin(), m_IgnoredObjects.end(),
                                         [child](const Engine::Ref<Transform>& r) { return r.Get() == child; });
        if (ignored) continue;
        // A child without a RectTransform has no anchored position to set, so it is dropped before
        // the count and takes no slot.
        if (auto* rt = dynamic_cast<RectTransform*>(child)) children.push_back(rt);
    }
    const int n = static_cast<int>(children.size());
    const bool rows = tableLayoutType == TableLayoutType::Horizontal;
    int& perGroup = rows ? maxColumn : maxRow;
    // perGroup refers to the setting itself, so the 1 is stored there. Split divides by it, and
    // for columns Target reads maxRow again.
    if (perGroup <= 0) perGroup = 1;
    const TableShape shape = TableShape::Of(n, perGroup, rows);
    m_childrenGroup = Split(children, perGroup);
    m_width = columnDistance * static_cast<float>(shape.columns - 1);
    m_height = rowDistance * static_cast<float>(shape.rows - 1);
    m_firstGroupIndex = 0;
    // The keys run from 0 without gaps, so the last key is the group count less one. Target uses
    // it to recognise the last column.
    m_lastGroupIndex = m_childrenGroup.empty() ? 0 : m_childrenGroup.rbegin()->first;
}

Vector2 TableAlignmentUI::Target(int k, int j, int nk, bool tweened) const {
    const float fk = static_cast<float>(k), fj = static_cast<float>(j), last = static_cast<float>(nk - 1);
    if (tableLayoutType == TableLayoutType::Horizontal) {
        // Row 0 is the highest with reverseY (for a positive distance), the lowest without.
        const float yk = reverseY ? m_height - rowDistance * fk : rowDistance * fk;
        const float cj = columnDistance * fj - 0.5f * columnDistance * last; // the row centred on its own width
        switch (horizontalLayout) {
        case AlignmentHorizontal::Left: return {columnDistance * fj, yk - m_height / 2.0f};
        case AlignmentHorizontal::Right: return {-columnDistance * (last - fj), yk - m_height / 2.0f};
        case AlignmentHorizontal::Center: return {cj, yk - m_height / 2.0f};
        case AlignmentHorizontal::CenterTop: return {cj, yk - m_height};
        case AlignmentHorizontal::CenterBot: return {cj, yk + m_height - rowDistance};
        }
        return {};
    }
    const float xk = columnDistance * fk - m_width / 2.0f;
    const float up = rowDistance * fj, down = -rowDistance * (last - fj);
    switch (verticalLayout) {
    case AlignmentVertical::Top: return {xk, tweened ? up : down};
    case AlignmentVertical::Bottom: return {xk, tweened ? down : up};
    case AlignmentVertical::Center: {
        // A short last column keeps the rows of the full columns before it.
        const bool shortLast = m_lastGroupIndex >= 1 && k == m_lastGroupIndex;
        // With maxRow 4, a distance of 50 and 6 children, the last column holds 2. A span of 3
        // puts them at -75 and -25, level with the first two of the full column; their own span
        // would give -25 and 25. A single column is centred on its own count.
        const float span = shortLast ? static_cast<float>(maxRow - 1) : last;
        return {xk, rowDistance * fj - 0.5f * rowDistance * span};
    }
    }
    return {};
}

// Takes the child's corners into the running bounds, which never shrink here. As they start at the
// origin, a child reaching from x 50 to 150 gives a width of 150, not 100.
void TableAlignmentUI::Widen(const RectTransform* child) {
    const Vector2 tr = TransformExtension::TopRight(child), bl = TransformExtension::BotLeft(child);
    m_childTopRight = Vector2(std::max(m_childTopRight.x, tr.x), std::max(m_childTopRight.y, tr.y));
    m_childBotLeft = Vector2(std::min(m_childBotLeft.x, bl.x), std::min(m_childBotLeft.y, bl.y));
}

void TableAlignmentUI::Align() {
    Init();
    for (const auto& [k, group] : m_childrenGroup) {
        const int nk = static_cast<int>(group.size());
        for (int j = 0; j < nk; ++j)
            if (RectTransform* rt = group[static_cast<std::size_t>(j)].Get()) rt->SetAnchoredPosition(Target(k, j, nk, false));
        // The corners are read after the group has been placed, so the bounds take in the new
        // positions and not the old ones.
        for (const auto& child : group)
            if (child) Widen(child.Get());
    }
    if (Resizes()) AutoResizeContent();
}

void TableAlignmentUI::AutoResizeContent() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    // Without a RectTransform of its own the component has no size to set.
    if (self == nullptr) return;
    // Starting from the current size leaves an axis that is not resized as it was.
    Vector2 size = self->sizeDelta();
    if (m_AutoResizeContentX) size.x = m_childTopRight.x - m_childBotLeft.x + m_ContentSizeBonus.x;
    if (m_AutoResizeContentY) size.y = m_childTopRight.y - m_childBotLeft.y + m_ContentSizeBonus.y;
    self->SetSizeDelta(size);
}

void TableAlignmentUI::AlignByTweener(std::function<void()> onFinish, std::optional<Engine::AnimationCurve> pCurve) {
    Init();
    if (pCurve.has_value()) animCurve = std::move(pCurve);
    struct Move {
        Engine::Ref<RectTransform> child;
        Vector2 from, to;
    };
    // Start and end places are fixed here and copied into the tween, so a later Init does not bend
    // a move under way.
    std::vector<Move> moves;
    for (const auto& [k, group] : m_childrenGroup) {
        const int nk = static_cast<int>(group.size());
        for (int j = 0; j < nk; ++j)
            if (RectTransform* rt = group[static_cast<std::size_t>(j)].Get())
                moves.push_back({rt, rt->anchoredPosition(), Target(k, j, nk, true)});
    }
    const int id = GetInstanceID();
    // One id covers the whole grid, so a new call stops the former tween, and the children go on
    // from where it left them.
    Sdk::Tween::Tweens::Kill(id);
    auto progress = std::make_shared<float>(0.0f);
    Sdk::Tween::Tweens::To([progress] { return *progress; },
                           [this, progress, moves](float v) {
                               *progress = v;
                               const float p = Progress(animCurve, v);
                               for (const Move& m : moves) {
                                   RectTransform* rt = m.child.Get();
                                   if (rt == nullptr) continue;
                                   rt->SetAnchoredPosition(m.from + (m.to - m.from) * p);
                                   // Places passed on the way count as well, so the rectangle can
                                   // end up larger than the final grid needs.
                                   Widen(rt);
                                   if (Resizes()) AutoResizeContent();
                               }
                           },
                           1.0f, tweenTime)
        .SetId(id)
        .SetTarget(this)
        .OnComplete([onFinish = std::move(onFinish)] {
            // Calling an empty std::function throws, hence the test. With no children the tween
            // still runs its time before this is reached.
            if (onFinish) onFinish();
        });
}

} // namespace UI
} // namespace Zandu
