// The panel system: 100 panels pushed over each other and popped again, each with its show and hide routine
// (goal: under 1 ms per frame of work). Beside it, the same frames with nothing to do, its peer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/panels/PanelRoot.h"

using namespace Engine;

namespace {

class BenchRoot : public Cloneable<BenchRoot, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

struct Scene {
    BenchRoot* root = nullptr;
    std::vector<Ref<Zandu::UI::PanelController>> panels;
};

Scene Build(int count) {
    PlayerLoop::Reset();
    Screen::SetResolution(1080, 1920);
    RectTransform* canvas = CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    Scene scene;
    scene.root = CreateUIObject("Root", canvas)->gameObject()->AddComponent<BenchRoot>();
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = CreateUIObject("Panel" + std::to_string(i), canvas);
        scene.panels.emplace_back(rt->gameObject()->AddComponent<Zandu::UI::PanelController>());
        rt->gameObject()->SetActive(false);
    }
    PlayerLoop::Step(1.0f / 60.0f);
    return scene;
}

constexpr float kFrame = 1.0f / 60.0f;

// One iteration: 100 pushes on top and the frame that ends their shows, then the pop of all and the frame
// that ends their hides: two frames of work.
void BM_Panels100PushAndPop(benchmark::State& state) {
    Scene scene = Build(100);
    for (auto _ : state) {
        for (auto& panel : scene.panels) scene.root->PushPanelToTop(panel);
        PlayerLoop::Step(kFrame);
        scene.root->PopAllPanels();
        PlayerLoop::Step(kFrame);
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_Panels100PushAndPop)->Unit(benchmark::kMicrosecond);

// One iteration: 100 replacing pushes, each hiding the one before, and the frame that ends the routines.
void BM_Panels100Replacements(benchmark::State& state) {
    Scene scene = Build(100);
    for (auto _ : state) {
        for (auto& panel : scene.panels) scene.root->PushPanel(panel.Get(), false);
        PlayerLoop::Step(kFrame);
        scene.root->PopAllPanels();
        PlayerLoop::Step(kFrame);
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_Panels100Replacements)->Unit(benchmark::kMicrosecond);

// The peer: the same scene's two frames with no panel work.
void BM_PanelsIdleFrames(benchmark::State& state) {
    Scene scene = Build(100);
    for (auto _ : state) {
        PlayerLoop::Step(kFrame);
        PlayerLoop::Step(kFrame);
    }
    PlayerLoop::Reset();
}
BENCHMARK(BM_PanelsIdleFrames)->Unit(benchmark::kMicrosecond);

} // namespace
