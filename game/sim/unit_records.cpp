#include "game/sim/component_types.h"

void Unit_AI_State::Init(Unit_AI_State& record, int32_t unit_config, glm::vec2 position, bool spawn_fade) {
    record = Unit_AI_State();
    record.config = unit_config;
    record.last_position = position;
    record.spawn_fade = spawn_fade ? 1 : 0;
}
