// Engine core hot paths: name hashing, random steps, log-free string formatting.
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/core/string_fixed.h"

#include <benchmark/benchmark.h>

// Passing the pointer through DoNotOptimize each iteration stops the compiler from treating the
// literal as known and folding the hash out of the loop.
static void BM_Djb2_Hash(benchmark::State& state) {
    const char* name = "units__witch__shoot_distance";
    for (auto _ : state) {
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(Djb2_Hash(name));
    }
}
BENCHMARK(BM_Djb2_Hash);

static void BM_Random_Next_Float(benchmark::State& state) {
    // A fixed seed makes every run time the same sequence of values.
    Random_Generator gen(1234);
    for (auto _ : state) benchmark::DoNotOptimize(gen.Next_Float());
}
BENCHMARK(BM_Random_Next_Float);

static void BM_String_Fixed_Format(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so each iteration pays the whole formatting into the 64-character
        // buffer.
        String_Fixed<64> s("Task %d of %s", 42, "Game_Simulation_Units_Task");
        benchmark::DoNotOptimize(s.data);
    }
}
BENCHMARK(BM_String_Fixed_Format);
