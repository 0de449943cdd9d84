// The Director, the last boss: it cannot be hurt. It stands in its arena,
// talks, answers every hit with a complaint and zaps the hero with lightning.
// Its show ends when the player presses pause after its intro: then it dies
// slowly while the arena explodes round the hero, and asks for the game's end.
#include "game/bosses/boss_processor.h"

#include "engine/core/log.h"
#include "game/render/level_look.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>

namespace {

// Localisation group read by Boss_Shout_Set_From_Group for the lines spoken once the camera wait
// ends.
constexpr int32_t GROUP_DIRECTOR_INTRO = 86;
// Localisation group for the lines spoken as the Director begins to die.
constexpr int32_t GROUP_DIRECTOR_DEATH = 87;
// Its fight never wears its invulnerability down.
constexpr float FIGHT_INVULNERABILITY = 100.0f;
// Number of complaint lines; hit_line cycles through 0 to COMPLAINTS - 1.
enum : int32_t { COMPLAINTS = 5 };
// The stored state only moves forward through these values. An unknown value is sent to
// STATE_FIGHT by the default case.
enum : int32_t {
    STATE_WAITING = 0,
    STATE_CAMERA_WAIT = 1,
    STATE_INTRO_LINES = 2,
    STATE_FIGHT = 3,
    STATE_DYING = 4,
    STATE_FINAL_WAIT = 5,
};
// Shown one at a time, in this order, as the Director is hit during its fight.
constexpr int32_t COMPLAINT_LINES[COMPLAINTS] = {L10n::id_boss_director_hit_1, L10n::id_boss_director_hit_2,
                                                 L10n::id_boss_director_hit_3, L10n::id_boss_director_hit_4,
                                                 L10n::id_boss_director_hit_5};

// Null when the simulation has no game status processor; callers then skip their status work.
Game_Status* Status_Of(Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
}

// Turns to face the hero, draws lightning from the Director to the hero, and puts an
// environment-owned damage area at the hero's ground position.
void Zap(Boss_Update_Context& context, glm::vec3 at, Component_Animation_State_Machine* animation) {
    Game_Simulation& sim = context.simulation;
    if (animation) Boss_Face_Hero(context, at, *animation);
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(sim);
    Spawn_Lightning_Effect_Between(sim, at, hero, Lightning_Effect_Config_Id::boss_director_zap);
    Spawn_Damage_Area(sim, ENTITY_NONE, Owner_Type::environment, Damage_Action_Config_Id::boss_director_zap,
                      glm::vec2(hero), glm::vec2(0.0f));
    Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_shockblob_shock_sfx), at, 1.0f);
}

// One blast somewhere in the level: fire and smoke, scorched ground and a quake.
void Explode_Somewhere(Boss_Update_Context& context) {
    // Picks a random point in the level and spawns fire, smoke and sparks there, plus light, a
    // damage area and a sound.
    Game_Simulation& sim = context.simulation;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    // A level of zero size has no point to pick, so nothing explodes.
    if (size.x <= 0 || size.y <= 0) return;
    const float y = context.random.Range(0.0f, float(size.y));
    const float x = context.random.Range(0.0f, float(size.x));
    const glm::vec3 at(x, y, Level_Manager::Get_Ground_Height(sim, x, y));
    const Particle_Emission_Config_Id fire[] = {Particle_Emission_Config_Id::generic_explosion_small_fire,
                                                Particle_Emission_Config_Id::generic_explosion_small_smoke,
                                                Particle_Emission_Config_Id::generic_explosion_small_sparks};
    for (Particle_Emission_Config_Id id : fire) Spawn_Particle_Emitter(sim, at, id);
    Spawn_Light_Effect(sim, at, Light_Effect_Config_Id::generic_explosion_small);
    if (sim.level_manager)
        sim.level_manager->Queue_Terrain_Type_Update(std::min(int32_t(x), size.x - 1), std::min(int32_t(y), size.y - 1),
                                                     TERRAIN_TYPE_DAMAGED_OVERLAY);
    Spawn_Damage_Area(sim, ENTITY_NONE, Owner_Type::environment, Damage_Action_Config_Id::earthquake_damage,
                      glm::vec2(x, y), glm::vec2(0.0f));
    Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_death_rock_1_sfx), at, 1.0f);
}

}  // namespace

// Runs once per step for each Director record. It returns early without a position and treats the
// animation machine as optional; record.timer grows by dt after every pass.
void Boss_Director_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_Director& record) {
    Game_Simulation& sim = context.simulation;
    const Component_Position* position = context.positions.Find_Component(boss);
    if (!position) return;
    const glm::vec3 p = position->position;
    Component_Animation_State_Machine* animation =
        sim.components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    const float dt = context.dt;
    switch (record.state) {
        case STATE_WAITING:
            // Turns toward the hero while waiting for it to reach the start area.
            if (animation) Boss_Face_Hero(context, p, *animation);
            // Without that named area the hero must come within a fixed radius of the Director.
            if (Boss_Is_Hero_In_Area(context, "Boss Director Start Trigger", glm::vec2(p))) {
                Boss_Focus_Camera(sim, boss, p + boss__boss_director__intro__camera_focus_offset);
                // Remembers that the camera is held, until the intro lines end.
                record.camera_held = 1;
                Boss_Enter_State(record.state, record.timer, STATE_CAMERA_WAIT);
            }
            break;
        case STATE_CAMERA_WAIT:
            // The intro lines begin after the camera wait, or at once with the debug skip.
            if (record.timer >= boss__boss_director__intro__camera_wait || boss__boss_director__debug_skip_intro) {
                Boss_Shout_Set_From_Group(record.shout, GROUP_DIRECTOR_INTRO, boss__boss_director__shout__offset,
                                          boss__boss_director__shout__lifetime_basic);
                Boss_Enter_State(record.state, record.timer, STATE_INTRO_LINES);
            }
            break;
        case STATE_INTRO_LINES:
            // The debug skip also makes Boss_Shout_Update finish every intro line at once.
            if (Boss_Shout_Update(record.shout, sim, dt, p, boss__boss_director__debug_skip_intro) ==
                BOSS_SHOUT_FINISHED) {
                // From here a press of pause ends the show.
                if (Game_Status* status = Status_Of(sim)) status->Post_Event(GAME_EVENT_ENDING_PAUSE_MODE);
                Boss_Release_Camera(sim);
                record.camera_held = 0;
                Boss_Enter_State(record.state, record.timer, STATE_FIGHT);
            }
            break;
        case STATE_FIGHT: {
            if (Component_Damage_Resistance* resist =
                    sim.components.Get<Component_Damage_Resistance>().Find_Component(boss))
                resist->countdown = std::max(resist->countdown, FIGHT_INVULNERABILITY);
            record.zap_timer += dt;
            // The zap timer is set back to 0 rather than reduced, so any time past the interval is
            // dropped.
            if (record.zap_timer > boss__boss_director__idle__zap_interval) {
                Zap(context, p, animation);
                record.zap_timer = 0.0f;
            }
            // Returns finished when no complaint line is showing.
            const int32_t shown = Boss_Shout_Update(record.shout, sim, dt, p, false);
            const Component_Hit_Flag* hit = sim.components.Get<Component_Hit_Flag>().Find_Component(boss);
            const bool was_hit = hit && hit->hit;
            // A hit during a line is answered by the sound alone.
            if (shown == BOSS_SHOUT_FINISHED && was_hit) {
                // The clamp keeps a stored index outside 0 to 4 from reading past the table. The
                // index then goes 0, 1, 2, 3, 4, 0.
                const int32_t line = std::clamp(record.hit_line, 0, int32_t(COMPLAINTS) - 1);
                Boss_Shout_Set_Single_Line(record.shout, COMPLAINT_LINES[line], boss__boss_director__shout__offset,
                                           boss__boss_director__shout__lifetime_basic);
                record.hit_line = (line + 1) % COMPLAINTS;
            }
            if (was_hit) Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_impact_mushy_1_sfx), p, 1.0f);
            const Game_Status* status = Status_Of(sim);
            // The player's pause after the intro, or the debug flag, ends the fight.
            if ((status && status->ending_pause_taken) || boss__boss_director__debug_instadeath) {
                // Cleared so the debug death happens only once.
                boss__boss_director__debug_instadeath = false;
                Boss_Shout_Set_From_Group(record.shout, GROUP_DIRECTOR_DEATH, boss__boss_director__shout__offset,
                                          boss__boss_director__shout__lifetime_basic);
                if (Level_Look_Processor* look = Find_Level_Look(sim))
                    look->Set_Lighting(int32_t(Ambient_Lighting_Config_Id::boss_director_end),
                                       boss__boss_director__death__ambient_fade_time);
                // Focusing again also turns off player control for the death.
                Boss_Focus_Camera(sim, boss, p + boss__boss_director__intro__camera_focus_offset);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_director_final_death);
                Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_death_moment_1_sfx), p, 1.0f);
                Log_Message("Boss_Director: the show is over; the Director dies.");
                Boss_Enter_State(record.state, record.timer, STATE_DYING);
            }
            break;
        }
        case STATE_DYING: {
            if (Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss)) {
                // Health falls linearly to 0 over the interpolation time: at t = 0.25 it is 75% of
                // max.
                const float t = Boss_Progress(record.timer, boss__boss_director__death__health_interpolation_time);
                health->health = (1.0f - t) * health->max_health;
            }
            // One blast every step of dying, so the number of blasts grows with the step rate.
            Explode_Somewhere(context);
            // The final effects wait until every death line has been shown.
            if (Boss_Shout_Update(record.shout, sim, dt, p, false) == BOSS_SHOUT_FINISHED) {
                if (animation) animation->flags |= Anim_Flag_Dead;
                // This timer counts only after the lines end and is not reset by Boss_Enter_State.
                if (record.death_effect_timer > boss__boss_director__death__death_anim_end_fx_time) {
                    Spawn_Light_Effect(sim, p, Light_Effect_Config_Id::boss_director_final_death);
                    Spawn_Particle_Emitter(sim, p, Particle_Emission_Config_Id::boss_director_final_death);
                    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_final_death);
                    Queue_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_death_final_1_sfx), 1.0f);
                    Boss_Enter_State(record.state, record.timer, STATE_FINAL_WAIT);
                }
                record.death_effect_timer += dt;
            }
            break;
        }
        case STATE_FINAL_WAIT:
            // The game's end is asked for once: the level may run on for a few
            // steps before the game leaves it, and each of those must not count
            // another death of the Director.
            if (record.timer > boss__boss_director__death__final_wait_time && !record.game_end_posted) {
                record.game_end_posted = 1;
                if (Game_Status* status = Status_Of(sim)) {
                    // The death count is kept only when stats exist; the event is posted either
                    // way.
                    if (status->stats) status->stats->director_death_count += 1;
                    status->Post_Event(GAME_EVENT_GAME_END);
                    Log_Message("Boss_Director: the game's end is asked for; the Director has died %d time(s).",
                                status->stats ? int(status->stats->director_death_count) : 0);
                }
            }
            break;
        // An unknown state goes straight to the fight.
        default: Boss_Enter_State(record.state, record.timer, STATE_FIGHT); break;
    }
    // A state entered this step reads dt here, because Boss_Enter_State set it to 0 earlier in the
    // same step.
    record.timer += dt;
}
