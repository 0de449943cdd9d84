#pragma once
// The boss processor: one step of every boss record, run by the units task after
// the unit processor. Each boss kind lives in a storage of its own; the shared
// operations below hold the camera for an intro, switch a boss's hit box,
// keep its support buildings alive at named spots, shout its lines, shake the
// ground while it dies and remove it with its companion, whose going meets the
// level's kill goal.
#include "engine/core/random.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"
#include "game/sim/game_simulation.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

struct Component_Animation_State_Machine;

// What every boss update of one step shares; built once per step.
struct Boss_Update_Context {
    Game_Simulation& simulation;
    Component_Pool_Of<Component_Position>& positions;
    Random_Generator& random;
    float dt = 0.0f;  // the scaled step: slow motion shortens it
    float hero_x = 0.0f;
    float hero_y = 0.0f;
};

// One change of a boss's state or stage, for the fight's history.
struct Boss_History_Entry {
    int32_t kind = 0;  // 1 to 6, 7 the sheep, 8 the Director
    int32_t step = 0;
    int32_t state = 0;
    int32_t stage = 0;
    float health = 0.0f;
};
enum { BOSS_HISTORY_CAPACITY = 1024, BOSS_KIND_COUNT = 8 };

class Sim_Report_Writer;

class Boss_Processor final : public Game_Processor {
public:
    explicit Boss_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    // The step's context with the given step time (tests drive the updates with it).
    void Process_With_Dt(float dt);
    // The "[bosses]" lines: every state and stage change of the fight so far.
    void Write_History(Sim_Report_Writer& writer) const;

    Random_Generator random;
    int32_t steps = 0;
    Boss_History_Entry history[BOSS_HISTORY_CAPACITY];
    int32_t history_count = 0;

private:
    struct Tracked {
        Entity_Handle boss = ENTITY_NONE;
        int32_t state = -1;
        int32_t stage = -1;
    };
    void Track(int32_t kind, Entity_Handle boss, const Boss_Header* header);
    Tracked tracked[BOSS_KIND_COUNT];
};

// A hook the application's test switches set (null: none): run on the boss
// processor's worker at the start of every boss step, before the hero's
// position is read.
using Boss_Step_Hook = void (*)(Game_Simulation& simulation, float dt);
void Set_Boss_Step_Hook(Boss_Step_Hook hook);

std::unique_ptr<Game_Processor> Create_Boss_Processor(Game_Simulation& simulation);
// Puts the boss processor into the units task's slot.
void Add_Boss_Processor(Simulation_Factories& factories);

// ---- Shared boss behaviour

// The state convention: a new state restarts the timer, the same state keeps it.
void Boss_Enter_State(int32_t& state, float& timer, int32_t next);
inline void Boss_Enter_State(Boss_Header& header, int32_t next) { Boss_Enter_State(header.state, header.timer, next); }

// Progress through a timed move, 0 to 1; a duration of 0 or less (or not a
// number) counts as done, so a zeroed tweak never divides by zero.
float Boss_Progress(float elapsed, float duration);
// Health over full health; 1 when the full health is not above 0.
float Boss_Health_Ratio(const Game_Simulation& simulation, Entity_Handle boss);

// The hero stands inside the named area, edges included. A level without that
// area (logged once by the level) counts the hero within 6 units of `fallback`.
bool Boss_Is_Hero_In_Area(const Boss_Update_Context& context, const char* area_name, glm::vec2 fallback);
// Turns the boss's two-way facing towards the hero, without hysteresis.
void Boss_Face_Hero(const Boss_Update_Context& context, glm::vec3 boss_position,
                    Component_Animation_State_Machine& animation);

// An intro or death scene: boss bar shown, camera on the point, player control
// off, touch controls hidden. The release undoes the last three.
void Boss_Focus_Camera(Game_Simulation& simulation, Entity_Handle boss, glm::vec3 focus_point);
void Boss_Release_Camera(Game_Simulation& simulation);

// On: the given collision group, the enemy sensor category and the army may
// pick it. Off: group 12, category 25, no army target.
void Boss_Set_Hittable(Game_Simulation& simulation, Entity_Handle entity, int32_t group, bool on);
// Moves by the body's velocity and stands on the ground.
void Boss_Move_On_Ground(Game_Simulation& simulation, float dt, Entity_Handle entity);
// The factor on the player's minions' damage; below 0 it follows the hero's rage.
void Boss_Set_Minion_Damage_Multiplier(Game_Simulation& simulation, Entity_Handle entity, float value);
// Keeps one support entity of `type` at each area "format % (i + 1)". A slot
// refills `respawn_time` after its entity went; an area the level lacks leaves
// its slot empty.
void Boss_Update_Respawn_Slots(Boss_Update_Context& context, Boss_Respawn_Slot* slots, int32_t count,
                               const char* name_format, int32_t type, float respawn_time);
// Follows the boss inside the level; once `elapsed` passes `limit` removes the
// boss and the companion and answers true.
bool Boss_Update_Companion(Game_Simulation& simulation, Entity_Handle boss, Entity_Handle& companion, float elapsed,
                           float limit);
// One step of the ground quake around a dying boss.
void Boss_Death_Shake(Boss_Update_Context& context, glm::vec2 centre);
// Alive: not none, and the index still holds that generation.
bool Boss_Entity_Alive(const Game_Simulation& simulation, Entity_Handle handle);

// An animation action: plays `action`, then idles in `variant`; the wait starts over.
void Boss_Play_Action(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, uint8_t action,
                      int8_t variant, bool hold = false);
// The action has played: its trigger was taken and the machine has left the
// action (or, held, reached its end). A machine that never takes it or never
// ends it lets the boss go on after a bounded wait, logged once.
bool Boss_Action_Finished(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, float state_timer,
                          const char* who);
enum { BOSS_ACTION_TIME_OUT_SECONDS = 8 };

// A speech balloon with a text of the boss, and the boss's voice.
void Boss_Post_Balloon(Game_Simulation& simulation, glm::vec3 position, const char* text, int32_t style, float lifetime,
                       int32_t sound, glm::vec3 sound_position);

// The last blast of a boss's death at `at`: its particles, light column, light
// and shake, the final darkening, the slow motion and the final sound.
void Boss_Final_Explosion(Game_Simulation& simulation, glm::vec3 at, Particle_Emission_Config_Id particles,
                          Light_Column_Config_Id column, Light_Effect_Config_Id light, Camera_Shake_Config_Id shake);

// The boss's shield holds while any entity of its shield links lives: the
// shield time stays above 0 (it runs down in the damage timers). When the last
// one goes the shield breaks: a large discharge and the break sound every step
// until its time has run out. The army may pick the boss exactly while its
// shield is down (its army-target flag is set then, cleared while it is up).
// `was_up` is left holding whether the shield is up.
void Boss_Update_Generator_Shield(Game_Simulation& simulation, Entity_Handle boss, uint8_t& was_up);
// Puts the slots' living generators into the boss's shield links.
void Boss_Link_Shield_Generators(Game_Simulation& simulation, Entity_Handle boss, const Boss_Respawn_Slot* slots,
                                 int32_t count);
// Boss 4's beam sweep angle at `timer`: eased in over the acceleration time, then
// even to the whole turns at the full time.
float Boss_4_Sweep_Angle(float timer, float full_time, float acceleration_time, float revolutions);

// ---- Blends: a value easing in a straight line to a target
// The value now: from + (to - from) * min(elapsed / duration, 1); `to` once the
// duration is 0 or less.
float Boss_Blend_Value(const Boss_Blend& blend);
// Heads for `target` from the value now, over `duration` seconds.
void Boss_Blend_Set(Boss_Blend& blend, float target, float duration);
// A step of no time, a negative or not-finite one moves nothing; the time
// stops at the duration, where the value rests on the target.
void Boss_Blend_Advance(Boss_Blend& blend, float dt);

// ---- Shout sequences
void Boss_Shout_Init(Boss_Shout_Sequence& shout, int32_t style, int32_t sound);
// The lines of a dialogue group; the first 16 of a longer group.
void Boss_Shout_Set_From_Group(Boss_Shout_Sequence& shout, int32_t group, glm::vec3 offset, float lifetime);
void Boss_Shout_Set_Single_Line(Boss_Shout_Sequence& shout, int32_t l10n_id, glm::vec3 offset, float lifetime);
// Lines given by text.
void Boss_Shout_Set_Lines(Boss_Shout_Sequence& shout, const int32_t* l10n_ids, int32_t count, glm::vec3 offset,
                          float lifetime);
enum : int32_t { BOSS_SHOUT_POSTED = 0, BOSS_SHOUT_SHOWING = 1, BOSS_SHOUT_FINISHED = 2 };
int32_t Boss_Shout_Update(Boss_Shout_Sequence& shout, Game_Simulation& simulation, float dt, glm::vec3 speaker,
                          bool skip);

// ---- The kinds' updates, called by the processor in storage order
void Boss_1_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_1_Skull& record);
// Rings of meteorites round a centre, evenly spread from one random start angle.
void Boss_1_Spawn_Meteorite_Rings(Boss_Update_Context& context, glm::vec2 centre, int32_t rings, float first_distance,
                                  float distance_step, int32_t per_ring);
void Boss_1_Meteorite_Update(Boss_Update_Context& context, Entity_Handle meteorite, Component_Boss_1_Meteorite& record);
void Boss_2_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_2& record);
void Boss_3_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_3& record);
void Boss_4_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_4& record);
void Boss_5_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_5& record);
void Boss_5_Generator_Update(Boss_Update_Context& context, Entity_Handle generator, Component_Boss_5_Generator& record);
void Boss_5_Shooter_Update(Boss_Update_Context& context, Entity_Handle shooter, Component_Boss_5_Shooter& record);
void Boss_6_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_6& record);
void Boss_Sheep_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_Sheep& record);
void Boss_Director_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_Director& record);
