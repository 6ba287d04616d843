// Scrolling the world leaderboard of 10,000 rows on the leaderboard page, one frame per iteration (goal: under
// 0.3 ms per frame, with only the rows in sight built), beside the same rows each built as its own view in a
// plain scrolled column, in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/leaderboard/LeaderboardBuilder.h"
#include "screens/leaderboard/PageLeaderboard.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "sdk/tween/Tween.h"

namespace {

using LiveOps::UI::PageLeaderboard;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kRows = 10000;

/// The home menu on its leaderboard page, world tab on, the world list cut or grown to 10,000 rows.
struct LeaderboardScene {
    LiveOps::UI::MainMenu* menu = nullptr;
    PageLeaderboard* page = nullptr;

    // Loop and tweens are reset first, so nothing left by an earlier benchmark in the process runs
    // in these frames. Online status and save data are set before the menu and page are built on
    // them.
    LeaderboardScene() {
        Engine::PlayerLoop::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Log::SetFilter(Engine::LogLevel::Error);
        Engine::Screen::SetResolution(540, 960);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = std::make_shared<LiveOps::Data::PlayerData>();
        saves->player.data->stage = 60;
        saves->competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
        saves->competition.CreateWeeklyContest();
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = Engine::Vector2(540, 960);
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvas);
        hubRect->gameObject()->AddComponent<LiveOps::UI::LiveOpsUI>();
        menu = LiveOps::UI::BuildMainMenu(hubRect, [] {});
        page = LiveOps::UI::BuildPageLeaderboard(menu);
        Engine::PlayerLoop::Step(kFrame);
        menu->SetPage(LiveOps::UI::MenuTab::Leaderboard, false);
        for (int i = 0; i < 60; ++i) Engine::PlayerLoop::Step(kFrame);
        page->m_tabWorldLb->IsOn(true);
        // A reference to the page's own records, so the edits below change what the page shows.
        // Growth repeats existing rows: with 100 rows, the next one copies index 100 % 97 = 3.
        auto& rows = page->m_globalLeaderboardRecords;
        while (!rows.empty() && rows.size() < kRows) rows.push_back(rows[rows.size() % 97]);
        // Cuts a list that was already longer than 10,000. An empty list skips the loop above and
        // is filled here with default rows.
        rows.resize(kRows);
        // The records were edited directly, so the page has to be told to show them; the frames
        // after it let the list settle before timing.
        page->RefreshWorldLeaderboard();
        for (int i = 0; i < 10; ++i) Engine::PlayerLoop::Step(kFrame);
    }
    // Clears the process-wide state for the next benchmark, online status included. The save data
    // stays, but the constructor replaces it for each new scene.
    ~LeaderboardScene() {
        Sdk::Tween::Tweens::Reset();
        Engine::PlayerLoop::Reset();
        Engine::Graphics::Shutdown();
        Zandu::WebRequestHelper::Reset();
    }
    Engine::ScrollRect* Scroll() const { return page->m_globalLbScrollView->scrollView.Get(); }
    /// The world list of 10,000 rows on show, built from a few row views.
    bool OnShow() const {
        // The limit of 30 row views is what shows that the list builds only the rows near the
        // viewport; one that built a view per record would fail here, and the benchmark would
        // report an error instead of a time.
        return menu->CurrentPage() == LiveOps::UI::MenuTab::Leaderboard && page->m_globalContent->activeInHierarchy() &&
               page->m_globalLeaderboardRecords.size() == kRows && page->m_globalLbScrollView->GetListItem().size() < 30;
    }
};

/// Moves `scroll` a third of a row each frame, turning at either end.
void ScrollFrames(benchmark::State& state, Engine::ScrollRect* scroll) {
    // A positive step moves the content up, towards later rows. At three steps a row, 10,000 rows
    // take about 30,000 frames from end to end, so a 200-frame run passes some 67 rows.
    float step = 27.0f;
    for (auto _ : state) {
        // Position 1 is the top and 0 the bottom. Each test sets a fixed sign instead of flipping
        // the current one, so the frames spent inside the tolerance near an end cannot make the
        // direction flicker.
        if (scroll->verticalNormalizedPosition() <= 0.001f) step = -27.0f;
        if (scroll->verticalNormalizedPosition() >= 0.999f) step = 27.0f;
        scroll->content->SetAnchoredPosition(scroll->content->anchoredPosition() + Engine::Vector2(0.0f, step));
        Engine::PlayerLoop::Step(kFrame);
    }
}

void BM_WorldLeaderboardScrollFrame(benchmark::State& state) {
    LeaderboardScene scene;
    if (!scene.OnShow()) {
        state.SkipWithError("the world leaderboard is not on show");
        return;
    }
    ScrollFrames(state, scene.Scroll());
    // Checked again because a page change or a rebuilt list during the loop would make the
    // measured time meaningless.
    if (!scene.OnShow()) state.SkipWithError("the page changed during the run");
}
BENCHMARK(BM_WorldLeaderboardScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldLeaderboardEveryRowBuiltScrollFrame(benchmark::State& state) {
    LeaderboardScene scene;
    if (!scene.OnShow()) {
        state.SkipWithError("the world leaderboard is not on show");
        return;
    }
    // The same rows, one view each, in a column laid out by a layout group inside the list's own viewport.
    Engine::ScrollRect* scroll = scene.Scroll();
    const LiveOps::UI::LeaderboardRecordView* tpl =
        dynamic_cast<const LiveOps::UI::LeaderboardRecordView*>(scene.page->m_globalLbScrollView->prefab.Get());
    // The recycling list is switched off and its content hidden, so the frames measure the full
    // column and not both lists together.
    scene.page->m_globalLbScrollView->SetEnabled(false);
    scroll->content->gameObject()->SetActive(false);
    Engine::RectTransform* column = Engine::CreateUIObject("Column", scroll->viewport.Get());
    // Pivot and anchors sit at the top centre, so the column grows downwards from the viewport's
    // top edge as rows are added.
    column->SetPivot(Engine::Vector2(0.5f, 1.0f));
    column->SetAnchors(Engine::Vector2(0.5f, 1.0f), Engine::Vector2(0.5f, 1.0f));
    auto* layout = column->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    // Gives the column the summed height of its rows. The scroll range depends on that height, and
    // so do the turning points in ScrollFrames.
    auto* fitter = column->gameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    for (const auto& record : scene.page->m_globalLeaderboardRecords) {
        auto* row = Engine::Object::Instantiate(tpl, column);
        row->gameObject()->SetActive(true);
        row->SetData(record);
    }
    // ScrollFrames moves whatever content points to, so the swap comes before it. The three frames
    // let the layout and fitter do their first, costly pass outside the timing.
    scroll->content = column;
    for (int i = 0; i < 3; ++i) Engine::PlayerLoop::Step(kFrame);
    ScrollFrames(state, scroll);
}
// The count is fixed because the library would otherwise call the function repeatedly to find one,
// building 10,000 row views each time.
BENCHMARK(BM_WorldLeaderboardEveryRowBuiltScrollFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
