// The story characters: they stand where the map put them, turn towards the
// place the hero enters, and speak through the storyteller.
#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/entity_factory.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_archetypes.h"

#include <cmath>

namespace {
const char* const PLAYER_SPAWN = "Player Spawn";
constexpr float STORY_RADIUS = 0.3f;
constexpr uint8_t STORY_COLLIDER = 10;  // ct_static_object
}  // namespace

void Setup_Story_Character(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request,
                           Storyteller_Config_Id id) {
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Storyteller_Config_Id(id), "Storyteller_Config",
                              int32_t(id)))
        return;
    const char* full = nullptr;
    if (!Factory_Check_Room(simulation, entity, Factory_Room<Component_Storyteller>(simulation, &full), &full, 1)) return;
    const Storyteller_Config& config = *simulation.configuration->Get_Storyteller_Config(id);
    const glm::vec3 position = request.position;
    Add_Position(simulation, entity, position);
    Add_Animated_Visual(simulation, entity, config.animation_state_machine_id, true,
                        Ambient_Shadow_Config_Id::basic_dude, 0.3f);
    // Face where the hero comes in; a level without that place, or a character
    // standing on it, faces along +x.
    glm::vec2 direction(1.0f, 0.0f);
    glm::vec2 spawn;
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    if (level && level->Get_Named_Area_Center(PLAYER_SPAWN, &spawn)) {
        const glm::vec2 d(spawn.x - position.x, spawn.y - position.y);
        const float length_squared = d.x * d.x + d.y * d.y;
        if (!(length_squared < 0.001f)) direction = d / std::sqrt(length_squared);
    }
    if (Component_Animation_State_Machine* machine =
            simulation.components.Get<Component_Animation_State_Machine>().Find_Component(entity))
        Update_Facing_From_Direction(*machine, direction);
    simulation.components.Get<Component_Hit_Flag>().Add_Component(entity);
    Add_Physics_Body(simulation, entity, STORY_COLLIDER, STORY_RADIUS);
    Add_Sensor(simulation, entity, Sensor_Kind_Table_Get(Owner_Type::neutral), 0, STORY_RADIUS);
    // The highlight is an entity of its own: the storyteller switches it.
    const Entity_Handle light =
        Create_Prop_Light_Entity(simulation, Prop_Light_Config_Id::storyteller_new_dialogue_highlight, position);
    if (Component_Storyteller* record = simulation.components.Get<Component_Storyteller>().Add_Component(entity)) {
        record->config = int32_t(id);
        record->light = light;
        record->balloon_style = int32_t(config.speech_balloon_style);
    }
}
