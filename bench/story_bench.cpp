// The storytellers' per-step look for news: every step each NPC asks the
// dialogue selection whether it would say something new, to light its marker.
// Goal, as a ratio:
//   BM_Select_Dialogue_16 / BM_Read_Shown_Flags_16 <= 3: sixteen selections cost
//       at most three times reading, for each NPC, the shown flags and progress
//       its rules look at, written out by hand.
#include "game/bosses/dialogue_selection.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_world.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "ratio_reporter.h"

#include <memory>

namespace {

using Seq = Level_Sequence_Config_Id;

// Mid-game progress: world 1 done, world 2 under way, some groups heard.
struct Mid_Game {
    Mid_Game() : status(std::make_unique<Game_Results_Persistent_Status>()) {
        Game_Results_Persistent_Status::Init(*status);
        for (int32_t s = int32_t(Seq::quest_tutorial_1); s <= int32_t(Seq::quest_world_2_2); ++s) {
            Level_Sequence_Persistent_Status& entry = Find_Or_Add_Sequence_Status(*status, Seq(s));
            entry.completion_count = 1;
            entry.reward_given = true;
        }
        Find_Or_Add_Sequence_Status(*status, Seq::boss_1).completion_count = 1;
        Game_Statistics& s = status->game_statistics;
        for (const int32_t group : {2, 5, 18, 19, 20, 29, 55, 62, 63, 71})
            s.Dialogue_Shown_Flags()[group] = true;
        s.current_loot = 420;
        s.minion_count_peasant = 6;
        s.hero_max_spirit = 20;
        master.taxman_tax_factor = 0.25f;
        master.taxman_minimum_loot = 50;
        for (int32_t i = 0; i < 16; ++i) {
            Dialogue_Context& c = contexts[i];
            c.storyteller = Storyteller_Config_Id(i % 6);
            c.level = Level_Id{Seq::meta, int32_t(Meta_Level_Id::hub_2)};
            c.master = &master;
            c.persistent = status.get();
            c.statistics = &status->game_statistics;
            c.log_warnings = false;
        }
    }
    std::unique_ptr<Game_Results_Persistent_Status> status;
    Master_Game_Config master;
    Dialogue_Context contexts[16];
};

void BM_Select_Dialogue_16(benchmark::State& state) {
    const Mid_Game game;
    for (auto _ : state) {
        int32_t news = 0;
        for (const Dialogue_Context& context : game.contexts) news += Select_Dialogue(context).Has_News() ? 1 : 0;
        benchmark::DoNotOptimize(news);
    }
}
BENCHMARK(BM_Select_Dialogue_16);

// The baseline: what the rules read for this progress, by hand: the shown flags
// each NPC's first rules test and the progress queries they call.
void BM_Read_Shown_Flags_16(benchmark::State& state) {
    const Mid_Game game;
    const Game_Results_Persistent_Status& status = *game.status;
    const bool* shown = status.game_statistics.Dialogue_Shown_Flags();
    for (auto _ : state) {
        int32_t news = 0;
        for (int32_t i = 0; i < 16; ++i) {
            switch (i % 6) {
            case 0: news += shown[2] ? 0 : 1; break;
            case 1: news += shown[56] ? 0 : 1; break;
            case 2:
                news += !shown[18] || (Is_Sequence_Completed(status, Seq::quest_easy_skeleton_3) && !shown[19]) ||
                                (Get_Unlocked_Boss_Sequence(status) == Seq::boss_2 && !shown[22]) || !shown[30]
                            ? 1
                            : 0;
                break;
            case 3: news += shown[15] ? 0 : 1; break;
            case 4: news += status.game_statistics.current_loot >= 50 && !shown[64] ? 1 : 0; break;
            default: news += Build_Weaponsmith_Reward_List(status).count > 0 && !shown[71] ? 1 : 0; break;
            }
        }
        benchmark::DoNotOptimize(news);
    }
}
BENCHMARK(BM_Read_Shown_Flags_16);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"16 storytellers' news: Select_Dialogue / hand-read flags", "BM_Select_Dialogue_16", "BM_Read_Shown_Flags_16"},
    });
}
