// The level's furniture (trees, rocks, lamps, crates, ...) and the point lights
// that stand alone or hang under props, loot, pickups and units.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_factory.h"
#include "game/sim/generated_level.h"
#include "game/sim/game_simulation.h"
#include "game/sim/prop_light.h"

#include <cmath>

namespace {

enum : uint8_t {
    PROP_BODY_KIND = 10,          // a still circle
    PROP_ONE_TILE_BODY_KIND = 26,  // a still square filling its cell
};

// Damage resistance flags by level: 1 stops the weakest hits, 3 all of them.
uint32_t Resistance_Flags(int32_t level) {
    // Levels add their bits on top of the lower ones: level 2 yields 0x09 | 0x12 = 0x1B, and level
    // 3 or higher yields 0x3F. Zero or a negative level yields 0, which sets no resistance bit.
    uint32_t flags = 0;
    if (level >= 1) flags |= 0x09;
    if (level >= 2) flags |= 0x12;
    if (level >= 3) flags |= 0x24;
    return flags;
}

// The one-tile collider names the cell under the prop. A prop off the level's
// grid has no such cell; a byte would wrap onto another one.
void Add_Tile_Collider(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position) {
    // Truncation picks the cell under the prop, so (3.7, 12.2) lands in cell (3, 12).
    const float x = std::trunc(position.x), y = std::trunc(position.y);
    // The test is written as a negated in-range check so that a NaN coordinate, which fails every
    // comparison, also counts as off the grid. The upper bound LEVEL_MAX_SIZE is excluded, so
    // every accepted cell index fits the byte fields below.
    if (!(x >= 0.0f && x < float(LEVEL_MAX_SIZE) && y >= 0.0f && y < float(LEVEL_MAX_SIZE))) {
        Log_Message("Setup_Prop: one-tile prop %08x at (%g, %g) is off the level's grid; it blocks no cell", entity,
                    double(position.x), double(position.y));
        return;
    }
    // A null from Add_Component leaves the entity without a tile record and writes nothing.
    if (Component_Tile_Collider* tile = simulation.components.Get<Component_Tile_Collider>().Add_Component(entity)) {
        tile->x = uint8_t(x);
        tile->y = uint8_t(y);
    }
}

}  // namespace

// Setup_Prop builds a prop from its config in a fixed order: position, optional sprite, wind sway,
// body, sensor, then health with its prop record and resistance, damage feedback, ground snap,
// idle particles and finally a light child. Random draws are taken in a fixed sequence (sprite
// pick, then mirroring), so the number of draws depends only on the config.
void Setup_Prop(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request,
                Prop_Entity_Config_Id id) {
    const Prop_Entity_Config& config = *simulation.configuration->Get_Prop_Entity_Config(id);
    Random_Generator& random = *simulation.random;
    const glm::vec3 position = request.position;
    Add_Position(simulation, entity, position);

    // An id_NONE option draws nothing: an invisible blocker lists only that.
    const int32_t sprite_id = config.sprite_options.count > 0
                                  ? int32_t(config.sprite_options[int32_t(random.Next() % uint32_t(config.sprite_options.count))])
                                  : -1;
    // The sprite index is Next() modulo the option count, so with 3 options a draw of 7 picks
    // option 1. A negative id, coming from an empty option list or an option that casts below
    // zero, leaves the prop without any sprite parts.
    if (sprite_id >= 0) {
        Add_Sprite(simulation, entity, sprite_id, config.highlight_sprite, config.shadow_id,
                   config.point_light_shadow_size * 0.5f);
        if (config.random_sprite_mirroring) {
            // The draw is taken before the sprite lookup, so it is consumed even if the sprite
            // record is missing. A draw of 0.8 keeps scale 1.0, while a draw of 0.3 flips the
            // sprite to -1.0.
            const float draw = random.Next_Float();
            if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity))
                sprite->horizontal_scale = draw > 0.5f ? 1.0f : -1.0f;
        }
    } else if (config.random_sprite_mirroring) {
        random.Next_Float();  // the draw belongs to the mirroring, sprite or not
    }

    // Only a positive strength adds a sway record; zero or a negative strength adds none.
    if (config.wind_strength > 0.0f) {
        if (Component_Wind_Sway* sway = simulation.components.Get<Component_Wind_Sway>().Add_Component(entity))
            sway->strength = config.wind_strength;
    }

    // The one-tile flag wins over collider_size. Its half extent of 0.5 fills exactly one unit
    // cell, and its tile record blocks that cell. A prop with neither the flag nor a positive
    // collider_size gets no body.
    if (config.collider_is_one_tile) {
        Add_Physics_Body(simulation, entity, PROP_ONE_TILE_BODY_KIND, 0.5f);
        Add_Tile_Collider(simulation, entity, position);
    } else if (config.collider_size > 0.0f) {
        // The configured size is halved, so a collider_size of 1.2 gives a body of 0.6.
        Add_Physics_Body(simulation, entity, PROP_BODY_KIND, config.collider_size * 0.5f);
    }

    if (config.sensor_type_base != Sensor_Type::st_NONE) {
        float size;
        uint8_t shape = 0;
        // A one-tile prop with no override gets shape 1 at 0.51, just past its 0.5 body. Otherwise
        // a positive override wins; failing that, half the collider size is used, so a size of 2.0
        // gives 1.0, and a prop with no collider and no override gets a sensor of size 0.
        if (config.collider_is_one_tile && config.sensor_size_override <= 0.0f) {
            size = 0.51f;
            shape = 1;
        } else {
            size = config.sensor_size_override > 0.0f ? config.sensor_size_override : config.collider_size * 0.5f;
        }
        Add_Sensor(simulation, entity, int32_t(config.sensor_type_base), shape, size);
    }

    // Only props with positive health become damageable. The prop record keeping the config id,
    // and any resistance, are added only in that case.
    if (config.full_health > 0) {
        Add_Health(simulation, entity, float(config.full_health));
        if (Component_Prop* prop = simulation.components.Get<Component_Prop>().Add_Component(entity)) prop->config = int32_t(id);
        if (config.damage_resist_level > 0) {
            if (Component_Damage_Resistance* resistance =
                    simulation.components.Get<Component_Damage_Resistance>().Add_Component(entity)) {
                resistance->flags = Resistance_Flags(config.damage_resist_level);
                resistance->countdown = -1.0f;
            }
        }
    }

    // A NONE id skips the check entirely. Any other id is added only when Factory_Check_Part
    // accepts its validity result.
    if (config.damage_av_cfg != Damage_Audiovisual_Config_Id::NONE &&
        Factory_Check_Part(entity, Is_Valid_Damage_Audiovisual_Config_Id(config.damage_av_cfg),
                           "Damage_Audiovisual_Config", int32_t(config.damage_av_cfg))) {
        if (Component_Damage_Audiovisual* av =
                simulation.components.Get<Component_Damage_Audiovisual>().Add_Component(entity))
            av->config = int32_t(config.damage_av_cfg);
    }

    if (config.ground_snap_config != Ground_Snap_Config_Id::NONE &&
        Factory_Check_Part(entity, Is_Valid_Ground_Snap_Config_Id(config.ground_snap_config), "Ground_Snap_Config",
                           int32_t(config.ground_snap_config))) {
        if (Component_Ground_Snap* snap = simulation.components.Get<Component_Ground_Snap>().Add_Component(entity)) {
            snap->config = int32_t(config.ground_snap_config);
            // Props snap with no extra height, whereas prop lights keep their z_offset when they
            // snap.
            snap->height_offset = 0.0f;
        }
    }

    // Each emitter is checked separately, so an invalid one is skipped while the rest are still
    // added. The set itself is created even if every emitter fails.
    if (config.idle_particle_emitters.count > 0) {
        if (Component_Particle_Emitter_Set* set = Add_Particle_Emitter_Set(simulation, entity)) {
            for (const Particle_Emission_Config_Id emitter : config.idle_particle_emitters)
                if (Factory_Check_Part(entity, Is_Valid_Particle_Emission_Config_Id(emitter), "Particle_Emission_Config",
                                       int32_t(emitter)))
                    Add_Emitter(*set, emitter);
        }
    }

    // The light is created at the prop's own position, with the prop as its parent.
    if (config.idle_light != Prop_Light_Config_Id::NONE)
        Create_Prop_Light_Child(simulation, config.idle_light, position, entity);
}

bool Setup_Prop_Light(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id, glm::vec3 position) {
    // A failed id check returns false before any record is added, so the entity is left untouched.
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Prop_Light_Config_Id(id), "Prop_Light_Config", int32_t(id)))
        return false;
    const Tweak_DB& db = *simulation.configuration;
    const Prop_Light_Config& config = *db.Get_Prop_Light_Config(id);
    // The light sits z_offset above the requested point, and ground snapping below keeps the same
    // offset so the height survives the snap.
    Add_Position(simulation, entity, glm::vec3(position.x, position.y, position.z + config.z_offset));
    if (config.ground_snapping) {
        if (Component_Ground_Snap* snap = simulation.components.Get<Component_Ground_Snap>().Add_Component(entity)) {
            snap->config = 0;
            snap->height_offset = config.z_offset;
        }
    }
    // If Add_Light returns null, the behaviour below is still added; only the colour scaling is
    // skipped.
    Component_Light* light = Add_Light(simulation, entity);
    if (light) Component_Light::From_Config(config, *light);
    if (config.has_behaviour) {
        Component_Prop_Light_Behaviour* behaviour =
            simulation.components.Get<Component_Prop_Light_Behaviour>().Add_Component(entity);
        if (behaviour) {
            Prop_Light::Init(*behaviour, db, id, *simulation.random);
            // The colour that From_Config filled is scaled by the behaviour's current intensity,
            // so the light starts at the behaviour's level rather than at the config's raw colour.
            if (light) light->colour *= behaviour->intensity.Value();
        }
    }
    return true;
}
