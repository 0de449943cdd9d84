// The animator tasks and the Spine output inside a simulation stepped by hand:
// skeleton and sprite units animate at the step's game time, every visible
// skeleton is drawn once per step in its pose of that step, entities missing a
// part are skipped, and a seed gives the same animations whatever gameplay
// draws from the main generator.
#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene2d/sprite_database.h"
#include "game/sim/animators.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spine_output.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_set.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "spine_fixture.h"
#include "sprite_fixture.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

// The tests expect each default Step() to advance game time by this much. After 30 steps a
// machine's time_in_state is about 0.5 s, and after 5 steps it is about 0.0833 s.
constexpr float DT = 1.0f / 60.0f;

// Every row is the fixture's skeleton; rows other than 0 cannot be read.
class Fixture_Skeleton_Set final : public Spine_Skeleton_Set {
public:
    // Only row 0 yields an instance built from the fixture record. Any other row returns null,
    // which is how Add_Skeleton_Unit with row −1 gives a unit whose skeleton could not be read.
    std::shared_ptr<Spine_Skeleton_Instance> Create_Instance(int32_t row) const override {
        return row == 0 ? Create_Spine_Skeleton_Instance(fixture.record) : nullptr;
    }
    // Matches Create_Instance: row 0 gets the fixture's record by address, and every other row
    // gets null.
    const Spine_Skeleton_Record* Get_Record(int32_t row) const override { return row == 0 ? &fixture.record : nullptr; }
    // Every row shares one atlas, so the row argument is ignored.
    const Spine_Atlas& Get_Atlas(int32_t) const override { return atlas; }

    Spine_Fixture fixture;
    Spine_Atlas atlas;
};

// The sprite database is built once per process through a function-local static set by an
// immediately invoked lambda. It is never deleted, so every World can hold the same reference. The
// atlas entries give each animation's frame count.
const Sprite_Database& Test_Sprites() {
    static const Sprite_Database* sprites = [] {
        Test_Sprite_Atlas atlas;
        atlas.Add("bear-idle_right", 4, false);
        atlas.Add("bear-run_right", 8, false);
        atlas.Add("bear-hit_right", 4, false);
        atlas.Add("fire-loop_1", 8, true);
        return new Sprite_Database(GAME_SPRITE_CATALOGUE, atlas);
    }();
    return *sprites;
}

// A Sim_Driver with the test sprites and the fixture skeleton set attached. Its helpers build
// entities one component at a time, so a test can leave parts out or remove them.
struct World : Sim_Driver {
    // Run_Crowd passes other seeds to show that the animations depend on the seed.
    explicit World(int32_t seed = 7)
        : Sim_Driver("{}", nullptr, Make_Test_Level(seed), nullptr, &Test_Sprites(), &skeletons) {}
    Game_Simulation& Sim() { return *simulation; }
    template <typename Record>
    Component_Pool_Of<Record>& Pool() {
        return Sim().components.Get<Record>();
    }

    // A hero drawn by the fixture's skeleton; `row` -1 leaves it without an
    // instance, as when its skeleton could not be read.
    Entity_Handle Add_Skeleton_Unit(glm::vec3 at, bool visible = true, int32_t row = 0) {
        const Entity_Handle entity = Sim().entities->Create();
        Pool<Component_Position>().Add_Component(entity)->position = at;
        *Pool<Component_Animation_State_Machine>().Add_Component(entity) =
            Make_Animation_State_Machine(Animation_SM::sm_hero_bear);
        // When row is not 0 the instance is null. The unit still has a machine and an animation
        // record, so the first test can see the machine advance while current stays at −1.
        Component_Spine_Instance* instance = Pool<Component_Spine_Instance>().Add_Component(entity);
        instance->instance = skeletons.Create_Instance(row);
        instance->visible = visible;
        // The animation record is left at its defaults, so current starts at −1 until the animator
        // picks an animation.
        Pool<Component_Spine_Animation>().Add_Component(entity);
        return entity;
    }
    // The position stays at the default, the machine is sm_bear, and the sprite is blank. The
    // sprite animator fills in sprite_id and horizontal_scale from the machine's state and facing.
    Entity_Handle Add_Sprite_Unit() {
        const Entity_Handle entity = Sim().entities->Create();
        Pool<Component_Position>().Add_Component(entity);
        *Pool<Component_Animation_State_Machine>().Add_Component(entity) =
            Make_Animation_State_Machine(Animation_SM::sm_bear);
        Pool<Component_Sprite>().Add_Component(entity);
        Pool<Component_Sprite_Animation>().Add_Component(entity);
        return entity;
    }
    // The entity holds only a sprite and a loop record, with no machine or position. A
    // duration_factor of 2.0 halves the rate of frame changes: 30 instead of 60 in 2 s.
    Entity_Handle Add_Frame_Loop(Sprite_Assets::Sprite_List_Id animation, float duration_factor = 1.0f) {
        const Entity_Handle entity = Sim().entities->Create();
        Pool<Component_Sprite>().Add_Component(entity);
        Component_Sprite_Frame_Loop* loop = Pool<Component_Sprite_Frame_Loop>().Add_Component(entity);
        loop->animation = int32_t(animation);
        loop->duration_factor = duration_factor;
        return entity;
    }

    Component_Animation_State_Machine& Machine(Entity_Handle e) {
        return Pool<Component_Animation_State_Machine>().Get_Component(e);
    }
    // A raw pointer into the component's shared_ptr. It is null for a unit made with row −1.
    Spine_Skeleton_Instance* Instance(Entity_Handle e) { return Pool<Component_Spine_Instance>().Get_Component(e).instance.get(); }
    Component_Sprite& Sprite(Entity_Handle e) { return Pool<Component_Sprite>().Get_Component(e); }

    // The set handed to the driver. Tests also call its Create_Instance directly to give free
    // skeletons an instance.
    Fixture_Skeleton_Set skeletons;
};

// Each slot must hold a task whose name matches the slot table and whose dynamic type is the
// expected task class. dynamic_cast returns null on a mismatch.
TEST(Animator_Tasks, The_Three_Tasks_Fill_Their_Slots) {
    World world;
    for (const Sim_Task_Slot slot : {SIM_TASK_SPINE_ANIMATOR, SIM_TASK_SPINE_OUTPUT, SIM_TASK_SPRITE_ANIMATOR})
        EXPECT_STREQ(world.Sim().Task(slot)->name.data, SIM_TASK_SLOTS[slot].name);
    EXPECT_NE(dynamic_cast<Spine_Animator_Task*>(world.Sim().Task(SIM_TASK_SPINE_ANIMATOR)), nullptr);
    EXPECT_NE(dynamic_cast<Spine_Output_Task*>(world.Sim().Task(SIM_TASK_SPINE_OUTPUT)), nullptr);
    EXPECT_NE(dynamic_cast<Sprite_Animator_Task*>(world.Sim().Task(SIM_TASK_SPRITE_ANIMATOR)), nullptr);
}

// Four units: shown and second are visible with instances, hidden has an instance but is not
// visible, and unread is visible without an instance. Only the first two may appear in the output.
TEST(Animator_Tasks, Every_Visible_Skeleton_Is_Drawn_Once_A_Step_In_The_Pose_Of_That_Step) {
    World world;
    const Entity_Handle shown = world.Add_Skeleton_Unit({3.0f, 4.0f, 0.5f});
    const Entity_Handle hidden = world.Add_Skeleton_Unit({6.0f, 6.0f, 0.0f}, false);
    const Entity_Handle unread = world.Add_Skeleton_Unit({8.0f, 2.0f, 0.0f}, true, -1);
    const Entity_Handle second = world.Add_Skeleton_Unit({1.0f, 1.0f, 0.0f});
    // Row −1 must really leave the instance empty, or the unread unit would test nothing.
    ASSERT_EQ(world.Instance(unread), nullptr);

    std::vector<float> previous, hidden_previous;
    for (int step = 0; step < 30; ++step) {
        world.Step();
        const auto& list = world.output->spine_instances;
        // The two visible ones, in the storage's order.
        ASSERT_EQ(list.count, 2) << "step " << step;
        const Spine_Output_Record& record = list[0];
        EXPECT_EQ(record.position, glm::vec3(3.0f, 4.0f, 0.5f));
        EXPECT_EQ(list[1].position, glm::vec3(1.0f, 1.0f, 0.0f));
        EXPECT_EQ(record.vertex_count, 4 + 4 + 4 + 9);
        EXPECT_EQ(record.index_count, 6 + 6 + 6 + 24);
        EXPECT_EQ(record.texture_name, 42);
        EXPECT_EQ(record.texture_channels, 4);
        // This unit has no tint, health or shield record, so it takes the plain colour of the
        // "nothing" case in the colour test.
        EXPECT_EQ(record.colour, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        // Built after this step's animator ran: the pose the instance holds now,
        // which the idle animation turns from step to step.
        const std::vector<float> pose = Record_Positions(record);
        // Rebuilding a record from the live instance after Step shows that the output holds this
        // step's pose, not the pose from before the animator ran.
        EXPECT_EQ(pose, Record_Positions(Build_Record(*world.Instance(shown)))) << "step " << step;
        // The hidden one is not drawn but animates all the same.
        const std::vector<float> hidden_pose = Record_Positions(Build_Record(*world.Instance(hidden)));
        // Step 0 has no earlier pose to compare with. From step 1 on, every pose must differ from
        // the one before, for the hidden unit as well.
        if (step > 0) {
            EXPECT_NE(pose, previous) << "step " << step;
            EXPECT_NE(hidden_pose, hidden_previous) << "step " << step;
        }
        previous = pose;
        hidden_previous = hidden_pose;
    }
    // The hidden unit animates like the visible ones. All three instanced units play IDLE because
    // no flags were set on their machines.
    for (const Entity_Handle e : {shown, hidden, second})
        EXPECT_EQ(world.Pool<Component_Spine_Animation>().Get_Component(e).current, Spine_Fixture::IDLE);
    // Without an instance only the machine runs.
    EXPECT_NEAR(world.Machine(unread).time_in_state, 30 * DT, 1e-4f);
    // A unit without an instance never gets an animation chosen, so current keeps its starting −1.
    EXPECT_EQ(world.Pool<Component_Spine_Animation>().Get_Component(unread).current, -1);

    // Shown again, hidden again: the list follows the flags at once.
    world.Pool<Component_Spine_Instance>().Get_Component(hidden).visible = true;
    world.Pool<Component_Spine_Instance>().Get_Component(second).visible = false;
    world.Step();
    ASSERT_EQ(world.output->spine_instances.count, 2);
    EXPECT_EQ(world.output->spine_instances[1].position, glm::vec3(6.0f, 6.0f, 0.0f));
}

TEST(Animator_Tasks, A_Skeleton_Record_Carries_Its_Entitys_Sprite_Colour) {
    // Each entity has its own mix of tint, health and shield records; each record
    // takes the colour of its own entity.
    struct Case {
        const char* what;
        bool tint;
        // A negative value means the entity gets no health record. 0 is a real value, used by the
        // shield case.
        float time_since_hit;  // below 0: no health record
        float shield;          // below 0: no shield record
        glm::vec4 expected;
    } const cases[] = {
        {"nothing", false, -1.0f, -1.0f, {1.0f, 1.0f, 1.0f, 0.0f}},
        {"tint", true, -1.0f, -1.0f, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"old hit", true, 1000.0f, -1.0f, {0.2f, 0.4f, 0.6f, 0.0f}},
        {"fresh hit", true, 0.05f, -1.0f, {2.6f, 0.0f, 0.0f, 1.0f}},
        {"hit fading", true, 0.165f, -1.0f, {1.4f, 0.2f, 0.3f, 0.5f}},
        {"shield at 0 after a hit", false, 0.05f, 0.0f, {2.6f, 0.0f, 0.0f, 0.0f}},
        {"shield flash", false, -1.0f, 0.2f, {0.3f, 1.0f, 4.0f, sprite_color__shield_color_add}},
    };
    // One skeleton unit per case, with its x position set to the case index. Records come out in
    // creation order, so record i can be matched to case i by position.x.
    World world;
    std::vector<Entity_Handle> entities;
    for (const Case& c : cases) {
        const Entity_Handle e = world.Add_Skeleton_Unit({float(entities.size()), 0.0f, 0.0f});
        if (c.tint) world.Pool<Component_Sprite_Tint>().Add_Component(e)->colour = {0.2f, 0.4f, 0.6f};
        if (c.time_since_hit >= 0.0f) world.Pool<Component_Health>().Add_Component(e)->time_since_hit = c.time_since_hit;
        if (c.shield >= 0.0f) world.Pool<Component_Shield>().Add_Component(e)->flash_countdown = c.shield;
        entities.push_back(e);
    }
    // A single step is enough, because the colour is taken from the records when the output is
    // built.
    world.Step();
    ASSERT_EQ(world.output->spine_instances.count, int32_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Spine_Output_Record& record = world.output->spine_instances[int(i)];
        EXPECT_EQ(record.position.x, float(i));
        // The record is checked against the table within 1e-4, then exactly against
        // Compute_Sprite_Color for the same entity. This shows that each record takes its own
        // entity's colour and not a neighbour's.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(record.colour[k], cases[i].expected[k], 1e-4f) << k;
        EXPECT_EQ(record.colour, Compute_Sprite_Color(world.Pool<Component_Sprite_Tint>(), world.Pool<Component_Health>(),
                                                      world.Pool<Component_Shield>(), entities[i]));
    }
}

// A free skeleton has only an instance and a free-animation record, with no machine or position.
// Gameplay sets RUN on the instance directly, and the animator only advances it.
TEST(Animator_Tasks, A_Free_Skeleton_Plays_What_Gameplay_Set_And_Is_Drawn) {
    World world;
    const Entity_Handle e = world.Sim().entities->Create();
    Component_Spine_Instance* instance = world.Pool<Component_Spine_Instance>().Add_Component(e);
    instance->instance = world.skeletons.Create_Instance(0);
    instance->instance->Set_Animation(Spine_Fixture::RUN, true);
    world.Pool<Component_Spine_Free_Animation>().Add_Component(e);
    std::vector<float> previous;
    for (int step = 0; step < 10; ++step) {
        world.Step();
        // A free skeleton has no visible flag set here yet is drawn, because the
        // Component_Spine_Instance defaults leave it drawable.
        ASSERT_EQ(world.output->spine_instances.count, 1);
        // No position record: drawn at the origin.
        EXPECT_EQ(world.output->spine_instances[0].position, glm::vec3(0.0f));
        const std::vector<float> pose = Record_Positions(world.output->spine_instances[0]);
        if (step > 0) {
            EXPECT_NE(pose, previous) << "step " << step;
        }
        previous = pose;
    }
}

TEST(Animator_Tasks, Sprite_Units_And_Free_Loops_Write_Their_Sprites) {
    World world;
    const Sprite_Database& sprites = Test_Sprites();
    const Entity_Handle bear = world.Add_Sprite_Unit();
    // Moving and facing 1 drive the machine into Move, so the bear shows run frames mirrored to
    // horizontal_scale −1.
    world.Machine(bear).flags |= Anim_Flag_Moving;
    world.Machine(bear).facing = 1;
    const Entity_Handle fire = world.Add_Frame_Loop(Sprite_Assets::list_id_fire_loop_1);
    const Entity_Handle slow_fire = world.Add_Frame_Loop(Sprite_Assets::list_id_fire_loop_1, 2.0f);
    const Sprite_Animation& run = *sprites.Get_Animation(Sprite_Assets::list_id_bear_run_right);
    const Sprite_Animation& flames = *sprites.Get_Animation(Sprite_Assets::list_id_fire_loop_1);

    int fire_changes = 0, slow_changes = 0;
    // Both start on the loop's first frame.
    uint16_t fire_frame = uint16_t(flames.first), slow_frame = uint16_t(flames.first);
    for (int step = 0; step < 120; ++step) {
        world.Step();
        // Each step adds 1 if the frame differs from the previous step's frame and 0 if not, since
        // a bool converts to 0 or 1.
        fire_changes += world.Sprite(fire).sprite_id != fire_frame;
        slow_changes += world.Sprite(slow_fire).sprite_id != slow_frame;
        fire_frame = world.Sprite(fire).sprite_id;
        slow_frame = world.Sprite(slow_fire).sprite_id;
        // A closing loop never shows its repeat of the first frame.
        EXPECT_GE(fire_frame, flames.first);
        // If the loop holds 8 frames, only ids from first to first + 6 may show.
        EXPECT_LT(fire_frame, flames.first + flames.count - 1);
    }
    // 2 s at 30 frames a second; the slow loop at half of that.
    EXPECT_EQ(fire_changes, 60);
    EXPECT_EQ(slow_changes, 30);
    // The bear runs, mirrored by its facing.
    EXPECT_EQ(world.Machine(bear).state, Animation_State::Move);
    EXPECT_GE(world.Sprite(bear).sprite_id, run.first);
    EXPECT_LT(world.Sprite(bear).sprite_id, run.first + run.count - 1);
    EXPECT_EQ(world.Sprite(bear).horizontal_scale, -1.0f);
}

// After 60 steps of dt, time_in_state should be 60 × dt × factor. So factor 0.5 gives 0.5 s, and
// either factor 0 or dt 0 leaves both machines at 0.
TEST(Animator_Tasks, Animations_Run_On_The_Steps_Game_Time) {
    struct Case {
        float debug_time_factor;
        float dt;
        float expected_seconds;  // after 60 steps
    } const cases[] = {{1.0f, DT, 1.0f}, {0.5f, DT, 0.5f}, {0.0f, DT, 0.0f}, {1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.debug_time_factor << " dt " << c.dt);
        // The tweak is set before the World exists, for this case only, so the simulation it
        // builds sees the case's factor from the first step.
        Tweak_Scope<float> factor(time_control__debug_time_factor, c.debug_time_factor);
        World world;
        const Entity_Handle skeleton = world.Add_Skeleton_Unit({0.0f, 0.0f, 0.0f});
        const Entity_Handle bear = world.Add_Sprite_Unit();
        for (int step = 0; step < 60; ++step) world.Step(c.dt);
        EXPECT_NEAR(world.Machine(skeleton).time_in_state, c.expected_seconds, 1e-3f);
        EXPECT_NEAR(world.Machine(bear).time_in_state, c.expected_seconds, 1e-3f);
    }
}

// Each case builds one entity that lacks a part its task needs. The task must skip it without
// stopping, and it must log the given line just once.
TEST(Animator_Tasks, An_Entity_Missing_A_Part_Is_Skipped_With_One_Log_Line) {
    struct Case {
        const char* what;
        void (*make)(World& world);
        const char* line;
    } const cases[] = {
        {"skeleton animation without machine",
         [](World& w) {
             const Entity_Handle e = w.Add_Skeleton_Unit({0.0f, 0.0f, 0.0f});
             w.Pool<Component_Animation_State_Machine>().Remove_Component(e);
         },
         "Spine_Animator_Task: A skeleton animation without a state machine or a skeleton instance is skipped."},
        {"free skeleton without instance",
         [](World& w) { w.Pool<Component_Spine_Free_Animation>().Add_Component(w.Sim().entities->Create()); },
         "Spine_Animator_Task: A free skeleton animation without an instance is skipped."},
        {"sprite animation without sprite",
         [](World& w) { w.Pool<Component_Sprite>().Remove_Component(w.Add_Sprite_Unit()); },
         "Sprite_Animator_Task: A sprite animation without a state machine or a sprite is skipped."},
        {"frame loop without sprite",
         [](World& w) {
             w.Pool<Component_Sprite>().Remove_Component(w.Add_Frame_Loop(Sprite_Assets::list_id_fire_loop_1));
         },
         "Sprite_Animator_Task: A sprite frame loop without a sprite is skipped."},
    };
    // Five steps of a world holding the case's entity; a whole unit beside it
    // goes on animating. Answers the lines the case logged.
    const auto play = [](const Case& c) {
        Log_Capture log;
        World world;
        c.make(world);
        const Entity_Handle skeleton = world.Add_Skeleton_Unit({0.0f, 0.0f, 0.0f});
        const Entity_Handle bear = world.Add_Sprite_Unit();
        for (int step = 0; step < 5; ++step) world.Step();
        EXPECT_NEAR(world.Machine(skeleton).time_in_state, 5 * DT, 1e-4f);
        EXPECT_NEAR(world.Machine(bear).time_in_state, 5 * DT, 1e-4f);
        return log.Count(c.line);
    };
    // Each line comes once a process: seen from a new one.
    Expect_In_Fresh_Process([&] {
        bool once = true;
        for (const Case& c : cases) {
            const int lines = play(c);
            if (lines != 1) std::fprintf(stderr, "%s: %d lines (want 1)\n", c.what, lines);
            once = once && lines == 1;
        }
        return once;
    });
    // Here in this process the lines may already have been printed by earlier runs, so at most one
    // is required. The expectations in play are still checked in this process.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LE(play(c), 1);
    }
}

// The trace of a run: what every unit shows after every step.
std::vector<int32_t> Run_Crowd(int32_t seed, bool gameplay_draws) {
    World world(seed);
    std::vector<Entity_Handle> skeletons, bears;
    for (int i = 0; i < 8; ++i) {
        skeletons.push_back(world.Add_Skeleton_Unit({float(i), 0.0f, 0.0f}));
        bears.push_back(world.Add_Sprite_Unit());
    }
    std::vector<int32_t> trace;
    for (int step = 0; step < 400; ++step) {
        // Half of them walk in bursts; now and then one strikes.
        for (int i = 0; i < 8; ++i) {
            for (Entity_Handle e : {skeletons[size_t(i)], bears[size_t(i)]}) {
                Component_Animation_State_Machine& machine = world.Machine(e);
                // Even-numbered units move during steps 0–49, 100–149, 200–249 and 300–349, and
                // stand still between those blocks.
                if (i % 2 == 0 && (step / 50) % 2 == 0)
                    machine.flags |= Anim_Flag_Moving;
                else
                    machine.flags &= ~uint32_t(Anim_Flag_Moving);
                // Unit i strikes whenever step is a multiple of 37 + i. Unit 0 does so at 0, 37,
                // 74 and so on, and every unit strikes at step 0.
                if (step % (37 + i) == 0) machine.flags |= Anim_Flag_Trigger_Action;
            }
        }
        // Three extra draws from the main generator before each step. If an animator used that
        // generator, its random picks would shift.
        if (gameplay_draws)
            for (int k = 0; k < 3; ++k) world.Sim().random->Next();
        world.Step();
        for (int i = 0; i < 8; ++i) {
            trace.push_back(world.Pool<Component_Spine_Animation>().Get_Component(skeletons[size_t(i)]).current);
            trace.push_back(int32_t(world.Machine(skeletons[size_t(i)]).random_pick));
            trace.push_back(world.Sprite(bears[size_t(i)]).sprite_id);
            trace.push_back(int32_t(world.Machine(bears[size_t(i)]).random_pick));
        }
    }
    return trace;
}

// The same seed must repeat its trace exactly, extra draws from the main generator must leave it
// unchanged, and seed 8 must give a different trace.
TEST(Animator_Tasks, One_Seed_Gives_The_Same_Animations_Whatever_Gameplay_Draws_Meanwhile) {
    const std::vector<int32_t> first = Run_Crowd(7, false);
    EXPECT_EQ(Run_Crowd(7, false), first);
    // Each animator draws only from its own generator, seeded when the task is made.
    EXPECT_EQ(Run_Crowd(7, true), first);
    EXPECT_NE(Run_Crowd(8, false), first);
}

}  // namespace
