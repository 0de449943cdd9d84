#include "game/sim/component_types.h"

#include <cstring>

void Unit_AI_State::Init(Unit_AI_State& record, int32_t unit_config, glm::vec2 position, bool spawn_fade) {
    // Field by field over cleared bytes: the determinism hash reads the record
    // whole, padding included, so no temporary's padding may be copied in.
    std::memset(static_cast<void*>(&record), 0, sizeof(record));
    record.config = unit_config;
    record.state = 0;
    record.state_timer = 0.0f;
    record.weapon.weapon = UNIT_WEAPON_NONE;
    record.weapon.target_point = glm::vec3(999999.0f, 999999.0f, 999999.0f);
    record.weapon.warning = ENTITY_NONE;
    record.weapon.damage_parameter = -1;
    record.weapon.boost = 255;
    record.last_position = position;
    record.facing_timer = 0.0f;
    record.attack_action = 0;
    record.spawn_fade = spawn_fade ? 1 : 0;
    record.ai_flag = 0;
}
