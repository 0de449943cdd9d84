// HOLLOWMERE_TEST_CONTROL_SCRIPT and HOLLOWMERE_TEST_CONTROL_RECORD (test_hooks.h):
// the player's controls played from a file, or written to one, step by step.
#include "app/test_control_script.h"
#include "app/test_hooks.h"
#include "engine/core/log.h"
#include "game/gameplay/game_control.h"
#include "game/gameplay/minions.h"
#include "game/schema/config_types_levels.h"
#include "game/sim/army_hooks.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/persistent_status.h"
#include "game/sim/player_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const ACTION_NAMES[CONTROL_ACTION_COUNT] = {"quick_attack", "weapon", "spawn_minion",
                                                        "boost",        "rage",   "pause"};

struct Stat_Line {
    std::string name;
    double value = 0.0;
};

struct Control_Script {
    Control_Script_Player player;
    std::vector<Stat_Line> stats;
};

// Written line by line as the recorder closes them, so a run cut short keeps
// what it played.
struct Control_Recording {
    std::mutex mutex;
    FILE* file = nullptr;
    Control_Script_Recorder recorder;
};

Control_Script script;
Control_Recording recording;
bool fixed_step = false;  // the game steps by CONTROL_SCRIPT_STEP_TIME

bool Parse_Actions(const std::string& list, uint32_t* bits) {
    std::stringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        int32_t found = -1;
        for (int32_t i = 0; i < CONTROL_ACTION_COUNT; ++i)
            if (name == ACTION_NAMES[i]) found = i;
        if (found < 0) return false;
        *bits |= 1u << found;
    }
    return true;
}

std::string Action_List(uint32_t bits) {
    std::string list;
    for (int32_t i = 0; i < CONTROL_ACTION_COUNT; ++i)
        if (bits & (1u << i)) list += (list.empty() ? "" : ",") + std::string(ACTION_NAMES[i]);
    return list;
}

}  // namespace

bool Control_Script_Parse_Line(const std::string& text, Control_Script_Line* line) {
    std::stringstream words(text);
    std::string word;
    words >> word;
    if (word != "steps" || !(words >> line->steps) || line->steps < 1) return false;
    while (words >> word) {
        std::string list;
        if (word == "move") {
            if (!(words >> line->move.x >> line->move.y)) return false;
        } else if (word == "hold" && words >> list) {
            if (!Parse_Actions(list, &line->held)) return false;
        } else if (word == "press" && words >> list) {
            if (!Parse_Actions(list, &line->pressed)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string Control_Script_Format_Line(const Control_Script_Line& line) {
    // Nine significant digits bring every float back bit for bit.
    char text[96];
    snprintf(text, sizeof(text), "steps %d move %.9g %.9g", int(line.steps), double(line.move.x), double(line.move.y));
    std::string out = text;
    if (line.held & ~line.pressed) out += " hold " + Action_List(line.held & ~line.pressed);
    if (line.pressed) out += " press " + Action_List(line.pressed);
    return out;
}

void Control_Script_Recorder::Add(const Player_Control_State& reading) {
    Control_Script_Line line;
    line.move = reading.move;
    // A press counts as held in the line form, as it does for the devices.
    line.held = reading.held | reading.pressed;
    line.pressed = reading.pressed;
    if (have_open && line.pressed == 0 && line.move == open.move && line.held == open.held) {
        ++open.steps;
        return;
    }
    if (have_open) lines.push_back(open);
    open = line;
    have_open = true;
}

std::vector<Control_Script_Line> Control_Script_Recorder::Lines() const {
    std::vector<Control_Script_Line> all = lines;
    if (have_open) all.push_back(open);
    return all;
}

void Control_Script_Player::Next(Player_Control_State& reading) {
    if (Finished()) return;
    const Control_Script_Line& now = lines[line];
    reading.move = now.move;
    reading.held = now.held | now.pressed;
    reading.pressed = step == 0 ? now.pressed : 0u;
    if (++step >= now.steps) {
        step = 0;
        ++line;
    }
}

namespace {

void Load_Script(const char* path) {
    script = Control_Script();
    std::ifstream file(path);
    if (!file) {
        Log_Message("Test hook: control script '%s' cannot be read; the controls stay still.", path);
        return;
    }
    int32_t number = 0;
    for (std::string text; std::getline(file, text);) {
        ++number;
        if (text.empty() || text[0] == '#') continue;
        if (text.rfind("stat ", 0) == 0) {
            std::stringstream words(text.substr(5));
            Stat_Line stat;
            if (words >> stat.name >> stat.value) {
                script.stats.push_back(stat);
                continue;
            }
        } else {
            Control_Script_Line line;
            if (Control_Script_Parse_Line(text, &line)) {
                script.player.lines.push_back(line);
                continue;
            }
        }
        Log_Message("Test hook: control script line %d '%s' is not understood; skipped.", int(number), text.c_str());
    }
    Log_Message("Test hook: control script '%s': %d lines, %d stats.", path, int(script.player.lines.size()),
                int(script.stats.size()));
}

void Play_Script(void*, Player_Control_State& state) { script.player.Next(state); }

// Every line the recorder has closed goes to the file at once.
void Write_Closed_Lines() {
    Control_Script_Recorder& recorder = recording.recorder;
    for (const Control_Script_Line& line : recorder.lines)
        fprintf(recording.file, "%s\n", Control_Script_Format_Line(line).c_str());
    recorder.lines.clear();
}

void Record_Step(void*, Player_Control_State& state) {
    std::lock_guard<std::mutex> lock(recording.mutex);
    if (!recording.file) return;
    recording.recorder.Add(state);
    Write_Closed_Lines();
}

void Finish_Recording() {
    std::lock_guard<std::mutex> lock(recording.mutex);
    if (!recording.file) return;
    Write_Closed_Lines();
    Control_Script_Recorder& recorder = recording.recorder;
    if (recorder.have_open) fprintf(recording.file, "%s\n", Control_Script_Format_Line(recorder.open).c_str());
    recorder = Control_Script_Recorder();
    fclose(recording.file);
    recording.file = nullptr;
}

// The level began with the slot's army before the script's minion counts were
// set. A level entered from a hub (or a new slot's first) brings the whole
// army: the minions the counts add join the hero now, as its start would have
// brought them. Elsewhere the save tells which minions stood at the last level
// change, and those came already; a missing one is called back for spirit.
// `before`: each kind's count as the level began.
void Bring_Scripted_Army(Game_Simulation& simulation, Game_Statistics& stats, const int32_t* before) {
    Game_Status& status = simulation.Status();
    const Entity_Handle hero = Find_Hero(simulation);
    if (!simulation.army || hero == ENTITY_NONE || status.Get_Level_Entry().no_minions) return;
    Game_Results_Persistent_Status missing;
    int32_t brought = 0;
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) {
        const Minion_Kind& row = MINION_KIND_TABLE[kind];
        const bool whole = status.persistent.*row.live < 0;
        missing.*row.live = whole ? std::max(0, Minion_Kind_Get_Capacity(stats, kind) - std::max(0, before[kind])) : 0;
        brought += missing.*row.live;
    }
    if (brought <= 0) return;
    simulation.army->spawn_player_army(simulation, hero, missing, stats);
    Log_Message("Test hook: control script brings %d minions of its army into the level.", int(brought));
}

void Apply_Stats(Game_Simulation& simulation) {
    Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    if (!stats) return;
    bool army_set = false;
    int32_t army_before[MINION_KIND_COUNT];
    for (int32_t kind = 0; kind < MINION_KIND_COUNT; ++kind) army_before[kind] = Minion_Kind_Get_Capacity(*stats, kind);
    for (const Stat_Line& stat : script.stats) {
        army_set |= stat.name.rfind("minion_count_", 0) == 0;
        bool found = false;
#define HM_SET_STAT(type, field, initial)          \
    if (stat.name == #field) {                     \
        stats->field = static_cast<type>(stat.value); \
        found = true;                              \
    }
        HM_GAME_STATISTICS_HERO(HM_SET_STAT)
        HM_GAME_STATISTICS_LIFETIME(HM_SET_STAT)
#undef HM_SET_STAT
        if (!found) {
            Log_Message("Test hook: control script stat '%s' is no game statistic; skipped.", stat.name.c_str());
            continue;
        }
        // The level has already started with the slot's gun: a scripted one waits
        // as the hero's pending gun, as a picked-up gun would.
        if (stat.name == "hero_secondary_weapon_type") {
            const Entity_Handle hero = Find_Hero(simulation);
            Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(simulation, hero);
            weapon.pending = Valid_Secondary_Weapon(int32_t(stat.value));
            Set_Hero_Secondary_Weapon(simulation, hero, weapon);
        }
        // A bought axe or club is in the hero's hand at once, as the
        // weaponsmith's purchase puts it there: the hero took the slot's as
        // the level began.
        if (stat.name == "hero_primary_weapon_type")
            Set_Hero_Primary_Weapon(simulation, Find_Hero(simulation), int32_t(stat.value));
        // The hero's health was set from the statistics as the level began: a
        // scripted share of the maximum takes hold now.
        // A raised maximum (the health shops') takes hold at once, as a purchase does.
        if (stat.name == "hero_max_health" && stat.value > 0.0) {
            if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(Find_Hero(simulation)))
                health->health = health->max_health = float(stat.value);
        }
        if (stat.name == "hero_health_pct" && stat.value > 0.0 && stat.value <= 1.0) {
            if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(Find_Hero(simulation)))
                health->health = health->max_health * float(stat.value);
        }
    }
    if (army_set) Bring_Scripted_Army(simulation, *stats, army_before);
}

}  // namespace

bool Control_Script_Begin(const char* script_path, const char* record_path) {
    script = Control_Script();
    if (script_path) Load_Script(script_path);
    Finish_Recording();
    bool recording_open = false;
    if (record_path) {
        std::lock_guard<std::mutex> lock(recording.mutex);
        recording.file = fopen(record_path, "w");
        if (recording.file) {
            for (const Stat_Line& stat : script.stats)
                fprintf(recording.file, "stat %s %.9g\n", stat.name.c_str(), stat.value);
            recording_open = true;
        } else {
            Log_Message("Test hook: control recording '%s' cannot be written.", record_path);
        }
    }
    // The frame rate follows the machine's load; a run that plays or records the
    // controls must not, or the same readings would land in a different game. A
    // script of stat lines alone plays nothing and keeps the frame's step.
    fixed_step = !script.player.lines.empty() || recording_open;
    return recording_open;
}

void Test_Hook_Control_Script(Game_Instance& instance) {
    Game_Simulation* simulation = instance.Get_Simulation();
    if (!simulation) return;
    Game_Control* control =
        dynamic_cast<Game_Control*>(simulation->tasks[SIM_TASK_GAME_CONTROL] ? simulation->Task(SIM_TASK_GAME_CONTROL)
                                                                             : nullptr);
    const char* script_path = getenv("HOLLOWMERE_TEST_CONTROL_SCRIPT");
    const char* record_path = getenv("HOLLOWMERE_TEST_CONTROL_RECORD");
    if (!script_path && !record_path) return;
    const bool recording_open = Control_Script_Begin(script_path, record_path);
    if (script_path) {
        Apply_Stats(*simulation);
        if (control) control->Set_Device_Reader(&Play_Script, nullptr);
    }
    if (recording_open && control) control->Set_Device_Observer(&Record_Step, nullptr);
}

void Test_Hook_Control_Script_End() { Finish_Recording(); }

float Test_Hook_Game_Step_Time(float frame_step) { return fixed_step ? CONTROL_SCRIPT_STEP_TIME : frame_step; }
