// Visual and timed effects are entities too: emitters, light flashes, lightning,
// camera shakes, slow motion, ground warnings, ribbons, speech balloons; and the
// butterflies, corpses, meteorites and test objects built the same way. Their
// processors run them and post their destruction when they are over.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/speech_balloon_manager.h"
#include "game/tweaks/tweaks_simulation.h"

#include <cmath>
#include <cstdint>

namespace {

// Scales a Next_Float draw from the simulation's generator into a rotation angle; light effects
// and impact warnings use it to face a random way.
constexpr float TWO_PI = 6.2831855f;
// Added to the angle of a direction warning's direction, so the rotation is a quarter turn past
// the direction: a direction of (1, 0) gives atan2 = 0 and a rotation of HALF_PI.
constexpr float HALF_PI = 1.5707964f;
// A bolt shows for at least one step at 60 steps a second.
constexpr float LIGHTNING_MIN_LIFETIME = 1.0f / 60.0f;

// Compilation stops here if the sprite table moves the calibration tiles' ids that the grid
// calibrator cases and Setup_Calibration_Cube write into sprites.
static_assert(int(Sprite_Assets::id_proto_base_tile) == 551 && int(Sprite_Assets::id_proto_cube_tile) == 552);
// Pins the butterfly animation list ids that Setup_Butterfly picks among; a regenerated table that
// moves them fails to compile instead of giving butterflies other animations.
static_assert(int(Sprite_Assets::list_id_butterfly_1_basic) == 18 && int(Sprite_Assets::list_id_butterfly_3_basic) == 20);

// Named so that Setup_Meteorite's call to Create_Ribbon_Entity reads as the meteorite trail's
// ribbon configuration rather than a bare number.
enum : int32_t {
    METEORITE_RIBBON = 1,  // Ribbon_Config_Id of a meteorite's trail
};

// {sprite, 1, 1.0 x 5}, the ground and overlay warnings' picture.
template <typename Record>
void Add_Warning_Sprite(Game_Simulation& simulation, Entity_Handle entity, int32_t sprite_id) {
    // Add_Component can give null, and then the entity simply gets no warning picture of that
    // kind; otherwise the flag is 1 and every entry of values is 1.0.
    if (Record* record = simulation.components.Get<Record>().Add_Component(entity)) {
        record->sprite_id = uint16_t(sprite_id);
        record->flag = 1;
        for (float& value : record->values) value = 1.0f;
    }
}

// A tally field that the value does not fit is filled to the brim.
int16_t Clamp_To_16_Bits(int32_t value, const char* what, Entity_Handle entity) {
    // Values from 0 to INT16_MAX pass unchanged; anything else is logged and clamped: -3 becomes
    // 0, 40000 becomes 32767.
    if (value >= 0 && value <= INT16_MAX) return int16_t(value);
    Log_Message("Create_Entity_From_Request: meteorite %08x has %s %d, past 16 bits; %d kept", entity, what,
                int(value), value < 0 ? 0 : int(INT16_MAX));
    return value < 0 ? int16_t(0) : int16_t(INT16_MAX);
}

// Builds one emitter. When the configuration check fails the function returns before the entity
// gets a position, so nothing of it is set up here.
void Setup_Particle_Emitter(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Particle_Emitter_Params p = request.Get_Particle_Emitter_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Particle_Emission_Config_Id(p.config),
                              "Particle_Emission_Config", int32_t(p.config)))
        return;
    // The position goes in before the emitter record, which starts at age 0 with the request's
    // direction and the params' value as its sprite override.
    Add_Position(simulation, entity, request.position);
    if (Component_Particle_Emitter* emitter =
            simulation.components.Get<Component_Particle_Emitter>().Add_Component(entity)) {
        emitter->config = int32_t(p.config);
        emitter->sprite_override = p.value;
        emitter->direction = p.direction;
        emitter->age = 0.0f;
    }
}

// Unlike the single emitter, the entity is not rejected as a whole: it gets its position and set,
// then each listed id is added on its own. NONE entries are skipped silently, and an invalid id is
// reported as a part and skipped while the other ids are still added.
void Setup_Particle_Emitter_Multi(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Particle_Emitter_Multi_Params p = request.Get_Particle_Emitter_Multi_Params();
    Add_Position(simulation, entity, request.position);
    Component_Particle_Emitter_Set* set = Add_Particle_Emitter_Set(simulation, entity);
    // Without a set there is nothing to add emitters to, but the position stays on the entity.
    if (!set) return;
    for (const Particle_Emission_Config_Id id : p.configs)
        if (id != Particle_Emission_Config_Id::NONE &&
            Factory_Check_Part(entity, Is_Valid_Particle_Emission_Config_Id(id), "Particle_Emission_Config", int32_t(id)))
            Add_Emitter(*set, id);
}

// A light effect gets a random rotation, the effect record and then a light. The follow handle is
// the params' value reinterpreted as an Entity_Handle.
void Setup_Light_Effect(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Light_Effect_Params p = request.Get_Light_Effect_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Light_Effect_Config_Id(p.config), "Light_Effect_Config",
                              int32_t(p.config)))
        return;
    // The rotation is drawn only after the check passes, so a rejected config does not consume a
    // draw from the main generator.
    Add_Position(simulation, entity, request.position, simulation.random->Next_Float() * TWO_PI);
    if (Component_Light_Effect* effect = simulation.components.Get<Component_Light_Effect>().Add_Component(entity)) {
        effect->config = int32_t(p.config);
        effect->age = 0.0f;
        effect->follow = Entity_Handle(uint32_t(p.value));
    }
    // The light is added after the effect record; the light's own fields are left as Add_Light
    // makes them.
    Add_Light(simulation, entity);
}

// A bolt has no position record: it is placed only by its start and end points, with the middle
// point at the origin and seed 0 until its processor moves them.
void Setup_Lightning(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Lightning_Effect_Params p = request.Get_Lightning_Effect_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Lightning_Effect_Config_Id(p.config),
                              "Lightning_Effect_Config", int32_t(p.config)))
        return;
    // Dereferenced without a null test because the check above has proven the id valid.
    const Lightning_Effect_Config& config = *simulation.configuration->Get_Lightning_Effect_Config(p.config);
    float lifetime = simulation.random->Range(config.lifetime_range.x, config.lifetime_range.y);
    // The negated test catches NaN as well as zero and negative values: a range of (-0.2, 0.0) or
    // a NaN bound yields LIGHTNING_MIN_LIFETIME, 1/60 of a second.
    if (!(lifetime > 0.0f)) {
        // A bolt that never ends, or one gone before it shows.
        Log_Message("Create_Entity_From_Request: Lightning_Effect_Config %d gives a lifetime of %g; %g used",
                    int(p.config), double(lifetime), double(LIGHTNING_MIN_LIFETIME));
        lifetime = LIGHTNING_MIN_LIFETIME;
    }
    Component_Lightning_Effect* bolt = simulation.components.Get<Component_Lightning_Effect>().Add_Component(entity);
    // If the record cannot be added, the lifetime draw has still been taken from the generator.
    if (!bolt) return;
    bolt->config = p.config;
    bolt->lifetime = lifetime;
    // Base and current points start equal; the processor moves the current ones away from the base
    // ones.
    bolt->base_start = bolt->current_start = p.start;
    bolt->base_middle = bolt->current_middle = glm::vec3(0.0f);
    bolt->base_end = bolt->current_end = p.end;
    bolt->seed = 0;
}

// An impact warning has a random rotation, an overlay picture only, a light and a warning record.
// The record's delay comes from the params' value field and its age starts at 0.
void Setup_Impact_Warning(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Impact_Warning_Params p = request.Get_Impact_Warning_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Impact_Warning_Effect_Config_Id(p.config),
                              "Impact_Warning_Effect_Config", int32_t(p.config)))
        return;
    const Impact_Warning_Effect_Config& config = *simulation.configuration->Get_Impact_Warning_Effect_Config(p.config);
    Add_Position(simulation, entity, request.position, simulation.random->Next_Float() * TWO_PI);
    Add_Warning_Sprite<Component_Overlay_Sprite>(simulation, entity, int32_t(config.warning_sprite_id));
    // The light takes its sprite and colour from the config, lights sprites and casts no shadows.
    if (Component_Light* light = Add_Light(simulation, entity)) {
        light->light_sprite_id = uint16_t(config.point_light_sprite_id);
        light->colour = config.light_color;
        light->cast_shadows = 0;
        light->illuminate_sprites = 1;
        light->flare_sprite_id = -1;
    }
    // The warning record is added after the light; a failed light does not stop it.
    if (Component_Impact_Warning* warning = simulation.components.Get<Component_Impact_Warning>().Add_Component(entity)) {
        warning->config = p.config;
        warning->delay = p.value;
        warning->radius = p.radius;
        warning->age = 0.0f;
    }
}

// A direction warning is turned to face its direction and shows the same config picture twice, on
// the ground and as an overlay.
void Setup_Direction_Warning(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Direction_Warning_Params p = request.Get_Direction_Warning_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Direction_Warning_Effect_Config_Id(p.config),
                              "Direction_Warning_Effect_Config", int32_t(p.config)))
        return;
    const Direction_Warning_Effect_Config& config =
        *simulation.configuration->Get_Direction_Warning_Effect_Config(p.config);
    // atan2 of (0, 0) is 0, so a zero direction gives a rotation of HALF_PI, not an error.
    const float angle = std::atan2(p.direction.y, p.direction.x);
    Add_Position(simulation, entity, request.position, angle + HALF_PI);
    Add_Warning_Sprite<Component_Ground_Sprite>(simulation, entity, int32_t(config.warning_sprite_id));
    Add_Warning_Sprite<Component_Overlay_Sprite>(simulation, entity, int32_t(config.warning_sprite_id));
    if (Component_Direction_Warning* warning =
            simulation.components.Get<Component_Direction_Warning>().Add_Component(entity)) {
        warning->config = p.config;
        warning->delay = p.delay;
    }
}

// Every butterfly takes 13 draws from the main generator in a fixed order: the animation, the
// speed, the start step, then nine floats. This holds even when the animation has no frames, so
// the following spawns see the same sequence.
void Setup_Butterfly(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    Random_Generator& random = *simulation.random;
    Add_Position(simulation, entity, request.position);
    // The sprite is added without a picture; the frame loop record below is what chooses its
    // frames.
    Add_Sprite(simulation, entity, 0xFFFF, false, Ambient_Shadow_Config_Id::NONE, 0.0f);

    static constexpr int32_t ANIMATIONS[3] = {Sprite_Assets::list_id_butterfly_1_basic,
                                              Sprite_Assets::list_id_butterfly_2_basic,
                                              Sprite_Assets::list_id_butterfly_3_basic};
    // Next_Below(3) indexes the three listed animations, so each is picked by its own draw value.
    const int32_t animation = ANIMATIONS[random.Next_Below(3)];
    // The loop's duration factor is the draw plus 0.5: a draw of 0.5 gives a factor of 1.0.
    const float speed = random.Next_Float() + 0.5f;
    const uint32_t step = random.Next();
    // With no sprite database, or an animation with no frames, the loop still gets added and
    // starts at frame 0 after a log line.
    const Sprite_Animation* frames = simulation.sprites ? simulation.sprites->Get_Animation(animation) : nullptr;
    int32_t start_frame = 0;
    if (frames && frames->count > 0) {
        // Spreads start frames over the animation: with 8 frames, a step of 27 starts at frame 3.
        start_frame = int32_t(step % uint32_t(frames->count));
    } else {
        Log_Message("Create_Entity_From_Request: butterfly animation %d has no frames; the butterfly starts at frame 0",
                    int(animation));
    }
    if (Component_Sprite_Frame_Loop* loop = simulation.components.Get<Component_Sprite_Frame_Loop>().Add_Component(entity)) {
        loop->animation = animation;
        loop->frame = start_frame;
        loop->time = 0.0f;
        loop->duration_factor = speed;
    }

    float r[10];
    // The draws fill r[1] to r[9] in order and are read back from r[9] down, so which draw feeds
    // which axis is fixed by these indices.
    for (int32_t i = 1; i <= 9; ++i) r[i] = random.Next_Float();
    if (Component_Butterfly* fly = simulation.components.Get<Component_Butterfly>().Add_Component(entity)) {
        fly->home = request.position;
        // For draws of 0.5, offset_a becomes (-0.5, -0.5, 0.25) and offset_b becomes (0.5, 0.5,
        // 0.65); speeds are each draw plus 0.5, and phases start at zero.
        fly->offset_a = glm::vec3(r[6] * 0.5f - 0.75f, r[5] * 0.5f - 0.75f, r[4] * 0.3f + 0.1f);
        fly->offset_b = glm::vec3(r[9] * 0.5f + 0.25f, r[8] * 0.5f + 0.25f, r[7] * 0.3f + 0.5f);
        fly->speeds = glm::vec3(r[3] + 0.5f, r[2] + 0.5f, r[1] + 0.5f);
        fly->phases = glm::vec3(0.0f);
    }
}

// A corpse is never rejected. A bad shadow id is reported as a part and replaced by NONE, and the
// corpse is built without a shadow.
void Setup_Corpse(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Corpse_Params p = request.Get_Corpse_Params();
    Ambient_Shadow_Config_Id shadow = p.shadow;
    if (shadow != Ambient_Shadow_Config_Id::NONE &&
        !Factory_Check_Part(entity, Is_Valid_Ambient_Shadow_Config_Id(shadow), "Ambient_Shadow_Config", int32_t(shadow)))
        shadow = Ambient_Shadow_Config_Id::NONE;
    Add_Position(simulation, entity, request.position);
    // Only the low 16 bits of the params' sprite reach Add_Sprite.
    Add_Sprite(simulation, entity, p.sprite & 0xFFFF, false, shadow, p.point_light_shadow_size);
    // Mirroring is applied after Add_Sprite by finding the sprite again and setting its horizontal
    // scale to -1; if no sprite was made, the flag has no effect.
    if (p.mirror != 0) {
        if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity))
            sprite->horizontal_scale = -1.0f;
    }
    simulation.components.Get<Component_Ground_Snap>().Add_Component(entity);
    // The corpse's occluder radius reuses the same size the sprite got as its point light shadow
    // size.
    if (Component_Corpse* corpse = simulation.components.Get<Component_Corpse>().Add_Component(entity))
        corpse->occluder_radius = p.point_light_shadow_size;
}

// A meteorite may have no group, but a group it names must be valid or the whole entity is
// rejected. Only a grouped meteorite with a wave of 0 or more gets a wave tally.
void Setup_Meteorite(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Meteorite_Params p = request.Get_Meteorite_Params();
    // A meteorite without a group is a plain falling rock.
    const bool has_group = p.group != Group_Spawn_Config_Id::NONE;
    if (!Factory_Check_Entity(simulation, entity, !has_group || Is_Valid_Group_Spawn_Config_Id(p.group),
                              "Group_Spawn_Config", int32_t(p.group)))
        return;
    Add_Position(simulation, entity, request.position);
    Add_Blank_Sprite(simulation, entity);
    if (has_group && p.wave >= 0) {
        // The group is known valid here, because has_group made the check above test its id.
        const int32_t units = simulation.configuration->Get_Group_Spawn_Config(p.group)->unit_count;
        if (Component_Wave_Tally* tally = simulation.components.Get<Component_Wave_Tally>().Add_Component(entity)) {
            // The tally's fields are 16 bits, so a wave or unit count beyond INT16_MAX is logged
            // and clamped rather than wrapped.
            tally->wave_id = Clamp_To_16_Bits(p.wave, "wave", entity);
            tally->unit_count = Clamp_To_16_Bits(units, "a unit count of", entity);
        }
    }
    // The trail outlives the meteorite's fall, so it is no child of it.
    const Entity_Handle ribbon = Create_Ribbon_Entity(simulation, Ribbon_Config_Id(METEORITE_RIBBON));
    if (Component_Meteorite* meteorite = simulation.components.Get<Component_Meteorite>().Add_Component(entity)) {
        meteorite->group = p.group;
        meteorite->target = request.position;
        // Any delay that is NaN, infinite, zero or negative becomes 0: -2 gives 0, and 1.5 stays
        // 1.5.
        meteorite->delay = std::isfinite(p.delay) && p.delay > 0.0f ? p.delay : 0.0f;
        meteorite->ribbon = ribbon;
    }
}

// The balloon's record holds style and lifetime; its node is built only when the simulation has a
// speech balloon manager, and is otherwise left as Add_Component made it.
void Setup_Speech_Balloon(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Speech_Balloon_Params p = request.Get_Speech_Balloon_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Speech_Balloon_Style_Config_Id(p.style),
                              "Speech_Balloon_Style_Config", int32_t(p.style)))
        return;
    Add_Position(simulation, entity, request.position);
    Component_Speech_Balloon* balloon = simulation.components.Get<Component_Speech_Balloon>().Add_Component(entity);
    if (!balloon) return;
    balloon->style = p.style;
    balloon->lifetime = p.lifetime;
    // The text lives in the queue's store only until this flush ends: the nodes
    // are built now.
    if (simulation.speech_balloons)
        balloon->node = simulation.speech_balloons->Build_Balloon(p.style, simulation.spawn_queue->Text_At(p.text));
}

// The first piece is the entity itself; the other two are children made at their heights. A child
// that cannot be made is skipped, and the other pieces are still built.
void Setup_Calibration_Cube(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position) {
    // Pieces at 0, 1 and 3 steps up: the gap shows whether the steps line up.
    static constexpr float STEPS[3] = {0.0f, 1.0f, 3.0f};
    for (int32_t k = 0; k < 3; ++k) {
        // With a height stepping of 0.5, the pieces stand at z, z + 0.5 and z + 1.5.
        const glm::vec3 at(position.x, position.y, position.z + STEPS[k] * tile_geometry__height_stepping);
        Entity_Handle piece = entity;
        if (k == 0)
            Add_Position(simulation, entity, at);
        else
            piece = Create_Child_Entity_At(simulation, entity, at);
        if (Entity_Is_None(piece)) continue;
        if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, piece))
            sprite->sprite_id = Sprite_Assets::id_proto_cube_tile;
    }
}

// Records of one config id and an elapsed time (or nothing more), with no place.
template <typename Record, typename Id>
void Add_Timed_Record(Game_Simulation& simulation, Entity_Handle entity, Id id) {
    // decltype converts the id to whatever type the record's config field has, so one template
    // serves records whose config field is typed differently; the record's other fields keep what
    // Add_Component gives them.
    if (Record* record = simulation.components.Get<Record>().Add_Component(entity)) record->config = decltype(record->config)(id);
}

}  // namespace

// Dispatches a spawn request by its type; types not listed reach the default case and get nothing
// here.
void Setup_Effect(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const glm::vec3 position = request.position;
    switch (request.type) {
    case Entity_Type::et_particle_emitter: Setup_Particle_Emitter(simulation, entity, request); break;
    case Entity_Type::et_particle_emitter_multi: Setup_Particle_Emitter_Multi(simulation, entity, request); break;
    // Shockwaves, light columns and ground splats are placed at the request position; ambient
    // lighting, time delays, camera shakes and ribbons get no position in this switch.
    case Entity_Type::et_shockwave_effect: {
        const Particle_Shockwave_Config_Id id = request.Get_Shockwave_Params().config;
        if (!Factory_Check_Entity(simulation, entity, Is_Valid_Particle_Shockwave_Config_Id(id),
                                  "Particle_Shockwave_Config", int32_t(id)))
            break;
        Add_Position(simulation, entity, position);
        Add_Timed_Record<Component_Shockwave>(simulation, entity, id);
        break;
    }
    case Entity_Type::et_light_effect: Setup_Light_Effect(simulation, entity, request); break;
    case Entity_Type::et_lightning_effect: Setup_Lightning(simulation, entity, request); break;
    case Entity_Type::et_ambient_lighting_effect: {
        const Ambient_Lighting_Effect_Config_Id id = request.Get_Ambient_Lighting_Effect_Params().config;
        if (Factory_Check_Entity(simulation, entity, Is_Valid_Ambient_Lighting_Effect_Config_Id(id),
                                 "Ambient_Lighting_Effect_Config", int32_t(id)))
            Add_Timed_Record<Component_Ambient_Lighting_Effect>(simulation, entity, id);
        break;
    }
    case Entity_Type::et_impact_warning_effect: Setup_Impact_Warning(simulation, entity, request); break;
    case Entity_Type::et_direction_warning_effect: Setup_Direction_Warning(simulation, entity, request); break;
    case Entity_Type::et_ground_splat_circle_effect: {
        const Ground_Splat_Circle_Params p = request.Get_Ground_Splat_Circle_Params();
        if (!Factory_Check_Entity(simulation, entity, Is_Valid_Ground_Splat_Circle_Effect_Config_Id(p.config),
                                  "Ground_Splat_Circle_Effect_Config", int32_t(p.config)))
            break;
        Add_Position(simulation, entity, position);
        // A ground splat carries an empty splat circle record next to the effect record that holds
        // its config, radius parameter and follow handle.
        simulation.components.Get<Component_Splat_Circle>().Add_Component(entity);
        if (Component_Ground_Splat_Circle_Effect* splat =
                simulation.components.Get<Component_Ground_Splat_Circle_Effect>().Add_Component(entity)) {
            splat->config = p.config;
            splat->radius_parameter = p.radius_parameter;
            splat->follow = p.follow;
        }
        break;
    }
    case Entity_Type::et_time_delay_effect: {
        const Time_Delay_Config_Id id = request.Get_Time_Delay_Params().config;
        if (Factory_Check_Entity(simulation, entity, Is_Valid_Time_Delay_Config_Id(id), "Time_Delay_Config", int32_t(id)))
            Add_Timed_Record<Component_Time_Delay>(simulation, entity, id);
        break;
    }
    case Entity_Type::et_camera_shake_effect: {
        const Camera_Shake_Config_Id id = request.Get_Camera_Shake_Params().config;
        if (Factory_Check_Entity(simulation, entity, Is_Valid_Camera_Shake_Config_Id(id), "Camera_Shake_Config",
                                 int32_t(id)))
            Add_Timed_Record<Component_Camera_Shake>(simulation, entity, id);
        break;
    }
    case Entity_Type::et_swipe_animation: {
        const Swipe_Animation_Params p = request.Get_Swipe_Animation_Params();
        if (!Factory_Check_Entity(simulation, entity, Is_Valid_Swipe_Animation_Config_Id(p.config),
                                  "Swipe_Animation_Config", int32_t(p.config)))
            break;
        Add_Position(simulation, entity, position, p.rotation);
        if (Component_Swipe_Animation* swipe = simulation.components.Get<Component_Swipe_Animation>().Add_Component(entity))
            swipe->Init(*simulation.random, p.config, p.mirror, p.follow);
        break;
    }
    case Entity_Type::et_light_column: {
        const Light_Column_Config_Id id = request.Get_Light_Column_Params().config;
        if (!Factory_Check_Entity(simulation, entity, Is_Valid_Light_Column_Config_Id(id), "Light_Column_Config",
                                  int32_t(id)))
            break;
        Add_Position(simulation, entity, position);
        Add_Timed_Record<Component_Light_Column>(simulation, entity, id);
        break;
    }
    case Entity_Type::et_ribbon: {
        const Ribbon_Config_Id id = request.Get_Ribbon_Params().config;
        if (Factory_Check_Entity(simulation, entity, Is_Valid_Ribbon_Config_Id(id), "Ribbon_Config", int32_t(id)))
            Add_Ribbon(simulation, entity, id);
        break;
    }
    case Entity_Type::et_butterfly: Setup_Butterfly(simulation, entity, request); break;
    case Entity_Type::et_corpse: Setup_Corpse(simulation, entity, request); break;
    case Entity_Type::et_meteorite: Setup_Meteorite(simulation, entity, request); break;
    case Entity_Type::et_speech_balloon: Setup_Speech_Balloon(simulation, entity, request); break;
    // A fixed test light half a unit above the request position, with no config behind it and no
    // check.
    case Entity_Type::et_point_light_test:
        Add_Position(simulation, entity, glm::vec3(position.x, position.y, position.z + 0.5f));
        if (Component_Light* light = Add_Light(simulation, entity)) {
            light->colour = glm::vec3(0.7f, 0.7f, 0.35f);
            light->radius = 5.0f;
            light->cast_shadows = 1;
            light->illuminate_sprites = 1;
        }
        break;
    // A single base tile, with its picture written into a blank sprite.
    case Entity_Type::et_grid_calibrator_base:
        Add_Position(simulation, entity, position);
        if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, entity))
            sprite->sprite_id = Sprite_Assets::id_proto_base_tile;
        break;
    case Entity_Type::et_grid_calibrator_cube: Setup_Calibration_Cube(simulation, entity, position); break;
    default: break;
    }
}
