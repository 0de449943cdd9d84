#pragma once
// The wave runner: plays the level's script (level_script.h) during play. Every
// frame it counts the living units of each wave from the wave tallies, advances
// the current top-level wave, sends the wave's spawns as enemy groups arriving
// by meteorite at places drawn from the script's boxes, and moves on to the
// next top-level wave once every unit of the current one has been sent and its
// waits hold. The script is read, never changed.
//
// The runner sees the level and the step through a Wave_Runner_World: the
// game's (made by Level_Script_Runner::Create) waits for the level manager and
// time control and posts to the spawn queue; tests give it a level and a clock
// of their own.
#include "engine/core/fixed_array.h"
#include "engine/core/random.h"
#include "game/levelgen/level_script.h"
#include "game/sim/level_script_runner.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

struct Component_Wave_Tally;

enum {
    WAVE_RUNNER_FREE_TILE_CAPACITY = 4096,
    WAVE_RUNNER_WAVE_CAPACITY = LEVEL_SCRIPT_MAX_WAVE_ID + 1,
    // The spawn queue holds 1024 requests between flushes and others post too:
    // a wave sending more at once spreads the rest over the next frames.
    WAVE_RUNNER_METEORITES_PER_FRAME = 64,
    WAVE_RUNNER_GRID_SIDE = 64,
};

class Wave_Runner_World {
public:
    virtual ~Wave_Runner_World() = default;
    // The wave tally records, packed; valid until the runner's frame ends.
    virtual const Component_Wave_Tally* Wave_Tallies(int32_t* count) = 0;
    // Returns once the level manager has done its part of this frame.
    virtual void Wait_For_Level(Game_Task* runner) = 0;
    // The level manager's grid size in cells (at most 64 a side) and its
    // blocked cells, 64 a row: bit (x + 64 y) of the 32-bit words.
    virtual glm::ivec2 Grid_Size() = 0;
    virtual const uint32_t* Blocked_Cells() = 0;
    // False while there is no living hero.
    virtual bool Hero_Position(glm::vec2* position) = 0;
    // Returns once time control has done its part of this frame: the frame's
    // scaled time step in seconds.
    virtual float Wait_For_Time_Step(Game_Task* runner) = 0;
    // A meteorite landing on the ground at `point` with the group, tallied to the wave.
    virtual void Post_Meteorite(glm::vec2 point, Group_Spawn_Config_Id group, int32_t wave_id) = 0;
};

// The counters of one wave, kept by wave id; 16-bit, as the script check
// keeps every total within.
struct Wave_Progress {
    float spawn_timer = 0.0f;  // seconds
    float wait_timer = 0.0f;   // seconds; runs only while a time wait is evaluated
    int16_t spawned = 0;       // spawns sent so far
    int16_t units_spawned = 0;
    int16_t total_spawns = 0;  // of this wave and all its descendants
    int16_t total_units = 0;
    int16_t alive = 0;  // recounted every frame
};

struct Wave_Result {
    bool done;
    int16_t units_spawned;
    int16_t dead;
};

struct Free_Tile {
    uint8_t x;
    uint8_t y;
};

class Level_Script_Runner_Impl final : public Level_Script_Runner {
public:
    // `script` null (or refused by the wave check): finished from the start.
    // `seed`: the generated level's; `level_size`: its width and height in cells.
    Level_Script_Runner_Impl(std::unique_ptr<Wave_Runner_World> world, std::shared_ptr<const Level_Script> script,
                             int32_t seed, glm::vec2 level_size, const Group_Unit_Counts& units);

    void Execute() override;
    void Ping_Event(int32_t event_id) override { last_ping = event_id; }
    void Stop(bool stop) override { stopped = stop; }
    bool Is_Finished() const override { return finished; }
    int32_t Meteorites_Posted() const override { return meteorites_posted; }

    // One frame of a wave and, for a container, its children.
    Wave_Result Run_Wave(const Wave_Data& wave);
    glm::vec2 Place_Spawn(const Spawn_Single& spawn);
    // y is drawn first, then x; no draw when the corners are one point.
    glm::vec2 Random_Point_Between(glm::vec2 a, glm::vec2 b);

    const Wave_Progress& Progress(int32_t wave_id) const { return waves[wave_id]; }
    int32_t Current_Wave() const { return current_wave; }
    int32_t Total_Alive() const { return total_alive; }
    int32_t Free_Tile_Count() const { return free_tiles.count; }
    bool Is_Stopped() const { return stopped; }

private:
    void Add_Wave_Totals(const Wave_Data& wave);
    void Count_Alive();
    void Rebuild_Free_Tiles();
    bool Is_Blocked(glm::vec2 point) const;
    glm::vec2 Clamp_To_Grid(glm::vec2 point) const;

    std::unique_ptr<Wave_Runner_World> world;
    std::shared_ptr<const Level_Script> script;
    Random_Generator random;
    Fixed_Array<Free_Tile, WAVE_RUNNER_FREE_TILE_CAPACITY> free_tiles;
    int32_t total_alive = 0;
    int32_t meteorites_posted = 0;
    int32_t max_wave_id = -1;
    int32_t last_ping = -1;  // pinged and not yet consumed; -1 none
    Wave_Progress waves[WAVE_RUNNER_WAVE_CAPACITY];
    int32_t current_wave = 0;
    bool finished = false;
    bool stopped = false;

    // What one frame reads, kept for Run_Wave and Place_Spawn.
    Group_Unit_Counts units;
    glm::vec2 level_centre;
    glm::ivec2 grid{0, 0};
    const uint32_t* blocked = nullptr;
    float dt = 0.0f;
    int32_t meteorites_this_frame = 0;
    bool reported_no_free_tile = false;
};
