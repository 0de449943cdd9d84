/*
 * Builds the running level's two rule objects from its start parameters and supplies the helpers
 * they and other code call. Create_Level_Goal_Rule picks a goal by the level's goal number. Its
 * Update runs each step with the frame time, and Is_Complete and Get_Exit_Position report whether
 * the level is won and where its exit opens. Create_Game_Mode_Rule picks at most one mode rule,
 * testing in order: weaponsmith challenge, tip quests, intro, third hub; otherwise it returns
 * null. Every rule holds a reference to the simulation, so it must not outlive it, and the rules
 * read and write the game status's statistics, such as the tip flags Show_Tip sets.
 */
#include "game/sim/level_rules.h"

#include "engine/core/log.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_world.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/hero_records.h"
#include "game/sim/army_hooks.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_script_runner.h"
#include "game/sim/progress_queries.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/weaponsmith_weapon.h"
#include "game/tweaks/tweaks_simulation.h"

using Seq = Level_Sequence_Config_Id;

namespace {

// Owner value that Kill_All_Enemies matches; records with any other owner, or with no owner
// record, keep their health.
constexpr int32_t OWNER_ENEMY = 1;
// Count_Live_Captains looks at no more than this many captain records, however many exist or are
// asked for.
constexpr int32_t CAPTAIN_SCAN_LIMIT = 128;

// Level width and height in cells as floats, or (0, 0) when there are no parameters or no
// generated level; the goal rules place exits from it.
glm::vec2 Level_Size(const Game_Simulation& simulation) {
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    return level ? glm::vec2(float(level->width), float(level->height)) : glm::vec2(0.0f);
}

// Kill the captains: the exit opens near where the last captain fell.
class Goal_Kill_Captains final : public Level_Goal_Rule {
public:
    // Until a captain's position is read, the exit aims at the level's centre.
    explicit Goal_Kill_Captains(Game_Simulation& simulation_) : simulation(simulation_) {
        last_captain = Level_Size(simulation) * 0.5f;
        Random_Generator& random = *simulation.random;
        // The offset is drawn once per rule, y before x; swapping the two draws changes which
        // value each axis takes from the shared random stream.
        exit_offset.y = random.Range(-1.5f, 1.5f);
        exit_offset.x = random.Range(-1.5f, 1.5f);
    }

    // Each step first follows the first captain record's position, then runs the highlight. The
    // highlight pulses only when the level entry asks for it and exactly one captain is alive;
    // otherwise its timer restarts.
    void Update(Game_Status& status, float dt) override {
        const Component_Pool_Of<Component_Captain_Marker>& captains = simulation.components.Get<Component_Captain_Marker>();
        // Record 0 is read without a health check, so last_captain follows that record alive or
        // not; with no records it keeps its previous value.
        if (captains.Count() > 0)
            if (const Component_Position* position =
                    simulation.components.Get<Component_Position>().Find_Component(captains.Handle_At(0)))
                last_captain = glm::vec2(position->position);
        Entity_Handle live[1];
        // Asking for up to 2 is enough to tell one live captain from several. For example, 3 live
        // captains return 2, so there is no highlight and the timer goes to 0.
        if (!status.Get_Level_Entry().highlight_final_goal_entity || Count_Live_Captains(simulation, 2) != 1) {
            highlight_timer = 0.0f;
            return;
        }
        // Exactly one captain is alive here, so live[0] is filled.
        Count_Live_Captains(simulation, 1, live);
        const Component_Status_Byte* byte = simulation.components.Get<Component_Status_Byte>().Find_Component(live[0]);
        // A status byte with no flags holds the timer at 0; a captain with no status byte counts
        // as flagged and may pulse.
        if (byte && byte->flags == 0) {
            highlight_timer = 0.0f;
        } else if (highlight_timer > game_status__final_goal_entity_highlight_fx_interval) {
            const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(live[0]);
            // The circle at its configured size, one unit wider, on the goal's place.
            Spawn_Ground_Splat_Circle(simulation, position ? position->position : glm::vec3(last_captain, 0.0f),
                                      Ground_Splat_Circle_Effect_Config_Id::final_goal_entity_highlight, 1.0f,
                                      ENTITY_NONE);
            highlight_timer = 0.0f;
        }
        highlight_timer += dt;
    }

    // Clamps last_captain plus the fixed offset into a 4-cell margin on each axis. For example,
    // width 20 and wanted x 18.2 give high = 20 - 0.01 - 4 = 15.99, so x becomes 15.99, and a
    // wanted x of 2 becomes 4.
    void Get_Exit_Position(glm::vec2& position) const override {
        const glm::vec2 size = Level_Size(simulation);
        const glm::vec2 wanted = last_captain + exit_offset;
        for (int axis = 0; axis < 2; ++axis) {
            const float low = 4.0f;
            const float high = size[axis] - 0.01f - 4.0f;
            // A level under 8 cells across has no room for the margin: its centre.
            if (low > high) position[axis] = size[axis] * 0.5f;
            else position[axis] = wanted[axis] < low ? low : (wanted[axis] > high ? high : wanted[axis]);
        }
    }

    // Won once no captain is alive, so a level without captain records is complete from the start.
    bool Is_Complete() const override { return Count_Live_Captains(simulation, 1) == 0; }

    Game_Simulation& simulation;
    // Seconds since the last highlight ring, or since the highlight conditions last failed.
    float highlight_timer = 0.0f;
    // Point the exit is centred on before the offset is added.
    glm::vec2 last_captain{0.0f, 0.0f};
    // Random offset in [-1.5, 1.5] per axis, fixed for the rule's life, so the exit does not sit
    // exactly on the fallen captain.
    glm::vec2 exit_offset{0.0f, 0.0f};
};

// Finish the level script. A level that has no script would never end: it counts
// as done at once (logged when the rule is made).
class Goal_Script_Done final : public Level_Goal_Rule {
public:
    // Looked up once at construction: whether the level has a script stays fixed for the rule's
    // life.
    explicit Goal_Script_Done(Game_Simulation& simulation_) : simulation(simulation_) {
        const Generated_Level* level = simulation.parameters->generated_level.get();
        has_script = level && level->has_level_script;
        if (!has_script)
            Log_Message("Goal_Script_Done: level {%d, %d} waits for its script but has none; it counts as done",
                        int(simulation.parameters->level.m_sequence_id), int(simulation.parameters->level.m_level_idx));
    }
    void Update(Game_Status&, float) override {}
    void Get_Exit_Position(glm::vec2& position) const override { position = Level_Size(simulation) * 0.5f; }
    // Without a script the goal is met at once. Otherwise it waits for Is_Level_Script_Done, which
    // also reports a failed script as done.
    bool Is_Complete() const override { return !has_script || Is_Level_Script_Done(simulation); }

    Game_Simulation& simulation;
    bool has_script = false;
};

// Never complete, with its exit at the origin; used for the none goal and for any goal number
// outside the known three.
class Goal_None final : public Level_Goal_Rule {
public:
    void Update(Game_Status&, float) override {}
    void Get_Exit_Position(glm::vec2& position) const override { position = glm::vec2(0.0f); }
    bool Is_Complete() const override { return false; }
};

// A weapon in hand or one about to be equipped (index 0 or above) counts; with no hero the answer
// is false.
bool Hero_Has_Secondary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    if (hero == ENTITY_NONE) return false;
    const Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(simulation, hero);
    return weapon.current >= 0 || weapon.pending >= 0;
}

// The weaponsmith challenge drops its weapon near the hero whenever the hero has
// none and none lies on the ground.
class Weaponsmith_Drop_Rule final : public Game_Mode_Rule {
public:
    // Seeds its own generator from one draw of the simulation's, so its cell picks do not shift
    // the simulation's stream. The timer starts at time minus time_initial, so the first drop
    // needs only time_initial seconds; for example, 20 and 5 start the timer at 15.
    explicit Weaponsmith_Drop_Rule(Game_Simulation& simulation_)
        : simulation(simulation_), random(simulation_.random->Next()),
          timer(game_mode__weaponsmith__weapon_drop__time - game_mode__weaponsmith__weapon_drop__time_initial) {}

    void Update(float dt) override {
        const Entity_Handle hero = Find_Hero(simulation);
        const bool pickup_lies = simulation.components.Get<Component_Weapon_Pickup>().Count() > 0;
        // Any of these conditions resets the wait fully; the countdown restarts once the hero is
        // again without a weapon and the ground is clear.
        if (hero == ENTITY_NONE || Hero_Has_Secondary_Weapon(simulation, hero) || pickup_lies) {
            timer = 0.0f;
            return;
        }
        timer += dt;
        if (timer <= game_mode__weaponsmith__weapon_drop__time) return;
        // Draws an unblocked cell whose distance from the hero lies in the configured range; a
        // negative x means none was found.
        const glm::ivec2 cell = Level_Manager::Random_Cell_Around_Hero(simulation, random, LEVEL_CELL_UNBLOCKED, game_mode__weaponsmith__weapon_drop__distance_min,
                                                        game_mode__weaponsmith__weapon_drop__distance_max);
        if (cell.x < 0) return;  // no room now: the next step tries again
        // The pickup is centred in the cell, and the weapon comes from the level's sequence, so
        // each challenge sequence drops its own weapon.
        Spawn_Weapon_Pickup(simulation, glm::vec2(float(cell.x) + 0.5f, float(cell.y) + 0.5f),
                            Weaponsmith_Sequence_To_Weapon(simulation.parameters->level.m_sequence_id));
        timer = 0.0f;
    }

    Game_Simulation& simulation;
    Random_Generator random;
    float timer;
};

// The early quests teach dashing, weapons, calling minions and rage, one tip at a
// time, each once the player has gone long enough without using it.
class Tips_Rule final : public Game_Mode_Rule {
public:
    explicit Tips_Rule(Game_Simulation& simulation_) : simulation(simulation_) {}

    // Each timer grows only while its skill goes unused but could be used: no dash yet; a weapon
    // held but never fired; minions owned with none out, none respawned and enough spirit to call
    // one; full rage never used.
    void Update(float dt) override {
        Game_Status& status = simulation.Status();
        const Game_Statistics& s = *status.stats;
        const Entity_Handle hero = Find_Hero(simulation);
        // since_last runs in every step, so the gap between tips counts idle time as well.
        since_last += dt;
        if (s.stat_hero_boosts <= 0) dash += dt;
        if (Hero_Has_Secondary_Weapon(simulation, hero) && s.stat_secondary_weapon_fired <= 0) weapon += dt;
        const int32_t minions = s.minion_count_peasant + s.minion_count_knight + s.minion_count_archer + s.minion_count_rogue;
        const bool has_minions = simulation.army && simulation.army->army_has_minions(simulation, hero);
        if (!has_minions && minions > 0 && s.stat_minion_respawns <= 0 &&
            s.current_spirit >= status.Master().spirit_cost_minion)
            respawn += dt;
        if (s.stat_rage_used <= 0 && s.current_rage >= 1.0f) rage += dt;
        // Tips are tried within one step in the order of this table.
        const struct {
            int32_t tip;
            float timer;
            float delay;
        } tips[] = {{1, dash, tips__dash_show_delay},
                    {2, weapon, tips__weapon_show_delay},
                    {3, respawn, tips__respawn_show_delay},
                    {4, rage, tips__rage_show_delay}};
        for (const auto& tip : tips) {
            // After a tip shows, since_last is 0, so the rest of the pass is held back unless the
            // minimum gap is 0 or less. A tip that was already shown makes Show_Tip fail and
            // leaves since_last unchanged.
            if (tip.timer < tip.delay || since_last < tips__min_time_between_tips) continue;
            if (Show_Tip(simulation, tip.tip)) since_last = 0.0f;
        }
    }

    Game_Simulation& simulation;
    // Starts high so the first tip is not held back by the minimum gap.
    float since_last = 9999.0f;
    float spare = 0.0f;
    // These timers never reset, so once its delay has passed a tip stays due until Show_Tip marks
    // it shown.
    float dash = 0.0f, weapon = 0.0f, respawn = 0.0f, rage = 0.0f;
};

// The intro ends the game after ten minutes there (or at once with the debug
// switch) and shows the movement tip to a player who has not moved or attacked.
class Intro_Level_Rule final : public Game_Mode_Rule {
public:
    explicit Intro_Level_Rule(Game_Simulation& simulation_) : simulation(simulation_) {}

    void Update(float dt) override {
        Game_Status& status = simulation.Status();
        time += dt;
        // Past 600 s, or when the debug switch is set, the game-end event is posted; clearing the
        // switch makes it fire once per setting.
        if (time > 600.0f || game_status__pacifist__debug_trigger_game_end) {
            game_status__pacifist__debug_trigger_game_end = false;
            status.Post_Event(GAME_EVENT_GAME_END);
        }
        const Game_Statistics& s = *status.stats;
        // Tried every step after the delay while the player has walked under 1 unit or never
        // attacked; Show_Tip's shown flag stops it after its first success.
        if (time > tips__movement_show_delay && (s.stat_hero_walked < 1.0f || s.stat_primary_attack <= 0))
            Show_Tip(simulation, 0);
    }

    Game_Simulation& simulation;
    float time = 0.0f;
};

// In the third hub, enough sheep slain opens the way to the sheep boss.
class Sheep_Hunt_Rule final : public Game_Mode_Rule {
public:
    // If the boss sequence was already completed when the hub is entered, the flocks are removed
    // at once.
    explicit Sheep_Hunt_Rule(Game_Simulation& simulation_) : simulation(simulation_) {
        if (Is_Sequence_Completed(simulation.Status().persistent, Seq::boss_sheep)) Send_The_Flocks_Away();
    }

    void Update(float) override {
        Game_Status& status = simulation.Status();
        if (Is_Sequence_Completed(status.persistent, Seq::boss_sheep)) return;
        const Master_Game_Config& master = status.Master();
        // Both counts must reach their requirements: kills in this level and kills in total. For
        // example, requirements of 10 and 50 with 12 here and 40 overall keep the way closed.
        if (status.stats->level_sheep_killed < master.sheep_boss_kill_requirement_level ||
            status.stats->stat_sheep_killed < master.sheep_boss_kill_requirement_total)
            return;
        glm::vec3 hero(0.0f);
        Hero_Position(simulation, &hero);
        // The hero position starts at the origin, and that origin is used if Hero_Position leaves
        // it untouched.
        status.Request_Level_Transition(TRANSITION_SEQUENCE, int32_t(Seq::boss_sheep), glm::vec2(hero));
    }

    // The hub's flocks graze there for the hunt; once the great sheep is beaten
    // the meadow is left empty. Gone at the first flush, before a frame shows them.
    void Send_The_Flocks_Away() {
        // Only groups made from the environment sheep flock config are removed; all other groups
        // are skipped.
        Component_Pool_Of<Unit_Group>& groups = simulation.components.Get<Unit_Group>();
        for (uint32_t i = 0; i < groups.Count(); ++i) {
            const Unit_Group& group = groups.Record_At(i);
            if (group.config != int32_t(Group_Spawn_Config_Id::environment_sheep_flock)) continue;
            // Members first, then the group record itself, are posted for destruction; the pool is
            // left as it is during the loop because destruction waits for the queue's flush.
            for (const Entity_Handle member : group.members) simulation.spawn_queue->Post_Destroy(member);
            simulation.spawn_queue->Post_Destroy(groups.Handle_At(i));
        }
    }

    Game_Simulation& simulation;
};

}  // namespace

// Chooses by the level_goal number in the start parameters, which must be set.
std::unique_ptr<Level_Goal_Rule> Create_Level_Goal_Rule(Game_Simulation& simulation) {
    const int32_t goal = simulation.parameters->level_goal;
    switch (goal) {
    case int32_t(Level_Goal::kill_captains): return std::make_unique<Goal_Kill_Captains>(simulation);
    case int32_t(Level_Goal::script_done): return std::make_unique<Goal_Script_Done>(simulation);
    case int32_t(Level_Goal::none): return std::make_unique<Goal_None>();
    default:
        Log_Message("Create_Level_Goal_Rule: level goal %d is none of kill_captains, script_done, none; no goal",
                    int(goal));
        return std::make_unique<Goal_None>();
    }
}

// The first match wins: weaponsmith mode overrides any sequence, then the tip quests, then the
// intro and third-hub meta levels.
std::unique_ptr<Game_Mode_Rule> Create_Game_Mode_Rule(Game_Simulation& simulation) {
    const Level_Start_Params& params = *simulation.parameters;
    const Seq sequence = params.level.m_sequence_id;
    if (params.game_mode == GAME_MODE_WEAPONSMITH_CHALLENGE) return std::make_unique<Weaponsmith_Drop_Rule>(simulation);
    // The easy skeleton quests 2 to 5 are matched as a range of ids, so any sequence id that lies
    // between them also gets tips.
    const bool tips = (int32_t(sequence) >= int32_t(Seq::quest_easy_skeleton_2) &&
                       int32_t(sequence) <= int32_t(Seq::quest_easy_skeleton_5)) ||
                      sequence == Seq::quest_world_2_1 || sequence == Seq::boss_1;
    if (tips) return std::make_unique<Tips_Rule>(simulation);
    if (sequence == Seq::meta && params.level.m_level_idx == int32_t(Meta_Level_Id::intro))
        return std::make_unique<Intro_Level_Rule>(simulation);
    if (sequence == Seq::meta && params.level.m_level_idx == int32_t(Meta_Level_Id::hub_3))
        return std::make_unique<Sheep_Hunt_Rule>(simulation);
    return nullptr;
}

// Maps a tip number to the statistics flag recording that it was shown; the pointer lives as long
// as the statistics record.
bool* Get_Tip_Shown_Flag(Game_Statistics& statistics, int32_t tip) {
    switch (tip) {
    case 0: return &statistics.tutorial_shown_basic_controls;
    case 1: return &statistics.tutorial_shown_dash;
    case 2: return &statistics.tutorial_shown_weapon;
    case 3: return &statistics.tutorial_shown_respawn_minion;
    case 4: return &statistics.tutorial_shown_rage;
    default: return nullptr;
    }
}

bool Show_Tip(Game_Simulation& simulation, int32_t tip) {
    Game_Status& status = simulation.Status();
    bool* shown = Get_Tip_Shown_Flag(*status.stats, tip);
    if (!shown) {
        Log_Message("Show_Tip: %d is no tip; refused", int(tip));
        return false;
    }
    const Entity_Handle hero = Find_Hero(simulation);
    // An already shown tip or a missing hero is refused without logging.
    if (*shown || hero == ENTITY_NONE) return false;
    const int32_t state = Get_Hero_State(simulation, hero);
    // Four hero states hold the tip back; no flag is set, so a later call can still show it.
    if (state == 0 || state == 1 || state == 10 || state == 11) return false;
    status.Post_Event(GAME_EVENT_SHOW_TIP, tip);
    *shown = true;
    return true;
}

// Walks captain records in pool order. A captain without a health record counts as alive. When
// handles is given it must have room for `limit` entries.
int32_t Count_Live_Captains(const Game_Simulation& simulation, int32_t limit, Entity_Handle* handles) {
    const Component_Pool_Of<Component_Captain_Marker>& captains = simulation.components.Get<Component_Captain_Marker>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    int32_t count = 0;
    // Three bounds apply: the pool size, the scan cap of 128 and the requested limit; for example,
    // limit 1 stops at the first live captain.
    for (uint32_t i = 0; i < captains.Count() && i < uint32_t(CAPTAIN_SCAN_LIMIT) && count < limit; ++i) {
        const Entity_Handle captain = captains.Handle_At(i);
        const Component_Health* health = healths.Find_Component(captain);
        // Writing !(health > 0) also treats a NaN health as dead.
        if (health && !(health->health > 0.0f)) continue;
        if (handles) handles[count] = captain;
        ++count;
    }
    return count;
}

// Walks the health pool rather than the owner pool, so only entities with health are killed; those
// already at 0 or below are left alone.
void Kill_All_Enemies(Game_Simulation& simulation) {
    Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    for (uint32_t i = 0; i < healths.Count(); ++i) {
        Component_Health& health = healths.Record_At(i);
        const Component_Owner* owner = owners.Find_Component(healths.Handle_At(i));
        if (!owner || owner->owner != OWNER_ENEMY || !(health.health > 0.0f)) continue;
        health.health = 0.0f;
        health.time_since_hit = 0.0f;
    }
    const Component_Pool_Of<Component_Meteorite>& meteorites = simulation.components.Get<Component_Meteorite>();
    // Meteorites are destroyed through the spawn queue, not at once.
    for (uint32_t i = 0; i < meteorites.Count(); ++i) simulation.spawn_queue->Post_Destroy(meteorites.Handle_At(i));
    Protect_Hero(simulation, 9999.0f);
}

// Only lengthens the protection: a countdown already above `seconds` stays, and a hero without a
// damage resistance record is not changed.
void Protect_Hero(Game_Simulation& simulation, float seconds) {
    const Entity_Handle hero = Find_Hero(simulation);
    if (hero == ENTITY_NONE) return;
    if (Component_Damage_Resistance* resistance =
            simulation.components.Get<Component_Damage_Resistance>().Find_Component(hero))
        if (resistance->countdown < seconds) resistance->countdown = seconds;
}
