// Big-number arithmetic and short-text formatting, the per-frame work of an incremental counter.
#include <benchmark/benchmark.h>

#include "engine/format/NumberFormat.h"
#include "engine/math/Decimal.h"
#include "framework/numerics/BigNumberD.h"
#include "framework/numerics/BigNumberF.h"
#include "framework/numerics/BigNumberHelper.h"

namespace {

// The total lives outside the timed loop, so each pass adds to the last sum. It starts three
// digits longer than the step and needs about 888 passes to grow from 18 digits to 19.
void BigNumberF_AddSamePower(benchmark::State& state) {
    Zandu::BigNumberF total(std::string_view("123456789012345678"));
    const Zandu::BigNumberF step(std::string_view("987654321098765"));
    for (auto _ : state) {
        total.Add(step);
        benchmark::DoNotOptimize(total.readableValue);
    }
}
BENCHMARK(BigNumberF_AddSamePower);

// About 1.2e23 against 1234.5: doubling the total would take around 1e20 passes, so the gap in
// size holds for the whole run.
void BigNumberF_AddAcrossPowers(benchmark::State& state) {
    Zandu::BigNumberF total(std::string_view("123456789012345678901234"));
    const Zandu::BigNumberF step(1234.5f);
    for (auto _ : state) {
        total.Add(step);
        benchmark::DoNotOptimize(total.readableValue);
    }
}
BENCHMARK(BigNumberF_AddAcrossPowers);

void BigNumberD_AddAcrossPowers(benchmark::State& state) {
    Zandu::BigNumberD total(std::string_view("123456789012345678901234"));
    // 17 digits against 24: the total doubles after about 1.25 million passes, so a long run
    // narrows the gap.
    const Zandu::BigNumberD step(std::string_view("98765432109876543"));
    for (auto _ : state) {
        total.Add(step);
        benchmark::DoNotOptimize(total.pow);
    }
}
BENCHMARK(BigNumberD_AddAcrossPowers);

// The operands of the in-place add above, but const, so the inputs never drift and the time
// includes building a new result on each pass.
void BigNumberD_AddOperatorNewObject(benchmark::State& state) {
    const Zandu::BigNumberD a(std::string_view("123456789012345678901234"));
    const Zandu::BigNumberD b(std::string_view("98765432109876543"));
    for (auto _ : state) {
        Zandu::BigNumberD sum = a + b;
        benchmark::DoNotOptimize(sum.pow);
    }
}
BENCHMARK(BigNumberD_AddOperatorNewObject);

void BigNumberF_GetKKKString(benchmark::State& state) {
    const Zandu::BigNumberF value(std::string_view("45678901234567890123"));
    for (auto _ : state) benchmark::DoNotOptimize(value.GetKKKString());
}
BENCHMARK(BigNumberF_GetKKKString);

// Takes the same digits as the BigNumberF case so the two timings compare; parsing stays outside
// the loop.
void BigNumberD_GetKKKString(benchmark::State& state) {
    const Zandu::BigNumberD value(std::string_view("45678901234567890123"));
    for (auto _ : state) benchmark::DoNotOptimize(value.GetKKKString());
}
BENCHMARK(BigNumberD_GetKKKString);

void BigNumberD_GetString(benchmark::State& state) {
    const Zandu::BigNumberD value(std::string_view("45678901234567890123"));
    for (auto _ : state) benchmark::DoNotOptimize(value.GetString(true));
}
BENCHMARK(BigNumberD_GetString);

void BigNumberHelper_ToKKKNumberFloat(benchmark::State& state) {
    float v = 1234567.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zandu::BigNumberHelper::ToKKKNumber(v, 3));
        // Float counts in ones up to 16777216, where adding 1 rounds back to the same value, so
        // the input stops changing after 15542649 passes.
        v += 1.0f;
    }
}
BENCHMARK(BigNumberHelper_ToKKKNumberFloat);

void NumberFormat_N0Double(benchmark::State& state) {
    double v = 1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::NumberFormat::Format(v, "N0"));
        // Adding 1 keeps the fraction at .5, so the value to format lies halfway between two whole
        // numbers.
        v += 1.0;
    }
}
BENCHMARK(NumberFormat_N0Double);

void NumberFormat_DefaultFloat(benchmark::State& state) {
    float v = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::NumberFormat::ToString(v));
        v += 0.37f;
    }
}
BENCHMARK(NumberFormat_DefaultFloat);

void Decimal_Add(benchmark::State& state) {
    // Both literals must parse, since the results are dereferenced directly. The first sum mixes
    // three decimals with four: 123456789.1251.
    Engine::Decimal total = *Engine::Decimal::Parse("123456789.125");
    const Engine::Decimal step = *Engine::Decimal::Parse("0.0001");
    for (auto _ : state) {
        total = total + step;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(Decimal_Add);

// The quotient never terminates: 142857142857142 remainder 5, so the decimals 714285 repeat up to
// the type's precision.
void Decimal_Divide(benchmark::State& state) {
    const Engine::Decimal a(int64_t{999999999999999});
    const Engine::Decimal b(7);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(Decimal_Divide);

} // namespace
