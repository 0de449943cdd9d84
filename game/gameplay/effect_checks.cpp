/*
 * Returns true straight away for a valid effect. Otherwise it posts the entity's destruction, logs
 * only when the repeat log allows, and returns false.
 */
#include "game/gameplay/effect_checks.h"

#include "engine/core/log.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"

bool Keep_Effect(Game_Simulation& simulation, Repeat_Log& log, bool valid, Entity_Handle entity, const char* who,
                 const char* type, int32_t id) {
    if (valid) return true;
    if (log.Report()) Log_Message("%s: %s %d does not exist; the effect ends", who, type, int(id));
    simulation.spawn_queue->Post_Destroy(entity);
    return false;
}
