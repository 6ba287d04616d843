// Raising one event record to 100 listeners, through callbacks and through member listeners.

#include <benchmark/benchmark.h>

#include <vector>

#include "framework/runtime/EventDispatcher.h"

namespace {

struct CoinsChangedEvent : Zandu::BaseEvent {
    ZANDU_EVENT(CoinsChangedEvent)
    int preValue = 0;
    int curValue = 0;
};

struct CounterView : Zandu::EventReceiver {
    long long sum = 0;
    void OnCoins(const CoinsChangedEvent& e) { sum += e.curValue; }
};

void BM_RaiseTo100Subscriptions(benchmark::State& state) {
    long long sum = 0;
    // The callbacks hold a reference to sum, so it is declared first: locals are destroyed in
    // reverse order, and these handles go while sum still exists.
    std::vector<Zandu::EventSubscription> subscriptions;
    for (int i = 0; i < 100; ++i) {
        subscriptions.push_back(Zandu::EventDispatcher::Subscribe<CoinsChangedEvent>(
            [&sum](const CoinsChangedEvent& e) { sum += e.curValue; }));
    }
    CoinsChangedEvent e;
    for (auto _ : state) {
        // Each raise carries a new value, starting at 1, so three raises add 100 * (1 + 2 + 3) =
        // 600 to sum.
        e.curValue++;
        Zandu::EventDispatcher::Raise(e);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RaiseTo100Subscriptions);

void BM_RaiseTo100MemberListeners(benchmark::State& state) {
    // Sized once and never grown: listeners are registered by address, and a reallocation would
    // leave the dispatcher with stale pointers.
    std::vector<CounterView> views(100);
    for (auto& view : views) Zandu::EventDispatcher::AddListener(&view, &CounterView::OnCoins);
    CoinsChangedEvent e;
    for (auto _ : state) {
        e.curValue++;
        Zandu::EventDispatcher::Raise(e);
    }
    benchmark::DoNotOptimize(views.front().sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RaiseTo100MemberListeners);

}  // namespace
