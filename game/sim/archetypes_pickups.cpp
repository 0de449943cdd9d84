// What the hero picks up or runs into: loot and loot boxes, spirits, gifts and
// weapon pickups, the level's exit portal and its chunks, signs, the hero's
// ball of death, damage areas and fires. Their processors run them afterwards.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"

namespace {

// The body kinds go to Add_Physics_Body, the skeleton row goes to Add_Spine_Visual for weapon
// pickups, and the style is stored on every sign for its balloon.
enum : int32_t {
    STILL_BODY_KIND = 10,
    EPIC_LOOT_BODY_KIND = 3,
    WEAPON_PICKUP_SKELETON = 9,
    SIGN_BALLOON_STYLE = 13,
};

// These ids are pinned because the code below relies on them: the portal chunk case adds 0 to 2 to
// chunk_1, which is right only while chunks 1 to 3 stay consecutive.
static_assert(int(Sprite_Assets::id_power_ball_of_death) == 541 && int(Sprite_Assets::id_objects_portal_chunk_1) == 418 &&
              int(Sprite_Assets::id_objects_portal_chunk_3) == 420 && int(Sprite_Assets::id_objects_sign_1) == 446 &&
              int(Sprite_Assets::id_objects_loot_box_1) == 411 && int(Sprite_Assets::id_collectable_spirit) == 79 &&
              int(Sprite_Assets::id_flare_star_2) == 779);
// Compilation fails if the damage action used by the ball of death is renumbered.
static_assert(int(Damage_Action_Config_Id::hero_powerup_ball_of_death) == 10);
// Fails to compile if the fire and weapon pickup emitters used by this file are renumbered.
static_assert(int(Particle_Emission_Config_Id::grass_fire_fire) == 10 &&
              int(Particle_Emission_Config_Id::grass_fire_smoke) == 11 &&
              int(Particle_Emission_Config_Id::weapon_pickup_ambient) == 55);
// Fails to compile if the weapon pickup light or the spirit ribbon ids used below are renumbered.
static_assert(int(Prop_Light_Config_Id::weapon_pickup) == 42 && int(Ribbon_Config_Id::spirit) == 0);
// Fails to compile if the audiovisual ids used by signs and loot boxes are renumbered.
static_assert(int(Damage_Audiovisual_Config_Id::prop_small_wood) == 7 &&
              int(Damage_Audiovisual_Config_Id::loot_box) == 2);
// Fails to compile if the looping sound that an exit portal plays is renumbered.
static_assert(int(Assets::Asset_Id::audio_portal_open_loop_sfx) == 155);

void Add_Damage_Audiovisual(Game_Simulation& simulation, Entity_Handle entity, Damage_Audiovisual_Config_Id id) {
    // Only the config is set; a null Add_Component result leaves the entity without the record.
    if (Component_Damage_Audiovisual* av = simulation.components.Get<Component_Damage_Audiovisual>().Add_Component(entity))
        av->config = int32_t(id);
}

void Add_Particle_Emitter(Game_Simulation& simulation, Entity_Handle entity, Particle_Emission_Config_Id id) {
    // Only the config is set; the other emitter fields keep what Add_Component gives them.
    if (Component_Particle_Emitter* emitter = simulation.components.Get<Component_Particle_Emitter>().Add_Component(entity))
        emitter->config = int32_t(id);
}

// An optional light of a configuration: none for -1, and for an id outside the
// table (logged).
Entity_Handle Optional_Prop_Light(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id,
                                  glm::vec3 position) {
    // NONE means no light, without a log; an id outside the table is reported as a part, and the
    // caller still gets ENTITY_NONE.
    if (id == Prop_Light_Config_Id::NONE ||
        !Factory_Check_Part(entity, Is_Valid_Prop_Light_Config_Id(id), "Prop_Light_Config", int32_t(id)))
        return ENTITY_NONE;
    // The light is its own entity at the given position; parenting it is left to the caller.
    return Create_Prop_Light_Entity(simulation, id, position);
}

// The ball damages on the player's side with a fixed action, no direction and a hit list it keeps.
// If the damage area cannot be set up, no sprite or ball record is added.
void Setup_Ball_Of_Death(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    Damage_Area_Payload area;
    area.source = request.Get_Hero_Ball_Of_Death_Params().source;
    area.owner = Owner_Type::player;
    area.action = Damage_Action_Config_Id::hero_powerup_ball_of_death;
    area.value = -1;
    area.direction = glm::vec2(0.0f);
    area.flag = 1;
    area.keep_hit_list = 1;
    if (!Setup_Damage_Area(simulation, entity, request.position, area)) return;
    Add_Sprite(simulation, entity, Sprite_Assets::id_power_ball_of_death, true, Ambient_Shadow_Config_Id::NONE, 0.2f);
    simulation.components.Get<Component_Hero_Ball_Of_Death>().Add_Component(entity);
}

void Setup_Portal_Level_Exit(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Portal_Level_Exit_Config_Id id = request.Get_Portal_Level_Exit_Params().config;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Portal_Level_Exit_Config_Id(id), "Portal_Level_Exit_Config",
                              int32_t(id)))
        return;
    // The exit portal pool is checked before anything is added, so a surplus portal is only
    // logged, with the handle of the first one, and posted for destruction.
    Component_Pool_Of<Component_Portal_Level_Exit>& portals = simulation.components.Get<Component_Portal_Level_Exit>();
    if (portals.Count() >= Component_Pool_Of<Component_Portal_Level_Exit>::CAPACITY) {
        Log_Message("Create_Entity_From_Request: the level has its exit portal %08x already; %08x not built",
                    portals.Handle_At(0), entity);
        simulation.spawn_queue->Post_Destroy(entity);
        return;
    }
    const Portal_Level_Exit_Config& config = *simulation.configuration->Get_Portal_Level_Exit_Config(id);
    Add_Position(simulation, entity, request.position);
    simulation.components.Get<Component_Ground_Snap>().Add_Component(entity);
    if (Component_Looping_Sound* sound = simulation.components.Get<Component_Looping_Sound>().Add_Component(entity)) {
        sound->asset = int32_t(Assets::Asset_Id::audio_portal_open_loop_sfx);
        sound->volume = 1.0f;
    }
    // The portal record is added after the ground snap and the looping sound.
    Component_Portal_Level_Exit* portal = portals.Add_Component(entity);
    // Lights stand spawn_z above the portal. They are made even when the portal record could not
    // be added, but they are stored only in a record that exists.
    const glm::vec3 raised(request.position.x, request.position.y, request.position.z + config.spawn_z);
    const Entity_Handle light_a = Optional_Prop_Light(simulation, entity, config.prop_light_a, raised);
    const Entity_Handle light_b = Optional_Prop_Light(simulation, entity, config.prop_light_b, raised);
    if (portal) {
        portal->config = id;
        portal->light_a = light_a;
        portal->light_b = light_b;
    }
}

// A sign can be destroyed: it has a still body, a sensor, 40 health and small wood damage effects.
// Its balloon starts as ENTITY_NONE, and its text id is copied from the request.
void Setup_Sign(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    Add_Position(simulation, entity, request.position);
    Add_Sprite(simulation, entity, Sprite_Assets::id_objects_sign_1, true, Ambient_Shadow_Config_Id(3), 0.1f);
    Add_Physics_Body(simulation, entity, STILL_BODY_KIND, 0.2f);
    Add_Sensor(simulation, entity, Sensor_Type::st_base_player_building, 0, 0.2f);
    Add_Health(simulation, entity, 40.0f);
    Add_Damage_Audiovisual(simulation, entity, Damage_Audiovisual_Config_Id::prop_small_wood);
    if (Component_Sign* sign = simulation.components.Get<Component_Sign>().Add_Component(entity)) {
        sign->balloon = ENTITY_NONE;
        sign->style = SIGN_BALLOON_STYLE;
        sign->text = int32_t(request.Get_Sign_Params().text);
    }
}

// Loot is placed drop_height above the request. The random variant picks both its picture and its
// light, and epic loot also gets a physics body.
void Setup_Loot(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Loot_Params p = request.Get_Loot_Params();
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Loot_Config_Id(p.config), "Loot_Config", int32_t(p.config)))
        return;
    const Loot_Config& config = *simulation.configuration->Get_Loot_Config(p.config);
    const glm::vec3 raised(request.position.x, request.position.y, request.position.z + config.drop_height);
    Add_Position(simulation, entity, raised);
    // A configuration without pictures makes loot without a sprite (and no
    // draw); a light list shorter than the pictures gives the later ones none.
    int32_t variant = -1;
    if (config.sprite_ids.count > 0) {
        // With three pictures the variant is 0, 1 or 2. The draw is taken only when the list has
        // entries, so an empty list changes how many draws the spawn takes.
        variant = int32_t(simulation.random->Next_Below(uint32_t(config.sprite_ids.count)));
        Add_Sprite(simulation, entity, int32_t(config.sprite_ids[variant]), true, config.ambient_shadow, 0.0f);
    }
    if (config.pfx_idle != Particle_Emission_Config_Id::NONE &&
        Factory_Check_Part(entity, Is_Valid_Particle_Emission_Config_Id(config.pfx_idle), "Particle_Emission_Config",
                           int32_t(config.pfx_idle)))
        Add_Particle_Emitter(simulation, entity, config.pfx_idle);
    Component_Loot* loot = simulation.components.Get<Component_Loot>().Add_Component(entity);
    if (loot) {
        loot->config = p.config;
        loot->z_velocity = p.upward_speed;
        loot->spawn_delay = p.delay;
        loot->first_bounce = 1;
        // Spawn effects need the request flag and non-epic loot; epic loot never gets them here.
        loot->spawn_effects = (p.flag != 0 && !config.is_epic) ? 1 : 0;
    }
    // With three pictures and two lights, variant 2 gets no light.
    if (variant >= 0 && variant < config.light_ids.count) {
        const Entity_Handle light = Optional_Prop_Light(simulation, entity, config.light_ids[variant], raised);
        if (!Entity_Is_None(light)) {
            // The light is kept only if it can be parented to the loot. If that fails, its records
            // are removed and the entity destroyed, so no stray light remains.
            if (simulation.entities->Set_Parent(entity, light)) {
                if (loot) {
                    loot->light = light;
                    loot->light_config = config.light_ids[variant];
                }
            } else {
                simulation.components.Remove_Entity(light);
                simulation.entities->Destroy(light);
            }
        }
    }
    // The body radius is half the configured collision size: a size of 1.0 gives 0.5.
    if (config.is_epic) Add_Physics_Body(simulation, entity, EPIC_LOOT_BODY_KIND, config.epic_collision_size * 0.5f);
}

// A loot box is a still, destructible object with 50 health; its loot box record carries no data
// here.
void Setup_Loot_Box(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    Add_Position(simulation, entity, request.position);
    Add_Sprite(simulation, entity, Sprite_Assets::id_objects_loot_box_1, true, Ambient_Shadow_Config_Id(5), 0.3f);
    Add_Physics_Body(simulation, entity, STILL_BODY_KIND, 0.4f);
    Add_Sensor(simulation, entity, Sensor_Type::st_base_player_building, 0, 0.4f);
    Add_Health(simulation, entity, 50.0f);
    Add_Damage_Audiovisual(simulation, entity, Damage_Audiovisual_Config_Id::loot_box);
    simulation.components.Get<Component_Loot_Box>().Add_Component(entity);
}

void Setup_Spirit(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    Add_Position(simulation, entity, request.position);
    if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, entity))
        sprite->sprite_id = Sprite_Assets::id_collectable_spirit;
    // The light starts with zero radius and a zero-scale star flare and casts no shadows.
    if (Component_Light* light = Add_Light(simulation, entity)) {
        light->radius = 0.0f;
        light->cast_shadows = 0;
        light->flare_sprite_id = Sprite_Assets::id_flare_star_2;
        light->flare_scale = 0.0f;
    }
    Component_Spirit* spirit = simulation.components.Get<Component_Spirit>().Add_Component(entity);
    // The trail is an entity of its own, which the spirit processor looks after.
    const Entity_Handle ribbon = Create_Ribbon_Entity(simulation, Ribbon_Config_Id::spirit);
    Random_Generator& random = *simulation.random;
    const float r1 = random.Next_Float(), r2 = random.Next_Float(), r3 = random.Next_Float();
    if (spirit) {
        spirit->value = request.Get_Spirit_Params().value;
        Spirit_Trail trail;
        trail.ribbon = ribbon;
        // The draws are stored in reverse: the last draw becomes the first phase.
        trail.phases[0] = r3;
        trail.phases[1] = r2;
        trail.phases[2] = r1;
        spirit->trails.Push(trail);
    }
}

// The gift's picture comes from its power-up config; an invalid id rejects the whole entity before
// anything is added.
void Setup_Gift(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Power_Up_Config_Id id = request.Get_Gift_Params().config;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Power_Up_Config_Id(id), "Power_Up_Config", int32_t(id)))
        return;
    Add_Position(simulation, entity, request.position);
    Add_Sprite(simulation, entity, int32_t(simulation.configuration->Get_Power_Up_Config(id)->gift_sprite), true,
               Ambient_Shadow_Config_Id(3), 0.0f);
    if (Component_Gift* gift = simulation.components.Get<Component_Gift>().Add_Component(entity)) gift->config = id;
}

void Setup_Weapon_Pickup(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request,
                         bool purchase_animation) {
    const Hero_Secondary_Weapon_Config_Id id = request.Get_Weapon_Pickup_Params().weapon;
    if (!Factory_Check_Entity(simulation, entity, Is_Valid_Hero_Secondary_Weapon_Config_Id(id),
                              "Hero_Secondary_Weapon_Config", int32_t(id)))
        return;
    const Hero_Secondary_Weapon_Config& config = *simulation.configuration->Get_Hero_Secondary_Weapon_Config(id);
    Add_Position(simulation, entity, request.position);
    Component_Spine_Instance* visual =
        Add_Spine_Visual(simulation, entity, WEAPON_PICKUP_SKELETON, true, Ambient_Shadow_Config_Id(3), 0.0f);
    // If the skeleton could not be made, the pickup is still built without a skin or animations.
    if (visual && visual->instance) {
        Spine_Skeleton_Instance& instance = *visual->instance;
        instance.Set_Skin(int32_t(config.skin_pickup_object));
        if (purchase_animation) {
            instance.Set_Animation(2, false);
        } else {
            instance.Set_Animation(0, false);
            instance.Add_Animation(1, true, 0);
        }
    }
    // The free animation record makes the Spine animator advance what was set here rather than run
    // a machine.
    simulation.components.Get<Component_Spine_Free_Animation>().Add_Component(entity);
    if (Component_Weapon_Pickup* pickup = simulation.components.Get<Component_Weapon_Pickup>().Add_Component(entity)) {
        pickup->weapon = id;
        if (purchase_animation) pickup->state = WEAPON_PICKUP_BOUGHT;
    }
    if (purchase_animation) return;
    simulation.components.Get<Component_Ground_Snap>().Add_Component(entity);
    Add_Particle_Emitter(simulation, entity, Particle_Emission_Config_Id::weapon_pickup_ambient);
    Create_Prop_Light_Child(simulation, Prop_Light_Config_Id::weapon_pickup, request.position, entity);
}

// Uses the basic fire config without an id check. The light timer is drawn before the spark timer,
// and that order fixes which draw each gets.
void Setup_Grass_Fire(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const Grass_Fire_Params p = request.Get_Grass_Fire_Params();
    const Fire_Config& config = *simulation.configuration->Get_Fire_Config(Fire_Config_Id::basic);
    Add_Position(simulation, entity, request.position);
    if (Component_Particle_Emitter_Set* set = Add_Particle_Emitter_Set(simulation, entity)) {
        Add_Emitter(*set, Particle_Emission_Config_Id::grass_fire_fire);
        Add_Emitter(*set, Particle_Emission_Config_Id::grass_fire_smoke);
    }
    Random_Generator& random = *simulation.random;
    const float light_timer = random.Range(config.light_spawn_time_range.x, config.light_spawn_time_range.y);
    const float spark_timer = random.Range(config.spark_spawn_time_range.x, config.spark_spawn_time_range.y);
    if (Component_Grass_Fire* fire = simulation.components.Get<Component_Grass_Fire>().Add_Component(entity)) {
        fire->generation = p.generation;
        fire->burn_time = p.burn_time;
        fire->elapsed = 0.0f;
        fire->spread_delay = p.spread_delay;
        fire->spark_timer = spark_timer;
        fire->light_timer = light_timer;
        // The first damage waits the configured first wait; burning and spreading come from the
        // request.
        fire->damage_timer = config.damage_first_wait;
    }
}

}  // namespace

// Dispatches pickup and hazard requests by type; other types reach the default case and get
// nothing here.
void Setup_Pickup_Or_Hazard(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    switch (request.type) {
    case Entity_Type::et_hero_ball_of_death: Setup_Ball_Of_Death(simulation, entity, request); break;
    case Entity_Type::et_portal_level_exit: Setup_Portal_Level_Exit(simulation, entity, request); break;
    case Entity_Type::et_portal_chunk:
        Add_Position(simulation, entity, request.position);
        // Next() % 3 gives 0 to 2, added to chunk_1: a draw of 7 gives 1 and the chunk 2 picture.
        Add_Sprite(simulation, entity, Sprite_Assets::id_objects_portal_chunk_1 + int32_t(simulation.random->Next() % 3u),
                   false, Ambient_Shadow_Config_Id::NONE, 0.0f);
        break;
    case Entity_Type::et_sign: Setup_Sign(simulation, entity, request); break;
    case Entity_Type::et_loot: Setup_Loot(simulation, entity, request); break;
    case Entity_Type::et_loot_box: Setup_Loot_Box(simulation, entity, request); break;
    case Entity_Type::et_spirit: Setup_Spirit(simulation, entity, request); break;
    case Entity_Type::et_gift: Setup_Gift(simulation, entity, request); break;
    case Entity_Type::et_weapon_pickup: Setup_Weapon_Pickup(simulation, entity, request, false); break;
    case Entity_Type::et_weapon_pickup_purchase_anim: Setup_Weapon_Pickup(simulation, entity, request, true); break;
    // Damage areas take their payload straight from the request's params.
    case Entity_Type::et_damage_area: Setup_Damage_Area(simulation, entity, request.position, request.Get_Damage_Area_Params()); break;
    case Entity_Type::et_grass_fire: Setup_Grass_Fire(simulation, entity, request); break;
    case Entity_Type::et_spread_fire_area: {
        // A spreading fire area only gets a position, and no check is made of its radius bits or
        // generation.
        const Spread_Fire_Area_Params p = request.Get_Spread_Fire_Area_Params();
        Add_Position(simulation, entity, request.position);
        if (Component_Spread_Fire_Area* area = simulation.components.Get<Component_Spread_Fire_Area>().Add_Component(entity)) {
            area->radius_bits = p.radius_bits;
            area->generation = p.generation;
        }
        break;
    }
    default: break;
    }
}
