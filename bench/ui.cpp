// Layout and batching of a canvas of 2,000 UI elements, CPU side (goal: under 1 ms per frame).
#include <benchmark/benchmark.h>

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

/// A screen of 20 scrolling columns (vertical layout groups in masks) of 99 sliced images each: 2,000 elements.
void BuildScreen() {
    PlayerLoop::Reset();
    Screen::SetResolution(1080, 1920);
    RectTransform* root = CreateUIObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    auto texture = std::make_shared<UITexture>(64, 64);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 64), Vector2(0.5f, 0.5f), 100.0f, Vector4(8, 8, 8, 8));
    for (int c = 0; c < 20; ++c) {
        RectTransform* column = CreateUIObject("Column" + std::to_string(c), root);
        column->SetSizeDelta(Vector2(50.0f, 1800.0f));
        column->SetAnchoredPosition(Vector2(-500.0f + c * 52.0f, 0.0f));
        column->gameObject()->AddComponent<RectMask2D>();
        auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 2.0f;
        layout->childForceExpandHeight = false;
        for (int i = 0; i < 99; ++i) {
            RectTransform* cell = CreateUIObject("Cell", column);
            auto* image = cell->gameObject()->AddComponent<Image>();
            image->SetSprite(sprite);
            image->type = Image::Type::Simple;
            auto* le = cell->gameObject()->AddComponent<LayoutElement>();
            le->SetPreferredHeight(20.0f);
        }
    }
    Canvas::ForceUpdateCanvases();
}

void BM_UILayoutPass(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) LayoutRebuilder::RebuildAll();
    PlayerLoop::Reset();
}
BENCHMARK(BM_UILayoutPass)->Unit(benchmark::kMicrosecond);

void BM_UIBatching(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) {
        UISystem::BuildDrawLists();
        benchmark::DoNotOptimize(UISystem::drawLists().data());
    }
    state.counters["quads"] = static_cast<double>(UISystem::drawLists()[0].vertices.size() / 4);
    state.counters["batches"] = static_cast<double>(UISystem::drawLists()[0].batches.size());
    PlayerLoop::Reset();
}
BENCHMARK(BM_UIBatching)->Unit(benchmark::kMicrosecond);

void BM_UIFrame(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) {
        UISystem::UpdateCanvases();
        UISystem::BuildDrawLists();
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

} // namespace
