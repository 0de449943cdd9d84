/*
 * Runs three passes over the world's passive entities on each call. Props whose health has reached
 * zero post their replacement spawn, their loot drop and their own destruction. Signs show or
 * close a proximity speech balloon, and are destroyed at zero health. Each meteorite advances one
 * step through a five-state machine, from waiting to escorting. All spawning and destruction is
 * posted to the spawn queue, so pool records read during a pass stay in place. The processor's own
 * random generator picks the meteorite sprite, its spin, ribbon points, loot and the spawned
 * group's facing.
 */
#include "game/gameplay/prop_entity_processor.h"

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "game/assets/sprite_tables.h"
#include "game/gameplay/speech_balloons.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/time_control.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_simulation.h"

#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831855f;
// A landed meteorite lets the dust settle this long before its group steps out.
constexpr float METEORITE_DELIVERY_DELAY = 0.05f;

// Update_Meteorite indexes this table with a random draw masked by 3, so it must keep exactly four
// entries.
constexpr Sprite_Assets::Sprite_Id METEORITE_SPRITES[4] = {
    Sprite_Assets::id_meteorite_1, Sprite_Assets::id_meteorite_2, Sprite_Assets::id_meteorite_3,
    Sprite_Assets::id_meteorite_boss_skull};

// An entity without a sprite component is left untouched.
void Set_Sprite_Visible(Game_Simulation& simulation, Entity_Handle entity, bool visible) {
    if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity))
        sprite->visible = visible ? 1 : 0;
}

// Every state change goes through here, so the new state's timer restarts from zero. Each state
// compares that timer against its own threshold.
void Enter(Component_Meteorite& meteorite, int32_t state) {
    meteorite.state = state;
    meteorite.timer = 0.0f;
}

// Members of the group still standing.
int32_t Live_Member_Count(const Game_Simulation& simulation, const Unit_Group& group) {
    // Only members that Is_Unit_Alive accepts are counted, so fallen members still listed are left
    // out. For example, 5 listed with 2 dead gives 3.
    int32_t live = 0;
    for (uint32_t i = 0; i < group.members.count; ++i) live += Is_Unit_Alive(simulation, group.members[i]) ? 1 : 0;
    return live;
}

// Ends a flight at the target point. It hides the rock, lets the ribbon fade, spawns the explosion
// effects and sound, posts two damage areas with no owner, removes the warning marker and shakes
// the camera. Both the ribbon and warning handles are cleared afterwards.
void Crash(Game_Simulation& simulation, Entity_Handle entity, Component_Meteorite& meteorite) {
    const glm::vec3 t = meteorite.target;
    Set_Sprite_Visible(simulation, entity, false);
    // The trail stays behind and fades out by itself.
    if (Component_Ribbon* ribbon = simulation.components.Get<Component_Ribbon>().Find_Component(meteorite.ribbon))
        if (ribbon->fade < 0.0f) ribbon->fade = 0.0f;
    // Clearing the handle stops Update_Meteorite from adding ribbon points after the crash.
    meteorite.ribbon = ENTITY_NONE;
    Spawn_Particle_Emitter(simulation, t, Particle_Emission_Config_Id::meteorite_explosion_1);
    Spawn_Particle_Emitter(simulation, t, Particle_Emission_Config_Id::meteorite_explosion_2);
    Spawn_Light_Effect(simulation, t, Light_Effect_Config_Id::meteorite_explosion);
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_explosion_meteorite_1_sfx), t, 1.0f);
    // Damage areas take a 2D point, so the target's height is dropped. Both areas get the same
    // fixed direction (1, 0).
    const glm::vec2 point(t.x, t.y);
    Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, Damage_Action_Config_Id::meteorite_explosion, point,
                      glm::vec2(1.0f, 0.0f));
    Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, Damage_Action_Config_Id::earthquake_damage, point,
                      glm::vec2(1.0f, 0.0f));
    // Only a real handle is posted for destruction. Clearing it afterwards keeps a second call
    // from posting it again.
    if (!Entity_Is_None(meteorite.warning)) simulation.spawn_queue->Post_Destroy(meteorite.warning);
    meteorite.warning = ENTITY_NONE;
    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_mini);
}

}  // namespace

// Seeds its own generator from one draw of the simulation's generator. With no simulation
// generator, the seed is 0.
Prop_Entity_Processor::Prop_Entity_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Prop_Entity_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // The scaled step time drives both the meteorite timers and their motion.
    const float dt = simulation.Time().scaled_dt;
    // Destruction waits for the next flush, so the records stay in place meanwhile.
    Update_Props();
    Update_Signs();
    Component_Pool_Of<Component_Meteorite>& meteorites = simulation.components.Get<Component_Meteorite>();
    // Anything a meteorite spawns or destroys is only queued, so Count() and the record references
    // stay valid through this indexed loop.
    for (uint32_t i = 0; i < meteorites.Count(); ++i) Update_Meteorite(meteorites.Handle_At(i), meteorites.Record_At(i), dt);
}

void Prop_Entity_Processor::Update_Props() {
    Game_Simulation& simulation = *owner;
    const Component_Pool_Of<Component_Prop>& props = simulation.components.Get<Component_Prop>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    for (uint32_t i = 0; i < props.Count(); ++i) {
        const Entity_Handle prop = props.Handle_At(i);
        const Component_Health* health = healths.Find_Component(prop);
        // A prop without a health component is never broken here. Health of exactly 0 counts as
        // broken.
        if (!health || health->health > 0.0f) continue;
        const Component_Position* position = positions.Find_Component(prop);
        // Without a position, the replacement and the loot appear at the origin.
        const glm::vec3 at = position ? position->position : glm::vec3(0.0f);
        const Prop_Entity_Config_Id config = Prop_Entity_Config_Id(props.Record_At(i).config);
        // An out-of-range config id skips the replacement, but loot is still dropped using the raw
        // id.
        const Prop_Entity_Config* record =
            Is_Valid_Prop_Entity_Config_Id(config) ? simulation.configuration->Get_Prop_Entity_Config(config) : nullptr;
        // A broken pot leaves its shards, a felled tree its stump.
        if (record && record->death_replacement_entity != Entity_Type::et_NONE) {
            Spawn_Request request;
            request.type = int32_t(record->death_replacement_entity);
            request.position = at;
            simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        }
        Drop_Prop_Loot(simulation, random, int32_t(config), at);
        simulation.spawn_queue->Post_Destroy(prop);
    }
}

void Prop_Entity_Processor::Update_Signs() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Sign>& signs = simulation.components.Get<Component_Sign>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    for (uint32_t i = 0; i < signs.Count(); ++i) {
        Component_Sign& sign = signs.Record_At(i);
        const Entity_Handle entity = signs.Handle_At(i);
        // The handle is rebuilt each step from the stored balloon and style. Whatever the balloon
        // calls change in it is written back to sign.balloon.
        Speech_Balloon_Handle balloon{sign.balloon, Speech_Balloon_Style_Config_Id(sign.style)};
        const Component_Health* health = healths.Find_Component(entity);
        // The balloon is closed before the sign is posted for destruction, so it does not outlive
        // the sign.
        if (health && health->health <= 0.0f) {
            balloon.Close(simulation);
            sign.balloon = balloon.balloon;
            simulation.spawn_queue->Post_Destroy(entity);
            continue;
        }
        // A sign whose map named no text has nothing to say.
        if (sign.text == SIGN_NO_TEXT || sign.text < 0) {
            // The flag makes this log once per processor, not once per sign per step.
            if (!reported_textless_sign) {
                reported_textless_sign = true;
                Log_Message("Prop_Entity_Processor: sign %08x has no text; it shows no balloon", entity);
            }
            continue;
        }
        const Component_Position* position = positions.Find_Component(entity);
        // A sign with no position is skipped, and its balloon is left as it was.
        if (!position) continue;
        Update_Proximity_Speech_Balloon(simulation, balloon, position->position, objects__sign__speech_bubble_z,
                                        L10n_Get_String(sign.text));
        // Counts only a change to a new, non-none handle, so a balloon kept open over many steps
        // counts once. For example: none to A counts 1, A to A counts 0, and A to none counts 0.
        if (balloon.balloon != sign.balloon && !Entity_Is_None(balloon.balloon)) ++sign_balloons_shown;
        sign.balloon = balloon.balloon;
    }
}

// Runs the sequence WAITING, WARNING, FLYING, LANDED, ESCORTING. Every other state value destroys
// the meteorite.
void Prop_Entity_Processor::Update_Meteorite(Entity_Handle entity, Component_Meteorite& meteorite, float dt) {
    Game_Simulation& simulation = *owner;
    const glm::vec3 t = meteorite.target;
    switch (meteorite.state) {
    case METEORITE_WAITING:
        Set_Sprite_Visible(simulation, entity, false);
        // The comparison is strict, so with a delay of 0 the first call (timer 0) still waits and
        // the switch comes on the next call.
        if (meteorite.timer > meteorite.delay) {
            if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity))
                sprite->sprite_id = uint16_t(METEORITE_SPRITES[random.Next() & 3u]);
            meteorite.warning = Spawn_Impact_Warning(simulation, t, Impact_Warning_Effect_Config_Id::meteorite, 0.0f,
                                                     Damage_Action_Config_Id::meteorite_explosion);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_meteorite_spawn_warning_sfx), t, 1.0f);
            Enter(meteorite, METEORITE_WARNING);
        }
        break;
    case METEORITE_WARNING:
        // The wait before flying is measured from the start of the warning.
        if (meteorite.timer >= objects__meteorite__wait_before_fly) {
            const float speed = random.Range(objects__meteorite__rot_speed_min, objects__meteorite__rot_speed_max);
            // The spin direction is random: a draw above 0.5 keeps the positive speed, any other
            // draw negates it.
            meteorite.rotation_speed = random.Next_Float() > 0.5f ? speed : -speed;
            Enter(meteorite, METEORITE_FLYING);
        }
        break;
    case METEORITE_FLYING: {
        const float fly_time = objects__meteorite__fly_time;
        // f is the fraction of the flight done, capped at 1. A fly time of zero or less lands at
        // once. For example, fly time 2 and timer 0.5 give f = 0.25.
        const float f = fly_time > 0.0f ? std::fmin(meteorite.timer / fly_time, 1.0f) : 1.0f;
        const glm::vec3 start = t + objects__meteorite__fly_start_offset;
        const float sound_time = objects__meteorite__sound_play_time;
        // The woosh plays once, on the step where the interval from timer minus dt up to timer
        // crosses the sound time. For example, with sound time 0.3 and dt 0.1: timer 0.3 plays
        // because 0.2 < 0.3, and timer 0.4 does not.
        if (meteorite.timer >= sound_time && meteorite.timer - dt < sound_time)
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_meteorite_woosh_1_sfx), t, 1.0f);
        // Linear path from the offset start to the target. At f = 1 the rock sits exactly on the
        // target.
        const glm::vec3 now = start + (t - start) * f;
        if (Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity))
            position->position = now;
        if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity)) {
            sprite->visible = 1;
            // Wrapping keeps the accumulated rotation within one turn.
            sprite->rotation = Wrap_To_Two_Pi(sprite->rotation + meteorite.rotation_speed * dt);
        }
        if (Component_Ribbon* ribbon = simulation.components.Get<Component_Ribbon>().Find_Component(meteorite.ribbon))
            Meteorite_Ribbon_Add_Points(simulation, random, *ribbon, start, t, now, meteorite.ribbon_distance);
        // The crash happens on the step when f reaches 1, after the position has been set to the
        // target.
        if (f >= 1.0f) {
            Crash(simulation, entity, meteorite);
            Enter(meteorite, METEORITE_LANDED);
        }
        break;
    }
    case METEORITE_LANDED:
        // The delay is counted from landing, because Enter reset the timer.
        if (meteorite.timer > METEORITE_DELIVERY_DELAY) {
            if (meteorite.group != Group_Spawn_Config_Id::NONE)
                meteorite.spawned_group = Spawn_Group_Spawn(simulation, meteorite.group, glm::vec2(t.x, t.y),
                                                            random.Range(0.0f, TWO_PI), true, true);
            Enter(meteorite, METEORITE_ESCORTING);
        }
        break;
    case METEORITE_ESCORTING: {
        // The group is looked up only through a valid handle. A dead group, or one never spawned,
        // yields null instead of a stale record.
        const Unit_Group* group = simulation.entities->Is_Valid(meteorite.spawned_group)
                                      ? simulation.components.Get<Unit_Group>().Find_Component(meteorite.spawned_group)
                                      : nullptr;
        if (!group) {
            // No group came, or its last member fell: the rock has done its part.
            simulation.spawn_queue->Post_Destroy(entity);
            break;
        }
        const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
        // The group is re-targeted on the hero's current position every step, so the escort
        // follows a moving hero.
        Move_Entity_To(simulation, meteorite.spawned_group, glm::vec2(hero.x, hero.y));
        if (Component_Wave_Tally* tally = simulation.components.Get<Component_Wave_Tally>().Find_Component(entity))
            tally->unit_count = int16_t(Live_Member_Count(simulation, *group));
        break;
    }
    default: simulation.spawn_queue->Post_Destroy(entity); break;
    }
    // This runs after every state, including right after Enter. A new state therefore starts its
    // first check with the timer already at dt.
    meteorite.timer += dt;
}

std::unique_ptr<Game_Processor> Create_Prop_Entity_Processor(Game_Simulation& simulation) {
    // Builds the processor for the simulation. The processor keeps a pointer to the simulation, so
    // the simulation must outlive it.
    return std::make_unique<Prop_Entity_Processor>(&simulation);
}
