// The wave runner over a level and a clock of the test's own: when spawns go
// out, how containers and waits decide that a wave is over, which waits are
// evaluated and consumed, where spawns land (each kind of place, clamping,
// blocked cells, no free cell, no hero), the meteorite limit per frame, the
// same places for the same seed, and every shipped script played through to
// its end with units that die a few seconds after landing.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/level_script_runner_impl.h"
#include "game/sim/component_types.h"
#include "level_script_support.h"
#include "support/log_capture.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using G = Group_Spawn_Config_Id;

struct Posted {
    float time;
    glm::vec2 point;
    Group_Spawn_Config_Id group;
    int32_t wave;
};

// A level of `size` cells with blocked cells, an optional hero, a fixed time
// step, and the wave tallies the test sets; it records every meteorite.
class Fake_Level final : public Wave_Runner_World {
public:
    const Component_Wave_Tally* Wave_Tallies(int32_t* count) override {
        *count = int32_t(tallies.size());
        return tallies.empty() ? nullptr : tallies.data();
    }
    void Wait_For_Level(Game_Task*) override { ++level_waits; }
    glm::ivec2 Grid_Size() override { return size; }
    const uint32_t* Blocked_Cells() override { return blocked; }
    bool Hero_Position(glm::vec2* position) override {
        if (has_hero) *position = hero;
        return has_hero;
    }
    float Wait_For_Time_Step(Game_Task*) override {
        ++time_waits;
        return dt;
    }
    void Post_Meteorite(glm::vec2 point, Group_Spawn_Config_Id group, int32_t wave_id) override {
        posted.push_back(Posted{now, point, group, wave_id});
    }

    void Block(int x, int y, bool on = true) {
        const int cell = x + 64 * y;
        if (on) blocked[cell >> 5] |= 1u << (cell & 31);
        else blocked[cell >> 5] &= ~(1u << (cell & 31));
    }
    void Block_All() {
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) Block(x, y);
    }

    glm::ivec2 size{32, 32};
    uint32_t blocked[128] = {};
    bool has_hero = true;
    glm::vec2 hero{16.0f, 16.0f};
    float dt = 0.25f;
    float now = 0.0f;
    std::vector<Component_Wave_Tally> tallies;
    std::vector<Posted> posted;
    int level_waits = 0;
    int time_waits = 0;
};

// ---- Scripts made in code

Spawn_Single Spawn(G group, Spawn_Single::Positioning_Type type = Spawn_Single::pos_type_positioned,
                   glm::vec2 min = glm::vec2(0.0f), glm::vec2 max = glm::vec2(0.0f)) {
    Spawn_Single s;
    s.spawn_group_id = group;
    s.pos_type = type;
    s.pos_min = min;
    s.pos_max = max;
    return s;
}

Wave_Data Spawn_Wave(int32_t id, std::vector<Spawn_Single> spawns, float interval = 0.0f) {
    Wave_Data wave;
    wave.wave_id = id;
    wave.spawn.spawns = std::move(spawns);
    wave.spawn.time_interval = interval;
    return wave;
}

Wait_Params Wait(Wait_Params::Wait_Type type, float value = 0.0f) {
    Wait_Params w;
    w.wait_type = type;
    w.time = value;
    w.dead_fraction = value;
    w.count = int32_t(value);
    w.ping_id = int32_t(value);
    return w;
}

Wave_Data Waits(int32_t id, std::vector<Wait_Params> waits,
                Wait_Data::Wait_Combiner combiner = Wait_Data::wait_combiner_all) {
    Wave_Data wave;
    wave.wave_id = id;
    for (const Wait_Params& w : waits) wave.wait.waits.Push(w);
    wave.wait.wait_combiner = combiner;
    return wave;
}

Wave_Data Container(int32_t id, Wave_Data::Wave_Type type, std::vector<Wave_Data> children,
                    std::vector<Wait_Params> waits = {}, Wait_Data::Wait_Combiner combiner = Wait_Data::wait_combiner_all) {
    Wave_Data wave = Waits(id, std::move(waits), combiner);
    wave.wave_type = type;
    wave.child_waves = std::move(children);
    return wave;
}

Group_Unit_Counts Units(int16_t each) {
    Group_Unit_Counts units;
    for (int16_t& u : units.units) u = each;
    return units;
}

// A runner over a Fake_Level, stepped one frame at a time.
struct Runner {
    explicit Runner(std::vector<Wave_Data> waves, int32_t seed = 11, int16_t units_each = 4,
                    glm::vec2 level_size = glm::vec2(32.0f)) {
        auto owned = std::make_unique<Fake_Level>();
        level = owned.get();
        auto script = std::make_shared<Level_Script>();
        script->wave_sequence = std::move(waves);
        runner = std::make_unique<Level_Script_Runner_Impl>(std::move(owned), script, seed, level_size,
                                                             Units(units_each));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runner->Execute();
            level->now += level->dt;
        }
    }
    // Steps until the runner moves past `wave` (or `limit` frames); the time it did.
    float Step_Past(int32_t wave, int limit = 10000) {
        for (int i = 0; i < limit && runner->Current_Wave() <= wave && !runner->Is_Finished(); ++i) Step();
        return level->now - level->dt;
    }
    Fake_Level* level;
    std::unique_ptr<Level_Script_Runner_Impl> runner;
};

std::vector<float> Post_Times(const Fake_Level& level) {
    std::vector<float> times;
    for (const Posted& p : level.posted) times.push_back(p.time);
    return times;
}

TEST(Wave_Runner, Spawns_Go_Out_At_Once_Then_An_Interval_Apart) {
    Runner spaced({Spawn_Wave(0, {Spawn(G::wm_ninja), Spawn(G::wm_spider), Spawn(G::wm_glowy)}, 2.0f)});
    spaced.Step(17);
    EXPECT_EQ(Post_Times(*spaced.level), (std::vector<float>{0.0f, 2.0f, 4.0f}));
    EXPECT_EQ(spaced.level->posted[1].group, G::wm_spider);
    EXPECT_FALSE(spaced.runner->Is_Finished());  // not in the frame that sent the last spawn
    spaced.Step();
    EXPECT_TRUE(spaced.runner->Is_Finished());
    EXPECT_EQ(spaced.runner->Progress(0).units_spawned, 12);

    Runner at_once({Spawn_Wave(0, {Spawn(G::wm_ninja), Spawn(G::wm_spider), Spawn(G::wm_glowy)})});
    at_once.Step();
    EXPECT_EQ(Post_Times(*at_once.level), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    for (const Posted& p : at_once.level->posted) EXPECT_EQ(p.wave, 0);
    EXPECT_EQ(at_once.level->level_waits, 1);
    EXPECT_EQ(at_once.level->time_waits, 1);
}

TEST(Wave_Runner, A_Parallel_Container_Is_Done_At_Once_But_Its_Wave_Ends_When_All_Units_Are_Sent) {
    Log_Capture log;
    Runner r({Container(2, Wave_Data::type_parallel,
                        {Spawn_Wave(0, {Spawn(G::wm_ninja)}), Spawn_Wave(1, {Spawn(G::wm_spider), Spawn(G::wm_spider)}, 1.0f)}),
              Waits(3, {Wait(Wait_Params::wait_type_time, 100.0f)})});
    r.Step();
    EXPECT_EQ(r.level->posted.size(), 2u);  // both children run in the same frame
    EXPECT_EQ(r.runner->Progress(2).total_units, 12);
    EXPECT_EQ(r.runner->Current_Wave(), 0);
    EXPECT_FLOAT_EQ(r.Step_Past(0), 1.0f);  // the frame that sends the last spawn
    EXPECT_EQ(log.Count("Level_Script_Runner_Impl: Moving to next wave."), 1);

    // One after another: the second child waits until the first is done.
    Runner s({Container(2, Wave_Data::type_sequential,
                        {Spawn_Wave(0, {Spawn(G::wm_ninja)}), Spawn_Wave(1, {Spawn(G::wm_spider)})})});
    s.Step(3);
    EXPECT_EQ(Post_Times(*s.level), (std::vector<float>{0.0f, 0.25f}));
}

TEST(Wave_Runner, Dead_All_Waits_For_Every_Wave_And_Dead_Fraction_Counts_Its_Own) {
    Runner r({Spawn_Wave(0, {Spawn(G::wm_ninja)}), Waits(1, {Wait(Wait_Params::wait_type_dead_all)})});
    r.Step();
    r.level->tallies.push_back(Component_Wave_Tally{0, 4});    // the first wave's group still stands
    r.level->tallies.push_back(Component_Wave_Tally{900, 2});  // a tally of no wave of this script
    r.Step(20);
    EXPECT_EQ(r.runner->Current_Wave(), 1);
    EXPECT_FALSE(r.runner->Is_Finished());
    EXPECT_EQ(r.runner->Total_Alive(), 6);
    EXPECT_EQ(r.runner->Progress(0).alive, 4);
    r.level->tallies[0].unit_count = 0;  // a tally at 0 counts nothing
    r.Step(5);
    EXPECT_FALSE(r.runner->Is_Finished());
    r.level->tallies.pop_back();
    r.Step();
    EXPECT_TRUE(r.runner->Is_Finished());

    // Half of the container's 8 units down: 4 dead of 8 holds, 3 does not.
    Runner f({Container(2, Wave_Data::type_sequential, {Spawn_Wave(0, {Spawn(G::wm_ninja), Spawn(G::wm_glowy)})},
                        {Wait(Wait_Params::wait_type_dead_fraction, 0.5f)})});
    f.level->tallies = {Component_Wave_Tally{0, 5}};
    f.Step(10);
    EXPECT_FALSE(f.runner->Is_Finished());
    f.level->tallies[0].unit_count = 4;
    f.Step();
    EXPECT_TRUE(f.runner->Is_Finished());

    // A container whose children sent no units holds at once.
    Runner none({Container(1, Wave_Data::type_sequential, {Waits(0, {Wait(Wait_Params::wait_type_time, 0.0f)})},
                           {Wait(Wait_Params::wait_type_dead_fraction, 0.9f)})});
    none.Step();
    EXPECT_TRUE(none.runner->Is_Finished());
}

TEST(Wave_Runner, A_Ping_Waits_For_Its_Wait_And_Any_Ping_Wait_Consumes_It) {
    // Pinged while only a time wait runs: kept, and the ping wait holds at once.
    Runner kept({Waits(0, {Wait(Wait_Params::wait_type_time, 1.0f)}), Waits(1, {Wait(Wait_Params::wait_type_event_ping, 0)})});
    kept.runner->Ping_Event(0);
    kept.Step_Past(0);
    kept.Step();
    EXPECT_TRUE(kept.runner->Is_Finished());

    // A wait for 1 eats a ping of 0 without holding.
    Runner eaten({Waits(0, {Wait(Wait_Params::wait_type_event_ping, 1)}), Waits(1, {Wait(Wait_Params::wait_type_event_ping, 0)})});
    eaten.runner->Ping_Event(0);
    eaten.Step(3);
    EXPECT_EQ(eaten.runner->Current_Wave(), 0);
    eaten.runner->Ping_Event(1);
    eaten.Step();
    EXPECT_EQ(eaten.runner->Current_Wave(), 1);
    eaten.Step(3);
    EXPECT_FALSE(eaten.runner->Is_Finished());  // the ping of 0 is gone
    eaten.runner->Ping_Event(0);
    eaten.Step();
    EXPECT_TRUE(eaten.runner->Is_Finished());
}

TEST(Wave_Runner, Evaluation_Stops_At_The_Deciding_Wait) {
    // All: while the alive count fails first, the time wait behind it does not run.
    Runner all({Waits(0, {Wait(Wait_Params::wait_type_alive_more_than_count, 0), Wait(Wait_Params::wait_type_time, 1.0f)})});
    all.level->tallies = {Component_Wave_Tally{5, 3}};
    all.Step(20);
    EXPECT_EQ(all.runner->Progress(0).wait_timer, 0.0f);
    all.level->tallies.clear();
    all.Step(4);
    EXPECT_FALSE(all.runner->Is_Finished());  // timer 0, 0.25, 0.5, 0.75
    all.Step();
    EXPECT_TRUE(all.runner->Is_Finished());

    // One: a time wait that holds first leaves the ping unconsumed.
    Runner one({Waits(0, {Wait(Wait_Params::wait_type_time, 0.0f), Wait(Wait_Params::wait_type_event_ping, 3)},
                      Wait_Data::wait_combiner_one),
                Waits(1, {Wait(Wait_Params::wait_type_event_ping, 3)})});
    one.runner->Ping_Event(3);
    one.Step();
    EXPECT_EQ(one.runner->Current_Wave(), 1);
    one.Step();
    EXPECT_TRUE(one.runner->Is_Finished());

    // One with nothing holding: not done.
    Runner neither({Waits(0, {Wait(Wait_Params::wait_type_dead_all), Wait(Wait_Params::wait_type_time, 2.0f)},
                          Wait_Data::wait_combiner_one)});
    neither.level->tallies = {Component_Wave_Tally{0, 1}};
    EXPECT_FLOAT_EQ(neither.Step_Past(0), 2.0f);
}

TEST(Wave_Runner, Finishes_Once_Then_Stays_Finished_And_Stops_When_Told) {
    Log_Capture log;
    Runner r({Waits(0, {Wait(Wait_Params::wait_type_time, 0.5f)}), Spawn_Wave(1, {Spawn(G::wm_glowy)})});
    r.Step(30);
    EXPECT_TRUE(r.runner->Is_Finished());
    EXPECT_EQ(log.Count("Level_Script_Runner_Impl: Script finished."), 1);
    EXPECT_EQ(log.Count("Level_Script_Runner_Impl: Moving to next wave."), 1);
    EXPECT_EQ(r.level->posted.size(), 1u);
    EXPECT_EQ(r.level->time_waits, 5);  // 3 frames of waiting, the spawn, the end; none read after

    Runner stopped({Spawn_Wave(0, {Spawn(G::wm_glowy), Spawn(G::wm_glowy)}, 1.0f)});
    stopped.Step();
    stopped.runner->Stop(true);
    stopped.Step(20);
    EXPECT_EQ(stopped.level->posted.size(), 1u);
    EXPECT_FALSE(stopped.runner->Is_Finished());
    stopped.runner->Stop(false);
    stopped.Step(6);
    EXPECT_EQ(stopped.level->posted.size(), 2u);

    // Without a script the runner is finished from the start and reads nothing.
    auto owned = std::make_unique<Fake_Level>();
    Fake_Level* level = owned.get();
    Level_Script_Runner_Impl empty(std::move(owned), nullptr, 1, glm::vec2(32.0f), Units(4));
    EXPECT_TRUE(empty.Is_Finished());
    empty.Execute();
    EXPECT_EQ(level->time_waits, 0);
}

TEST(Wave_Runner, A_Script_That_Fails_Its_Check_Is_Not_Played) {
    Log_Capture log;
    Runner r({Spawn_Wave(0, {Spawn(G::wm_glowy)}), Waits(0, {Wait(Wait_Params::wait_type_dead_all)})});
    EXPECT_TRUE(r.runner->Is_Finished());
    EXPECT_EQ(log.Count("Level_Script_Runner_Impl: the level's script is refused; nothing is sent."), 1);
    r.Step();
    EXPECT_TRUE(r.level->posted.empty());
}

TEST(Wave_Runner, Places_Spawns_By_Their_Kind_Inside_The_Grid) {
    const glm::vec2 corner_box_min(-30.0f, -30.0f), corner_box_max(-20.0f, -25.0f);
    Runner r({Spawn_Wave(0,
                         {Spawn(G::wm_ninja, Spawn_Single::pos_type_positioned, glm::vec2(2.0f, -1.0f), glm::vec2(2.0f, -1.0f)),
                          Spawn(G::wm_ninja, Spawn_Single::pos_type_positioned, corner_box_min, corner_box_max),
                          Spawn(G::wm_ninja, Spawn_Single::pos_type_player_relative, glm::vec2(1.0f, 2.0f), glm::vec2(1.0f, 2.0f)),
                          Spawn(G::wm_ninja, Spawn_Single::pos_type_random_free_tile)})},
             11, 4, glm::vec2(20.0f, 10.0f));
    r.level->size = glm::ivec2(20, 10);
    r.level->hero = glm::vec2(6.5f, 1.5f);
    // One free cell, where the hero-relative point falls too; the box places
    // do not look at blocked cells.
    r.level->Block_All();
    r.level->Block(7, 3, false);
    r.Step();
    ASSERT_EQ(r.level->posted.size(), 4u);
    EXPECT_EQ(r.level->posted[0].point, glm::vec2(12.0f, 4.0f));  // the generated level's centre (10, 5) + (2, -1)
    EXPECT_EQ(r.level->posted[1].point, glm::vec2(0.5f, 0.5f));   // held inside the grid
    EXPECT_EQ(r.level->posted[2].point, glm::vec2(7.5f, 3.5f));   // hero + (1, 2)
    EXPECT_EQ(r.level->posted[3].point, glm::vec2(7.5f, 3.5f));   // the free cell's centre
    EXPECT_EQ(r.runner->Free_Tile_Count(), 1);
}

// The hero-relative point lands on its cell when free, else on the first free
// one of sixteen points a cell away (angles 0.5 + 2.5 i / 15), else on the hero.
TEST(Wave_Runner, A_Blocked_Hero_Relative_Point_Moves_To_A_Free_Point_Around_It_Or_To_The_Hero) {
    const struct {
        const char* what;
        glm::vec2 hero;
        std::vector<glm::ivec2> blocked;
        bool block_all;
        glm::vec2 expected;
    } cases[] = {
        {"free", {10.5f, 10.5f}, {}, false, {10.5f, 10.5f}},
        {"first point", {10.5f, 10.5f}, {{10, 10}}, false, {10.5f + std::cos(0.5f), 10.5f + std::sin(0.5f)}},
        {"second point", {10.5f, 10.5f}, {{10, 10}, {11, 10}}, false,
         {10.5f + std::cos(0.5f + 2.5f / 15.0f), 10.5f + std::sin(0.5f + 2.5f / 15.0f)}},
        {"every point blocked: the hero, not held in the grid", {0.2f, 0.3f}, {}, true, {0.2f, 0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runner r({Spawn_Wave(0, {Spawn(G::wm_ninja, Spawn_Single::pos_type_player_relative)})});
        r.level->hero = c.hero;
        if (c.block_all) r.level->Block_All();
        for (const glm::ivec2& cell : c.blocked) r.level->Block(cell.x, cell.y);
        r.Step();
        ASSERT_EQ(r.level->posted.size(), 1u);
        EXPECT_FLOAT_EQ(r.level->posted[0].point.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.level->posted[0].point.y, c.expected.y);
    }
}

TEST(Wave_Runner, Falls_Back_To_The_Centre_Without_A_Free_Cell_Or_A_Hero) {
    Log_Capture log;
    Runner r({Spawn_Wave(0, {Spawn(G::wm_ninja, Spawn_Single::pos_type_random_free_tile),
                             Spawn(G::wm_ninja, Spawn_Single::pos_type_random_free_tile),
                             Spawn(G::wm_ninja, Spawn_Single::pos_type_player_relative, glm::vec2(-3.0f), glm::vec2(3.0f))})},
             11, 4, glm::vec2(24.0f, 18.0f));
    r.level->Block_All();
    r.level->has_hero = false;
    r.Step();
    ASSERT_EQ(r.level->posted.size(), 3u);
    for (const Posted& p : r.level->posted) EXPECT_EQ(p.point, glm::vec2(12.0f, 9.0f));
    EXPECT_EQ(log.Count("Level_Script_Runner_Impl: no free cell for a spawn on a random free cell; it lands at the "
                        "level's centre."),
              1);
}

TEST(Wave_Runner, Sends_At_Most_64_Meteorites_A_Frame_And_The_Rest_In_The_Next) {
    std::vector<Spawn_Single> many(200, Spawn(G::wm_spider));
    Runner r({Spawn_Wave(0, many), Spawn_Wave(1, {Spawn(G::wm_ninja)})}, 11, 1);
    std::vector<size_t> per_frame;
    for (int i = 0; i < 5; ++i) {
        const size_t before = r.level->posted.size();
        r.Step();
        per_frame.push_back(r.level->posted.size() - before);
    }
    EXPECT_EQ(per_frame, (std::vector<size_t>{64, 64, 64, 8, 0}));
    EXPECT_EQ(r.runner->Current_Wave(), 1);
    EXPECT_EQ(size_t(r.runner->Meteorites_Posted()), r.level->posted.size());
}

TEST(Wave_Runner, The_Same_Seed_Places_The_Same_And_Draws_Y_Before_X) {
    const std::vector<Wave_Data> waves = {
        Spawn_Wave(0, {Spawn(G::wm_ninja, Spawn_Single::pos_type_positioned, glm::vec2(-5.0f, -3.0f), glm::vec2(4.0f, 6.0f)),
                       Spawn(G::wm_ninja, Spawn_Single::pos_type_random_free_tile),
                       Spawn(G::wm_ninja, Spawn_Single::pos_type_player_relative, glm::vec2(-2.0f), glm::vec2(2.0f))}, 0.5f)};
    const auto places = [&](int32_t seed) {
        Runner r(waves, seed);
        r.Step(4);
        std::vector<glm::vec2> points;
        for (const Posted& p : r.level->posted) points.push_back(p.point);
        return points;
    };
    EXPECT_EQ(places(99), places(99));
    EXPECT_NE(places(99), places(100));
    EXPECT_EQ(places(0), places(int32_t(Random_Generator::ZERO_SEED_STATE)));  // a zero seed is the fixed one

    Random_Generator expected(99u);
    const float y = expected.Range(-3.0f + 16.0f, 6.0f + 16.0f);
    const float x = expected.Range(-5.0f + 16.0f, 4.0f + 16.0f);
    EXPECT_EQ(places(99)[0], glm::vec2(x, y));
}

// Every shipped script played headless: each meteorite's group lands 1.5 s
// after it is sent and falls 3 s later. Each script must run its planned time
// and send enemies only; the boss scripts run until their boss stops them.
TEST(Shipped_Level_Scripts, Play_Through_In_Their_Planned_Time_Sending_Only_Enemies) {
    const Test_Configuration configuration;
    const Group_Unit_Counts units = Read_Group_Unit_Counts(configuration.db.get());
    const struct {
        const char* name;
        float min_seconds, max_seconds;
    } plans[] = {
        {"weaponsmith_candy_gun", 180, 300}, {"weaponsmith_flamethrower", 180, 300}, {"weaponsmith_grenade", 180, 300},
        {"weaponsmith_machine_gun", 180, 300}, {"weaponsmith_mines", 180, 300}, {"weaponsmith_orbital", 180, 300},
        {"weaponsmith_sheepinator", 180, 300}, {"weaponsmith_spirit_blast", 180, 300}, {"weaponsmith_vortex", 180, 300},
        {"boss_3", 900, 1500}, {"boss_4", 900, 1500}, {"boss_sheep", 600, 1200},
        {"master_quest_asteroids", 240, 420}, {"debug", 40, 90},
    };
    const std::vector<int32_t> shipped = Shipped_Level_Scripts();
    EXPECT_EQ(shipped.size(), sizeof(plans) / sizeof(plans[0]));
    for (const auto& plan : plans) {
        SCOPED_TRACE(plan.name);
        const int32_t asset = Find_Asset_Index((std::string("scripts_level_scripts_") + plan.name + "_lua").c_str());
        ASSERT_GE(asset, 0);
        Random_Generator stream(31u);
        std::shared_ptr<const Level_Script> script = Load_Level_Script(nullptr, asset, stream, configuration.db.get());
        ASSERT_TRUE(script);

        auto owned = std::make_unique<Fake_Level>();
        Fake_Level& level = *owned;
        level.size = glm::ivec2(28, 26);
        level.hero = glm::vec2(14.5f, 17.5f);
        level.dt = 1.0f / 30.0f;
        Level_Script_Runner_Impl runner(std::move(owned), script, 4242, glm::vec2(28.0f, 26.0f), units);
        struct Group_Down {
            size_t tally;
            float at;
        };
        std::vector<Group_Down> falls;
        const int max_frames = int(plan.max_seconds * 1.5f / level.dt);
        int frame = 0;
        for (; frame < max_frames && !runner.Is_Finished(); ++frame) {
            const size_t before = level.posted.size();
            runner.Execute();
            for (size_t i = before; i < level.posted.size(); ++i) {
                const Posted& p = level.posted[i];
                level.tallies.push_back(Component_Wave_Tally{int16_t(p.wave), units.units[int(p.group)]});
                falls.push_back(Group_Down{level.tallies.size() - 1, level.now + 4.5f});
            }
            level.now += level.dt;
            for (const Group_Down& f : falls)
                if (f.at <= level.now) level.tallies[f.tally].unit_count = 0;
        }
        const float seconds = float(frame) * level.dt;
        EXPECT_TRUE(runner.Is_Finished()) << seconds;
        EXPECT_GE(seconds, plan.min_seconds);
        EXPECT_LE(seconds, plan.max_seconds);
        EXPECT_FALSE(level.posted.empty());
        for (const Posted& p : level.posted) {
            const std::string group = Group_Name(int32_t(p.group));
            EXPECT_TRUE(group != "hero_bear" && group.rfind("player_", 0) != 0) << group;
            EXPECT_TRUE(p.point.x >= 0.5f && p.point.x <= 27.5f && p.point.y >= 0.5f && p.point.y <= 25.5f);
        }
        std::printf("%-26s %6.1f s, %4zu meteorites\n", plan.name, double(seconds), level.posted.size());
    }
}

}  // namespace
