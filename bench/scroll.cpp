// Scrolling a 10,000-row recycling list, one frame per iteration (goal: under 0.5 ms per frame), beside a
// frame of the same screen standing still, and the same for a 10,000-cell horizontal row.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/scroll/OptimizedHorizontalScrollView.h"
#include "framework/ui/scroll/OptimizedVerticalScrollView.h"

using namespace Engine;
using Zandu::UI::OptimizedHorizontalScrollView;
using Zandu::UI::OptimizedScrollItemTest;
using Zandu::UI::OptimizedVerticalScrollView;

namespace {

/// A 10,000-entry recycling list of `List` in a 900 x 1500 view (a row of cells in a 1500 x 300 view when not
/// `vertical`), built and laid out.
template <class List>
ScrollRect* Build(bool vertical) {
    PlayerLoop::Reset();
    Screen::SetResolution(vertical ? 1080 : 1920, vertical ? 1920 : 1080);
    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    RectTransform* view = CreateUIObject("Scroll", root);
    view->SetSizeDelta(vertical ? Vector2(900.0f, 1500.0f) : Vector2(1500.0f, 300.0f));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* box = CreateUIObject("Content", view);
    scroll->content = box;
    RectTransform* tpl = CreateUIObject(vertical ? "Row" : "Cell", view);
    tpl->SetSizeDelta(vertical ? Vector2(880.0f, 120.0f) : Vector2(120.0f, 280.0f));
    tpl->gameObject()->AddComponent<Image>();
    RectTransform* label = CreateUIObject("Label", tpl);
    auto* text = label->gameObject()->AddComponent<TextLabel>();
    auto* item = tpl->gameObject()->AddComponent<OptimizedScrollItemTest>();
    item->mTxtIndex = text;
    auto* list = view->gameObject()->AddComponent<List>();
    list->scrollView = scroll;
    list->container = box;
    list->prefab = item;
    list->spacing = 8.0f;
    list->Init(10000, true);
    PlayerLoop::Step(1.0f / 60.0f);
    return scroll;
}

ScrollRect* BuildList() { return Build<OptimizedVerticalScrollView>(true); }

void BM_RecyclingListScrollFrame(benchmark::State& state) {
    ScrollRect* scroll = BuildList();
    float step = 37.0f; // about a third of a row a frame, so rows recycle every few frames
    for (auto _ : state) {
        Vector2 p = scroll->content->anchoredPosition();
        if (scroll->verticalNormalizedPosition() <= 0.001f) step = -37.0f;
        if (scroll->verticalNormalizedPosition() >= 0.999f) step = 37.0f;
        scroll->content->SetAnchoredPosition(p + Vector2(0.0f, step));
        PlayerLoop::Step(1.0f / 60.0f);
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_RecyclingListScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_RecyclingListStillFrame(benchmark::State& state) {
    BuildList();
    for (auto _ : state) PlayerLoop::Step(1.0f / 60.0f);
    PlayerLoop::Reset();
}
BENCHMARK(BM_RecyclingListStillFrame)->Unit(benchmark::kMicrosecond);

ScrollRect* BuildRow() { return Build<OptimizedHorizontalScrollView>(false); }

void BM_HorizontalRecyclingListScrollFrame(benchmark::State& state) {
    ScrollRect* scroll = BuildRow();
    float step = -37.0f; // about a third of a cell a frame
    for (auto _ : state) {
        Vector2 p = scroll->content->anchoredPosition();
        if (scroll->horizontalNormalizedPosition() >= 0.999f) step = 37.0f;
        if (scroll->horizontalNormalizedPosition() <= 0.001f) step = -37.0f;
        scroll->content->SetAnchoredPosition(p + Vector2(step, 0.0f));
        PlayerLoop::Step(1.0f / 60.0f);
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_HorizontalRecyclingListScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
