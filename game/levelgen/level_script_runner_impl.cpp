/*
 * Plays a level's Level_Script during the game as a task. Each Execute posts meteorite spawn
 * requests for the current wave and judges its waits. Simulation_Wave_World adapts the simulation
 * to Wave_Runner_World: through it the runner reads unit tallies, grid size, blocked cells and
 * hero position, waits on the level-manager and time-control tasks, and posts meteorites. Create
 * builds the runner from the simulation's generated level; the constructor checks the script and
 * fills per-wave totals indexed by wave id. Each Execute then counts living units, rebuilds the
 * free-cell list, takes the frame's dt and runs the current top-level wave, moving to the next one
 * once it ends.
 */
#include "game/levelgen/level_script_runner_impl.h"

#include "engine/core/log.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_manager.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// For example, 40000 becomes 32767 and -40000 becomes -32768.
int16_t Saturate_16(int32_t value) { return int16_t(std::clamp<int32_t>(value, -32768, 32767)); }

// The game's world of the runner: the simulation's tasks, level and spawn queue.
class Simulation_Wave_World final : public Wave_Runner_World {
public:
    explicit Simulation_Wave_World(Game_Simulation& simulation_) : simulation(simulation_) {}

    // The count goes through the out parameter; the runner reads that many contiguous records from
    // the first one. When the pool is empty, it gets null.
    const Component_Wave_Tally* Wave_Tallies(int32_t* count) override {
        const Component_Pool_Of<Component_Wave_Tally>& tallies = simulation.components.Get<Component_Wave_Tally>();
        *count = int32_t(tallies.Count());
        return *count > 0 ? &tallies.Record_At(0) : nullptr;
    }
    void Wait_For_Level(Game_Task* runner) override { simulation.Wait(runner, SIM_TASK_LEVEL_MANAGER); }
    glm::ivec2 Grid_Size() override { return Level_Manager::Get_Level_Size(simulation); }
    const uint32_t* Blocked_Cells() override { return Level_Manager::Get_Blocked_Mask(simulation).words; }
    // Returns false when the hero handle is none, there is no entity manager, or the handle is
    // stale; a player-relative spawn then lands at the level's centre.
    bool Hero_Position(glm::vec2* position) override {
        const Entity_Handle hero_handle = Level_Manager::Get_Hero_Handle(simulation);
        if (Entity_Is_None(hero_handle) || !simulation.entities || !simulation.entities->Is_Valid(hero_handle))
            return false;
        const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
        *position = glm::vec2(hero.x, hero.y);
        return true;
    }
    // The scaled dt is read only after the time-control task has run this frame.
    float Wait_For_Time_Step(Game_Task* runner) override {
        simulation.Wait(runner, SIM_TASK_TIME_CONTROL);
        return simulation.Time().scaled_dt;
    }
    // The meteorite is placed on the ground at the point, and the wave id and group travel with
    // its parameters.
    void Post_Meteorite(glm::vec2 point, Group_Spawn_Config_Id group, int32_t wave_id) override {
        Spawn_Request request;
        request.type = Entity_Type::et_meteorite;
        request.Place_On_Ground(simulation, point);
        request.Set_Meteorite_Params({group, wave_id, 0});
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    }

private:
    Game_Simulation& simulation;
};

}  // namespace

// Without parameters or a generated level, the runner gets a null script and finishes in its
// constructor. The simulation keeps a raw pointer, while the returned shared pointer owns the
// runner.
std::shared_ptr<Game_Task> Level_Script_Runner::Create(Game_Simulation& simulation) {
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    auto runner = std::make_shared<Level_Script_Runner_Impl>(
        std::make_unique<Simulation_Wave_World>(simulation), level ? level->level_script : nullptr,
        level ? level->seed : 0, level ? glm::vec2(float(level->width), float(level->height)) : glm::vec2(0.0f),
        Read_Group_Unit_Counts(simulation.configuration));
    simulation.script_runner = runner.get();
    return runner;
}

Level_Script_Runner_Impl::Level_Script_Runner_Impl(std::unique_ptr<Wave_Runner_World> world_,
                                                   std::shared_ptr<const Level_Script> script_, int32_t seed,
                                                   glm::vec2 level_size, const Group_Unit_Counts& units_)
    : Level_Script_Runner("Level_Script_Runner"),
      world(std::move(world_)),
      script(std::move(script_)),
      random(uint32_t(seed)),
      units(units_),
      level_centre(level_size * 0.5f) {
    // The loader checked the script; one made some other way is checked here,
    // since wave ids index the counters.
    if (!script || !Is_Valid_Wave(script->wave_sequence, &units)) {
        if (script) Log_Message("Level_Script_Runner_Impl: the level's script is refused; nothing is sent.");
        script.reset();
        finished = true;
        return;
    }
    // Fills the totals of each top-level tree; this runs only once the script has passed the check
    // above.
    for (const Wave_Data& wave : script->wave_sequence) Add_Wave_Totals(wave);
}

void Level_Script_Runner_Impl::Add_Wave_Totals(const Wave_Data& wave) {
    // Distinct, checked ids give each wave its own progress record.
    Wave_Progress& r = waves[wave.wave_id];
    r.total_spawns = Saturate_16(int32_t(wave.spawn.spawns.size()));
    int32_t total_units = r.total_units;
    // A spawn wave totals its own spawns; a container sums its children, so child A with 3 spawns
    // and 30 units plus child B with 2 and 20 gives the parent 5 and 50.
    for (const Spawn_Single& spawn : wave.spawn.spawns) total_units += units.units[int(spawn.spawn_group_id)];
    r.total_units = Saturate_16(total_units);
    for (const Wave_Data& child : wave.child_waves) {
        Add_Wave_Totals(child);
        const Wave_Progress& c = waves[child.wave_id];
        r.total_spawns = Saturate_16(r.total_spawns + c.total_spawns);
        r.total_units = Saturate_16(r.total_units + c.total_units);
    }
    // The highest id bounds the reset and the tally lookup in Count_Alive.
    max_wave_id = std::max(max_wave_id, wave.wave_id);
}

void Level_Script_Runner_Impl::Count_Alive() {
    // Only ids up to the highest in the script are reset.
    for (int32_t id = 0; id <= max_wave_id; ++id) waves[id].alive = 0;
    total_alive = 0;
    int32_t count = 0;
    const Component_Wave_Tally* tallies = world->Wave_Tallies(&count);
    for (int32_t i = 0; i < count; ++i) {
        const Component_Wave_Tally& tally = tallies[i];
        // Tallies with no living units are skipped.
        if (tally.unit_count <= 0) continue;
        total_alive += tally.unit_count;
        // A tally of a wave this script does not have counts only to the total.
        if (tally.wave_id >= 0 && tally.wave_id <= max_wave_id)
            waves[tally.wave_id].alive = Saturate_16(waves[tally.wave_id].alive + tally.unit_count);
    }
}

void Level_Script_Runner_Impl::Rebuild_Free_Tiles() {
    const glm::ivec2 size = world->Grid_Size();
    // Negative sizes become 0, and larger ones are capped at WAVE_RUNNER_GRID_SIDE, the row stride
    // of the blocked mask.
    grid = glm::ivec2(std::clamp<int32_t>(size.x, 0, WAVE_RUNNER_GRID_SIDE),
                      std::clamp<int32_t>(size.y, 0, WAVE_RUNNER_GRID_SIDE));
    blocked = world->Blocked_Cells();
    free_tiles.Clear();
    for (int32_t y = 0; y < grid.y; ++y) {
        // Each row of the mask holds WAVE_RUNNER_GRID_SIDE / 32 words; with no mask, every cell
        // inside the grid is free.
        const uint32_t* row = blocked ? blocked + y * (WAVE_RUNNER_GRID_SIDE / 32) : nullptr;
        for (int32_t x = 0; x < grid.x; ++x)
            if (!row || !((row[x >> 5] >> (x & 31)) & 1u))
                free_tiles.items[free_tiles.count++] = Free_Tile{uint8_t(x), uint8_t(y)};
    }
}

// A finished or stopped runner does nothing, including for a script refused at construction.
void Level_Script_Runner_Impl::Execute() {
    if (finished || stopped) return;
    Count_Alive();
    world->Wait_For_Level(this);
    Rebuild_Free_Tiles();
    dt = world->Wait_For_Time_Step(this);
    meteorites_this_frame = 0;

    const Wave_Data& wave = script->wave_sequence[size_t(current_wave)];
    const Wave_Result result = Run_Wave(wave);
    // The top-level wave ends only when it is done and the units it spawned reach its total;
    // otherwise it runs again next frame.
    if (waves[wave.wave_id].total_units > result.units_spawned || !result.done) return;
    if (current_wave + 1 >= int32_t(script->wave_sequence.size())) {
        finished = true;
        Log_Message("Level_Script_Runner_Impl: Script finished.");
    } else {
        ++current_wave;
        Log_Message("Level_Script_Runner_Impl: Moving to next wave.");
    }
}

Wave_Result Level_Script_Runner_Impl::Run_Wave(const Wave_Data& wave) {
    Wave_Progress& r = waves[wave.wave_id];
    const Spawn_Data& spawn = wave.spawn;
    int32_t units_sent = 0, dead = 0;
    if (!spawn.spawns.empty()) {
        // Checked spawn waves have no children, so this is the length of the spawn list.
        const int32_t spawn_count = std::min<int32_t>(r.total_spawns, int32_t(spawn.spawns.size()));
        if (r.spawned < spawn_count) {
            r.spawn_timer += dt;
            if (r.spawned == 0) r.spawn_timer = spawn.time_interval;  // the first goes out at once
            // At most WAVE_RUNNER_METEORITES_PER_FRAME leave per frame; the rest wait for later
            // frames. With an interval of 2 and dt of 0.5, the first leaves at once and the second
            // four frames later.
            while (r.spawned < spawn_count && r.spawn_timer >= spawn.time_interval &&
                   meteorites_this_frame < WAVE_RUNNER_METEORITES_PER_FRAME) {
                const Spawn_Single& single = spawn.spawns[size_t(r.spawned)];
                world->Post_Meteorite(Place_Spawn(single), single.spawn_group_id, wave.wave_id);
                ++meteorites_this_frame;
                ++meteorites_posted;
                r.spawn_timer -= spawn.time_interval;
                ++r.spawned;
                r.units_spawned = Saturate_16(r.units_spawned + units.units[int(single.spawn_group_id)]);
            }
            // Done no earlier than the frame after the last spawn went out.
            return Wave_Result{false, r.units_spawned, 0};
        }
        // The dead count is the wave's total units minus those alive in its tallies.
        dead = r.total_units - r.alive;
        units_sent = r.units_spawned;
    } else {
        for (const Wave_Data& child : wave.child_waves) {
            const Wave_Result c = Run_Wave(child);
            units_sent += c.units_spawned;
            dead += c.dead;
            // A sequential container stops at the first unfinished child; a parallel one runs
            // every child every frame.
            if (wave.wave_type == Wave_Data::type_sequential && !c.done)
                return Wave_Result{false, Saturate_16(units_sent), Saturate_16(dead)};
        }
    }

    const Wave_Result held{true, Saturate_16(units_sent), Saturate_16(dead)};
    const Wave_Result waiting{false, held.units_spawned, held.dead};
    const Wait_Data& wait = wave.wait;
    // A wave without waits is done as soon as its spawning or children are done.
    if (wait.waits.count == 0) return held;
    const bool one_is_enough = wait.wait_combiner == Wait_Data::wait_combiner_one;
    // Evaluation stops at the deciding wait: later ones neither run their timers
    // nor consume a ping this frame.
    for (const Wait_Params& w : wait.waits) {
        bool holds = true;
        switch (w.wait_type) {
        case Wait_Params::wait_type_time:
            // The hold is tested before the timer grows, so with a time of 1 and dt of 0.5 the
            // wait holds on the third evaluation.
            holds = r.wait_timer >= w.time;
            r.wait_timer += dt;
            break;
        case Wait_Params::wait_type_dead_all:
            holds = total_alive == 0;
            break;
        case Wait_Params::wait_type_dead_fraction:
            // A wave that sent no units counts as meeting any fraction.
            holds = units_sent == 0 || w.dead_fraction <= float(dead) / float(units_sent);
            break;
        case Wait_Params::wait_type_alive_more_than_count:
            // This compares the count of every living unit in the level, not only this wave's.
            holds = total_alive <= w.count;
            break;
        case Wait_Params::wait_type_event_ping:
            holds = last_ping == w.ping_id;
            // The ping is consumed whether or not it matched.
            last_ping = -1;
            break;
        }
        if (one_is_enough && holds) return held;
        if (!one_is_enough && !holds) return waiting;
    }
    // Reached only when no wait decided: for the one-is-enough combiner none held, and for the all
    // combiner every wait held.
    return one_is_enough ? waiting : held;
}

bool Level_Script_Runner_Impl::Is_Blocked(glm::vec2 point) const {
    const int32_t x = int32_t(point.x), y = int32_t(point.y);
    // The float test comes before truncation, since int32_t(-0.5f) is 0; NaN coordinates count as
    // blocked.
    if (!(point.x >= 0.0f && point.y >= 0.0f) || x >= grid.x || y >= grid.y) return true;
    if (!blocked) return false;
    const int32_t cell = x + WAVE_RUNNER_GRID_SIDE * y;
    // The cell is x plus the side times y; its word is cell >> 5 and its bit is cell & 31.
    return (blocked[cell >> 5] >> (cell & 31)) & 1u;
}

glm::vec2 Level_Script_Runner_Impl::Clamp_To_Grid(glm::vec2 point) const {
    // Keeps the point half a cell inside the grid, so on a grid 20 wide, x ends in 0.5 to 19.5.
    return glm::vec2(std::min(std::max(point.x, 0.5f), float(grid.x) - 0.5f),
                     std::min(std::max(point.y, 0.5f), float(grid.y) - 0.5f));
}

glm::vec2 Level_Script_Runner_Impl::Random_Point_Between(glm::vec2 a, glm::vec2 b) {
    // Equal corners draw nothing, which leaves the random stream untouched.
    if (a == b) return a;
    // y is drawn before x; swapping the draws would move every placement for a given seed.
    const float y = random.Range(a.y, b.y);
    const float x = random.Range(a.x, b.x);
    return glm::vec2(x, y);
}

glm::vec2 Level_Script_Runner_Impl::Place_Spawn(const Spawn_Single& spawn) {
    switch (spawn.pos_type) {
    case Spawn_Single::pos_type_positioned:
        return Clamp_To_Grid(Random_Point_Between(spawn.pos_min + level_centre, spawn.pos_max + level_centre));
    case Spawn_Single::pos_type_random_free_tile: {
        if (free_tiles.count == 0) {
            // The log line appears once per runner; every such spawn after it still lands at the
            // centre.
            if (!reported_no_free_tile)
                Log_Message("Level_Script_Runner_Impl: no free cell for a spawn on a random free cell; it lands at "
                            "the level's centre.");
            reported_no_free_tile = true;
            return level_centre;
        }
        // The chosen tile's centre is used as the spawn point.
        const Free_Tile tile = free_tiles[int32_t(random.Next_Below(uint32_t(free_tiles.count)))];
        return glm::vec2(float(tile.x) + 0.5f, float(tile.y) + 0.5f);
    }
    case Spawn_Single::pos_type_player_relative: {
        glm::vec2 hero;
        if (!world->Hero_Position(&hero)) return level_centre;
        const glm::vec2 p = Clamp_To_Grid(hero + Random_Point_Between(spawn.pos_min, spawn.pos_max));
        if (!Is_Blocked(p)) return p;
        // Sixteen points a cell away, turning through 2.5 radians.
        for (int32_t i = 0; i < 16; ++i) {
            // Angles run from 0.5 radians at i = 0 to 3.0 at i = 15, each point one unit from p.
            const float angle = 0.5f + 2.5f * float(i) / 15.0f;
            const glm::vec2 q = Clamp_To_Grid(p + glm::vec2(std::cos(angle), std::sin(angle)));
            if (!Is_Blocked(q)) return q;
        }
        // If every nearby point is blocked, the spawn lands on the hero's own position.
        return hero;
    }
    }
    // Returned only for a pos_type outside the three cases above.
    return glm::vec2(0.0f, 0.0f);
}
