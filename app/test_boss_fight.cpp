// The boss fight switches: the hero placed at a named area or beside an
// entity, hero-owned hits on chosen entities at a fixed rate, tweak values set
// at given game times, a quit some game time after the level's goal, and the
// fight's history in the simulation report. They act from the boss processor's
// step hook, on its worker inside the step, so they touch the world where the
// bosses do.
#include "app/test_hooks.h"

#include "engine/core/log.h"
#include "game/bosses/boss_processor.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/physics_bodies.h"
#include "game/sim/physics_processor_box2d.h"
#include "game/sim/sim_report.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Test_Hook_Boss_Fight reads the environment switches once on the main thread into the single
// `switches` state and hooks Boss_Fight_Step into the boss step of the instance's simulation. Each
// step of that simulation advances the hook's own game clock and applies due tweaks once. It then
// re-places the hero at the stop that is in force and fires the auto hits on their timer. After
// the level goal it raises `quit_due`, which Test_Hook_Boss_Quit_Due hands to its caller once. The
// capacities bound the hit types, tweak lines and hero stops kept; entries beyond them are logged
// and dropped.
enum { AUTO_HIT_TYPE_CAPACITY = 8, TWEAK_SCRIPT_CAPACITY = 64, HERO_STOP_CAPACITY = 16 };

// One place of the hero's tour: a named area or an entity type, from a game time
// on; beside an entity at `distance` along x.
struct Hero_Stop {
    // Either a named area of the level or "<type>[#<n>]"; a named area found in the level wins
    // over an entity type of the same text.
    std::string place;
    // Parsed from the text before '#'; negative for an unknown name, so such a stop can only match
    // a named area.
    int32_t type = -1;
    float from_seconds = 0.0f;
    float distance = 2.0f;
    int32_t nth = 0;  // "<type>#<n>": the n-th living entity of the type, 0 the first
};

// A tweak setting applied on the first step whose game time reaches `seconds`; `done` keeps it
// from being applied again.
struct Timed_Tweak {
    float seconds = 0.0f;
    std::string setting;
    bool done = false;
};

struct Boss_Fight_Switches {
    std::vector<Hero_Stop> hero_stops;
    // Points into hero_stops, which is not changed after reading; it is compared only to log each
    // change of stop.
    const Hero_Stop* current_stop = nullptr;
    int32_t hit_types[AUTO_HIT_TYPE_CAPACITY] = {};
    int32_t hit_type_count = 0;
    Damage_Action_Config_Id hit_action = Damage_Action_Config_Id::NONE;
    float hit_interval = 0.0f;
    // Reset to zero, not reduced, when hits fire, so overshoot is lost: with interval 0.5 and dt
    // 0.2, hits come at 0.6 s, then every 0.6 s.
    float hit_timer = 0.0f;
    std::vector<Timed_Tweak> tweaks;
    // Negative keeps the quit off; a negative goal_time means the goal has not been seen yet.
    float quit_after_goal = -1.0f;
    float goal_time = -1.0f;
    // Sum of the dt values the hook got for the target simulation since setup.
    float game_time = 0.0f;
    int32_t steps = 0;
};

// Read on the main thread before the first step; then only the step hook touches it.
Boss_Fight_Switches switches;
// Set once by the worker in the step hook and read by the main thread.
std::atomic<bool> quit_due{false};
// The game the switches act on: the menu's background world runs bosses too.
std::atomic<const Game_Simulation*> target{nullptr};

// `index` counts the entries of the list in order, so a matched name maps to its position in the
// list; an unmatched name gives NONE.
Damage_Action_Config_Id Action_From_Name(const std::string& name) {
    int32_t index = 0;
#define HM_ACTION_MATCH(action_name)                                                       \
    if (name == #action_name) return Damage_Action_Config_Id(index);                       \
    ++index;
    HM_DAMAGE_ACTION_CONFIG_ID_LIST(HM_ACTION_MATCH)
#undef HM_ACTION_MATCH
    return Damage_Action_Config_Id::NONE;
}

// "<types>:<damage action>:<seconds>" with types joined by '+', as in "A+B:<action>:0.5"; missing
// fields read as empty strings.
void Read_Auto_Hit(const char* text) {
    std::stringstream parts(text);
    std::string types, action, seconds;
    std::getline(parts, types, ':');
    std::getline(parts, action, ':');
    std::getline(parts, seconds);
    std::stringstream list(types);
    for (std::string type; std::getline(list, type, '+');) {
        const int32_t id = Test_Hook_Entity_Type_From_Name(type);
        // Unknown types and those past the capacity are logged and dropped; the remaining types
        // are still kept.
        if (id < 0 || switches.hit_type_count >= AUTO_HIT_TYPE_CAPACITY) {
            Log_Message("Test hook: HOLLOWMERE_TEST_AUTO_HIT type '%s' skipped.", type.c_str());
            continue;
        }
        switches.hit_types[switches.hit_type_count++] = id;
    }
    switches.hit_action = Action_From_Name(action);
    switches.hit_interval = float(std::atof(seconds.c_str()));
    // `!(x > 0)` also rejects NaN; atof gives 0 for unreadable seconds. Clearing the count alone
    // turns the hits off.
    if (switches.hit_action == Damage_Action_Config_Id::NONE || !(switches.hit_interval > 0.0f)) {
        Log_Message("Test hook: HOLLOWMERE_TEST_AUTO_HIT '%s' needs <types>:<damage action>:<seconds>; no hits.", text);
        switches.hit_type_count = 0;
    }
}

// A number that is the whole of `text`, not below `lowest`.
bool Read_Number(const std::string& text, float lowest, float& value) {
    // `*end == '\0'` rejects trailing text such as "1.5s", and the empty check rejects "", which
    // strtof would read as 0.
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && value >= lowest;
}

// "<place>[@<seconds>[@<distance>]],...": each place holds from its time until the next one's.
void Read_Hero_Stops(const char* text) {
    std::stringstream list(text);
    for (std::string entry; std::getline(list, entry, ',');) {
        if (entry.empty()) continue;
        Hero_Stop stop;
        std::stringstream fields(entry);
        std::string seconds, distance;
        std::getline(fields, stop.place, '@');
        const bool timed = bool(std::getline(fields, seconds, '@'));
        // A third '@' field stays inside `distance`, so "a@1@2@3" reads "2@3", fails Read_Number,
        // and the entry is skipped.
        const bool spaced = bool(std::getline(fields, distance));
        if ((timed && !Read_Number(seconds, 0.0f, stop.from_seconds)) ||
            (spaced && !Read_Number(distance, 0.0f, stop.distance))) {
            Log_Message("Test hook: HOLLOWMERE_TEST_HERO_AT place '%s' needs <place>[@<seconds>[@<distance>]]; skipped.",
                        entry.c_str());
            continue;
        }
        // Only entries that parsed count toward the capacity.
        if (int32_t(switches.hero_stops.size()) >= HERO_STOP_CAPACITY) {
            Log_Message("Test hook: HOLLOWMERE_TEST_HERO_AT place '%s' beyond the first %d; skipped.", entry.c_str(),
                        int(HERO_STOP_CAPACITY));
            continue;
        }
        // Without '#', find gives npos and substr keeps the whole place. A non-number after '#'
        // leaves nth at 0, and "#1.7" truncates to 1.
        const size_t hash = stop.place.find('#');
        stop.type = Test_Hook_Entity_Type_From_Name(stop.place.substr(0, hash));
        float nth = 0.0f;
        if (hash != std::string::npos && Read_Number(stop.place.substr(hash + 1), 0.0f, nth)) stop.nth = int32_t(nth);
        switches.hero_stops.push_back(stop);
    }
}

void Read_Tweak_Script(const char* path) {
    std::ifstream file(path);
    if (!file) {
        Log_Message("Test hook: HOLLOWMERE_TEST_TWEAK_SCRIPT '%s' cannot be read.", path);
        return;
    }
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        Timed_Tweak tweak;
        if (!(fields >> tweak.seconds >> tweak.setting) || int32_t(switches.tweaks.size()) >= TWEAK_SCRIPT_CAPACITY) {
            Log_Message("Test hook: tweak script line '%s' skipped.", line.c_str());
            continue;
        }
        switches.tweaks.push_back(tweak);
    }
}

// The hero's position and its body both go to `at`: the body's place is read
// back into the position after each physics step, and the steps before this
// hook see that one.
void Set_Hero_Down(Game_Simulation& simulation, Entity_Handle hero, Component_Position& position, glm::vec2 at) {
    // The height comes from the ground under x and y. The body is moved only when the physics task
    // is the Box2D processor.
    position.position = glm::vec3(at, Level_Manager::Get_Ground_Height(simulation, at.x, at.y));
    if (auto* physics = dynamic_cast<Physics_Processor_Box2D*>(
            simulation.tasks[SIM_TASK_PHYSICS] ? simulation.Task(SIM_TASK_PHYSICS) : nullptr))
        physics->Bodies().Place_Body(Entity_Index(hero), at);
}

void Place_Hero(Game_Simulation& simulation, const Hero_Stop& stop) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(hero);
    if (!position) return;
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    Named_Area_List areas;
    // The comma runs the lookup first; only its count decides.
    if (level && (level->Find_Named_Areas(stop.place.c_str(), areas), areas.count > 0)) {
        glm::vec2 centre(0.0f);
        level->Get_Named_Area_Center(stop.place.c_str(), &centre);
        Set_Hero_Down(simulation, hero, *position, centre);
        return;
    }
    if (stop.type < 0) return;
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    int32_t seen = 0;
    for (uint32_t i = 0; i < types.Count(); ++i) {
        // The first `nth` matches are passed over: nth 1 uses the second entity of the type. A
        // skipped match without a position still counts toward nth.
        if (types.Record_At(i).type != stop.type || seen++ < stop.nth) continue;
        const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(types.Handle_At(i));
        if (!at) continue;
        // Offset along +x only; the height is then taken from the ground there.
        const glm::vec2 beside(at->position.x + stop.distance, at->position.y);
        Set_Hero_Down(simulation, hero, *position, beside);
        return;
    }
}

// One player-owned damage area per entity of a listed type, at that entity's position. A type
// listed twice still gives one hit.
void Auto_Hit(Game_Simulation& simulation) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    for (uint32_t i = 0; i < types.Count(); ++i) {
        bool wanted = false;
        for (int32_t k = 0; k < switches.hit_type_count; ++k) wanted |= types.Record_At(i).type == switches.hit_types[k];
        if (!wanted) continue;
        const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(types.Handle_At(i));
        if (at) Spawn_Damage_Area(simulation, hero, Owner_Type::player, switches.hit_action, glm::vec2(at->position),
                                  glm::vec2(0.0f));
    }
}

void Boss_Fight_Step(Game_Simulation& simulation, float dt) {
    // Steps of any other simulation, such as the menu's background world, change nothing and do
    // not advance the clock.
    if (&simulation != target.load()) return;
    switches.game_time += dt;
    ++switches.steps;
    // Every due tweak fires in file order, several in one step when their times have all passed.
    for (Timed_Tweak& tweak : switches.tweaks)
        if (!tweak.done && switches.game_time >= tweak.seconds) {
            tweak.done = true;
            Test_Hook_Set_Tweak(tweak.setting);
        }
    const Hero_Stop* stop = nullptr;
    // The stop with the latest start time reached wins; on a tie the later entry wins through >=.
    // With stops at 0, 10 and 10 and time 12, the third is chosen. The hero is set down there on
    // every step, so it stays pinned.
    for (const Hero_Stop& candidate : switches.hero_stops)
        if (switches.game_time >= candidate.from_seconds && (!stop || candidate.from_seconds >= stop->from_seconds))
            stop = &candidate;
    if (stop) {
        if (stop != switches.current_stop) {
            switches.current_stop = stop;
            Log_Message("Test hook: the hero goes to %s at %.2f s.", stop->place.c_str(), double(switches.game_time));
        }
        Place_Hero(simulation, *stop);
    }
    if (switches.hit_type_count > 0) {
        switches.hit_timer += dt;
        if (switches.hit_timer >= switches.hit_interval) {
            switches.hit_timer = 0.0f;
            Auto_Hit(simulation);
        }
    }
    // Needs the game status processor; the goal is the first step on which the exit has spawned.
    if (switches.quit_after_goal >= 0.0f && simulation.processors[SIM_PROCESSOR_GAME_STATUS]) {
        if (switches.goal_time < 0.0f && simulation.Status().exit_spawned) {
            switches.goal_time = switches.game_time;
            Log_Message("Test hook: level goal met at step %d.", int(switches.steps));
        }
        // The exchange lets only one step log the quit. With quit_after_goal 3 and the goal at 20
        // s, the flag rises on the first step at or past 23 s.
        if (switches.goal_time >= 0.0f && switches.game_time - switches.goal_time >= switches.quit_after_goal &&
            !quit_due.exchange(true))
            Log_Message("Test hook: quitting after the goal.");
    }
}

// Writes the boss history when the boss processor is a Boss_Processor, then the director death
// count when statistics exist.
void Report_Bosses(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    if (const auto* processor = dynamic_cast<const Boss_Processor*>(simulation.Processor(SIM_PROCESSOR_BOSS)))
        processor->Write_History(writer);
    if (simulation.processors[SIM_PROCESSOR_GAME_STATUS])
        if (const Game_Statistics* stats = simulation.Status().stats)
            writer.Line("director_death_count %d", int(stats->director_death_count));
}

}  // namespace

void Test_Hook_Boss_Fight(Game_Instance& instance) {
    const char* hero_at = std::getenv("HOLLOWMERE_TEST_HERO_AT");
    const char* auto_hit = std::getenv("HOLLOWMERE_TEST_AUTO_HIT");
    const char* script = std::getenv("HOLLOWMERE_TEST_TWEAK_SCRIPT");
    const char* quit = std::getenv("HOLLOWMERE_TEST_QUIT_AFTER_GOAL");
    // The report section is added once per process; a failed add is tried again on a later call.
    static bool reported = false;
    if (!reported && std::getenv("HOLLOWMERE_TEST_SIM_REPORT")) reported = Add_Sim_Report_Section("bosses", &Report_Bosses);
    if (!hero_at && !auto_hit && !script && !quit) return;
    // Reset before each read, so a second setup does not add to the earlier stops, hits or tweaks.
    switches = Boss_Fight_Switches();
    if (hero_at) Read_Hero_Stops(hero_at);
    if (auto_hit) Read_Auto_Hit(auto_hit);
    if (script) Read_Tweak_Script(script);
    // An unreadable value reads as 0, which quits at the goal itself; a negative one leaves the
    // quit off.
    if (quit) switches.quit_after_goal = float(std::atof(quit));
    // A null simulation is stored too, so no simulation matches the hook's check.
    target.store(instance.Get_Simulation());
    if (instance.Get_Simulation()) Set_Boss_Step_Hook(&Boss_Fight_Step);
}

// True on the first call after the flag rises and false on every call after that; neither flag is
// ever cleared.
bool Test_Hook_Boss_Quit_Due() {
    static bool quit_requested = false;
    if (quit_requested || !quit_due.load()) return false;
    quit_requested = true;
    return true;
}
