// Tip and dialogue texts with game-variable tags. Goal, as a ratio:
//   BM_Format_Text_Tags / BM_Snprintf_Result <= 2: replacing six tags in a
//       200-character tip costs at most twice printing the finished text.
#include "game/sim/game_variables.h"
#include "ratio_reporter.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// 200 characters, six tags: four game variables and two of the caller's own.
const char* const TIP =
    "You carry <current_loot> coins and <current_spirit> spirit. Press <key_boost> to dash through enemies; "
    "your best chain is <stat_max_chain_all_time>, health <hero_health_pct>. Buy more at <shop> now!!";

void Fill_Own_Tag(void*, const char* name, String_Fixed<256>& output) {
    output.Format(name[0] == 'k' ? "[X]" : "the shop");
}

struct Statistics {
    Statistics() : status(std::make_unique<Game_Results_Persistent_Status>()) {
        Game_Results_Persistent_Status::Init(*status);
        status->game_statistics.current_loot = 1250;
        status->game_statistics.current_spirit = 40;
        status->game_statistics.stat_max_chain_all_time = 312;
        status->game_statistics.hero_health_pct = 0.75f;
    }
    std::unique_ptr<Game_Results_Persistent_Status> status;
};

void BM_Format_Text_Tags(benchmark::State& state) {
    const Statistics statistics;
    Text_Tag_Fallback fallback;
    fallback.fill = &Fill_Own_Tag;
    for (auto _ : state) {
        std::string text = Format_Text_Tags(statistics.status->game_statistics, &fallback, TIP);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Format_Text_Tags);

// The baseline: the same finished text printed by one snprintf into a string.
void BM_Snprintf_Result(benchmark::State& state) {
    const Statistics statistics;
    const Game_Statistics& s = statistics.status->game_statistics;
    for (auto _ : state) {
        char buffer[512];
        const int length = std::snprintf(
            buffer, sizeof(buffer),
            "You carry %d coins and %d spirit. Press %s to dash through enemies; your best chain is %d, health %.2f. "
            "Buy more at %s now!!",
            s.current_loot, s.current_spirit, "[X]", s.stat_max_chain_all_time, double(s.hero_health_pct), "the shop");
        std::string text(buffer, size_t(length));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Snprintf_Result);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"200-character tip, six tags: Format_Text_Tags / snprintf", "BM_Format_Text_Tags", "BM_Snprintf_Result"},
    });
}
