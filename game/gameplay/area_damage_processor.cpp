/*
 * Applies damage areas each step. Process clears each step's hit flags and frame-hit lists, then
 * for each area gathers the entities its sensors detect, counting each entity once, and applies
 * the area's action. Mode 0 hits one random candidate and mode 1 hits all of them, remembering
 * earlier targets when the area has a hit list. For each target, Apply_Damage_To_Target runs
 * Apply_Damage (shield, resistance, boss factors and hero softening), then feedback, push, stun,
 * shock and sheepinate. After that come the hero events and the fire spread, and an area without
 * its flag is destroyed. Damage_Timers_Processor advances the countdowns those effects read.
 */
#include "game/gameplay/area_damage_processor.h"

#include "engine/core/log.h"
#include "game/gameplay/hero_power_ups.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/persistent_status.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_hero.h"
#include "game/tweaks/tweaks_units.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Damage types index the resistance bit mask and the boss factor array.
constexpr int32_t DAMAGE_TYPE_COUNT = 6;
constexpr int32_t OWNER_ENEMY = 1;

// Without a master config, a default-built one is used.
const Master_Game_Config& Master(const Game_Simulation& simulation) {
    static const Master_Game_Config defaults{};
    return simulation.master_configuration ? *simulation.master_configuration : defaults;
}

// Out-of-range types are clamped, so -3 becomes 0 and 9 becomes 5; the exchange makes the message
// appear once per process.
int32_t Checked_Damage_Type(const Damage_Action_Config& action) {
    const int32_t type = int32_t(action.damage_type);
    if (type >= 0 && type < DAMAGE_TYPE_COUNT) return type;
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        Log_Message("Area_Damage_Processor: damage type %d is outside 0 to 5; the nearest is used", int(type));
    return type < 0 ? 0 : DAMAGE_TYPE_COUNT - 1;
}

// The player's damage-received setting; a hand-edited save can hold anything.
float Damage_Received_Factor(const Game_Simulation& simulation) {
    if (!simulation.input) return 1.0f;
    const float factor = simulation.input->settings.m_damage_received;
    if (!std::isfinite(factor) || factor < 0.0f) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            Log_Message("Area_Damage_Processor: damage received setting %g is not usable; 1 is used", double(factor));
        return 1.0f;
    }
    return factor;
}

bool Is_Hero(const Game_Simulation& simulation, Entity_Handle entity) {
    return !Entity_Is_None(entity) && Get_Entity_Type(simulation, entity) == int32_t(Entity_Type::et_hero_bear);
}

bool In_List(const Entity_Handle* list, int32_t count, Entity_Handle entity) {
    for (int32_t i = 0; i < count; ++i)
        if (list[i] == entity) return true;
    return false;
}

// Each part is chosen on its own: a hero source takes the hero list when it is non-empty and the
// generic list otherwise, so an empty hero audio list with a full hero pfx list plays generic
// audio with hero particles.
void Play_Vs_Lists(Game_Simulation& simulation, glm::vec3 point, const Damage_Audiovisual_Vs& hero_vs,
                   const Damage_Audiovisual_Vs& generic_vs, bool source_is_hero) {
    Damage_Audiovisual_Vs chosen;
    chosen.audio = source_is_hero && hero_vs.audio.count > 0 ? hero_vs.audio : generic_vs.audio;
    chosen.pfx = source_is_hero && hero_vs.pfx.count > 0 ? hero_vs.pfx : generic_vs.pfx;
    chosen.light = source_is_hero && hero_vs.light.count > 0 ? hero_vs.light : generic_vs.light;
    chosen.camera_shake = source_is_hero && hero_vs.camera_shake != Camera_Shake_Config_Id::NONE
                              ? hero_vs.camera_shake
                              : generic_vs.camera_shake;
    Play_Damage_Audiovisual_Vs(simulation, point, chosen);
}

void Play_Damage_Audiovisual(Game_Simulation& simulation, const Damage_Audiovisual_Config& config, glm::vec3 point,
                             bool source_is_hero, const Damage_Result& result) {
    // A hit that deals nothing gives feedback only when the hero dealt it.
    if (!result.hit) {
        if (source_is_hero) Play_Damage_Audiovisual_Vs(simulation, point, config.vs_hero_no_damage);
        return;
    }
    Play_Vs_Lists(simulation, point, config.vs_hero_hit, config.vs_generic_hit, source_is_hero);
    // A kill plays the death set on top of the hit set.
    if (result.killed) Play_Vs_Lists(simulation, point, config.vs_hero_death, config.vs_generic_death, source_is_hero);
}

}  // namespace

int32_t Get_Entity_Type(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
    // The result is -1 when the entity has no type component.
    return type ? type->type : -1;
}

// The unit needs a stun component and a unit config that allows stun. A negative time refuses the
// stun; otherwise the timer restarts at 0, and Damage_Timers_Processor clears the stun after
// damage_status_stunned_time.
void Stun_Unit(Game_Simulation& simulation, Entity_Handle entity) {
    Component_Stun* stun = simulation.components.Get<Component_Stun>().Find_Component(entity);
    if (!stun) return;
    if (const Unit_AI_State* state = simulation.components.Get<Unit_AI_State>().Find_Component(entity))
        if (Is_Valid_Unit_Config_Id(Unit_Config_Id(state->unit_config)) &&
            !simulation.configuration->Get_Unit_Config(Unit_Config_Id(state->unit_config))->allow_stun)
            return;
    if (stun->time < 0.0f) return;
    stun->stunned = 1;
    stun->time = 0.0f;
}

Area_Damage_Processor::Area_Damage_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Area_Damage_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;  // a world without data deals no damage
    Component_Pool_Of<Component_Hit_Flag>& hit_flags = simulation.components.Get<Component_Hit_Flag>();
    // These clears happen before any area applies, so a hit flag or a frame hit set later in this
    // step describes this step only.
    for (uint32_t i = 0; i < hit_flags.Count(); ++i) hit_flags.Record_At(i).hit = 0;
    Component_Pool_Of<Component_Frame_Hits>& attackers = simulation.components.Get<Component_Frame_Hits>();
    for (uint32_t i = 0; i < attackers.Count(); ++i) attackers.Record_At(i).hits.Clear();
    Component_Pool_Of<Component_Damage_Area>& areas = simulation.components.Get<Component_Damage_Area>();
    // Areas apply in pool order, so a later area sees the health left by an earlier one.
    for (uint32_t i = 0; i < areas.Count(); ++i) Apply_Damage_Area(areas.Handle_At(i), areas.Record_At(i));
}

// seen holds one bit per entity index and is cleared for each area; an area's own sensor takes
// precedence over its children's, and the candidate capacity cuts off the rest.
int32_t Area_Damage_Processor::Gather_Candidates(Entity_Handle area) {
    Game_Simulation& simulation = *owner;
    candidate_count = 0;
    const Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    for (uint64_t& word : seen) word = 0;
    // The sensors of a fan overlap: each entity is taken once.
    const auto take = [&](const Component_Sensor& sensor) {
        const Entity_Handle* detected = Sensor_Detected(simulation, sensor);
        for (int32_t i = 0; detected && i < sensor.detected_count; ++i) {
            if (candidate_count >= AREA_DAMAGE_CANDIDATE_CAPACITY) return;
            const uint32_t index = Entity_Index(detected[i]);
            if (index >= ENTITY_CAPACITY) continue;
            // Entity index 130 sits in word 2, bit 2.
            const uint64_t bit = uint64_t(1) << (index & 63u);
            if (seen[index >> 6] & bit) continue;
            seen[index >> 6] |= bit;
            candidates[candidate_count++] = detected[i];
        }
    };
    if (const Component_Sensor* own = sensors.Find_Component(area)) {
        take(*own);
        return candidate_count;
    }
    // An invalid area without its own sensor has no candidates.
    if (!simulation.entities->Is_Valid(area)) return 0;
    const Entity_Children& children = simulation.entities->Get_Children(area);
    for (int32_t i = 0; i < children.count; ++i)
        if (const Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i]))) take(*sensor);
    return candidate_count;
}

void Area_Damage_Processor::Apply_Damage_Area(Entity_Handle area, Component_Damage_Area& record) {
    Gather_Candidates(area);
    Apply_To_Candidates(area, record);
}

void Area_Damage_Processor::Apply_To_Candidates(Entity_Handle area, Component_Damage_Area& record) {
    Game_Simulation& simulation = *owner;
    const Damage_Action_Config& action = *simulation.configuration->Get_Damage_Action_Config(record.action);
    Area_Damage_Flags flags;
    const int32_t mode = int32_t(action.area_damage_mode);
    // Any mode other than 0 or 1 damages nobody, but its fire is still spawned and the area is
    // still destroyed.
    if (mode == 0) {
        if (candidate_count > 0)
            Apply_Damage_To_Target(area, record, candidates[random.Next() % uint32_t(candidate_count)], flags);
    } else if (mode == 1) {
        Component_Damage_Hit_List* memory = simulation.components.Get<Component_Damage_Hit_List>().Find_Component(area);
        if (!memory) {
            for (int32_t i = 0; i < candidate_count; ++i) Apply_Damage_To_Target(area, record, candidates[i], flags);
        } else {
            // Only a target the memory can hold is hit: with more targets inside
            // than the memory holds, the rest wait for room rather than being hit
            // again every step.
            Inner_List<Entity_Handle, 32> kept;
            for (int32_t i = 0; i < candidate_count; ++i)
                if (In_List(memory->hit.items, int32_t(memory->hit.count), candidates[i])) kept.Push(candidates[i]);
            for (int32_t i = 0; i < candidate_count && !kept.Full(); ++i) {
                if (In_List(memory->hit.items, int32_t(memory->hit.count), candidates[i])) continue;
                kept.Push(candidates[i]);
                Apply_Damage_To_Target(area, record, candidates[i], flags);
            }
            memory->hit = kept;
        }
    }
    // These events are posted once per area, not once per target.
    if (mode == 0 || mode == 1) {
        if (flags.hero_melee_hit) Spawn_Time_Delay(simulation, Time_Delay_Config_Id::hero_hit);
        if (flags.hero_was_hit) {
            Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::hero_got_damage);
            if (simulation.processors[SIM_PROCESSOR_GAME_STATUS]) {
                Game_Status& status = simulation.Status();
                if (status.stats) {
                    ++status.stats->stat_hero_got_hit;
                    ++status.stats->gift_tracking_hero_got_hit;
                }
                status.Post_Event(1);
            }
        }
        if (flags.enemies_hit_by_hero > 0 && simulation.processors[SIM_PROCESSOR_GAME_STATUS])
            simulation.Status().Post_Event(0, flags.enemies_hit_by_hero);
    }
    if (action.apply_fire) {
        // A fan area carries its sensors on children: its radius comes from the
        // shape it was built from.
        float radius = 0.0f;
        // The radius is the area's own sensor size, else half the configured sensor size, else 0.
        if (const Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(area))
            radius = sensor->size;
        else if (action.damage_sensor_id != Damage_Sensor_Config_Id::NONE)
            radius = simulation.configuration->Get_Damage_Sensor_Config(action.damage_sensor_id)->size * 0.5f;
        const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(area);
        Spawn_Request request;
        request.type = Entity_Type::et_spread_fire_area;
        request.position = position ? position->position : glm::vec3(0.0f);
        Spread_Fire_Area_Params params;
        params.generation = 0;
        // memcpy moves the bits without reading the float through an integer pointer.
        std::memcpy(&params.radius_bits, &radius, sizeof(radius));  // the fire reads its radius back as a float
        request.Set_Spread_Fire_Area_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    }
    // An area without its flag applies once and is destroyed; a flagged one applies every step.
    if (!record.flag) simulation.spawn_queue->Post_Destroy(area);
}

void Area_Damage_Processor::Apply_Damage_To_Target(Entity_Handle area, const Component_Damage_Area& record,
                                                   Entity_Handle target, Area_Damage_Flags& flags) {
    Game_Simulation& simulation = *owner;
    const Damage_Action_Config& action = *simulation.configuration->Get_Damage_Action_Config(record.action);
    // A non-negative record value that is a valid boost id scales damage and push; otherwise no
    // boost applies.
    const Damage_Boost_Config* boost =
        record.value >= 0 && Is_Valid_Damage_Boost_Config_Id(Damage_Boost_Config_Id(record.value))
            ? simulation.configuration->Get_Damage_Boost_Config(Damage_Boost_Config_Id(record.value))
            : nullptr;
    Damage_Result result;
    // An action with no damage and no lethal flag leaves the result at no hit, yet push, stun and
    // the other effects below still apply.
    if (action.damage_amount > 0.0f || action.do_lethal_damage) result = Apply_Damage(record.source, target, action, boost);

    // Feedback.
    const Component_Position* target_position = simulation.components.Get<Component_Position>().Find_Component(target);
    const glm::vec3 at = target_position ? target_position->position : glm::vec3(0.0f);
    const bool source_is_hero = Is_Hero(simulation, record.source);
    // Any application by the hero shows sparks, even one that deals nothing, unless a shield
    // blocked it.
    if (source_is_hero) {
        if (result.blocked) {
            Spawn_Lightning_Effect(simulation, at, Lightning_Effect_Config_Id::electric_discharge_small);
        } else {
            Spawn_Particle_Emitter(simulation, at,
                                   result.killed ? Particle_Emission_Config_Id::hero_attack_enemy_damage_sparks_kill
                                                 : Particle_Emission_Config_Id::hero_attack_enemy_damage_sparks);
            Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_attack_damage_light);
        }
        // Set whenever a hero melee action reaches a candidate, whether or not it dealt damage.
        flags.hero_melee_hit = flags.hero_melee_hit || action.is_hero_melee;
        flags.hero_hit_something = true;
        if (const Component_Owner* owner_record = simulation.components.Get<Component_Owner>().Find_Component(target))
            if (owner_record->owner == OWNER_ENEMY) ++flags.enemies_hit_by_hero;
    }
    if (Is_Hero(simulation, target)) {
        // Only a real hit counts, not a block or immunity.
        if (result.hit) flags.hero_was_hit = true;
        // The shield power-up keeps the hero invulnerable: a hit it turns away
        // rings off the shield.
        if ((result.blocked || result.immune) &&
            Hero_Power_Up(simulation, target).power_up == int32_t(Power_Up_Config_Id::shield)) {
            Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_got_hit_with_shield);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_impact_magic_shield_1_sfx), at, 1.0f);
        }
    }
    if (const Component_Damage_Audiovisual* av =
            simulation.components.Get<Component_Damage_Audiovisual>().Find_Component(target))
        if (Is_Valid_Damage_Audiovisual_Config_Id(Damage_Audiovisual_Config_Id(av->config)))
            Play_Damage_Audiovisual(simulation,
                                    *simulation.configuration->Get_Damage_Audiovisual_Config(
                                        Damage_Audiovisual_Config_Id(av->config)),
                                    at, source_is_hero, result);

    // This is the flag the storytellers read as a talk.
    if (action.interact)
        if (Component_Hit_Flag* hit = simulation.components.Get<Component_Hit_Flag>().Find_Component(target)) hit->hit = 1;
    Apply_Push(area, record, target, action, boost);

    const Unit_AI_State* unit = simulation.components.Get<Unit_AI_State>().Find_Component(target);
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(target);
    // Each unit found dead here draws once; with the throw chance, its height is set just above
    // zero and given a vertical velocity from the tweak range.
    if (unit && health && health->health <= 0.0f) {
        const float draw = random.Next_Float();
        if (draw < action.kill_throw_prob)
            if (Component_Unit_Timers* throw_record =
                    simulation.components.Get<Component_Unit_Timers>().Find_Component(target)) {
                throw_record->height = 0.0001f;
                throw_record->vertical_velocity =
                    random.Range(area_damage_processor__z_throw_min, area_damage_processor__z_throw_max);
            }
    }
    // A kill always tries a stun, which Stun_Unit may still refuse.
    if (action.apply_stun || result.killed) Stun_Unit(simulation, target);
    if (action.apply_shock) {
        bool allowed = true;
        if (unit && Is_Valid_Unit_Config_Id(Unit_Config_Id(unit->unit_config)))
            allowed = simulation.configuration->Get_Unit_Config(Unit_Config_Id(unit->unit_config))->allow_shock;
        if (Component_Shock* shock = simulation.components.Get<Component_Shock>().Find_Component(target);
            shock && allowed && !shock->shocked && shock->time >= 0.0f) {
            shock->shocked = 1;
            shock->time = 0.0f;
        }
    }
    if (action.apply_sheepinate)
        if (Component_Rage_State* transform = simulation.components.Get<Component_Rage_State>().Find_Component(target))
            transform->rage = 0;
}

// Returns no hit for a self hit, an invalid target, or one with no health component or no health
// left. A flashing shield blocks, and an active resistance countdown or the type's bit makes the
// target immune. A boss factor of 0 or less returns no hit without marking immunity.
Damage_Result Area_Damage_Processor::Apply_Damage(Entity_Handle source, Entity_Handle target,
                                                  const Damage_Action_Config& action, const Damage_Boost_Config* boost) {
    Game_Simulation& simulation = *owner;
    Damage_Result result;
    if (source == target || Entity_Is_None(target) || !simulation.entities->Is_Valid(target)) return result;
    Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(target);
    if (!health || health->health <= 0.0f) return result;
    if (Component_Shield* shield = simulation.components.Get<Component_Shield>().Find_Component(target);
        shield && shield->flash_countdown > 0.0f) {
        shield->time_since_flash = 0.0f;
        result.blocked = true;
        return result;
    }
    const int32_t type = Checked_Damage_Type(action);
    if (const Component_Damage_Resistance* resistance =
            simulation.components.Get<Component_Damage_Resistance>().Find_Component(target))
        if (resistance->countdown > 0.0f || (resistance->flags & (1u << type))) {
            result.immune = true;
            return result;
        }
    float damage = action.damage_amount * (boost ? boost->damage_multiplier : 1.0f);
    if (const Component_Boss_Damage_Factors* factors =
            simulation.components.Get<Component_Boss_Damage_Factors>().Find_Component(target)) {
        // A factor of 0.5 turns 10 damage into 5.
        if (factors->factors[type] <= 0.0f) return result;
        damage *= factors->factors[type];
    }
    if (Is_Hero(simulation, target)) {
        // Only one softening applies: the last-bit factor when the hit would drop health below the
        // limit, else the fast-repeat factor for a hero hit again soon at low health. The rage and
        // settings factors then multiply in.
        if (health->health - damage < area_damage_processor__hero_cheat__last_bit_of_health_limit) {
            damage *= area_damage_processor__hero_cheat__last_bit_of_health_damage_factor;
        } else if (health->time_since_hit < area_damage_processor__hero_cheat__fast_repeat_damage_time_limit &&
                   health->max_health > 0.0f &&
                   health->health / health->max_health <
                       area_damage_processor__hero_cheat__fast_repeat_damage_apply_when_health_normalized_below_limit) {
            damage *= area_damage_processor__hero_cheat__fast_repeat_damage_damage_factor;
        }
        if (Hero_Rage_Active(simulation, target)) damage *= Master(simulation).rage_damage_received_factor;
        damage *= Damage_Received_Factor(simulation);
    }
    // The developers' cheat: the hero feels the hit but loses nothing.
    if (hero__debug__invulnerable && Is_Hero(simulation, target)) damage = 0.0f;
    else if (action.do_lethal_damage) damage = health->health + 1.0f;
    health->health -= damage;
    if (health->health < 0.0f) health->health = 0.0f;
    health->time_since_hit = 0.0f;
    result.hit = true;
    // At most two attackers are recorded per target per step, and a hit without a source records
    // none.
    if (!Entity_Is_None(source))
        if (Component_Frame_Hits* attackers = simulation.components.Get<Component_Frame_Hits>().Find_Component(target);
            attackers && attackers->hits.count < 2) {
            Frame_Hit hit;
            hit.source = source;
            attackers->hits.Push(hit);
        }
    // Targets already at 0 returned early, so a kill is reported only once.
    result.killed = health->health <= 0.0f;
    return result;
}

// Push is scaled by the boost and the unit's multiplier. A dead unit gets the larger of the thrown
// push and the scaled minimum: push 3, a death multiplier of 2 and a minimum of 10 with a unit
// multiplier of 1.5 give max(6, 15) = 15.
void Area_Damage_Processor::Apply_Push(Entity_Handle area, const Component_Damage_Area& record, Entity_Handle target,
                                       const Damage_Action_Config& action, const Damage_Boost_Config* boost) {
    Game_Simulation& simulation = *owner;
    Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(target);
    if (!body) return;
    float push = action.push_amount * (boost ? boost->push_multiplier : 1.0f);
    if (const Unit_AI_State* unit = simulation.components.Get<Unit_AI_State>().Find_Component(target)) {
        const float multiplier = Is_Valid_Unit_Config_Id(Unit_Config_Id(unit->unit_config))
                                     ? simulation.configuration->Get_Unit_Config(Unit_Config_Id(unit->unit_config))
                                           ->push_force_multiplier
                                     : 1.0f;
        push *= multiplier;
        const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(target);
        if (health && health->health <= 0.0f) {
            const float thrown = area_damage_processor__death_push_force_multiplier * push;
            const float least = multiplier * area_damage_processor__min_push_vel_death;
            push = thrown > least ? thrown : least;
        }
    }
    // Tiny pushes stop here, before the random draw.
    if (push < 0.001f) return;
    glm::vec2 direction = record.direction;
    // A uniform push uses the area's stored direction. Otherwise the push points from the area's
    // position plus its offset towards the target, and a target on the origin or without a
    // position is pushed along +x.
    if (!action.uniform_push) {
        const Component_Position* area_position = simulation.components.Get<Component_Position>().Find_Component(area);
        const Component_Position* target_position =
            simulation.components.Get<Component_Position>().Find_Component(target);
        const glm::vec2 origin = (area_position ? glm::vec2(area_position->position) : glm::vec2(0.0f)) +
                                 record.origin_offset;
        const glm::vec2 way = (target_position ? glm::vec2(target_position->position) : origin) - origin;
        const float length_squared = way.x * way.x + way.y * way.y;
        direction = length_squared < 0.001f ? glm::vec2(1.0f, 0.0f) : way / std::sqrt(length_squared);
    }
    const float k = random.Range(area_damage_processor__push_force_random_min, area_damage_processor__push_force_random_max);
    // Pushes accumulate on the body and are then clamped in length; at twice the maximum, the push
    // is halved.
    body->push += direction * push * k;
    const float length = std::sqrt(body->push.x * body->push.x + body->push.y * body->push.y);
    if (length > area_damage_processor__max_push_vel) body->push *= area_damage_processor__max_push_vel / length;
}

void Damage_Timers_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // Without a time control task, timers stand still.
    const float dt = simulation.tasks[SIM_TASK_TIME_CONTROL] ? simulation.Time().scaled_dt : 0.0f;
    const Master_Game_Config& master = Master(simulation);
    Component_Pool_Of<Component_Damage_Resistance>& resistances = simulation.components.Get<Component_Damage_Resistance>();
    // Countdowns keep falling below zero; their users only test for a value above 0.
    for (uint32_t i = 0; i < resistances.Count(); ++i) resistances.Record_At(i).countdown -= dt;
    Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    for (uint32_t i = 0; i < healths.Count(); ++i) healths.Record_At(i).time_since_hit += dt;
    Component_Pool_Of<Component_Stun>& stuns = simulation.components.Get<Component_Stun>();
    for (uint32_t i = 0; i < stuns.Count(); ++i) {
        Component_Stun& stun = stuns.Record_At(i);
        stun.time += dt;
        // Stun and shock clear once their timers reach the master durations, and Stun_Unit and the
        // shock code restart those timers at 0.
        if (stun.time >= master.damage_status_stunned_time) stun.stunned = 0;
    }
    Component_Pool_Of<Component_Shock>& shocks = simulation.components.Get<Component_Shock>();
    for (uint32_t i = 0; i < shocks.Count(); ++i) {
        Component_Shock& shock = shocks.Record_At(i);
        shock.time += dt;
        if (shock.time >= master.damage_status_shocked_time) shock.shocked = 0;
    }
    Component_Pool_Of<Component_Shield>& shields = simulation.components.Get<Component_Shield>();
    for (uint32_t i = 0; i < shields.Count(); ++i) {
        shields.Record_At(i).flash_countdown -= dt;
        shields.Record_At(i).time_since_flash += dt;
    }
}

std::unique_ptr<Game_Processor> Create_Area_Damage_Processor(Game_Simulation& simulation) {
    return std::make_unique<Area_Damage_Processor>(&simulation);
}

std::unique_ptr<Game_Processor> Create_Damage_Timers_Processor(Game_Simulation& simulation) {
    return std::make_unique<Damage_Timers_Processor>(&simulation);
}
