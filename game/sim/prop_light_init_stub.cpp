/*
 * Fills a prop-light behaviour record from configuration `id`: it resets the record, copies the
 * id, colour, radius and behaviour speeds, and draws one random phase.
 */
#include "game/sim/prop_light_init_stub.h"

#include "engine/core/random.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/tweak_db.h"

void Prop_Light::Init(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration, Prop_Light_Config_Id id,
                      Random_Generator& generator) {
    const Prop_Light_Config& config = *configuration.Get_Prop_Light_Config(id);
    record = Component_Prop_Light_Behaviour();
    record.config = id;
    record.colour = config.color;
    record.radius = config.radius;
    record.rot_speed = config.behaviour_rot_speed;
    record.radius_speed = config.behaviour_radius_speed;
    record.radius_range = config.behaviour_radius_range;
    record.phase = generator.Next_Float() * 6.2831855f;
}
