// HOLLOWMERE_TEST_CONTROL_SCRIPT and HOLLOWMERE_TEST_CONTROL_RECORD (test_hooks.h):
// the player's controls played from a file, or written to one, step by step.
#include "app/test_hooks.h"
#include "engine/core/log.h"
#include "game/gameplay/game_control.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/persistent_status.h"
#include "game/sim/player_control.h"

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

// `steps` steps with this stick and these actions held; the pressed actions go
// down on the first of them.
struct Control_Line {
    int32_t steps = 1;
    glm::vec2 move{0.0f, 0.0f};
    uint32_t held = 0;
    uint32_t pressed = 0;
};

struct Stat_Line {
    std::string name;
    double value = 0.0;
};

struct Control_Script {
    std::vector<Control_Line> lines;
    std::vector<Stat_Line> stats;
    size_t line = 0;
    int32_t step = 0;
};

struct Control_Recording {
    std::mutex mutex;
    FILE* file = nullptr;
    Control_Line last;
    bool have_last = false;
};

Control_Script script;
Control_Recording recording;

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

bool Parse_Line(const std::string& text, Control_Line* line) {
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
            Control_Line line;
            if (Parse_Line(text, &line)) {
                script.lines.push_back(line);
                continue;
            }
        }
        Log_Message("Test hook: control script line %d '%s' is not understood; skipped.", int(number), text.c_str());
    }
    Log_Message("Test hook: control script '%s': %d lines, %d stats.", path, int(script.lines.size()),
                int(script.stats.size()));
}

void Play_Script(void*, Player_Control_State& state) {
    if (script.line >= script.lines.size()) return;
    const Control_Line& line = script.lines[script.line];
    state.move = line.move;
    state.held = line.held | line.pressed;
    state.pressed = script.step == 0 ? line.pressed : 0u;
    if (++script.step >= line.steps) {
        script.step = 0;
        ++script.line;
    }
}

std::string Action_List(uint32_t bits) {
    std::string list;
    for (int32_t i = 0; i < CONTROL_ACTION_COUNT; ++i)
        if (bits & (1u << i)) list += (list.empty() ? "" : ",") + std::string(ACTION_NAMES[i]);
    return list;
}

void Write_Line(FILE* file, const Control_Line& line) {
    fprintf(file, "steps %d move %.9g %.9g", int(line.steps), double(line.move.x), double(line.move.y));
    if (line.held & ~line.pressed) fprintf(file, " hold %s", Action_List(line.held & ~line.pressed).c_str());
    if (line.pressed) fprintf(file, " press %s", Action_List(line.pressed).c_str());
    fputc('\n', file);
}

// Steps alike follow each other in one line; a press starts a new one.
void Record_Step(void*, Player_Control_State& state) {
    std::lock_guard<std::mutex> lock(recording.mutex);
    if (!recording.file) return;
    Control_Line line;
    line.move = state.move;
    line.held = state.held;
    line.pressed = state.pressed;
    Control_Line& last = recording.last;
    if (recording.have_last && line.pressed == 0 && line.move == last.move && line.held == last.held) {
        ++last.steps;
        return;
    }
    if (recording.have_last) Write_Line(recording.file, last);
    last = line;
    recording.have_last = true;
}

void Finish_Recording() {
    std::lock_guard<std::mutex> lock(recording.mutex);
    if (!recording.file) return;
    if (recording.have_last) Write_Line(recording.file, recording.last);
    recording.have_last = false;
    fclose(recording.file);
    recording.file = nullptr;
}

void Apply_Stats(Game_Simulation& simulation) {
    Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    if (!stats) return;
    for (const Stat_Line& stat : script.stats) {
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
    }
}

}  // namespace

void Test_Hook_Control_Script(Game_Instance& instance) {
    Game_Simulation* simulation = instance.Get_Simulation();
    if (!simulation) return;
    Game_Control* control =
        dynamic_cast<Game_Control*>(simulation->tasks[SIM_TASK_GAME_CONTROL] ? simulation->Task(SIM_TASK_GAME_CONTROL)
                                                                             : nullptr);
    if (const char* path = getenv("HOLLOWMERE_TEST_CONTROL_SCRIPT")) {
        Load_Script(path);
        Apply_Stats(*simulation);
        if (control) control->Set_Device_Reader(&Play_Script, nullptr);
    }
    if (const char* path = getenv("HOLLOWMERE_TEST_CONTROL_RECORD")) {
        Finish_Recording();
        std::lock_guard<std::mutex> lock(recording.mutex);
        recording.file = fopen(path, "w");
        if (!recording.file) {
            Log_Message("Test hook: control recording '%s' cannot be written.", path);
            return;
        }
        for (const Stat_Line& stat : script.stats) fprintf(recording.file, "stat %s %.9g\n", stat.name.c_str(), stat.value);
        if (control) control->Set_Device_Observer(&Record_Step, nullptr);
    }
}

void Test_Hook_Control_Script_End() { Finish_Recording(); }
