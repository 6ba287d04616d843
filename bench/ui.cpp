// A UI frame (layout and batching, CPU side) of a canvas of 2,000 elements, doing only what changed, beside the
// same frame done afresh (everything laid out, walked, made and batched), in one run. Goals: a static canvas
// under 0.1 ms per frame, one moving element under 0.3 ms. Counters: dirty_us and full_us per frame, and
// full_over_dirty, their ratio (the time column is the dirty frame's). Times are the thread's CPU time, so that a
// loaded machine's waits do not count.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UISystem.h"

using namespace Engine;

namespace {

struct Screen2000 {
    RectTransform* marker = nullptr;     ///< a free image over the columns
    LayoutElement* firstCell = nullptr;  ///< the layout element of the first column's first cell
};

/// A screen of 20 scrolling columns (vertical layout groups in masks) of sliced images, and one free marker
/// image: 2,000 elements (`columns` x 100 in all).
Screen2000 BuildScreen(int columns = 20) {
    PlayerLoop::Reset();
    Screen::SetResolution(1080, 1920);
    Screen2000 out;
    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    auto texture = std::make_shared<UITexture>(64, 64);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 100.0f, Vector4(8, 8, 8, 8));
    for (int c = 0; c < columns; ++c) {
        RectTransform* column = CreateUIObject("Column" + std::to_string(c), root);
        column->SetSizeDelta(Vector2(50.0f, 1800.0f));
        column->SetAnchoredPosition(Vector2(-500.0f + (c % 20) * 52.0f, 0.0f));
        column->gameObject()->AddComponent<RectMask2D>();
        auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 2.0f;
        layout->childForceExpandHeight = false;
        const int cells = c == columns - 1 ? 98 : 99;
        for (int i = 0; i < cells; ++i) {
            RectTransform* cell = CreateUIObject("Cell", column);
            auto* image = cell->gameObject()->AddComponent<Image>();
            image->SetSprite(sprite);
            image->type = Image::Type::Simple;
            auto* le = cell->gameObject()->AddComponent<LayoutElement>();
            le->SetPreferredHeight(20.0f);
            if (c == 0 && i == 0) out.firstCell = le;
        }
    }
    out.marker = CreateUIObject("Marker", root);
    out.marker->SetSizeDelta(Vector2(40.0f, 40.0f));
    out.marker->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    Canvas::ForceUpdateCanvases();
    UISystem::BuildDrawLists();
    return out;
}

void Frame() {
    UISystem::UpdateCanvases();
    UISystem::BuildDrawLists();
}

/// Times `change` and a frame, alternately doing only what changed and everything afresh.
/// The calling thread's CPU time, in seconds.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Change>
void CompareFrames(benchmark::State& state, Change change) {
    Screen2000 screen = BuildScreen();
    int step = 0;
    double dirty = 0.0, full = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        change(screen, step++);
        Frame();
        const double t1 = ThreadSeconds();
        UISystem::SetFullRebuild(true);
        const double t2 = ThreadSeconds();
        change(screen, step++);
        Frame();
        const double t3 = ThreadSeconds();
        UISystem::SetFullRebuild(false);
        const double d = t1 - t0;
        dirty += d;
        full += t3 - t2;
        state.SetIterationTime(d);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["dirty_us"] = dirty / n * 1e6;
    state.counters["full_us"] = full / n * 1e6;
    state.counters["full_over_dirty"] = dirty > 0.0 ? full / dirty : 0.0;
    state.counters["quads"] = static_cast<double>(UISystem::drawLists()[0].vertices.size() / 4);
    state.counters["batches"] = static_cast<double>(UISystem::drawLists()[0].batches.size());
    PlayerLoop::Reset();
}

void BM_UIFrame_Static(benchmark::State& state) {
    CompareFrames(state, [](Screen2000&, int) {});
}
BENCHMARK(BM_UIFrame_Static)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_UIFrame_OneMoving(benchmark::State& state) {
    CompareFrames(state, [](Screen2000& s, int step) {
        s.marker->SetAnchoredPosition(Vector2(static_cast<float>(step % 400) - 200.0f, 100.0f));
    });
}
BENCHMARK(BM_UIFrame_OneMoving)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One cell grows and shrinks: its column is laid out again and every cell below it moves.
void BM_UIFrame_OneResizedCell(benchmark::State& state) {
    CompareFrames(state, [](Screen2000& s, int step) { s.firstCell->SetPreferredHeight(step % 2 == 0 ? 30.0f : 20.0f); });
}
BENCHMARK(BM_UIFrame_OneResizedCell)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// The whole layout pass over the screen, for reference.
void BM_UILayoutPass_Full(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) LayoutRebuilder::RebuildAll();
    PlayerLoop::Reset();
}
BENCHMARK(BM_UILayoutPass_Full)->Unit(benchmark::kMicrosecond);

/// The frame done afresh (layout, walk, meshes, batching) at 1,000 to 8,000 elements: the time per element
/// (`per_element`) stays flat when every step is linear.
void BM_UIFrameFull_Elements(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0)) / 100;
    BuildScreen(columns);
    UISystem::SetFullRebuild(true);
    for (auto _ : state) Frame();
    UISystem::SetFullRebuild(false);
    const double elements = columns * 100.0;
    // Seconds per element of one frame (printed with its unit, such as "650ns").
    state.counters["per_element"] =
        benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PlayerLoop::Reset();
}
BENCHMARK(BM_UIFrameFull_Elements)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

/// A screen of 1,000 to 8,000 elements hidden and shown again, with a frame after each, as a panel closes and
/// opens: `per_element` stays flat when every step is linear.
void BM_UIHideShow_Elements(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0)) / 100;
    BuildScreen(columns);
    GameObject* canvas = Canvas::AllCanvases().front()->gameObject();
    for (auto _ : state) {
        canvas->SetActive(false);
        Frame();
        canvas->SetActive(true);
        Frame();
    }
    if (UISystem::drawLists().empty() || UISystem::drawLists()[0].vertices.size() / 4 < static_cast<std::size_t>(columns) * 50)
        state.SkipWithError("the screen is not drawn after it is shown again");
    state.counters["per_element"] =
        benchmark::Counter(columns * 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PlayerLoop::Reset();
}
BENCHMARK(BM_UIHideShow_Elements)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

/// Static frames one after another, without a full frame between them (warm caches).
void BM_UIFrame_StaticAlone(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) Frame();
    PlayerLoop::Reset();
}
BENCHMARK(BM_UIFrame_StaticAlone)->Unit(benchmark::kMicrosecond);

} // namespace
