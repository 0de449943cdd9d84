/*
 * The script counts as done when the level marks its script as failed, or when the level has a
 * script and the runner hook reports it finished. With no parameters, no level or no runner it is
 * not done.
 */
#include "game/sim/level_script_runner.h"

#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"

bool Is_Level_Script_Done(const Game_Simulation& simulation) {
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    if (!level) return false;
    if (level->level_script_failed) return true;
    return level->has_level_script && simulation.script_runner && simulation.script_runner->Is_Finished();
}
