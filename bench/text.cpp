// Text benchmarks: a frame's worth of labels in mixed languages, and the glyph atlas for the Latin set.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/text/TextLabel.h"

using namespace Engine;

namespace {

const char* const kTexts[] = {
    "Level <b>12</b> complete!", "Tiếp tục chơi", "¡Nivel completado!", "Toque para continuar", "Уровень пройден",
    "レベルクリア！", "레벨 클리어!", "ผ่านด่านแล้ว", "Stufe geschafft", "Seviye tamamlandı", "Level selesai",
    "Niveau terminé", "Livello completato", "المستوى 12 مكتمل", "<sprite name=\"ic_coin\"> <color=#FFD700>250</color>",
    "Refresh in: <size=66>23h 59m</size>", "Beat 5 levels before others to win the Grand Prize!",
};
constexpr int kLabels = 200;

// Every label of a screen asked for its quads once per frame, as the UI pass does; text unchanged after warm-up.
void BM_TextLabelsPerFrame(benchmark::State& state) {
    PlayerLoop::Reset();
    std::vector<TextLabel*> labels;
    for (int i = 0; i < kLabels; ++i) {
        RectTransform* rt = CreateUIObject("Label");
        rt->SetSizeDelta(Vector2(300, 60));
        auto* label = rt->gameObject()->AddComponent<TextLabel>();
        label->settings.fontSize = 32;
        label->SetText(kTexts[i % std::size(kTexts)]);
        labels.push_back(label);
    }
    std::vector<UIQuad> quads;
    for (TextLabel* l : labels) l->OnPopulateMesh(quads); // warm-up: layout and atlas
    for (auto _ : state) {
        quads.clear();
        for (TextLabel* l : labels) l->OnPopulateMesh(quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    PlayerLoop::Reset();
}
BENCHMARK(BM_TextLabelsPerFrame)->Unit(benchmark::kMicrosecond);

// The same 200 texts laid out from scratch each frame (tags, shaping, bidi, line breaks), glyphs already in the atlas.
void BM_TextLayoutUncached(benchmark::State& state) {
    FontAsset& font = *FontAsset::Default();
    TextSettings s;
    s.fontSize = 32;
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            TextLayoutResult r = TextLayout::Layout(font, kTexts[i % std::size(kTexts)], s, Rect(0, 0, 300, 60));
            benchmark::DoNotOptimize(r.quads.data());
        }
    }
}
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMicrosecond);

// A fresh atlas filled with the printable ASCII set.
void BM_AtlasBuildCommonLatin(benchmark::State& state) {
    auto face = FontFace::Load(Application::dataPath() + "/fonts/NotoSans-Subset.ttf");
    for (auto _ : state) {
        GlyphAtlas atlas;
        for (std::uint32_t cp = 0x20; cp < 0x7F; ++cp) atlas.Get(*face, 0, face->GlyphIndex(cp), false);
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_AtlasBuildCommonLatin)->Unit(benchmark::kMillisecond);

} // namespace
