#include "game/sim/component_types.h"

#include <cstring>

void Unit_AI_State::Init(Unit_AI_State& record, int32_t unit_config, glm::vec2 position, bool spawn_fade) {
    // Field by field over cleared bytes: the determinism hash reads the record
    // whole, padding included, so no temporary's padding may be copied in.
    std::memset(static_cast<void*>(&record), 0, sizeof(record));
    record.unit_config = unit_config;
    record.state = 0;
    record.timer = 0.0f;
    record.weapon.weapon_id = UNIT_WEAPON_NONE;
    record.weapon.target_point = glm::vec3(UNIT_WEAPON_NO_TARGET, UNIT_WEAPON_NO_TARGET, UNIT_WEAPON_NO_TARGET);
    record.weapon.target = ENTITY_NONE;
    record.weapon.reset_marker = 255;
    record.home = position;
    record.facing_timer = 0.0f;
    record.attack_action = 0;
    record.ai_flag = spawn_fade ? 1 : 0;
}
