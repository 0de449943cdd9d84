/*
 * Drives every boss kind once per simulation step and holds the shared helpers their update
 * functions call. Process_With_Dt runs an optional step hook and builds one Boss_Update_Context
 * with the hero's position and the processor's own random generator. It then walks each boss
 * component pool in a fixed order and passes the first boss of each kind to Track. Track logs
 * state and stage changes and records them into a bounded history that Write_History prints. The
 * other helpers cover state timers, camera focus, hittability, respawned buildings, companions,
 * death effects, generator-fed shields, animation actions, value blends and shouts. A shout is
 * filled by a Set call and then advanced each step by Boss_Shout_Update.
 */
#include "game/bosses/boss_processor.h"

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "game/gameplay/game_control.h"
#include "game/gameplay/speech_balloons.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/camera_processor.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"
#include "game/sim/hud_mode.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/sim_report.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Full turn in radians, used to pick a random direction for the death shake.
constexpr float TWO_PI = 6.2831853f;
// A level lacking a boss's start area: the hero starts the fight this close to the boss.
constexpr float MISSING_TRIGGER_RADIUS = 6.0f;
// The level manager keeps this many cell updates a step; more would only be dropped.
constexpr int32_t LEVEL_CELL_QUEUE = 1024;
// HUD mode values set when the camera is focused on a boss and when it is released.
enum : int32_t { HUD_MODE_BOSS_INTRO = 4, HUD_MODE_BOSS_FIGHT = 2 };
// Group and sensor values written by Boss_Set_Hittable when an entity is made unhittable.
enum : uint8_t { UNHITTABLE_GROUP = 12, UNHITTABLE_SENSOR = 25 };

std::atomic<Boss_Step_Hook> step_hook{nullptr};

// Calls the update on each record of one component kind, in pool order. The count is taken before
// the loop and Count() is checked again on each pass, so records added by an update wait for the
// next step and a pool that shrinks stops the loop early.
template <typename Record, typename Update>
void Walk(Boss_Update_Context& context, Update update) {
    Component_Pool_Of<Record>& pool = context.simulation.components.Get<Record>();
    const uint32_t count = pool.Count();
    for (uint32_t i = 0; i < count && i < pool.Count(); ++i) update(context, pool.Handle_At(i), pool.Record_At(i));
}

// The one boss of a kind and its header; none and null when there is none.
template <typename Record>
const Boss_Header* Boss_Of(Game_Simulation& simulation, Entity_Handle* boss) {
    Component_Pool_Of<Record>& pool = simulation.components.Get<Record>();
    *boss = pool.Count() == 0 ? ENTITY_NONE : pool.Handle_At(0);
    return pool.Count() == 0 ? nullptr : &pool.Record_At(0).header;
}

// The state in which each kind's death begins, and its removal state; -1: not yet known.
constexpr int32_t DYING_STATE[BOSS_KIND_COUNT] = {8, 13, 17, 19, 21, 20, 11, 4};

}  // namespace

// Takes effect from the next Process_With_Dt; pass null to remove the hook.
void Set_Boss_Step_Hook(Boss_Step_Hook hook) { step_hook.store(hook); }

// Called once per kind each step, with kind 1 to 8 as the index into tracked and DYING_STATE. It
// logs and records a history entry only when the boss's state or stage differs from what it saw
// last step.
void Boss_Processor::Track(int32_t kind, Entity_Handle boss, const Boss_Header* header) {
    Tracked& last = tracked[kind - 1];
    // No boss of this kind: forget the last one, and log its removal only if one was being
    // followed.
    if (Entity_Is_None(boss)) {
        if (!Entity_Is_None(last.boss))
            Log_Message("Boss_Processor: boss %d removed at step %d; its goal marker goes with it.", int(kind), int(steps));
        last = Tracked();
        return;
    }
    // A boss first seen starts from its waiting state, so an intro in its first step shows.
    if (last.boss != boss) last = Tracked{boss, 0, 1};
    // Nothing changed since last step: no log and no history entry.
    if (header->state == last.state && header->stage == last.stage) return;
    const Component_Health* health = owner->components.Get<Component_Health>().Find_Component(boss);
    const float h = health ? health->health : 0.0f;
    // Leaving state 0 is logged as the intro.
    if (last.state == 0 && header->state != 0)
        Log_Message("Boss_Processor: boss %d intro at step %d, health %g.", int(kind), int(steps), double(h));
    if (header->stage != last.stage)
        Log_Message("Boss_Processor: boss %d stage %d at step %d, health %g.", int(kind), int(header->stage), int(steps),
                    double(h));
    // For kind 8 the table gives 4, the Director's STATE_DYING, so entering it logs the death.
    if (header->state == DYING_STATE[kind - 1])
        Log_Message("Boss_Processor: boss %d dies at step %d.", int(kind), int(steps));
    // Entries past BOSS_HISTORY_CAPACITY are dropped, and Write_History then ends with "history
    // full".
    if (history_count < BOSS_HISTORY_CAPACITY)
        history[history_count++] = Boss_History_Entry{kind, steps, header->state, header->stage, h};
    last.state = header->state;
    last.stage = header->stage;
}

// Prints one line per recorded change, oldest first.
void Boss_Processor::Write_History(Sim_Report_Writer& writer) const {
    for (int32_t i = 0; i < history_count; ++i) {
        const Boss_History_Entry& e = history[i];
        writer.Line("boss %d step %d state %d stage %d health %.1f", int(e.kind), int(e.step), int(e.state),
                    int(e.stage), double(e.health));
    }
    if (history_count >= BOSS_HISTORY_CAPACITY) writer.Line("history full");
}

// Seeds its own generator from the simulation's, or from 0 when there is none, so boss randomness
// follows the simulation's seed.
Boss_Processor::Boss_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? uint32_t(owner_->random->Next()) : 0u) {}

// Bosses run on scaled time, so slowing or pausing the game slows or stops their timers too.
void Boss_Processor::Process(Game_Task*) { Process_With_Dt(owner->Time().scaled_dt); }

void Boss_Processor::Process_With_Dt(float dt) {
    Game_Simulation& simulation = *owner;
    // The hook runs before any boss moves this step.
    if (Boss_Step_Hook hook = step_hook.load(std::memory_order_relaxed)) hook(simulation, dt);
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    // The hero's position is read once per step; every boss this step sees that same value.
    Boss_Update_Context context{simulation, simulation.components.Get<Component_Position>(), random, dt, hero.x,
                                hero.y};
    // Fixed order: a boss later in this list sees what earlier ones did this step.
    Walk<Component_Boss_1_Skull>(context, Boss_1_Update);
    Walk<Component_Boss_1_Meteorite>(context, Boss_1_Meteorite_Update);
    Walk<Component_Boss_2>(context, Boss_2_Update);
    Walk<Component_Boss_3>(context, Boss_3_Update);
    Walk<Component_Boss_4>(context, Boss_4_Update);
    Walk<Component_Boss_5>(context, Boss_5_Update);
    Walk<Component_Boss_5_Generator>(context, Boss_5_Generator_Update);
    Walk<Component_Boss_5_Shooter>(context, Boss_5_Shooter_Update);
    Walk<Component_Boss_6>(context, Boss_6_Update);
    Walk<Component_Boss_Sheep>(context, Boss_Sheep_Update);
    Walk<Component_Boss_Director>(context, Boss_Director_Update);

    // Only the first record of each pool is tracked; Boss_Of gives ENTITY_NONE and null for an
    // empty pool.
    Entity_Handle boss = ENTITY_NONE;
    const Boss_Header* header = Boss_Of<Component_Boss_1_Skull>(simulation, &boss);
    Track(1, boss, header);
    header = Boss_Of<Component_Boss_2>(simulation, &boss);
    Track(2, boss, header);
    header = Boss_Of<Component_Boss_3>(simulation, &boss);
    Track(3, boss, header);
    header = Boss_Of<Component_Boss_4>(simulation, &boss);
    Track(4, boss, header);
    header = Boss_Of<Component_Boss_5>(simulation, &boss);
    Track(5, boss, header);
    header = Boss_Of<Component_Boss_6>(simulation, &boss);
    Track(6, boss, header);
    header = Boss_Of<Component_Boss_Sheep>(simulation, &boss);
    Track(7, boss, header);
    // The Director has no stages: its state alone, as stage 1.
    Component_Pool_Of<Component_Boss_Director>& directors = simulation.components.Get<Component_Boss_Director>();
    Boss_Header director;
    if (directors.Count() > 0) director = Boss_Header{directors.Record_At(0).state, directors.Record_At(0).timer, 1};
    Track(8, directors.Count() > 0 ? directors.Handle_At(0) : ENTITY_NONE, directors.Count() > 0 ? &director : nullptr);
    // Counted after tracking, so the first step logs as step 0.
    ++steps;
}

std::unique_ptr<Game_Processor> Create_Boss_Processor(Game_Simulation& simulation) {
    return std::make_unique<Boss_Processor>(&simulation);
}

void Add_Boss_Processor(Simulation_Factories& factories) {
    // Registers the factory that builds this processor when the simulation is set up.
    factories.processors[SIM_PROCESSOR_BOSS] = &Create_Boss_Processor;
}

// ---- Shared behaviour

void Boss_Enter_State(int32_t& state, float& timer, int32_t next) {
    // Re-entering the current state leaves its timer running; only a real change resets it to 0.
    if (state == next) return;
    state = next;
    timer = 0.0f;
}

float Boss_Progress(float elapsed, float duration) {
    // A zero, negative or NaN duration counts as done. For example, elapsed 1.5 of duration 3
    // gives 0.5; 4 of 3 clamps to 1.
    if (!(duration > 0.0f)) return 1.0f;
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

float Boss_Health_Ratio(const Game_Simulation& simulation, Entity_Handle boss) {
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(boss);
    // No health, or a max of 0 or less, reads as full health (1), so the ratio is never a division
    // by zero.
    if (!health || !(health->max_health > 0.0f)) return 1.0f;
    return health->health / health->max_health;
}

bool Boss_Entity_Alive(const Game_Simulation& simulation, Entity_Handle handle) {
    // False for ENTITY_NONE or when there is no entity manager.
    return !Entity_Is_None(handle) && simulation.entities && simulation.entities->Is_Valid(handle);
}

bool Boss_Is_Hero_In_Area(const Boss_Update_Context& context, const char* area_name, glm::vec2 fallback) {
    const Generated_Level* level = context.simulation.parameters ? context.simulation.parameters->generated_level.get()
                                                                  : nullptr;
    Rect2D area{};
    // With no level or no area of that name, the hero counts as inside when within 6 units of the
    // fallback point. A hero 5 units away gives 25 ≤ 36 and is inside.
    if (!level || !level->Get_Named_Area(area_name, &area)) {
        const glm::vec2 d(context.hero_x - fallback.x, context.hero_y - fallback.y);
        return d.x * d.x + d.y * d.y <= MISSING_TRIGGER_RADIUS * MISSING_TRIGGER_RADIUS;
    }
    // The area's edges count as inside.
    return area.min.x <= context.hero_x && context.hero_x <= area.max.x && area.min.y <= context.hero_y &&
           context.hero_y <= area.max.y;
}

void Boss_Face_Hero(const Boss_Update_Context& context, glm::vec3 boss_position,
                    Component_Animation_State_Machine& animation) {
    glm::vec2 direction(context.hero_x - boss_position.x, context.hero_y - boss_position.y);
    const float squared = direction.x * direction.x + direction.y * direction.y;
    // Closer than about 0.03 units there is no usable direction, so +x is used instead of dividing
    // by almost zero.
    direction = squared < 0.001f ? glm::vec2(1.0f, 0.0f) : direction / std::sqrt(squared);
    Update_Facing_With_Hysteresis(animation, direction, true);
}

void Boss_Focus_Camera(Game_Simulation& simulation, Entity_Handle boss, glm::vec3 focus_point) {
    // Focusing also shows the boss bar, turns off player control and sets the intro HUD mode.
    // Boss_Release_Camera undoes all of these except the bar.
    if (Component_Boss_Bar* bar = simulation.components.Get<Component_Boss_Bar>().Find_Component(boss)) bar->visible = 1;
    if (auto* camera = dynamic_cast<Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA)))
        camera->Set_Focus(focus_point, boss__boss_common__focus_camera_lerp_time);
    if (auto* control = dynamic_cast<Game_Control*>(simulation.Task(SIM_TASK_GAME_CONTROL))) control->Set_Enabled(false);
    Set_HUD_Mode(simulation, HUD_MODE_BOSS_INTRO);
}

void Boss_Release_Camera(Game_Simulation& simulation) {
    if (auto* camera = dynamic_cast<Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA)))
        camera->Release_Focus();
    if (auto* control = dynamic_cast<Game_Control*>(simulation.Task(SIM_TASK_GAME_CONTROL))) control->Set_Enabled(true);
    Set_HUD_Mode(simulation, HUD_MODE_BOSS_FIGHT);
}

void Boss_Set_Hittable(Game_Simulation& simulation, Entity_Handle entity, int32_t group, bool on) {
    // The low four bits of kind_and_shape hold the collision group and the high four bits are
    // kept. For example, group 0x13 becomes 3, and turning hittability off puts UNHITTABLE_GROUP
    // there instead.
    const uint8_t body_group = on ? uint8_t(group & 0x0F) : uint8_t(UNHITTABLE_GROUP);
    // The hook is read with a relaxed load each step; a null value means no hook runs.
    if (Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
        body->kind_and_shape = uint8_t((body->kind_and_shape & 0xF0) | body_group);
    if (Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(entity))
        sensor->category = on ? Sensor_Kind_Table_Get(Owner_Type(1)) : uint8_t(UNHITTABLE_SENSOR);
    if (Component_Status_Byte* target = simulation.components.Get<Component_Status_Byte>().Find_Component(entity))
        target->flags = on ? 1 : 0;
}

void Boss_Move_On_Ground(Game_Simulation& simulation, float dt, Entity_Handle entity) {
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    const Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity);
    if (!position || !body) return;
    // Moves by the requested velocity times dt, then snaps z to the ground, so the boss always
    // stands on the terrain.
    position->position.x += body->requested_velocity.x * dt;
    position->position.y += body->requested_velocity.y * dt;
    position->position.z = Level_Manager::Get_Ground_Height(simulation, position->position.x, position->position.y);
}

void Boss_Set_Minion_Damage_Multiplier(Game_Simulation& simulation, Entity_Handle entity, float value) {
    float m = value;
    // A negative value asks for the tweak value instead: the rage multiplier while the hero's rage
    // is active, else the normal one.
    if (value < 0.0f) {
        bool rage = false;
        const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
        if (const Component_Hero* record = simulation.components.Get<Component_Hero>().Find_Component(hero))
            rage = record->rage.active != 0;
        m = rage ? boss__boss_common__player_minion_damage_multiplier_rage
                 : boss__boss_common__player_minion_damage_multiplier;
    }
    Component_Boss_Damage_Factors* factors =
        simulation.components.Get<Component_Boss_Damage_Factors>().Find_Component(entity);
    if (!factors) return;
    // Only damage types default_attack_level_1 to default_attack_level_3, inclusive, get the
    // multiplier.
    for (int32_t type = int32_t(Damage_Type::default_attack_level_1); type <= int32_t(Damage_Type::default_attack_level_3);
         ++type)
        factors->factors[type] = m;
}

void Boss_Update_Respawn_Slots(Boss_Update_Context& context, Boss_Respawn_Slot* slots, int32_t count,
                               const char* name_format, int32_t type, float respawn_time) {
    Game_Simulation& simulation = context.simulation;
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        Boss_Respawn_Slot& slot = slots[i];
        // A slot with a live entity neither counts down nor respawns.
        if (Boss_Entity_Alive(simulation, slot.entity)) continue;
        slot.entity = ENTITY_NONE;  // a building that went leaves its slot empty, never a stale handle
        // Time builds up only while the slot is empty, so each respawn waits respawn_time after
        // the last loss.
        slot.timer += context.dt;
        if (slot.timer < respawn_time) continue;
        char name[32];
        // Slots are named 1-based: with a format of "Gen %d", slot 0 looks up "Gen 1". Names
        // longer than 31 characters are cut by snprintf.
        std::snprintf(name, sizeof(name), name_format, int(i + 1));
        glm::vec2 centre(0.0f);
        // The timer is not reset here, so a missing area is tried again every step.
        if (!level || !level->Get_Named_Area_Center(name, &centre)) continue;  // the level logged it; stays empty
        Spawn_Request request;
        request.type = type;
        request.Place_On_Ground(simulation, centre);
        slot.entity = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        Spawn_Light_Column(simulation, request.position, Light_Column_Config_Id::boss_building_respawn);
        Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_respawn_sfx), request.position, 1.0f);
        // Reset only after a spawn was posted.
        slot.timer = 0.0f;
    }
}

bool Boss_Update_Companion(Game_Simulation& simulation, Entity_Handle boss, Entity_Handle& companion, float elapsed,
                           float limit) {
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    const Component_Position* boss_position = positions.Find_Component(boss);
    // Pins a live companion to the boss's position, clamped inside a margin of at most 10 units.
    // In a 100×40 level, x stays in [10, 89.99]; in an 8×8 level the margin is about 3.99, which
    // holds it near the middle.
    if (boss_position && Boss_Entity_Alive(simulation, companion)) {
        const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
        const float w = float(size.x) - 0.01f;
        const float h = float(size.y) - 0.01f;
        const float margin = std::max(0.0f, std::min(10.0f, 0.4999f * std::min(w, h)));
        const float x = std::clamp(boss_position->position.x, margin, std::max(margin, w - margin));
        const float y = std::clamp(boss_position->position.y, margin, std::max(margin, h - margin));
        if (Component_Position* position = positions.Find_Component(companion))
            position->position = glm::vec3(x, y, Level_Manager::Get_Ground_Height(simulation, x, y));
    }
    // A NaN elapsed or limit never ends the pair.
    if (!(elapsed > limit)) return false;
    // Once the limit passes, both companion and boss are posted for destruction and the caller's
    // handle is cleared, so it is not destroyed twice.
    if (!Entity_Is_None(companion)) simulation.spawn_queue->Post_Destroy(companion);
    companion = ENTITY_NONE;
    simulation.spawn_queue->Post_Destroy(boss);
    return true;
}

void Boss_Death_Shake(Boss_Update_Context& context, glm::vec2 centre) {
    Game_Simulation& simulation = context.simulation;
    Random_Generator& random = context.random;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    const float per_second = float(std::max(0, boss__boss_common__death_shake_vertices_per_second));
    const float wanted = std::isfinite(context.dt) ? per_second * std::max(0.0f, context.dt) : 0.0f;
    // Cells per step: the per-second rate times dt, truncated, capped at 1023, plus one. So there
    // is always at least 1 cell and at most LEVEL_CELL_QUEUE. A rate of 120 with dt 0.05 gives 6 +
    // 1 = 7.
    const int32_t n = int32_t(std::min(float(LEVEL_CELL_QUEUE - 1), std::trunc(wanted))) + 1;
    const float radius = boss__boss_common__death_shake_radius;
    // lo and hi are ordered, so a negative radius still gives distances between 0 and its size.
    const float lo = std::min(0.0f, radius), hi = std::max(0.0f, radius);
    glm::vec2 last(0.0f);
    bool shaken = false;
    for (int32_t i = 0; i < n; ++i) {
        // All three random draws come before the size check, so the generator moves on the same
        // way even on a zero-sized level.
        const int32_t sign = random.Next_Float() > 0.5f ? 1 : -1;
        const float r = lo + random.Next_Float() * (hi - lo);
        const float a = random.Next_Float() * TWO_PI;
        const glm::vec2 point = centre + r * glm::vec2(-std::sin(a), std::cos(a));
        if (size.x <= 0 || size.y <= 0) continue;
        const int32_t cx = std::clamp(int32_t(point.x), 0, size.x - 1);
        const int32_t cy = std::clamp(int32_t(point.y), 0, size.y - 1);
        if (simulation.level_manager) simulation.level_manager->Queue_Cell_Update(cx, cy, sign);
        // Remembers the centre of the last cell touched, where the sound is played.
        last = glm::vec2(float(cx) + 0.5f, float(cy) + 0.5f);
        shaken = true;
    }
    // The chance of a sound this step is sounds per second times dt, so on average the rate holds
    // at any step length.
    if (shaken && random.Next_Float() < boss__boss_common__death_shake_sounds_per_sec * context.dt)
        Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_explosion_basic_1_sfx),
                               glm::vec3(last, 0.0f), 1.0f);
}

// Spawns every effect of a boss's final blow at one point, together with a camera shake, the
// shared ambient light and time delay, and the final death sound.
void Boss_Final_Explosion(Game_Simulation& simulation, glm::vec3 at, Particle_Emission_Config_Id particles,
                          Light_Column_Config_Id column, Light_Effect_Config_Id light, Camera_Shake_Config_Id shake) {
    Spawn_Particle_Emitter(simulation, at, particles);
    Spawn_Light_Column(simulation, at, column);
    Spawn_Light_Effect(simulation, at, light);
    Spawn_Camera_Shake(simulation, shake);
    Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::boss_final_death);
    Spawn_Time_Delay(simulation, Time_Delay_Config_Id::boss_final_death);
    Queue_Sound(simulation, int32_t(Assets::Asset_Id::audio_boss_death_final_1_sfx), 1.0f);
}

namespace {

// A generator holds the shield while it stands: alive with health left. One
// posted this step is built, health and all, at the next flush: it stands
// already, so the shield rises in the step its generators are posted. One the
// player cannot break (built without health) holds nothing, so the boss can
// always be won.
bool Shield_Generator_Standing(const Game_Simulation& simulation, Entity_Handle generator) {
    if (!Boss_Entity_Alive(simulation, generator)) return false;
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(generator);
    if (health) return health->health > 0.0f;
    // No health and no entity type is taken as still standing. An entity with a type but no health
    // holds nothing, and this is logged once per run.
    if (!simulation.components.Get<Component_Entity_Type>().Has_Component(generator)) return true;
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) Log_Message("Boss_Processor: a shield generator has no health; it holds no shield");
    return false;
}

}  // namespace

void Boss_Update_Generator_Shield(Game_Simulation& simulation, Entity_Handle boss, uint8_t& was_up) {
    Component_Shield* shield = simulation.components.Get<Component_Shield>().Find_Component(boss);
    Component_Shield_Links* links = simulation.components.Get<Component_Shield_Links>().Find_Component(boss);
    if (!shield) return;
    bool linked_alive = false;
    if (links) {
        // Gone generators leave the list, so it never fills with stale handles.
        uint32_t kept = 0;
        // Squeezes out generators that no longer stand, in place and in order. Their count decides
        // whether the shield holds.
        for (uint32_t i = 0; i < links->links.count; ++i)
            if (Shield_Generator_Standing(simulation, links->links.items[i]))
                links->links.items[kept++] = links->links.items[i];
        links->links.count = kept;
        linked_alive = kept > 0;
    }
    if (linked_alive) {
        // While any generator stands, the countdown is held at 0.1 or more each step.
        shield->flash_countdown = std::max(shield->flash_countdown, 0.1f);
    } else if (shield->flash_countdown > 0.0f) {
        // The shield breaks: it crackles until its last moment runs out in the
        // damage timers.
        if (const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(boss)) {
            // This fires every step until the countdown reaches 0.
            Spawn_Lightning_Effect(simulation, at->position, Lightning_Effect_Config_Id::electric_discharge_large);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_impact_magic_shield_1_sfx), at->position,
                                   1.0f);
        }
    }
    // was_up and the target byte both follow the countdown, so the boss is a target (1) only once
    // the shield is fully down.
    was_up = shield->flash_countdown > 0.0f ? 1 : 0;
    if (Component_Status_Byte* target = simulation.components.Get<Component_Status_Byte>().Find_Component(boss))
        target->flags = shield->flash_countdown > 0.0f ? 0 : 1;
}

void Boss_Link_Shield_Generators(Game_Simulation& simulation, Entity_Handle boss, const Boss_Respawn_Slot* slots,
                                 int32_t count) {
    Component_Shield_Links* links = simulation.components.Get<Component_Shield_Links>().Find_Component(boss);
    if (!links) return;
    for (int32_t i = 0; i < count; ++i) {
        if (Entity_Is_None(slots[i].entity)) continue;
        bool listed = false;
        // A linear search keeps each generator listed only once, however often slots are linked.
        for (uint32_t k = 0; k < links->links.count; ++k) listed |= links->links.items[k] == slots[i].entity;
        if (!listed) links->links.Push(slots[i].entity);
    }
}

void Boss_Play_Action(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, uint8_t action,
                      int8_t variant, bool hold) {
    // Clears taken so Boss_Action_Finished waits for the animation to pick up this new request.
    wait.taken = 0;
    Component_Animation_State_Machine* machine =
        simulation.components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    if (!machine) return;
    machine->action = int8_t(action);
    machine->variant = variant;
    if (hold)
        machine->flags |= Anim_Flag_Hold_Action;
    else
        machine->flags &= ~uint32_t(Anim_Flag_Hold_Action);
    machine->flags &= ~uint32_t(Anim_Flag_Finished);
    // Restart plays the action from its start even if it is already running. Finished is cleared,
    // so a held action's old finish does not count.
    machine->flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
}

bool Boss_Action_Finished(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, float state_timer,
                          const char* who) {
    const Component_Animation_State_Machine* machine =
        simulation.components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    // The animation clears the trigger flag when it takes the request; from then on this wait
    // counts as started.
    if (machine && !(machine->flags & Anim_Flag_Trigger_Action)) wait.taken = 1;
    if (machine && wait.taken) {
        const bool held = (machine->flags & Anim_Flag_Hold_Action) != 0;
        // A held action ends on its Finished flag; any other action ends when the machine leaves
        // the Action state.
        if (held ? (machine->flags & Anim_Flag_Finished) != 0 : machine->state != Animation_State::Action) return true;
    }
    // After BOSS_ACTION_TIME_OUT_SECONDS in the caller's state it reports done anyway, logging
    // once per wait, so a stuck animation cannot stall the fight.
    if (state_timer < float(BOSS_ACTION_TIME_OUT_SECONDS)) return false;
    if (!wait.timed_out_logged) {
        wait.timed_out_logged = 1;
        Log_Message("%s: its animation never finished action %d; the fight goes on", who,
                    machine ? int(machine->action) : -1);
    }
    return true;
}

void Boss_Post_Balloon(Game_Simulation& simulation, glm::vec3 position, const char* text, int32_t style, float lifetime,
                       int32_t sound, glm::vec3 sound_position) {
    // A text the spawn queue cannot hold gives no balloon and no voice.
    const Entity_Handle balloon =
        Spawn_Speech_Balloon(simulation, position, Speech_Balloon_Style_Config_Id(style), text, lifetime);
    if (Entity_Is_None(balloon)) return;
    // A negative sound id means a silent balloon.
    if (sound >= 0) Queue_Positional_Sound(simulation, sound, sound_position, 1.0f);
}

// ---- Shout sequences

float Boss_Blend_Value(const Boss_Blend& blend) {
    // A zero, negative or NaN duration jumps straight to the target. Otherwise it is a linear
    // blend: from 0 to 10 over 2, at 0.5 elapsed, gives 2.5.
    if (!(blend.duration > 0.0f)) return blend.to;
    return blend.from + (blend.to - blend.from) * std::min(blend.elapsed / blend.duration, 1.0f);
}

void Boss_Blend_Set(Boss_Blend& blend, float target, float duration) {
    // Starts from the current blended value, so a new target chosen mid-blend does not jump.
    blend.from = Boss_Blend_Value(blend);
    blend.to = target;
    blend.duration = duration;
    blend.elapsed = 0.0f;
}

void Boss_Blend_Advance(Boss_Blend& blend, float dt) {
    // NaN, infinite and non-positive steps are ignored, and elapsed stops growing once it reaches
    // duration.
    if (std::isfinite(dt) && dt > 0.0f && blend.elapsed < blend.duration) blend.elapsed += dt;
}

void Boss_Shout_Init(Boss_Shout_Sequence& shout, int32_t style, int32_t sound) {
    // Clears all lines and counters before setting style and sound, which later Set calls keep.
    shout = Boss_Shout_Sequence();
    shout.style = style;
    shout.sound = sound;
}

namespace {

void Shout_Restart(Boss_Shout_Sequence& shout) {
    // Drops the old lines and posting state but keeps style and sound.
    shout.count = 0;
    shout.current = 0;
    shout.timer = 0.0f;
    shout.posted = 0;
}

void Shout_Append(Boss_Shout_Sequence& shout, const char* text, glm::vec3 offset, float lifetime) {
    // Lines past BOSS_SHOUT_LINE_CAPACITY are dropped, and the first drop is logged once per run.
    if (shout.count >= BOSS_SHOUT_LINE_CAPACITY) {
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            Log_Message("Boss_Shout_Sequence: more than %d lines; the first %d are shown",
                        int(BOSS_SHOUT_LINE_CAPACITY), int(BOSS_SHOUT_LINE_CAPACITY));
        return;
    }
    shout.lines[shout.count++] = Boss_Shout_Line{text, offset, lifetime};
}

}  // namespace

void Boss_Shout_Set_From_Group(Boss_Shout_Sequence& shout, int32_t group, glm::vec3 offset, float lifetime) {
    Shout_Restart(shout);
    // Every string of the localisation group becomes a line, in order, each with the same offset
    // and lifetime.
    const int32_t size = L10n_Get_Group_Size(group);
    for (int32_t i = 0; i < size; ++i) Shout_Append(shout, L10n_Get_Group_String(group, i), offset, lifetime);
}

void Boss_Shout_Set_Single_Line(Boss_Shout_Sequence& shout, int32_t l10n_id, glm::vec3 offset, float lifetime) {
    Shout_Restart(shout);
    Shout_Append(shout, L10n_Get_String(l10n_id), offset, lifetime);
}

void Boss_Shout_Set_Lines(Boss_Shout_Sequence& shout, const int32_t* l10n_ids, int32_t count, glm::vec3 offset,
                          float lifetime) {
    Shout_Restart(shout);
    for (int32_t i = 0; i < count; ++i) Shout_Append(shout, L10n_Get_String(l10n_ids[i]), offset, lifetime);
}

int32_t Boss_Shout_Update(Boss_Shout_Sequence& shout, Game_Simulation& simulation, float dt, glm::vec3 speaker,
                          bool skip) {
    // An empty sequence, or one shown to its end, reports finished at once and keeps doing so
    // until a Set call refills it.
    if (shout.current >= shout.count) return BOSS_SHOUT_FINISHED;
    if (skip) {
        // Skipping marks all lines shown without posting any.
        shout.current = shout.count;
        return BOSS_SHOUT_FINISHED;
    }
    const Boss_Shout_Line& line = shout.lines[shout.current];
    int32_t result = BOSS_SHOUT_SHOWING;
    // Posted once per line: a step of no time must not post it again.
    if (!shout.posted) {
        Boss_Post_Balloon(simulation, speaker + line.offset, line.text, shout.style, line.lifetime, shout.sound, speaker);
        shout.posted = 1;
        result = BOSS_SHOUT_POSTED;
    }
    // Lifetime of 2 with dt 0.5: the first call posts and returns POSTED, the fourth reaches 2.0
    // and moves on, and the fifth posts the next line. After the last line the following call
    // returns FINISHED.
    shout.timer += dt;
    if (shout.timer >= line.lifetime) {
        shout.current += 1;
        shout.timer = 0.0f;
        shout.posted = 0;
    }
    return result;
}
