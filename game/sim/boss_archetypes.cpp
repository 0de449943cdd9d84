// The bosses: one entity each with health, body, sensor, drawing and a boss
// record, and the entities it drives (companion, muzzles, damage areas, lists,
// tentacle segments, shield pieces, generators, eye and shooters).
#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/projectile_archetypes.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/structure_archetypes.h"
#include "game/sim/unit_archetypes.h"

namespace {

// Fails the build if any of these sprite ids moves, since the code below casts them to uint16_t
// and picks a tentacle middle sprite by adding 0 to 2 to tentacle_middle_1.
static_assert(int(Sprite_Assets::id_boss_boss_6_ball) == 6 && int(Sprite_Assets::id_boss_boss_2_tentacle_end) == 1 &&
                  int(Sprite_Assets::id_boss_boss_2_tentacle_middle_1) == 2 &&
                  int(Sprite_Assets::id_boss_boss_6_shield_piece) == 10 &&
                  int(Sprite_Assets::id_meteorite_boss_skull) == 306 &&
                  int(Sprite_Assets::id_buildings_boss_3_generator) == 12 &&
                  int(Sprite_Assets::id_buildings_boss_5_generator) == 13 &&
                  int(Sprite_Assets::id_boss_boss_5_shooter) == 5,
              "the bosses keep their sprites");

// Consecutive type ids, so BOSS_1_METEORITE is 163 and BOSS_DIRECTOR is 173; Setup_Boss and
// Find_Row compare request.type against these values.
enum : int32_t {
    BOSS_1 = 162,
    BOSS_1_METEORITE,
    BOSS_2,
    BOSS_3,
    BOSS_3_GENERATOR,
    BOSS_4,
    BOSS_5,
    BOSS_5_GENERATOR,
    BOSS_5_SHOOTER,
    BOSS_6,
    BOSS_SHEEP,
    BOSS_DIRECTOR,
};
// Passed to Add_Physics_Body: the Director gets the static kind, while every other boss, the Boss
// 5 eye body and the shooter get the moving-static kind.
enum : uint8_t { COLLIDER_MOVING_STATIC = 9, COLLIDER_STATIC = 10 };
// BOSS_2_SEGMENTS is the number of tentacle part entities Boss 2 creates, one per part of each
// tentacle; Boss_Has_Room reserves that many.
enum : int32_t { OWNER_ENEMY = 1, OWNER_NEUTRAL = 3, BOSS_2_SEGMENTS = BOSS_2_TENTACLE_COUNT * BOSS_2_TENTACLE_PARTS };
constexpr float TWO_PI = 6.2831855f;
// Used only by the default branch of Sizes_Of, which means the Director and any type without its
// own case.
constexpr float DIRECTOR_HEALTH = 999999.0f;
// Used as the Director's body radius, shadow size and sensor size in place of a size taken from
// configuration.
constexpr float DIRECTOR_SIZE = 0.5f;
constexpr float BOSS_2_MIX_SECONDS = 0.4f;
// Sensor size of Boss 6's shield core.
constexpr float SHIELD_CORE_SENSOR = 0.01f;

// How one boss differs within the common list.
struct Boss_Row {
    // Find_Row matches this field against request.type.
    int32_t type;
    int32_t damage_av;  // -1: none
    int32_t name;       // L10n::Id
    // Passed unchanged to Add_Sensor, together with sensor_shape.
    uint8_t sensor_category;
    uint8_t sensor_shape;
    // Only the Boss 6 row holds -1, so it is the only boss drawn with the ball sprite instead of
    // an animation state machine.
    int32_t machine;  // Animation_SM; -1: a plain sprite
    int32_t shadow;   // Ambient_Shadow_Config_Id
    // Only read when the boss is not the Director, whose shadow is always DIRECTOR_SIZE.
    bool shadow_size_is_radius;  // else 0
};
// One row per boss that Add_Common builds. The meteorite, generators and shooter have no row,
// because Setup_Boss handles them before it looks a row up.
const Boss_Row BOSS_ROWS[] = {
    {BOSS_1, 40, 295, 25, 0, 2, 11, true},  {BOSS_2, 41, 296, 5, 0, 3, 12, false},
    {BOSS_3, 42, 297, 25, 1, 4, 13, true},  {BOSS_4, 44, 298, 25, 0, 5, 14, true},
    {BOSS_5, 45, 299, 25, 0, 6, 15, false}, {BOSS_6, 49, 300, 1, 0, -1, 17, false},
    {BOSS_SHEEP, 50, 301, 25, 0, 7, 17, true}, {BOSS_DIRECTOR, -1, 302, 4, 0, 8, 17, false},
};

// Linear scan over the eight rows; a type without a row gives nullptr, and Setup_Boss then adds
// nothing.
const Boss_Row* Find_Row(int32_t type) {
    for (const Boss_Row& row : BOSS_ROWS)
        if (row.type == type) return &row;
    return nullptr;
}

template <typename Record>
Record* Add(Game_Simulation& simulation, Entity_Handle entity) {
    // May return null, so callers that write fields check the pointer first; calls made only for
    // the component's presence ignore it.
    return simulation.components.Get<Record>().Add_Component(entity);
}

void Init_Shout(Boss_Shout_Sequence& shout, Speech_Balloon_Style_Config_Id style, Assets::Asset_Id sound) {
    shout.style = int32_t(style);
    // Every shout starts with a count of zero; only the style and the sound differ between bosses.
    shout.count = 0;
    shout.sound = int32_t(sound);
}

void Arm_Slot(Game_Simulation& simulation, Entity_Handle boss, Boss_Weapon_Slot& slot, Weapon_Config_Id weapon,
              glm::vec3 position) {
    // The muzzle is a child of the boss placed at position. The weapon is initialised even when
    // the muzzle could not be created and the slot holds ENTITY_NONE.
    slot.muzzle = Create_Child_Entity_At(simulation, boss, position);
    Unit_Weapon::Init(slot.weapon, weapon);
}

// A damage area hung under the boss at once, working from the first step.
Entity_Handle Attach_Damage_Area(Game_Simulation& simulation, Entity_Handle boss, Owner_Type owner,
                                 Damage_Action_Config_Id action, uint8_t flag) {
    // Returns ENTITY_NONE when either the create or the parenting fails, so callers store that
    // value as it is.
    const Entity_Handle area = simulation.entities->Create();
    if (Entity_Is_None(area)) return area;
    // An area that cannot hang under the boss is destroyed at once, so it never exists without the
    // boss as its parent.
    if (!simulation.entities->Set_Parent(boss, area)) {
        simulation.entities->Destroy(area);
        return ENTITY_NONE;
    }
    Damage_Area_Payload payload;
    Damage_Area_Payload::Init(payload);
    payload.source = boss;
    payload.owner = owner;
    payload.action = action;
    // payload.flag is always 1; the caller's flag argument goes into keep_hit_list instead. Boss
    // 2's twisters and Boss 4's clearer pass 0, while Boss 4's boost area and Boss 6's shield
    // damager pass 1.
    payload.value = -1;
    payload.flag = 1;
    payload.keep_hit_list = flag;
    // The offset is zero, so the area sits at its parent's position.
    Setup_Damage_Area(simulation, area, glm::vec3(0.0f), payload);
    return area;
}

struct Boss_Sizes {
    float health = 0.0f;
    float radius = 0.0f;
};

// Every boss reads configuration id 0, and its radius is half the configured collider size; for
// example, a move_collider_size of 3 gives a body and sensor radius of 1.5. Boss 6 takes
// base_collider_size instead of move_collider_size.
Boss_Sizes Sizes_Of(const Tweak_DB& db, int32_t type) {
    switch (type) {
        case BOSS_1: return {db.Get_Boss_1_Config(Boss_1_Config_Id(0))->full_health, db.Get_Boss_1_Config(Boss_1_Config_Id(0))->move_collider_size * 0.5f};
        case BOSS_2: return {db.Get_Boss_2_Config(Boss_2_Config_Id(0))->full_health, db.Get_Boss_2_Config(Boss_2_Config_Id(0))->move_collider_size * 0.5f};
        case BOSS_3: return {db.Get_Boss_3_Config(Boss_3_Config_Id(0))->full_health, db.Get_Boss_3_Config(Boss_3_Config_Id(0))->move_collider_size * 0.5f};
        case BOSS_4: return {db.Get_Boss_4_Config(Boss_4_Config_Id(0))->full_health, db.Get_Boss_4_Config(Boss_4_Config_Id(0))->move_collider_size * 0.5f};
        case BOSS_5: return {db.Get_Boss_5_Config(Boss_5_Config_Id(0))->full_health, db.Get_Boss_5_Config(Boss_5_Config_Id(0))->move_collider_size * 0.5f};
        case BOSS_6: return {db.Get_Boss_6_Config(Boss_6_Config_Id(0))->full_health, db.Get_Boss_6_Config(Boss_6_Config_Id(0))->base_collider_size * 0.5f};
        case BOSS_SHEEP: return {db.Get_Boss_Sheep_Config(Boss_Sheep_Config_Id(0))->full_health, db.Get_Boss_Sheep_Config(Boss_Sheep_Config_Id(0))->move_collider_size * 0.5f};
        default: return {DIRECTOR_HEALTH, DIRECTOR_SIZE};
    }
}

// What a boss needs before anything of it is built: its record's single slot,
// the companion's marker, and the entities of its parts.
bool Boss_Has_Room(Game_Simulation& simulation, Entity_Handle boss, int32_t type) {
    // Collects what Factory_Room reports so that Factory_Check_Room can use it when something has
    // no room.
    const char* full = nullptr;
    bool room = true;
    int32_t entities = 1;  // the companion
    switch (type) {
        case BOSS_1: room = Factory_Room<Component_Boss_1_Skull>(simulation, &full); break;
        case BOSS_2:
            room = Factory_Room<Component_Boss_2>(simulation, &full);
            // The cannon muzzle, the bombard list, the two twister damage areas, and one entity
            // per tentacle part.
            entities += 1 + 1 + 2 + BOSS_2_SEGMENTS;
            break;
        // The beam target point.
        case BOSS_3: room = Factory_Room<Component_Boss_3>(simulation, &full); entities += 1; break;
        // The beam muzzles plus the environment clearer and boost damage areas.
        case BOSS_4: room = Factory_Room<Component_Boss_4>(simulation, &full); entities += 2 + 2; break;
        // The highlight light, the eye body, and the beam muzzles.
        case BOSS_5: room = Factory_Room<Component_Boss_5>(simulation, &full); entities += 1 + 1 + 3; break;
        case BOSS_6:
            // Boss 6 also needs one Component_Shield_Piece per shield piece and its marker
            // component.
            room = Factory_Room<Component_Boss_6>(simulation, &full) &&
                   Factory_Room<Component_Shield_Piece>(simulation, &full, BOSS_6_SHIELD_PIECES) &&
                   Factory_Room<Component_Boss_6_Marker>(simulation, &full);
            // The shield pieces, the shield core, the shield damage area, and one muzzle per
            // weapon.
            entities += BOSS_6_SHIELD_PIECES + 1 + 1 + BOSS_6_WEAPONS;
            break;
        case BOSS_SHEEP: room = Factory_Room<Component_Boss_Sheep>(simulation, &full); break;
        // The Director creates no companion or other entity, so it asks for no entities and skips
        // the Captain marker check below.
        case BOSS_DIRECTOR: room = Factory_Room<Component_Boss_Director>(simulation, &full); entities = 0; break;
        default: break;
    }
    // Every companion carries a Component_Captain_Marker. Bosses 1 and Sheep still count 1 here,
    // for their companion.
    if (room && entities > 0) room = Factory_Room<Component_Captain_Marker>(simulation, &full);
    // When this returns false, Setup_Boss adds no component at all to the boss.
    return Factory_Check_Room(simulation, boss, room, &full, entities);
}

// The common components in their order, with each boss's exceptions.
void Add_Common(Game_Simulation& simulation, Entity_Handle boss, const Boss_Row& row, glm::vec3 position,
                Boss_Sizes sizes) {
    const int32_t type = row.type;
    const bool director = type == BOSS_DIRECTOR;
    const auto add_visual = [&] {
        // Rows flagged shadow_size_is_radius use the body radius, the Director uses DIRECTOR_SIZE,
        // and every other boss gets 0; for example, Boss 2's row has false and so gets a 0 shadow.
        const float shadow_size = director ? DIRECTOR_SIZE : (row.shadow_size_is_radius ? sizes.radius : 0.0f);
        if (row.machine < 0)
            Add_Sprite(simulation, boss, Sprite_Assets::id_boss_boss_6_ball, true, Ambient_Shadow_Config_Id(row.shadow),
                       shadow_size);
        else
            Add_Animated_Visual(simulation, boss, Animation_SM(row.machine), true, Ambient_Shadow_Config_Id(row.shadow),
                                shadow_size);
    };
    const auto add_bar = [&] {
        if (Component_Boss_Bar* bar = Add<Component_Boss_Bar>(simulation, boss)) bar->name = row.name;
    };
    const auto add_damage_av = [&] {
        // Only the Director's row holds -1, so it is the only boss without a damage audiovisual.
        if (row.damage_av >= 0)
            if (Component_Damage_Audiovisual* av = Add<Component_Damage_Audiovisual>(simulation, boss))
                av->config = row.damage_av;
    };

    Add_Position(simulation, boss, position);
    Add_Health(simulation, boss, sizes.health);
    // Only Bosses 1 and 2 record hits per frame.
    if (type == BOSS_1 || type == BOSS_2) Add<Component_Frame_Hits>(simulation, boss);
    // Every boss except Boss 6 and the Director gets damage factors.
    if (type != BOSS_6 && !director) Add<Component_Boss_Damage_Factors>(simulation, boss);
    // The Director's resistance countdown starts at -1, as Boss 6's shield core does below.
    if (director)
        if (Component_Damage_Resistance* resist = Add<Component_Damage_Resistance>(simulation, boss))
            resist->countdown = -1.0f;
    if (Component_Owner* owner = Add<Component_Owner>(simulation, boss)) owner->owner = director ? OWNER_NEUTRAL : OWNER_ENEMY;
    if (director) {
        // The Director is drawn before its bar and shows no damage.
        add_visual();
        add_bar();
    } else if (type == BOSS_4 || type == BOSS_5) {
        add_bar();
        add_damage_av();
    } else {
        add_damage_av();
        add_bar();
    }
    // Boss 6 is drawn before it gets a body and a sensor, while the other bosses are drawn after
    // them, further down.
    if (type == BOSS_6) add_visual();
    if (type == BOSS_5) Add_Looping_Sound(simulation, boss, int32_t(Assets::Asset_Id::audio_status_shocked_sfx), 0.0f);
    // Only the Director's body is fully static.
    const uint8_t kind = director ? COLLIDER_STATIC : COLLIDER_MOVING_STATIC;
    Add_Physics_Body(simulation, boss, kind, sizes.radius);
    Add_Sensor(simulation, boss, row.sensor_category, row.sensor_shape, director ? DIRECTOR_SIZE : sizes.radius);
    // Boss 6 gets its marker instead of a second visual; Boss_Has_Room has already reserved room
    // for that marker.
    if (type == BOSS_6) {
        if (Component_Boss_6_Marker* marker = Add<Component_Boss_6_Marker>(simulation, boss)) marker->value = 1;
    } else if (!director) {
        add_visual();
    }
    // Only Boss 4 has a shield and shield links.
    if (type == BOSS_4) {
        Add_Shield(simulation, boss);
        Add_Shield_Links(simulation, boss);
    }
    // The Director gets a hit flag, every other boss except Boss 6 gets a status byte, and Boss 6
    // gets neither.
    if (director)
        Add<Component_Hit_Flag>(simulation, boss);
    else if (type != BOSS_6)
        Add<Component_Status_Byte>(simulation, boss);
}

}  // namespace

// The companion is not parented to the boss; it sits at the origin with a Captain marker. Each
// record stores the returned handle, which is ENTITY_NONE when the create fails.
Entity_Handle Create_Boss_Companion_Entity(Game_Simulation& simulation) {
    const Entity_Handle companion = simulation.entities->Create();
    if (Entity_Is_None(companion)) return companion;
    Add_Position(simulation, companion, glm::vec3(0.0f));
    Add<Component_Captain_Marker>(simulation, companion);
    return companion;
}

// Value-initialises the whole record, so any child handles it held before are dropped without
// being destroyed.
void Reset_Boss_2_Record(Component_Boss_2& record) { record = Component_Boss_2(); }
void Reset_Boss_3_Record(Component_Boss_3& record) {
    record = Component_Boss_3();
    Init_Shout(record.shout, Speech_Balloon_Style_Config_Id::boss_3, Assets::Asset_Id::audio_boss_speech_3_sfx);
}
void Reset_Boss_4_Record(Component_Boss_4& record) {
    record = Component_Boss_4();
    Init_Shout(record.shout, Speech_Balloon_Style_Config_Id::boss_4, Assets::Asset_Id::audio_boss_speech_4_sfx);
}
void Reset_Boss_5_Record(Component_Boss_5& record) {
    record = Component_Boss_5();
    Init_Shout(record.shout, Speech_Balloon_Style_Config_Id::boss_5, Assets::Asset_Id::audio_speech_metagod_sfx);
}
// Every field below is set by hand, so a new field added to Component_Boss_6 must also be added
// here, or it keeps its old value.
void Reset_Boss_6_Record(Component_Boss_6& record) {
    // Assigned part by part: a whole temporary would put 9 kB on the stack.
    record.header = Boss_Header();
    record.shout = Boss_Shout_Sequence();
    Init_Shout(record.shout, Speech_Balloon_Style_Config_Id::boss_6, Assets::Asset_Id::audio_boss_speech_3_sfx);
    record.companion = ENTITY_NONE;
    record.death_line_shown = record.weapon_drop_active = record.camera_held = 0;
    record.ambient_pulse_timer = record.splat_pulse_timer = record.facing_timer = 0.0f;
    record.hover_phase = 0.0f;
    // Besides hover_base, only rotation_factor, damaged_timer and shield_health_seen start at
    // values other than zero.
    record.hover_base = 0.5f;
    record.hover_amount = 0.0f;
    record.weapon_drop_timer = 0.0f;
    record.rotation_factor = 1.0f;
    record.shot_timer = record.meteorite_timer = record.beam_phase = 0.0f;
    for (float& angle : record.angles) angle = 0.0f;
    record.shot_counter = record.ring_counter = 0;
    record.shield_blend = Boss_Blend();
    record.escalation_blend = Boss_Blend();
    record.shield_scale = 0.0f;
    for (float& turn : record.shield_turn) turn = 0.0f;
    record.sprite_turn = record.pulse_timer = 0.0f;
    record.damaged_timer = 999.0f;
    record.shield_health_seen = -1.0f;
    for (Boss_6_Shield_Piece& piece : record.pieces) piece = Boss_6_Shield_Piece();
    record.shield_core = ENTITY_NONE;
    record.shield_damage_area = ENTITY_NONE;
    for (Boss_6_Weapon& weapon : record.weapons) weapon = Boss_6_Weapon();
}

namespace {

// Boss 2's five tentacles of 24 parts, each with a swing and a wobble of its
// own. The draws come in a fixed order, so one seed gives one set of tentacles.
void Build_Tentacles(Game_Simulation& simulation, Component_Boss_2& record, glm::vec3 position,
                     const Boss_2_Config& config) {
    // The simulation's shared generator, so building tentacles also advances the draws for
    // everything that follows.
    Random_Generator& random = *simulation.random;
    const auto& tentacle = config.tentacle_config;
    // Each part's sprite rotation is drawn from -m to m.
    const float m = tentacle.max_per_part_sprite_2d_rot;
    for (Boss_2_Tentacle& arm : record.tentacles) {
        arm.seed = random.Next();
        arm.wobble_amount = random.Range(tentacle.wobble_amount_range.x, tentacle.wobble_amount_range.y);
        arm.wobble_period = random.Range(tentacle.wobble_parts_per_sin_range.x, tentacle.wobble_parts_per_sin_range.y);
        arm.wobble_speed = random.Range(tentacle.wobble_travel_speed_range.x, tentacle.wobble_travel_speed_range.y);
        // Both phases are fractions in the range 0 to 1.
        arm.wobble_phase = random.Range(0.0f, 1.0f);
        arm.swing_speed = random.Range(tentacle.extra_rotation_speed_range.x, tentacle.extra_rotation_speed_range.y);
        arm.swing_phase = random.Range(0.0f, 1.0f);
        for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
            const Entity_Handle part = simulation.entities->Create();
            int32_t sprite = Sprite_Assets::id_boss_boss_2_tentacle_end;
            // The last part of each tentacle shows the end sprite. Every other part draws one of
            // three middle sprites; with tentacle_middle_1 at 2, a draw whose value modulo 3 is 1
            // gives sprite 3.
            if (i != BOSS_2_TENTACLE_PARTS - 1) sprite = Sprite_Assets::id_boss_boss_2_tentacle_middle_1 + int32_t(random.Next() % 3u);
            // The sprite and the rotation are drawn before the creation check, so a part that
            // failed to create still uses its draws, and the parts after it keep theirs.
            const float rotation = random.Range(-m, m);
            // Stored even when it is ENTITY_NONE, so each index still matches its place on the
            // tentacle.
            arm.parts[i].entity = part;
            if (Entity_Is_None(part)) continue;
            Add_Position(simulation, part, position);
            if (Component_Sprite* record_sprite = Add_Blank_Sprite(simulation, part)) {
                record_sprite->sprite_id = uint16_t(sprite);
                record_sprite->rotation = rotation;
            }
            // Every tentacle part is highlighted.
            if (Component_Sprite_Tint* tint = Add<Component_Sprite_Tint>(simulation, part)) tint->highlight = 1;
        }
    }
}

void Build_Boss_Record(Game_Simulation& simulation, Entity_Handle boss, int32_t type, glm::vec3 position) {
    const Tweak_DB& db = *simulation.configuration;
    switch (type) {
        case BOSS_1:
            // Boss 1 has no reset; its record only gets a companion.
            if (Component_Boss_1_Skull* record = Add<Component_Boss_1_Skull>(simulation, boss))
                record->companion = Create_Boss_Companion_Entity(simulation);
            break;
        case BOSS_2: {
            Component_Boss_2* record = Add<Component_Boss_2>(simulation, boss);
            // If the record cannot be added, none of Boss 2's parts is built, even though
            // Add_Common has already given it its components.
            if (!record) break;
            // The reset runs before any handle is stored, because it would otherwise wipe those
            // handles.
            Reset_Boss_2_Record(*record);
            Arm_Slot(simulation, boss, record->cannon, Weapon_Config_Id::boss_2_cannon_a, position);
            record->bombard_group = Create_List_Entity(simulation, int32_t(boss));
            // The bombard list belongs to the enemy side.
            if (Component_Owner* owner = Add<Component_Owner>(simulation, record->bombard_group)) owner->owner = OWNER_ENEMY;
            record->twister_damage_entities[0] = Attach_Damage_Area(simulation, boss, Owner_Type::environment,
                                                         Damage_Action_Config_Id::boss_2_base_twister_units, 0);
            record->twister_damage_entities[1] = Attach_Damage_Area(simulation, boss, Owner_Type::environment,
                                                         Damage_Action_Config_Id::boss_2_base_twister_environment, 0);
            record->companion = Create_Boss_Companion_Entity(simulation);
            // The tentacles are built after the other parts, so the draws made by Build_Tentacles
            // follow any earlier ones in a fixed order.
            Build_Tentacles(simulation, *record, position, *db.Get_Boss_2_Config(Boss_2_Config_Id(0)));
            // Its skeleton blends between its two poses.
            if (const Component_Spine_Instance* spine = simulation.components.Get<Component_Spine_Instance>().Find_Component(boss))
                if (spine->instance) {
                    // Blends in both directions, from pose 0 to pose 1 and from 1 back to 0, each
                    // over 0.4 seconds.
                    spine->instance->Set_Mix(0, 1, BOSS_2_MIX_SECONDS);
                    spine->instance->Set_Mix(1, 0, BOSS_2_MIX_SECONDS);
                }
            break;
        }
        case BOSS_3: {
            Component_Boss_3* record = Add<Component_Boss_3>(simulation, boss);
            if (!record) break;
            Reset_Boss_3_Record(*record);
            record->companion = Create_Boss_Companion_Entity(simulation);
            // The beam aims at a point of its own, carried with the boss's children.
            record->beam_target = Create_Child_Entity_At(simulation, boss, position);
            Unit_Weapon::Init(record->beam, Weapon_Config_Id::boss_3_epic_beam);
            break;
        }
        case BOSS_4: {
            Component_Boss_4* record = Add<Component_Boss_4>(simulation, boss);
            if (!record) break;
            Reset_Boss_4_Record(*record);
            record->companion = Create_Boss_Companion_Entity(simulation);
            // Every Boss 4 beam slot gets its own muzzle at the boss's position.
            for (Boss_Weapon_Slot& slot : record->beams)
                Arm_Slot(simulation, boss, slot, Weapon_Config_Id::boss_4_epic_beam, position);
            record->environment_clearer = Attach_Damage_Area(simulation, boss, Owner_Type::environment,
                                                             Damage_Action_Config_Id::boss_4_cube_environment_clearer, 0);
            record->boost_damage = Attach_Damage_Area(simulation, boss, Owner_Type::environment,
                                                      Damage_Action_Config_Id::boss_4_cube_boost_attack, 1);
            // Switches the state machine that Add_Common created to variant 1; nothing happens if
            // the boss has no state machine.
            if (Component_Animation_State_Machine* machine =
                    simulation.components.Get<Component_Animation_State_Machine>().Find_Component(boss))
                machine->variant = 1;
            break;
        }
        case BOSS_5: {
            Component_Boss_5* record = Add<Component_Boss_5>(simulation, boss);
            if (!record) break;
            Reset_Boss_5_Record(*record);
            record->companion = Create_Boss_Companion_Entity(simulation);
            record->highlight = Create_Prop_Light_Entity(simulation, Prop_Light_Config_Id::boss_5_highlight, position);
            // A light that cannot be parented loses its components and its entity, so the record
            // never keeps a light that does not follow the boss.
            if (!Entity_Is_None(record->highlight) && !simulation.entities->Set_Parent(boss, record->highlight)) {
                simulation.components.Remove_Entity(record->highlight);
                simulation.entities->Destroy(record->highlight);
                record->highlight = ENTITY_NONE;
            }
            // The eye's body is a child, so it goes with the boss.
            record->collider = Create_Child_Entity_At(simulation, boss, position);
            // The eye body's radius is half of eye_collider_size, and it only gets a body if the
            // child was created.
            if (!Entity_Is_None(record->collider))
                Add_Physics_Body(simulation, record->collider, COLLIDER_MOVING_STATIC,
                                 db.Get_Boss_5_Config(Boss_5_Config_Id(0))->eye_collider_size * 0.5f);
            for (Boss_Weapon_Slot& slot : record->beams)
                Arm_Slot(simulation, boss, slot, Weapon_Config_Id::boss_5_eye_beam, position);
            break;
        }
        case BOSS_6: {
            Component_Boss_6* record = Add<Component_Boss_6>(simulation, boss);
            if (!record) break;
            Reset_Boss_6_Record(*record);
            record->companion = Create_Boss_Companion_Entity(simulation);
            Random_Generator& random = *simulation.random;
            Component_Pool_Of<Component_Shield_Piece>& pieces = simulation.components.Get<Component_Shield_Piece>();
            for (Boss_6_Shield_Piece& entry : record->pieces) {
                entry.entity = simulation.entities->Create();
                // The angle is drawn before the creation check, so a failed piece still uses its
                // draw.
                entry.angle = random.Range(0.0f, TWO_PI);
                if (Entity_Is_None(entry.entity)) continue;
                Add_Position(simulation, entry.entity, position);
                // Uses the pool that Boss_Has_Room checked for room for every shield piece.
                if (Component_Shield_Piece* piece = pieces.Add_Component(entry.entity)) {
                    piece->sprite_id = uint16_t(Sprite_Assets::id_boss_boss_6_shield_piece);
                    piece->flag = 1;
                }
            }
            // The core shares the boss's type, so hits on it count as hits on the boss.
            const Entity_Handle core = simulation.entities->Create();
            record->shield_core = core;
            if (!Entity_Is_None(core)) {
                if (Component_Entity_Type* core_type = Add<Component_Entity_Type>(simulation, core)) core_type->type = BOSS_6;
                Add_Position(simulation, core, position);
                if (Component_Owner* owner = Add<Component_Owner>(simulation, core)) owner->owner = OWNER_ENEMY;
                // The core's health is the shield health of stage 0 in the configuration.
                Add_Health(simulation, core, db.Get_Boss_6_Config(Boss_6_Config_Id(0))->stage_config[0].shield_health);
                if (Component_Damage_Resistance* resist = Add<Component_Damage_Resistance>(simulation, core))
                    resist->countdown = -1.0f;
                // Same sensor category and shape as the shooter, at a very small size.
                Add_Sensor(simulation, core, 1, 0, SHIELD_CORE_SENSOR);
            }
            record->shield_damage_area =
                Attach_Damage_Area(simulation, boss, Owner_Type::enemy, Damage_Action_Config_Id::boss_6_shield_damager, 1);
            for (Boss_6_Weapon& weapon : record->weapons)
                Arm_Slot(simulation, boss, weapon.slot, Weapon_Config_Id::boss_6_cross_beam, position);
            break;
        }
        case BOSS_SHEEP:
            // The sheep record gets no reset, only its shout and a companion.
            if (Component_Boss_Sheep* record = Add<Component_Boss_Sheep>(simulation, boss)) {
                Init_Shout(record->shout, Speech_Balloon_Style_Config_Id::boss_sheep,
                           Assets::Asset_Id::audio_boss_speech_sheep_sfx);
                record->companion = Create_Boss_Companion_Entity(simulation);
            }
            break;
        case BOSS_DIRECTOR:
            // The Director's record only gets its shout; it has no companion.
            if (Component_Boss_Director* record = Add<Component_Boss_Director>(simulation, boss))
                Init_Shout(record->shout, Speech_Balloon_Style_Config_Id::boss_director,
                           Assets::Asset_Id::audio_boss_speech_director_sfx);
            break;
        default: break;
    }
}

void Setup_Meteorite(Game_Simulation& simulation, Entity_Handle meteorite, glm::vec3 position) {
    const char* full = nullptr;
    // Checks room for the meteorite and ribbon components and for one entity, the ribbon.
    if (!Factory_Check_Room(simulation, meteorite, Factory_Room<Component_Boss_1_Meteorite>(simulation, &full) &&
                                                       Factory_Room<Component_Ribbon>(simulation, &full), &full, 1))
        return;
    Add_Position(simulation, meteorite, position);
    if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, meteorite))
        sprite->sprite_id = uint16_t(Sprite_Assets::id_meteorite_boss_skull);
    Component_Boss_1_Meteorite* record = Add<Component_Boss_1_Meteorite>(simulation, meteorite);
    // Its ribbon lives on its own; the meteorite code ends it.
    const Entity_Handle ribbon = Create_Ribbon_Entity(simulation, Ribbon_Config_Id::meteorite);
    if (record) record->ribbon = ribbon;
}

void Setup_Generator(Game_Simulation& simulation, Entity_Handle generator, int32_t type, glm::vec3 position) {
    const char* full = nullptr;
    // Only the Boss 5 generator adds a pooled record to check, and it asks room for one entity,
    // its light child.
    const bool room = type != BOSS_5_GENERATOR || Factory_Room<Component_Boss_5_Generator>(simulation, &full);
    if (!Factory_Check_Room(simulation, generator, room, &full, type == BOSS_5_GENERATOR ? 1 : 0)) return;
    const bool third = type == BOSS_3_GENERATOR;
    Setup_Static_Sprite_Structure(simulation, generator, position,
                                  third ? Sprite_Assets::id_buildings_boss_3_generator : Sprite_Assets::id_buildings_boss_5_generator,
                                  true, Ambient_Shadow_Config_Id::basic_building, Ground_Snap_Config_Id(0),
                                  Damage_Audiovisual_Config_Id(third ? 43 : 47));
    // Only the Boss 3 generator takes its health from configuration; the Boss 5 generator passes
    // 0.
    const float health = third ? simulation.configuration->Get_Boss_3_Config(Boss_3_Config_Id(0))->generator_health : 0.0f;
    Add_Structure_Target(simulation, generator, 7, health, true, Health_Bar_Config_Id::NONE);
    // Only Boss 5 generators get a hit flag and a generator record.
    if (!third) {
        Add<Component_Hit_Flag>(simulation, generator);
        Add<Component_Boss_5_Generator>(simulation, generator);
    }
    if (Component_Particle_Emitter* emitter = Add<Component_Particle_Emitter>(simulation, generator))
        emitter->config = third ? int32_t(Particle_Emission_Config_Id::boss_3_generator_idle)
                                : int32_t(Particle_Emission_Config_Id::boss_5_generator_idle);
    if (!third)
        Create_Prop_Light_Child(simulation, Prop_Light_Config_Id::boss_5_generator_idle, position, generator);
}

void Setup_Shooter(Game_Simulation& simulation, Entity_Handle shooter, const Spawn_Request& request) {
    const char* full = nullptr;
    // One entity is reserved, for the weapon muzzle.
    if (!Factory_Check_Room(simulation, shooter, Factory_Room<Component_Boss_5_Shooter>(simulation, &full), &full, 1))
        return;
    const Boss_5_Config& config = *simulation.configuration->Get_Boss_5_Config(Boss_5_Config_Id(0));
    const glm::vec2 direction = request.Get_Boss_5_Shooter_Params().direction;
    // The body and the sensor share this radius, which is half of shooter_collider_size.
    const float radius = config.shooter_collider_size * 0.5f;
    Add_Position(simulation, shooter, request.position);
    Add_Health(simulation, shooter, config.shooter_health);
    if (Component_Owner* owner = Add<Component_Owner>(simulation, shooter)) owner->owner = OWNER_ENEMY;
    if (Component_Damage_Audiovisual* av = Add<Component_Damage_Audiovisual>(simulation, shooter)) av->config = 48;
    Add_Physics_Body(simulation, shooter, COLLIDER_MOVING_STATIC, radius);
    Add_Sensor(simulation, shooter, 1, 0, radius);
    if (Component_Health_Bar* bar = Add<Component_Health_Bar>(simulation, shooter)) {
        bar->config = int32_t(Health_Bar_Config_Id::basic_enemy_building);
        bar->visible = 1;
    }
    Add_Sprite(simulation, shooter, Sprite_Assets::id_boss_boss_5_shooter, true, Ambient_Shadow_Config_Id::boss_5_shooter,
               0.4f);
    if (Component_Boss_5_Shooter* record = Add<Component_Boss_5_Shooter>(simulation, shooter)) {
        // The horizontal part is the direction scaled by shooter_spawn_speed_xy, and the height is
        // shooter_spawn_speed_z; for example, a direction of (1, 0) with speeds 3 and 2 gives (3,
        // 0, 2).
        record->velocity = glm::vec3(direction * config.shooter_spawn_speed_xy, config.shooter_spawn_speed_z);
        // The muzzle is placed at the spawn position.
        Arm_Slot(simulation, shooter, record->weapon, Weapon_Config_Id::boss_5_shooter_beam, request.position);
    }
}

}  // namespace

// The meteorite, generators and shooter are built by their own setup and return early. Every other
// type needs a row and room before Add_Common runs, and Add_Common must come before
// Build_Boss_Record, which finds the spine and state machine components that Add_Common's visual
// created.
void Setup_Boss(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    const int32_t type = request.type;
    switch (type) {
        case BOSS_1_METEORITE: Setup_Meteorite(simulation, entity, request.position); return;
        case BOSS_3_GENERATOR:
        case BOSS_5_GENERATOR: Setup_Generator(simulation, entity, type, request.position); return;
        case BOSS_5_SHOOTER: Setup_Shooter(simulation, entity, request); return;
        default: break;
    }
    const Boss_Row* row = Find_Row(type);
    if (!row || !Boss_Has_Room(simulation, entity, type)) return;
    Add_Common(simulation, entity, *row, request.position, Sizes_Of(*simulation.configuration, type));
    Build_Boss_Record(simulation, entity, type, request.position);
}
