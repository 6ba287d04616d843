#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedScrollItem.h"

namespace Zandu::UI {

/// A recycling list's listener on its scroll rectangle's moves: `Follow` adds it once per rectangle,
/// `Release` takes it off again (the list's destruction).
class ScrollSubscription {
public:
    void Follow(Engine::ScrollRect* scrollRect, std::function<void()> onMove) {
        if (scrollRect == nullptr || m_subscribed.Get() == scrollRect) return;
        m_token = scrollRect->onValueChanged.Add([onMove = std::move(onMove)](Engine::Vector2) { onMove(); });
        m_subscribed = scrollRect;
    }
    void Release() {
        if (Engine::ScrollRect* sr = m_subscribed.Get()) sr->onValueChanged.Remove(m_token);
        m_subscribed = nullptr;
    }

private:
    int m_token = 0;
    Engine::Ref<Engine::ScrollRect> m_subscribed;
};

/// The views of a recycling list: a pool of every view made (never destroyed, only hidden and reused) and
/// the ring of views in use. The ring stands for a window of consecutive entries; when the window moves,
/// only the views whose entry left it jump to the other end, so a view keeps its entry, and is not redrawn,
/// while that entry stays in the window.
class RecyclingRing {
public:
    /// Every view made so far, in use or not.
    std::vector<Engine::Ref<OptimizedScrollItem>> pool;
    /// The rectangles of the views in use, in ring order.
    std::vector<Engine::Ref<Engine::RectTransform>> inUse;

    /// Starts a build: nothing in use; the pooled views move under `container`, hidden, or, for a first build,
    /// the pool gets 5 hidden copies of `prefab` under the container's parent. False when there is neither a
    /// pool nor a template.
    bool Prepare(OptimizedScrollItem* prefab, Engine::RectTransform* container);
    /// Puts views in use until `count` are, for the entries following those in use, each placed at its cell,
    /// shown and marked for redraw; views beyond `count` are hidden and leave the ring.
    void Resize(int count, Engine::RectTransform* container, const std::function<Engine::Vector3(int)>& cell);
    /// Moves the ring onto entries first .. first + size - 1: view (first + j) mod size stands for entry
    /// first + j and sits at its cell (z kept). `each` runs for every view after it is placed.
    void Assign(int first, const std::function<Engine::Vector3(int)>& cell,
                const std::function<void(OptimizedScrollItem&, Engine::RectTransform&)>& each = {});
    /// Redraws every marked, active view once (call after all updates).
    void Redraw();
    /// Whether some view in use stands for entry `index`.
    bool Stands(int index) const;
    /// Number of views in use.
    int size() const { return static_cast<int>(inUse.size()); }

    /// First entry of a window of `n` entries that covers the viewport: one line before the first line that
    /// `scrolled` (canvas units from the list's start to the viewport's start) reaches into, clamped so the
    /// window never runs past the list's end.
    static int WindowStart(float scrolled, float pitch, int cellsPerLine, int total, int n);

private:
    OptimizedScrollItem* Obtain(Engine::RectTransform* container);
};

} // namespace Zandu::UI
