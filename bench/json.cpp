#include "engine/json/Json.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A level-sized content file: a layout of a few thousand placed items, each a small object.
std::string LayoutText() {
    std::string text = "{\"name\":\"Stage 12\",\"blocks\":[";
    for (int i = 0; i < 4000; ++i) {
        if (i) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"kind\":\"crate\",\"x\":" + std::to_string(i % 97) +
                ".25,\"y\":0.5,\"z\":" + std::to_string(i / 97) + ".75,\"rotation\":[0,90,0],\"scale\":1.5,"
                "\"tags\":[\"edible\",\"small\"],\"points\":" + std::to_string(i % 7) + "}";
    }
    return text + "]}";
}

} // namespace

// The guarded reader for outside text: depth limit, duplicate-key check and NUL check on every parse.
static void BM_ParseJsonGuarded(benchmark::State& state) {
    const std::string text = LayoutText();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ParseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonGuarded);

// Its peer: the object-model library's own parser on the same text, with no checks.
static void BM_ParseJsonUnguarded(benchmark::State& state) {
    const std::string text = LayoutText();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJsonUnguarded);
