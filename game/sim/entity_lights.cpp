// The four small operations through which set-ups and gameplay fill, clear and
// place an entity's light from a prop-light configuration.
#include "engine/core/log.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_simulation.h"

// Copies only the configuration's fields into the record; the light sprite id is narrowed to 16
// bits and the two flags become 0 or 1, while any other field of the record keeps what it held.
void Component_Light::From_Config(const Prop_Light_Config& config, Component_Light& out) {
    out.light_sprite_id = uint16_t(config.light_sprite_id);
    out.cast_shadows = config.cast_shadows ? 1 : 0;
    out.illuminate_sprites = config.illuminate_sprites ? 1 : 0;
    out.colour = config.color;
    out.radius = config.radius;
    out.flare_sprite_id = int32_t(config.flare_sprite_id);
    out.flare_scale = config.flare_scale;
}

// Both the id and the configuration database are checked before the light is looked up, so a bad
// id or a missing light only logs and leaves the record as it was.
void Component_Light::Set(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id) {
    if (!Is_Valid_Prop_Light_Config_Id(id) || !simulation.configuration) {
        Log_Message("Component_Light::Set: Prop_Light_Config %d does not exist; the light of %08x stays", int(id),
                    entity);
        return;
    }
    Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(entity);
    if (!light) {
        Log_Message("Component_Light::Set: entity %08x has no light", entity);
        return;
    }
    From_Config(*simulation.configuration->Get_Prop_Light_Config(id), *light);
}

// Colour and flare scale are kept; a later Set overwrites them together with the fields cleared
// here.
void Component_Light::Clear(Game_Simulation& simulation, Entity_Handle entity) {
    Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(entity);
    if (!light) {
        Log_Message("Component_Light::Clear: entity %08x has no light", entity);
        return;
    }
    light->light_sprite_id = 0xFFFF;
    light->cast_shadows = 0;
    light->illuminate_sprites = 0;
    light->radius = 0.0f;
    light->flare_sprite_id = -1;
}

// The position record gets the given point raised by the configuration's z offset: z 2 with an
// offset of 0.5 gives 2.5. Only the position changes; the entity needs no light record for this.
void Component_Light::Place_Entity(Game_Simulation& simulation, glm::vec3 position, Prop_Light_Config_Id id,
                                   Entity_Handle entity) {
    if (!Is_Valid_Prop_Light_Config_Id(id) || !simulation.configuration) {
        Log_Message("Component_Light::Place_Entity: Prop_Light_Config %d does not exist; %08x stays", int(id), entity);
        return;
    }
    Component_Position* record = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!record) {
        Log_Message("Component_Light::Place_Entity: entity %08x has no position", entity);
        return;
    }
    const float z_offset = simulation.configuration->Get_Prop_Light_Config(id)->z_offset;
    record->position = glm::vec3(position.x, position.y, position.z + z_offset);
}
