/*
 * Writes the end-to-end text report of a simulation. Write_Sim_Report opens the file and writes
 * the level, mode, step count, live entities, entities by type, records by storage and the
 * combined determinism hash. It then runs each built-in section in table order, and after those
 * each registered one, each under a "[name]" header line. Every section is a plain function that
 * shares one Sim_Report_Writer, which prints one formatted line per call to the open file.
 * Registrations sit in a fixed namespace-scope table of 32 places that lasts for the whole program
 * run.
 */
#include "game/sim/sim_report.h"

#include "engine/core/log.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/camera_processor.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_status.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_script_runner.h"
#include "game/sim/level_manager.h"
#include "game/sim/path_finding.h"
#include "game/sim/physics_bodies.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/physics_processor_box2d.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/sim_hash.h"
#include "game/sim/spine_output.h"
#include "game/sim/time_control.h"
#include "game/sim/water_regions.h"

#include <cinttypes>
#include <cstdarg>

namespace {

// Places for sections added at run time; Add_Sim_Report_Section refuses the 33rd distinct function
// and logs it.
enum { SIM_REPORT_MAX_SECTIONS = 32 };

// A header name paired with the function that writes the lines under it; used both for the
// built-in table and the registered ones.
struct Section {
    const char* name;
    Sim_Report_Section_Function function;
};

void Report_Time(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Time_Control& time = simulation.Time();
    writer.Line("game_time %.4f", double(time.game_time));
    writer.Line("time_factor %.4f", double(time.time_factor));
}

// A missing or differently typed physics task, or a missing sensor processor, prints -1 for its
// counts, so an absent subsystem reads apart from an empty one; filled pairs and the path-finding
// values fall back to 0 instead.
void Report_Physics(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // dynamic_cast gives null both when the slot is empty and when it holds a task of any other
    // class, so either case prints bodies -1.
    const auto* physics = dynamic_cast<const Physics_Processor_Box2D*>(simulation.Task(SIM_TASK_PHYSICS));
    writer.Line("bodies %d", physics ? int(physics->Bodies().Body_Count()) : -1);
    const Sensor_Processor* sensors = simulation.sensor_processor;
    writer.Line("sensor_colliders %d", sensors ? int(sensors->Collider_Count()) : -1);
    writer.Line("sensor_pairs %d", sensors ? int(sensors->Pair_Count()) : -1);
    writer.Line("sensor_pairs_filled %d", sensors ? int(sensors->Pairs_Filled()) : 0);
    const Path_Finding* paths = simulation.path_finding;
    writer.Line("path_level %d %d", paths ? int(paths->Width()) : 0, paths ? int(paths->Height()) : 0);
    writer.Line("path_fields %d", paths ? int(paths->Computed_Count()) : 0);
}

// What the last step drew into the first debug list, by primitive kind.
void Report_Debug_Vectors(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    int32_t lines = 0, points = 0, circles = 0, rectangles = 0;
    if (const Simulator_Frame_Output* output = simulation.output) {
        const Vector_List& list = output->debug_vectors;
        // The index is also capped at VECTOR_LIST_CAPACITY, so a count past the array still reads
        // only stored primitives; kinds other than the four listed are counted nowhere.
        for (uint32_t i = 0; i < list.count && i < VECTOR_LIST_CAPACITY; ++i) {
            switch (list.primitives[i].kind) {
            case VECTOR_LINE: ++lines; break;
            case VECTOR_CROSS: ++points; break;
            case VECTOR_CIRCLE: ++circles; break;
            case VECTOR_RECTANGLE: ++rectangles; break;
            default: break;
            }
        }
    }
    writer.Line("lines %d", int(lines));
    writer.Line("points %d", int(points));
    writer.Line("circles %d", int(circles));
    writer.Line("rectangles %d", int(rectangles));
}

// The level's script: whether it has one (or one that failed to load), whether
// the runner has played it to its end, and whether a script_done goal holds.
void Report_Level_Script(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // Null when there are no parameters or no generated level; script and script_failed then both
    // print 0.
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    writer.Line("script %d", level && level->has_level_script ? 1 : 0);
    writer.Line("script_failed %d", level && level->level_script_failed ? 1 : 0);
    writer.Line("script_finished %d", simulation.script_runner && simulation.script_runner->Is_Finished() ? 1 : 0);
    writer.Line("script_done %d", Is_Level_Script_Done(simulation) ? 1 : 0);
    writer.Line("meteorites_posted %d", simulation.script_runner ? simulation.script_runner->Meteorites_Posted() : 0);
}

// The level as the level manager holds it: hero, groups and armies, the fence,
// the water and what walking finds.
void Report_Level(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Level_Manager* level = simulation.level_manager;
    // Without a level manager only "level_size 0 0" is written, so the section's other keys are
    // missing rather than zero.
    if (!level) {
        writer.Line("level_size 0 0");
        return;
    }
    const Component_Manager& components = simulation.components;
    writer.Line("level_size %d %d", int(level->level_size.x), int(level->level_size.y));
    const Entity_Handle hero = level->hero;
    // The position is printed even when the hero handle is none, so the line always has three
    // numbers.
    const glm::vec3 at = Level_Manager::Get_Hero_Position(simulation);
    writer.Line("hero %s %.2f %.2f %.2f", Entity_Is_None(hero) ? "none" : "alive", double(at.x), double(at.y),
                double(at.z));
    const Component_Pool_Of<Unit_Group>& groups = components.Get<Unit_Group>();
    int32_t members = 0;
    // Sums member counts over all groups; groups of 3 and 5 members give group_members 8.
    for (uint32_t i = 0; i < groups.Count(); ++i) members += int32_t(groups.Record_At(i).members.count);
    writer.Line("groups %u", unsigned(groups.Count()));
    writer.Line("group_members %d", int(members));
    writer.Line("trackers %u", unsigned(components.Get<Group_Tracker>().Count()));
    writer.Line("army_trackers %u", unsigned(components.Get<Component_Enemy_Army_Tag>().Count()));
    const Component_Pool_Of<Component_Hero_Army_Anchor>& anchors = components.Get<Component_Hero_Army_Anchor>();
    // One hero_anchor line per anchor record, in storage order, so the number of these lines
    // equals the record count.
    for (uint32_t i = 0; i < anchors.Count(); ++i)
        writer.Line("hero_anchor %.2f %.2f", double(anchors.Record_At(i).anchor.x), double(anchors.Record_At(i).anchor.y));
    const Component_Pool_Of<Component_Physics_Body>& bodies = components.Get<Component_Physics_Body>();
    int32_t fence = 0;
    // The comparison adds 1 for each body whose kind is the fence kind and 0 otherwise.
    for (uint32_t i = 0; i < bodies.Count(); ++i)
        fence += Physics_Kind_Of(bodies.Record_At(i).kind_and_shape) == PHYSICS_KIND_FENCE;
    writer.Line("fence %d", int(fence));
    writer.Line("lakes %d", level->water ? int(level->water->lake_entities.count) : 0);
    // Wet, walkable and blocked cells are all counted within the level's width and height.
    writer.Line("wet_cells %d", level->water ? int(level->water->wet.Count_In(level->level_size.x, level->level_size.y)) : 0);
    writer.Line("walkable_cells %d", int(level->walkable.Count_In(level->level_size.x, level->level_size.y)));
    writer.Line("blocked_cells %d", int(level->blocked.Count_In(level->level_size.x, level->level_size.y)));
}

// The camera's view of the last step and the shakes it has seen come and go.
void Report_Camera(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // Any processor in the camera slot that is not a Camera_Processor, or none at all, gives the
    // single line "camera none".
    const auto* camera = dynamic_cast<const Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA));
    if (!camera) {
        writer.Line("camera none");
        return;
    }
    const Camera_View& view = camera->Get_View();
    writer.Line("camera_target %.4f %.4f %.4f", double(view.target.x), double(view.target.y), double(view.target.z));
    writer.Line("camera_view_height %.4f", double(view.view_height));
    writer.Line("camera_cells %d %d %d %d", int(view.cell_range[0]), int(view.cell_range[1]), int(view.cell_range[2]),
                int(view.cell_range[3]));
    writer.Line("shakes_started %d", int(camera->shakes_started));
    writer.Line("shakes_ended %d", int(camera->shakes_ended));
    // Counts the live shake components, independently of the started and ended counters above.
    writer.Line("shakes_alive %d", int(simulation.components.Get<Component_Camera_Shake>().Count()));
}

// The running level's score and what it has decided.
void Report_Game_Status(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Game_Status& status = simulation.Status();
    writer.Line("first_visit %d", status.first_visit ? 1 : 0);
    writer.Line("chain %d %d", int(status.chain), int(status.chain_level));
    writer.Line("exit_spawned %d", status.exit_spawned ? 1 : 0);
    writer.Line("game_end_requested %d", status.game_end_requested ? 1 : 0);
    writer.Line("time_played %d", int(status.stats->stat_time_played_seconds));
    // The reference binds either to the output's outcome or to a default-constructed temporary
    // whose lifetime lasts to the end of the function, so without output the default's fields are
    // printed.
    const Simulation_Outcome& outcome = simulation.output ? simulation.output->outcome : Simulation_Outcome();
    writer.Line("outcome %d %d %d", int(outcome.code), int(outcome.next_level.m_sequence_id),
                int(outcome.next_level.m_level_idx));
}

// The simulation core's own sections.
const Section SIM_REPORT_SECTIONS[] = {
    {"time", &Report_Time},
    {"level", &Report_Level},
    {"physics", &Report_Physics},
    {"debug_vectors", &Report_Debug_Vectors},
    {"skeletons", &Report_Skeletons},
    {"level_script", &Report_Level_Script},
    {"camera", &Report_Camera},
    {"game_status", &Report_Game_Status},
};

// Registered sections in registration order; only the first added_count entries are used.
Section added_sections[SIM_REPORT_MAX_SECTIONS];
int32_t added_count = 0;

// Expands the entity type X-macro list into one case per listed value; any other value gives
// "unknown".
const char* Entity_Type_Name(int32_t type) {
    switch (type) {
#define HM_TYPE_NAME(name, value) \
    case value: return #name;
        HM_ENTITY_TYPE_ID_LIST(HM_TYPE_NAME)
#undef HM_TYPE_NAME
    default: return "unknown";
    }
}

}  // namespace

// Appends the newline itself, so formats never end in "\n" and each call is exactly one report
// line.
void Sim_Report_Writer::Line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
}

// Duplicates are found by function pointer alone: registering a known function again returns true
// and keeps its first name and place.
bool Add_Sim_Report_Section(const char* name, Sim_Report_Section_Function function) {
    for (int32_t i = 0; i < added_count; ++i)
        if (added_sections[i].function == function) return true;
    if (added_count >= SIM_REPORT_MAX_SECTIONS) {
        Log_Message("Add_Sim_Report_Section: all %d places are taken; '%s' left out", int(SIM_REPORT_MAX_SECTIONS), name);
        return false;
    }
    added_sections[added_count++] = Section{name, function};
    return true;
}

bool Write_Sim_Report(const char* path, const Game_Simulation& simulation, int32_t steps,
                      const Simulator_Frame_Output* last_output) {
    // Mode "w" truncates an existing report rather than appending to it.
    FILE* file = std::fopen(path, "w");
    if (!file) {
        Log_Message("Write_Sim_Report: cannot write '%s'", path);
        return false;
    }
    Sim_Report_Writer writer(file);
    const Level_Start_Params& params = *simulation.parameters;
    writer.Line("level %d %d", int(params.level.m_sequence_id), int(params.level.m_level_idx));
    writer.Line("mode %d", int(params.game_mode));
    writer.Line("steps %d", int(steps));
    writer.Line("entities %d", simulation.entities ? int(simulation.entities->Alive_Count()) : 0);

    // Entities by their type, in type order; those without a type last.
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    // Types 0 to 255 are counted in buckets; anything outside goes to "other". For types 3, 3 and
    // 300: one entity_type line for type 3 with 2, then "entity_type other 1".
    int32_t counts[256] = {};
    int32_t other = 0;
    for (uint32_t p = 0; p < types.Count(); ++p) {
        const int32_t type = types.Record_At(p).type;
        if (type >= 0 && type < 256)
            ++counts[type];
        else
            ++other;
    }
    for (int32_t type = 0; type < 256; ++type)
        if (counts[type]) writer.Line("entity_type %s %d", Entity_Type_Name(type), int(counts[type]));
    if (other) writer.Line("entity_type other %d", int(other));

    // Storages with no records are left out, so the lines list only the non-empty storage types,
    // in type order.
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type) {
        const uint32_t count = simulation.components.Count(type);
        if (count) writer.Line("storage %d %s %u", int(type), COMPONENT_TYPES[type].name, unsigned(count));
    }
    // The storage hash seeds the frame-output hash, so the value depends on both and on that
    // order; without last_output only the storages are covered.
    uint64_t hash = Hash_Storages(simulation.components);
    if (last_output) hash = Hash_Frame_Output(*last_output, hash);
    writer.Line("hash %016" PRIx64, hash);

    // Built-in sections come first in table order, then registered ones in the order they were
    // added.
    for (const Section& section : SIM_REPORT_SECTIONS) {
        writer.Line("[%s]", section.name);
        section.function(simulation, writer);
    }
    for (int32_t i = 0; i < added_count; ++i) {
        writer.Line("[%s]", added_sections[i].name);
        added_sections[i].function(simulation, writer);
    }
    // fclose flushes the buffered lines, so a write failure may show up only here; it turns the
    // result false.
    const bool written = std::fclose(file) == 0;
    if (!written) Log_Message("Write_Sim_Report: cannot finish '%s'", path);
    return written;
}
