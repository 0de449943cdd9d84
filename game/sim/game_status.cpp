/*
 * Tracks one level's run state and decides, step by step, how the level ends. Begin_Level copies
 * the slot's progress into persistent and sets up the hero, army, gift spawner, carried chain and
 * rules. After that, Update runs once per step: it advances play time, the kill chain and rage,
 * the spawner and both rules, checks completion to open an exit portal, and writes at most one
 * outcome to the frame output. Post_Event and Request_Level_Transition only set flags and
 * requests, which Update acts on. At a level's end, the Write_ methods pick the next level,
 * falling back to the meta sequence's first level when that level does not exist, and
 * Finish_Level_Transition copies progress, hero state and reset variables into the output.
 */
#include "game/sim/game_status.h"

#include "engine/core/log.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/level_music.h"
#include "game/schema/tweak_db.h"
#include "game/sim/army_hooks.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_variables.h"
#include "game/sim/hero_records.h"
#include "game/sim/hud_mode.h"
#include "game/sim/level_manager.h"
#include "game/sim/player_control.h"
#include "game/sim/level_rules.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/progress_queries.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <cstring>

using Seq = Level_Sequence_Config_Id;

namespace {

// Compared in the constructor with the configured length of the meta sequence.
constexpr int32_t META_LEVEL_COUNT = int32_t(Meta_Level_Id::COUNT);
// Tested in Pause_Pressed against the bitmask returned by Game_Control_Pressed_Actions.
constexpr uint32_t PAUSE_ACTION_BIT = 1u << 5;

// These defaults are returned by reference when the configuration lacks an entry, so they must
// live at namespace scope rather than as temporaries.
const Master_Game_Config DEFAULT_MASTER;
const World_Config DEFAULT_WORLD;
const Level_Config DEFAULT_LEVEL;
const Level_Sequence_Config DEFAULT_SEQUENCE;

// Valid ids run from 0 to LEVEL_SEQUENCE_COUNT - 1; any negative id fails.
bool Is_Sequence(Seq sequence) { return int32_t(sequence) >= 0 && int32_t(sequence) < LEVEL_SEQUENCE_COUNT; }

// Null when there is no database or the id is out of range, so callers can choose a default.
const Level_Sequence_Config* Find_Sequence(const Tweak_DB* tweak_db, Seq sequence) {
    return tweak_db && Is_Sequence(sequence) ? tweak_db->Get_Level_Sequence_Config(sequence) : nullptr;
}

// Returns 0 for an unknown sequence or a missing database.
int32_t Level_Count(const Tweak_DB* tweak_db, Seq sequence) {
    const Level_Sequence_Config* config = Find_Sequence(tweak_db, sequence);
    return config ? int32_t(config->levels.size()) : 0;
}

// Only the values 0 to 8 count as a secondary weapon; any other saved value, such as -1, leaves
// the hero's secondary weapon as spawned in Begin_Level.
bool Is_Hero_Secondary_Weapon(int32_t weapon) { return weapon >= 0 && weapon < 9; }

}  // namespace

// Without a database, only the sequence range and a non-negative index are checked, so {meta, 5}
// passes. With one, the index must also be below the sequence's level count: a 3-level sequence
// accepts indices 0 to 2.
bool Is_Valid_Level(const Tweak_DB* tweak_db, const Level_Id& level) {
    if (!Is_Sequence(level.m_sequence_id) || level.m_level_idx < 0) return false;
    return !tweak_db || level.m_level_idx < Level_Count(tweak_db, level.m_sequence_id);
}

// Fixed sequences map to fixed meta levels. The four listed quests lead to frogsys_lair only on
// their first completion; a later completion, and every other sequence, returns to the meta level
// the quest was started from.
Meta_Level_Id Get_Meta_Level_After_Sequence(const Game_Statistics& statistics, Seq sequence, bool first_completion) {
    switch (sequence) {
    case Seq::quest_tutorial_1: return Meta_Level_Id::world_1;
    case Seq::quest_easy_skeleton_2:
    case Seq::quest_world_2_3:
    case Seq::quest_world_3_3:
    case Seq::quest_world_4_1:
        if (first_completion) return Meta_Level_Id::frogsys_lair;
        break;
    case Seq::boss_1: return Meta_Level_Id::boss_mystery_1;
    case Seq::boss_2: return Meta_Level_Id::boss_mystery_2;
    case Seq::boss_3: return Meta_Level_Id::boss_mystery_3;
    case Seq::boss_4: return Meta_Level_Id::boss_mystery_4;
    case Seq::boss_5: return Meta_Level_Id::game_ending;
    case Seq::boss_6: return Meta_Level_Id::game_ending_secret;
    default: break;
    }
    return Meta_Level_Id(statistics.prev_quest_start_meta_level);
}

// Checks run in order: a configured target quest, then a configured meta level, then a custom
// hardcode id (which yields sequence NONE), then the three hardcoded buttons. Anything left over
// leads back to the quest-start meta level.
Level_Id Get_Portal_Button_Target(const Tweak_DB* tweak_db, const Game_Results_Persistent_Status& status,
                                  Portal_Button_Config_Id button) {
    const Game_Statistics& statistics = status.game_statistics;
    const Level_Id back{Seq::meta, statistics.prev_quest_start_meta_level};
    // Negative ids and ids above ending_button are not buttons; they are logged and lead back.
    const bool known = int32_t(button) >= 0 && int32_t(button) <= int32_t(Portal_Button_Config_Id::ending_button);
    if (!known) {
        Log_Message("Get_Portal_Button_Target: %d is no portal button; it leads back", int(button));
        return back;
    }
    // Starts from a default config, so a missing database or entry falls through to the hardcoded
    // cases below.
    Portal_Button_Config config;
    if (tweak_db)
        if (const Portal_Button_Config* found = tweak_db->Get_Portal_Button_Config(button)) config = *found;
    // A target quest is entered at its first level.
    if (config.target_quest != Seq::NONE) return {config.target_quest, 0};
    // COUNT here marks that no meta level is configured.
    if (config.target_meta_level != Meta_Level_Id::COUNT) return {Seq::meta, int32_t(config.target_meta_level)};
    if (config.target_custom_hardcode_id != 0) return {Seq::NONE, 0};
    // The frogsy room button leads to boss_5 only once the master quests are completed.
    if (button == Portal_Button_Config_Id::frogsy_room_button && Are_Master_Quests_Completed(status))
        return {Seq::boss_5, 0};
    // The death room button leads to cosmos_chamber only when the last quest was started from
    // frogsys_lair.
    if (button == Portal_Button_Config_Id::death_room_button &&
        statistics.prev_quest_start_meta_level == int32_t(Meta_Level_Id::frogsys_lair))
        return {Seq::meta, int32_t(Meta_Level_Id::cosmos_chamber)};
    if (button == Portal_Button_Config_Id::ending_button) return {Seq::boss_6, 0};
    return back;
}

// Once boss_5's first level has been visited, the final boss portal goes there directly; before
// that, it leads to frogsys_lair.
Level_Id Get_Final_Boss_Target(const Game_Results_Persistent_Status& status) {
    if (Find_Level_Persistent_Status(status, {Seq::boss_5, 0}).visit_count > 0) return {Seq::boss_5, 0};
    return {Seq::meta, int32_t(Meta_Level_Id::frogsys_lair)};
}

// Seeds its own generator from the owner's generator when there is one, otherwise with 0.
Game_Status::Game_Status(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {
    // stats points into persistent's statistics, and every later assignment to persistent
    // re-points it.
    Game_Results_Persistent_Status::Init(persistent);
    stats = &persistent.game_statistics;
    if (owner->configuration) {
        const int32_t meta_levels = Level_Count(owner->configuration, Seq::meta);
        // A mismatch is only logged; construction goes on.
        if (meta_levels != META_LEVEL_COUNT)
            Log_Message("Game_Status: ERROR! Meta level in enum and in level sequence configs do not match! "
                        "(%d meta levels configured, %d named)",
                        int(meta_levels), int(META_LEVEL_COUNT));
    }
    // One zero-length chain step with chain 0 and chain_time_since_fed at 999 leaves chain_level
    // and epic_timer consistent from the start. It reads stats, so it must follow the pointer
    // setup above.
    Update_Chain(0.0f);
}

// Frees the persistent lists, then the two rules, then the spawner, in this order, before the
// members' own destruction.
Game_Status::~Game_Status() {
    Game_Results_Persistent_Status::Clear_Lists(persistent);
    mode_rule.reset();
    goal_rule.reset();
    gift_spawner.reset();
}

const Master_Game_Config& Game_Status::Master() const {
    return owner->master_configuration ? *owner->master_configuration : DEFAULT_MASTER;
}

// Reads the owner's start parameters without a null check, so they must be set before any query.
const Level_Id& Game_Status::Current_Level() const { return owner->parameters->level; }

bool Game_Status::In_Meta_Sequence() const { return Current_Level().m_sequence_id == Seq::meta; }

// Falls back to the default sequence when the database is missing or the current sequence id is
// out of range.
const Level_Sequence_Config& Game_Status::Get_Sequence_Config() const {
    const Level_Sequence_Config* config = Find_Sequence(owner->configuration, Current_Level().m_sequence_id);
    return config ? *config : DEFAULT_SEQUENCE;
}

const World_Config& Game_Status::Get_World_Config() const {
    const World_Config_Id world = Get_Sequence_Config().world_config_id;
    // Ids outside 0..weaponsmith_challenge, and ids with no entry, give the default world.
    if (owner->configuration && int32_t(world) >= 0 && int32_t(world) <= int32_t(World_Config_Id::weaponsmith_challenge))
        if (const World_Config* config = owner->configuration->Get_World_Config(world)) return *config;
    return DEFAULT_WORLD;
}

const Level_Config& Game_Status::Get_Level_Entry() const {
    const Level_Sequence_Config& sequence = Get_Sequence_Config();
    const int32_t index = Current_Level().m_level_idx;
    if (index >= 0 && index < int32_t(sequence.levels.size())) return sequence.levels[size_t(index)];
    // The atomic exchange lets only the first call that finds the index gone write the log, even
    // from const callers. Nothing is logged before Begin_Level has stored start_entry.
    if (start_entry && !entry_gone_told.exchange(true))
        Log_Message("Game_Status: level %d of sequence %d is gone from its list (%d levels); the level plays on as it "
                    "started.",
                    int(index), int(Current_Level().m_sequence_id), int(sequence.levels.size()));
    // Before Begin_Level there is no snapshot, so the default level is returned.
    return start_entry ? *start_entry : DEFAULT_LEVEL;
}

bool Game_Status::Is_Meta_Start_Level() const {
    // True only at meta level 0 on its first visit, as counted in Begin_Level.
    return Current_Level() == Level_Id{Seq::meta, 0} && first_visit;
}

bool Game_Status::Is_Enemy_Start_Delay_Over() const {
    return owner->Time().game_time >= Master().level_start_enemy_delay_time;
}

// Clamped at 0: with a maximum of 3.0 and 3.5 since the last kill, it returns 0.
float Game_Status::Get_Chain_Time_Left() const {
    const float left = Master().chain_max_no_hit_time - chain_time_since_fed;
    return left > 0.0f ? left : 0.0f;
}

bool Game_Status::Is_Normal_Level() const {
    // Basic game mode outside the meta sequence; rage gain in Update_Chain happens only here.
    return owner->parameters->game_mode == GAME_MODE_BASIC && !In_Meta_Sequence();
}

// Must run once after the world exists and before Update. It reads the hero, so the hero entity
// must already be spawned for health, weapons and the army to be applied.
void Game_Status::Begin_Level(const Game_Results_Persistent_Status& start) {
    Game_Simulation& simulation = *owner;
    const Level_Start_Params& params = *simulation.parameters;
    // The start is copied into persistent, and stats is re-pointed to the copy's statistics.
    Game_Results_Persistent_Status::Assign(persistent, start);
    stats = &persistent.game_statistics;
    // A snapshot of the entry as the level starts; Get_Level_Entry falls back to it if the live
    // list later loses this index.
    start_entry = std::make_unique<Level_Config>(Get_Level_Entry());

    level_status = &Find_Or_Add_Level_Status(persistent, params.level);
    // first_visit is true when the count was 0 or less before this start: a count of 0 gives true
    // and becomes 1.
    first_visit = level_status->visit_count <= 0;
    level_status->visit_count += 1;

    const Entity_Handle hero = Find_Hero(simulation);
    // A negative maximum means it is unset. It is then taken from hero config 0's
    // health_absolute_min, or from a default Hero_Config's when there is no database or no such
    // config.
    if (stats->hero_max_health < 0.0f) {
        const Hero_Config* hero_config =
            simulation.configuration ? simulation.configuration->Get_Hero_Config(Hero_Config_Id(0)) : nullptr;
        stats->hero_max_health = hero_config ? hero_config->health_absolute_min : Hero_Config().health_absolute_min;
    }
    // A saved fraction above 1 is logged and held at full.
    if (stats->hero_health_pct > 1.0f) {
        Log_Message("Game_Status::Begin_Level: hero health %g%% above full from the save; held to full",
                    double(stats->hero_health_pct) * 100.0);
        stats->hero_health_pct = 1.0f;
    }
    if (hero != ENTITY_NONE) {
        if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero)) {
            health->max_health = stats->hero_max_health;
            // A fraction of 0 or less restores full health; a maximum of 200 with 0.25 gives 50.
            health->health = stats->hero_health_pct > 0.0f ? health->max_health * stats->hero_health_pct
                                                           : health->max_health;
        }
        Set_Hero_Primary_Weapon(simulation, hero, stats->hero_primary_weapon_type);
        if (Is_Hero_Secondary_Weapon(stats->hero_secondary_weapon_type)) {
            // The saved weapon goes in as pending and is taken at once. The bullet count is set
            // after the take, so the saved count is the one the hero keeps; a negative count
            // becomes 0.
            Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(simulation, hero);
            weapon.pending = stats->hero_secondary_weapon_type;
            Set_Hero_Secondary_Weapon(simulation, hero, weapon);
            Take_Pending_Secondary_Weapon(simulation, hero);
            weapon = Hero_Secondary_Weapon(simulation, hero);
            weapon.bullets = stats->hero_secondary_weapon_bullets < 0 ? 0 : stats->hero_secondary_weapon_bullets;
            Set_Hero_Secondary_Weapon(simulation, hero, weapon);
        }
    }

    // The player's army is spawned only when the debug skip is off, the level allows minions, an
    // army hook exists and a hero was found.
    if (!game_status__debug__skip_minion_spawn && !Get_Level_Entry().no_minions && simulation.army &&
        hero != ENTITY_NONE)
        simulation.army->spawn_player_army(simulation, hero, start, *stats);

    if (params.game_mode != GAME_MODE_WEAPONSMITH_CHALLENGE && !In_Meta_Sequence()) {
        gift_spawner = std::make_unique<Gift_Spawner_State>(simulation.random ? simulation.random->Next() : 0u);
        // gift_level is the highest shown unlock dialogue group: groups 1 and 2 shown gives 2.
        gift_spawner->gift_level = stats->dialogue_group_frogsy_unlock_gifts_3_shown   ? 3
                                   : stats->dialogue_group_frogsy_unlock_gifts_2_shown ? 2
                                   : stats->dialogue_group_frogsy_unlock_gifts_1_shown ? 1
                                                                                       : 0;
    }

    // Restores a chain that Finish_Level_Transition saved as locked. A counter of 25 with step 10
    // gives chain_level 2. While locked, the chain does not expire until new kills or
    // GAME_EVENT_RELEASE_LOCKED_CHAIN end the carry.
    if (stats->hero_locked_chain_counter >= 1) {
        const int32_t step = Master().chain_level_step > 0 ? Master().chain_level_step : 1;
        chain = stats->hero_locked_chain_counter;
        chain_time_since_fed = 0.0f;
        chain_level = chain / step;
        chain_carried = chain_locked = true;
    }

    // HUD mode 0 for the menu background, 1 in the meta sequence, 3 in the weaponsmith challenge
    // and 2 otherwise.
    const int32_t hud_mode = params.game_mode == GAME_MODE_MENU_BG                  ? 0
                              : In_Meta_Sequence()                              ? 1
                              : params.game_mode == GAME_MODE_WEAPONSMITH_CHALLENGE ? 3
                                                                                : 2;
    Set_HUD_Mode(simulation, hud_mode);

    // The rules are created last, after the hero, army and chain are in place.
    mode_rule = Create_Game_Mode_Rule(simulation);
    goal_rule = Create_Level_Goal_Rule(simulation);
}

// Chain, gifts and rules advance before the completion check; then at most one outcome is written,
// in priority order: level finished, hero died, quit, game end, memory stone, tip, and pause.
void Game_Status::Update(Game_Task* task) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    play_second_accumulator += dt;
    // At most one second is counted per step, so a step with dt 2.5 counts one and leaves 1.5 for
    // the following steps.
    if (play_second_accumulator >= 1.0f) {
        play_second_accumulator -= 1.0f;
        stats->stat_time_played_seconds += 1;
    }
    Update_Chain(dt);
    if (gift_spawner) Update_Gift_Spawning(*gift_spawner, simulation, dt);
    if (mode_rule) mode_rule->Update(dt);
    if (goal_rule) goal_rule->Update(*this, dt);
    Check_Level_Completion();

    Simulation_Outcome* outcome = simulation.output ? &simulation.output->outcome : nullptr;
    const bool quit = simulation.input && simulation.input->quit_requested;
    if (level_finished) {
        // A finished level whose transition target has sequence NONE asks for an ending. Where no
        // ending can be written, a normal completion is written instead.
        const bool game_end = transition_requested && transition_target.m_sequence_id == Seq::NONE;
        if (!game_end || !Write_Game_End_Outcome()) Write_Level_End_Outcome(LEVEL_END_COMPLETED);
    } else if (hero_died) {
        Write_Level_End_Outcome(LEVEL_END_DIED);
    } else if (quit) {
        // Quitting from the meta sequence leaves to the title; elsewhere it counts as a death.
        Write_Level_End_Outcome(In_Meta_Sequence() ? LEVEL_END_LEFT_META : LEVEL_END_DIED);
    } else if (game_end_requested && Write_Game_End_Outcome()) {
        // The ending is written; an ending the level cannot have was dropped.
    } else if (memory_stone_request >= 0) {
        // The request is consumed even when there is no frame output.
        if (outcome) {
            outcome->code = OUTCOME_MEMORY_STONE;
            outcome->parameter = memory_stone_request;
        }
        memory_stone_request = -1;
    } else if (tip_request >= 0) {
        if (outcome) {
            outcome->code = OUTCOME_BUTTON_TIP;
            outcome->parameter = tip_request;
        }
        tip_request = -1;
        // After a tip, the hero is given Protect_Hero with 1.0.
        Protect_Hero(simulation, 1.0f);
    } else {
        // Without input, the game counts as active.
        const bool active = simulation.input ? simulation.input->active : true;
        // was_active is seeded on this branch's first step. Focus loss is reported only once more
        // than 1.2 of accumulated dt has passed here, as an active-to-inactive change between
        // later steps.
        if (auto_pause_timer == 0.0f) was_active = active;
        auto_pause_timer += dt;
        bool lost_focus = false;
        if (auto_pause_timer > 1.2f && !game_status__debug__disable_auto_pause) {
            lost_focus = was_active && !active;
            was_active = active;
        }
        const bool pause = Pause_Pressed(task);
        if (outcome) {
            // In ending pause mode only the pause button counts, with code OUTCOME_PAUSE + 2, and
            // focus loss is ignored.
            if (ending_pause_mode) {
                if (pause) {
                    outcome->code = OUTCOME_PAUSE + 2;
                    ending_pause_taken = true;
                }
            } else if (pause || lost_focus) {
                // The meta sequence gets OUTCOME_PAUSE, other levels OUTCOME_PAUSE + 1.
                outcome->code = In_Meta_Sequence() ? OUTCOME_PAUSE : OUTCOME_PAUSE + 1;
            }
        }
    }

    if (game_status__debug__chain_add) {
        chain_pending += game_status__debug__chain_add_amount;
        game_status__debug__chain_add = false;
    }
}

bool Game_Status::Pause_Pressed(Game_Task* task) {
    // With a task given and a game control task present, waits for that task so the pressed
    // actions read below are current for this step.
    if (task && owner->Task(SIM_TASK_GAME_CONTROL)) owner->Wait(task, SIM_TASK_GAME_CONTROL);
    return (Game_Control_Pressed_Actions(*owner) & PAUSE_ACTION_BIT) != 0;
}

void Game_Status::Update_Chain(float dt) {
    Game_Simulation& simulation = *owner;
    const Master_Game_Config& master = Master();
    const Entity_Handle hero = Find_Hero(simulation);
    const bool rage = hero != ENTITY_NONE && Hero_Rage_Active(simulation, hero);
    // During rage, pending kills count double before being added: 3 becomes 6.
    if (rage) chain_pending *= 2;
    const int32_t fed = chain_pending;
    if (chain_pending != 0) {
        // Capped at chain_max: chain 95 plus 10 pending with a maximum of 100 gives 100.
        chain = chain + chain_pending < master.chain_max ? chain + chain_pending : master.chain_max;
        chain_time_since_fed = 0.0f;
        chain_pending = 0;
        if (stats->quest_max_chain < chain) stats->quest_max_chain = chain;
        if (stats->stat_max_chain_all_time < chain) stats->stat_max_chain_all_time = chain;
        // New kills end a carried lock, so the chain starts to age again.
        if (chain_carried) chain_carried = chain_locked = false;
    }
    if (!chain_locked) {
        // A locked chain does not age; during rage it ages at the rage slowdown factor.
        chain_time_since_fed += dt * (rage ? master.chain_expiration_rage_slowdown : 1.0f);
        if (chain_time_since_fed > master.chain_max_no_hit_time) chain = 0;
    }
    // A step of 0 or less from a hand-edited configuration counts as 1.
    const int32_t step = master.chain_level_step > 0 ? master.chain_level_step : 1;
    const int32_t new_level = chain / step;
    // Loot spawns once for each level crossed. With step 10, chain_level 1 and chain 34, loot
    // spawns for levels 2 and 3; a falling level spawns nothing.
    for (int32_t level = chain_level + 1; level <= new_level; ++level) Spawn_Chain_Level_Loot(simulation, random, level);
    chain_level = new_level;
    // At the maximum chain, epic loot spawns at once and then every max_chain_epic_cake_interval.
    // Dropping below the maximum zeroes the timer, so reaching it again spawns at once.
    if (chain >= master.chain_max) {
        if (epic_timer <= 0.0f) {
            Spawn_Epic_Loot_Near_Hero(simulation, random);
            epic_timer = master.max_chain_epic_cake_interval;
        } else {
            epic_timer -= dt;
        }
    } else {
        epic_timer = 0.0f;
    }
    // Rage grows only on a step with kills, at or above the minimum chain, in a normal level and
    // outside rage. Example: chain_level 2, bonus 0.5, 10 per 1000 and 4 kills gives
    // (2*0.5+1)*0.01*4 = 0.08, with the total capped at 1.
    if (fed != 0 && chain >= master.rage_gain_minimum_chain && Is_Normal_Level() && !rage) {
        const float gain = (float(chain_level) * master.rage_gain_bonus_per_chain_level + 1.0f) *
                           (master.rage_gain_per_1000_chain / 1000.0f) * float(fed);
        stats->current_rage = stats->current_rage + gain < 1.0f ? stats->current_rage + gain : 1.0f;
    }
    if (game_status__debug__rage_add) {
        game_status__debug__rage_add = false;
        stats->current_rage = stats->current_rage + 0.1f < 1.0f ? stats->current_rage + 0.1f : 1.0f;
    }
}

void Game_Status::Check_Level_Completion() {
    Game_Simulation& simulation = *owner;
    // The exit is spawned only once; afterwards, a completed sequence kills all enemies on each
    // step.
    if (exit_spawned) {
        if (sequence_completed) Kill_All_Enemies(simulation);
        return;
    }
    if (game_status__debug__force_level_completed) {
        game_status__debug__force_level_completed = false;
        glm::vec3 hero(0.0f);
        Hero_Position(simulation, &hero);
        Spawn_Level_Exit(Portal_Level_Exit_Config_Id::ingame_quest_complete, glm::vec2(hero));
    } else if (transition_requested) {
        // A transition request opens the exit at the requested position, with the portal kind it
        // chose.
        Spawn_Level_Exit(exit_portal_kind, exit_position);
    } else if (goal_rule && goal_rule->Is_Complete()) {
        glm::vec2 exit(0.0f);
        goal_rule->Get_Exit_Position(exit);
        const Level_Id& level = Current_Level();
        const Level_Sequence_Config& sequence = Get_Sequence_Config();
        // Before the last level, any chain is locked so it carries into the next level. On the
        // last level the sequence's completion is counted, and the quest-end effects, loot and
        // exit follow.
        if (level.m_level_idx < int32_t(sequence.levels.size()) - 1) {
            if (chain > 0 || chain_pending > 0) chain_locked = true;
            Spawn_Level_Exit(Portal_Level_Exit_Config_Id::ingame_level_complete, exit);
        } else {
            // Write_Level_End_Outcome treats a count of exactly 1 as the first completion.
            Find_Or_Add_Sequence_Status(persistent, level.m_sequence_id).completion_count += 1;
            if (sequence.do_default_quest_complete_fx) {
                Spawn_Time_Delay(simulation, Time_Delay_Config_Id::quest_complete);
                Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::quest_complete);
                Queue_Sound(simulation, int32_t(Assets::audio_quest_complete_sfx), 1.0f);
            }
            Spawn_Quest_End_Loot(simulation, random, exit);
            Spawn_Level_Exit(Portal_Level_Exit_Config_Id::ingame_quest_complete, exit);
            sequence_completed = true;
        }
    }
}

// The exit is placed on the ground and queued only when the entity list exists. exit_spawned is
// set either way, so no second exit is tried.
void Game_Status::Spawn_Level_Exit(Portal_Level_Exit_Config_Id kind, glm::vec2 point) {
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_portal_level_exit);
    request.Place_On_Ground(*owner, point);
    Portal_Level_Exit_Params params;
    params.config = kind;
    request.Set_Portal_Level_Exit_Params(params);
    if (owner->entities) owner->spawn_queue->Post_Spawn(*owner->entities, request);
    exit_spawned = true;
}

// Events only change state here; Update and Update_Chain act on it later in the step or on the
// next one.
void Game_Status::Post_Event(int32_t event, int32_t value) {
    switch (event) {
    // Accumulated kills that Update_Chain folds into the chain.
    case GAME_EVENT_ADD_CHAIN: chain_pending += value; break;
    case GAME_EVENT_RELEASE_LOCKED_CHAIN:
        if (chain_carried) chain_carried = chain_locked = false;
        break;
    case GAME_EVENT_HERO_DIED:
        stats->stat_hero_deaths += 1;
        hero_died = true;
        break;
    case GAME_EVENT_HERO_ENTERED_PORTAL: Set_HUD_Mode(*owner, 5); break;
    case GAME_EVENT_LEVEL_FINISHED: level_finished = true; break;
    case GAME_EVENT_PRISONER_SAVED:
        if (level_status) level_status->prisoner_saved = 1;
        break;
    case GAME_EVENT_QUEST_REWARD_GIVEN:
        // Out-of-range values are logged and ignored, so no status entry is made for them.
        if (!Is_Sequence(Seq(value))) {
            Log_Message("Game_Status::Post_Event: quest reward for %d, which is no sequence; ignored", int(value));
            break;
        }
        Find_Or_Add_Sequence_Status(persistent, Seq(value)).reward_given = true;
        break;
    case GAME_EVENT_SHOW_MEMORY_STONE: memory_stone_request = value; break;
    case GAME_EVENT_SHOW_TIP: tip_request = value; break;
    case GAME_EVENT_ENDING_PAUSE_MODE: ending_pause_mode = true; break;
    case GAME_EVENT_GAME_END: game_end_requested = true; break;
    default: break;  // hero_killed and 6 to 9 leave nothing behind
    }
}

void Game_Status::Request_Level_Transition(int32_t kind, int32_t value, glm::vec2 position) {
    // Kinds outside 6..9, and every request after the first, are ignored.
    if (kind < TRANSITION_SEQUENCE || kind > TRANSITION_FINAL_BOSS || transition_requested) return;
    switch (kind) {
    case TRANSITION_SEQUENCE:
        transition_target = {Seq(value), 0};
        exit_portal_kind = Portal_Level_Exit_Config_Id::meta;
        break;
    case TRANSITION_PORTAL_BUTTON: {
        const auto button = Portal_Button_Config_Id(value);
        // The ending button without a database, or with the completion criteria unmet, targets
        // sequence NONE. Update treats that as an ending request when the level finishes.
        if (button == Portal_Button_Config_Id::ending_button &&
            !(owner->configuration && Are_All_Completion_Criteria_Met(*owner->configuration, persistent)))
            transition_target = {Seq::NONE, 0};
        else
            transition_target = Get_Portal_Button_Target(owner->configuration, persistent, button);
        exit_portal_kind = Portal_Level_Exit_Config_Id::meta;
        break;
    }
    case TRANSITION_BOSS:
        // The boss portal enters the unlocked boss sequence at its first level.
        transition_target = {Get_Unlocked_Boss_Sequence(persistent), 0};
        exit_portal_kind = Portal_Level_Exit_Config_Id::meta_boss;
        break;
    default:
        transition_target = Get_Final_Boss_Target(persistent);
        exit_portal_kind = Portal_Level_Exit_Config_Id::meta_boss;
        break;
    }
    transition_requested = true;
    // Check_Level_Completion opens the exit here on its next call.
    exit_position = position;
}

// A completed meta level goes to the transition target, and a completed quest level goes to the
// next index or, after the last one, to the meta level picked for that sequence. A death goes to
// intro, weaponsmith or death_room. Any other kind stays on the current meta level or returns to
// the quest-start meta level.
void Game_Status::Write_Level_End_Outcome(int32_t kind) {
    const Tweak_DB* tweak_db = owner->configuration;
    const Level_Id current = Current_Level();
    const Seq sequence = current.m_sequence_id;
    const bool meta = sequence == Seq::meta;
    Level_Id next{Seq::meta, 0};
    if (Is_Sequence(sequence)) {
        if (kind == LEVEL_END_COMPLETED) {
            if (meta) {
                next = transition_target;
            } else {
                next = {sequence, current.m_level_idx + 1};
                // In a 3-level sequence at index 2, the next index 3 is out of range, so the
                // sequence is done.
                if (next.m_level_idx >= Level_Count(tweak_db, sequence)) {
                    const bool first = Find_Sequence_Persistent_Status(persistent, sequence).completion_count == 1;
                    next = {Seq::meta, int32_t(Get_Meta_Level_After_Sequence(*stats, sequence, first))};
                }
            }
        } else if (kind == LEVEL_END_DIED) {
            if (sequence == Seq::quest_tutorial_1)
                next = {Seq::meta, int32_t(Meta_Level_Id::intro)};
            else if (Get_Sequence_Config().world_config_id == World_Config_Id::weaponsmith_challenge)
                next = {Seq::meta, int32_t(Meta_Level_Id::weaponsmith)};
            else
                next = {Seq::meta, int32_t(Meta_Level_Id::death_room)};
        } else {
            next = meta ? current : Level_Id{Seq::meta, stats->prev_quest_start_meta_level};
        }
    }
    // Whatever led here, the slot must never be told to start a level that does not
    // exist: the meta sequence's first level takes its place.
    if (!Is_Valid_Level(tweak_db, next)) {
        Log_Message("Game_Status: the level after {%d, %d} would be {%d, %d}, which does not exist; {%d, 0} instead",
                    int(sequence), int(current.m_level_idx), int(next.m_sequence_id), int(next.m_level_idx),
                    int(Seq::meta));
        next = {Seq::meta, 0};
    }

    // Leaving the meta sequence records which meta level the quest was started from, for later
    // returns.
    if (meta && next.m_sequence_id != Seq::meta) stats->prev_quest_start_meta_level = current.m_level_idx;
    if (Simulator_Frame_Output* output = owner->output) {
        output->outcome.code = kind == LEVEL_END_LEFT_META ? OUTCOME_LEAVE_TO_TITLE : OUTCOME_LEVEL_END;
        output->outcome.next_level = next;
        // Music -1 is requested only when the track changes between the two levels.
        if (tweak_db && Get_Level_Music_Track(*tweak_db, current) != Get_Level_Music_Track(*tweak_db, next))
            output->audio.Request_Music(-1);
    }
    Finish_Level_Transition(current, next, kind);
}

// The current index, read as a meta level, picks the ending code and the next meta level. Any
// other index clears game_end_requested and writes nothing, so the lower-priority outcomes in
// Update can run again.
bool Game_Status::Write_Game_End_Outcome() {
    const Level_Id current = Current_Level();
    int32_t code = 0;
    Meta_Level_Id next = Meta_Level_Id::intro;
    switch (Meta_Level_Id(current.m_level_idx)) {
    case Meta_Level_Id::intro: code = OUTCOME_ENDING; break;
    case Meta_Level_Id::game_ending:
        code = OUTCOME_ENDING + 1;
        next = Meta_Level_Id::cosmos_chamber;
        break;
    case Meta_Level_Id::game_ending_secret:
        code = OUTCOME_ENDING + 2;
        next = Meta_Level_Id::cosmos_chamber;
        break;
    default:
        // An ending asked for away from the ending levels would block the stones,
        // tips and pause for the rest of the level: drop it.
        if (game_end_requested)
            Log_Message("Game_Status: a game end at level {%d, %d}, which has no ending; dropped",
                        int(current.m_sequence_id), int(current.m_level_idx));
        game_end_requested = false;
        return false;
    }
    Level_Id next_level{Seq::meta, int32_t(next)};
    if (!Is_Valid_Level(owner->configuration, next_level)) {
        Log_Message("Game_Status: the ending leads to {%d, %d}, which does not exist; {%d, 0} instead",
                    int(next_level.m_sequence_id), int(next_level.m_level_idx), int(Seq::meta));
        next_level = {Seq::meta, 0};
    }
    if (Simulator_Frame_Output* output = owner->output) {
        output->outcome.code = code;
        output->outcome.next_level = next_level;
    }
    // Passed as LEVEL_END_LEFT_META, so the not-completed variable scope is reset.
    Finish_Level_Transition(current, next_level, LEVEL_END_LEFT_META);
    return true;
}

void Game_Status::Finish_Level_Transition(const Level_Id& current, const Level_Id& next, int32_t kind) {
    Game_Simulation& simulation = *owner;
    // Without a frame output, nothing is saved.
    if (!simulation.output) return;
    Game_Results_Persistent_Status& out = simulation.output->persistent_status;
    Game_Results_Persistent_Status::Assign(out, persistent);
    Game_Statistics& s = out.game_statistics;
    const bool current_meta = current.m_sequence_id == Seq::meta;
    const bool next_meta = next.m_sequence_id == Seq::meta;
    // A quest start is counted when going from the meta sequence to the first level of another
    // sequence.
    if (current_meta && !next_meta && next.m_level_idx == 0) s.stat_quests_started += 1;

    // The hero's state travels on; without a hero (menu world, gone) the start's stays.
    const Entity_Handle hero = Find_Hero(simulation);
    if (hero != ENTITY_NONE) {
        if (const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero))
            if (health->max_health > 0.0f) s.hero_health_pct = health->health / health->max_health;
        s.hero_primary_weapon_type = Hero_Primary_Weapon(simulation, hero);
        // A pending weapon is taken first, so the saved type is the one the hero would hold.
        if (Hero_Secondary_Weapon(simulation, hero).pending >= 0) Take_Pending_Secondary_Weapon(simulation, hero);
        const Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(simulation, hero);
        s.hero_secondary_weapon_type = weapon.current;
        s.hero_secondary_weapon_bullets = weapon.bullets;
    }
    // -1 marks an unlocked chain; Begin_Level restores only values of 1 or more.
    s.hero_locked_chain_counter = chain_locked ? chain : -1;
    if (simulation.army && hero != ENTITY_NONE) simulation.army->save_player_army_counts(simulation, hero, out);

    // Deaths and leaving reset the not-completed scope. Any change into or out of the meta
    // sequence also refills spirit and sets the live troop counts to -1. The every-transition
    // scope is reset on each transition.
    if (kind != LEVEL_END_COMPLETED) Reset_Variables_Of_Scope(VARIABLE_SCOPE_NOT_COMPLETED, s);
    if (current_meta || next_meta) {
        Reset_Variables_Of_Scope(VARIABLE_SCOPE_META_CHANGE, s);
        s.current_spirit = s.hero_max_spirit;
        out.live_peasant = out.live_knight = out.live_archer = out.live_rogue = -1;
    }
    Reset_Variables_Of_Scope(VARIABLE_SCOPE_EVERY_TRANSITION, s);
    // Pruning runs on the output copy only when a database exists.
    if (simulation.configuration) Prune_Persistent_Status(out, *simulation.configuration);
}

// Forwards to the free function with this run's statistics.
void Game_Status::Activate_Memory_Stone(int32_t stone) { ::Activate_Memory_Stone(*stats, stone); }

std::unique_ptr<Game_Status> Create_Game_Status(Game_Simulation& simulation) {
    return std::make_unique<Game_Status>(&simulation);
}
