/*
 * Holds the view reuse shared by the scrolling lists. A build calls Prepare to empty the ring and
 * ready the pool, then Resize to bring views into use; each later move goes through WindowStart
 * and Assign. A view's active flag doubles as its in-use mark, which Obtain and Stands rely on.
 * Placing views only marks them, and Redraw carries the marks out.
 */
#include "framework/ui/scroll/RecyclingRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

using Engine::RectTransform;
using Engine::Vector3;

namespace Zandu::UI {

namespace {
RectTransform* RectOf(const Engine::Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }
constexpr int kFirstPoolSize = 5;
} // namespace

bool RecyclingRing::Prepare(OptimizedScrollItem* prefab, RectTransform* container) {
    inUse.clear();
    // Drops references to destroyed views first, since the loops here and in Obtain use entries
    // without a null check.
    std::erase_if(pool, [](const Engine::Ref<OptimizedScrollItem>& r) { return !r; });
    if (!pool.empty()) {
        for (auto& item : pool) {
            item->transform()->SetParent(container, true);
            item->gameObject()->SetActive(false);
        }
        return true;
    }
    if (prefab == nullptr) return false;
    for (int i = 0; i < kFirstPoolSize; ++i) {
        auto* copy = Engine::Object::Instantiate(prefab, container->parent());
        copy->gameObject()->SetActive(false);
        copy->gameObject()->SetName(prefab->gameObject()->name());
        pool.emplace_back(copy);
    }
    return true;
}

OptimizedScrollItem* RecyclingRing::Obtain(RectTransform* container) {
    for (auto& item : pool)
        if (!item->gameObject()->activeSelf()) return item.Get();
    // Every pooled view is in use: copy the first one, named after it with the new count.
    OptimizedScrollItem* source = pool.front().Get();
    auto* view = Engine::Object::Instantiate(source, container);
    view->gameObject()->SetName(source->gameObject()->name() + "_" + std::to_string(pool.size() + 1));
    pool.emplace_back(view);
    return view;
}

void RecyclingRing::Resize(int count, RectTransform* container, const std::function<Vector3(int)>& cell) {
    count = std::max(0, count);
    while (size() > count) {
        if (RectTransform* rt = inUse.back().Get()) rt->gameObject()->SetActive(false);
        inUse.pop_back();
    }
    if (pool.empty()) return;
    // New views continue the entries of the ring's last view, so a grown ring is still consecutive.
    int next = 0;
    // After Prepare the ring is empty and numbering starts at 0; a ring holding entries 4 to 8
    // continues with 9.
    for (const auto& rt : inUse)
        if (auto* view = rt ? rt->gameObject()->GetComponent<OptimizedScrollItem>() : nullptr)
            next = std::max(next, view->Index() + 1);
    while (size() < count) {
        OptimizedScrollItem* view = Obtain(container);
        RectTransform* rt = RectOf(view);
        rt->SetParent(container, false);
        rt->SetAnchoredPosition3D(cell(next));
        inUse.emplace_back(rt);
        // Must happen before the next Obtain, which would otherwise hand out this same hidden view
        // again.
        view->gameObject()->SetActive(true);
        // Forced, because a reused view may already carry this index from an earlier build with
        // other content.
        view->UpdateContent(next, true);
        ++next;
    }
}

void RecyclingRing::Assign(int first, const std::function<Vector3(int)>& cell,
                           const std::function<void(OptimizedScrollItem&, RectTransform&)>& each) {
    const int n = size();
    if (n <= 0) return;
    // Slot (first + j) % n keeps an entry on the same view between calls. With 7 views, moving
    // first from 2 to 3 changes only slot 2, from entry 2 to entry 9.
    const int s = first % n;
    for (int j = 0; j < n; ++j) {
        RectTransform* rt = inUse[static_cast<std::size_t>((s + j) % n)].Get();
        if (rt == nullptr) continue;
        const int entry = first + j;
        const Vector3 at = cell(entry);
        rt->SetAnchoredPosition3D(Vector3(at.x, at.y, rt->anchoredPosition3D().z));
        auto* view = rt->gameObject()->GetComponent<OptimizedScrollItem>();
        if (view == nullptr) continue;
        if (view->Index() != entry) view->UpdateContent(entry, false);
        if (each) each(*view, *rt);
    }
}

void RecyclingRing::Redraw() {
    for (auto& item : pool)
        if (OptimizedScrollItem* view = item.Get()) view->ManualUpdate();
}

bool RecyclingRing::Stands(int index) const {
    // Hidden views keep their last index, so the active flag has to be tested too.
    for (const auto& item : pool)
        if (OptimizedScrollItem* view = item.Get())
            if (view->gameObject()->activeSelf() && view->Index() == index) return true;
    return false;
}

int RecyclingRing::WindowStart(float scrolled, float pitch, int cellsPerLine, int total, int n) {
    const int line = pitch > 0.0f ? static_cast<int>(std::floor(scrolled / pitch)) : 0;
    return std::clamp((line - 1) * cellsPerLine, 0, std::max(0, total - n));
}

} // namespace Zandu::UI
