// Speech balloons in a real simulation step with the HUD's balloon manager:
// opening and closing through a handle, balloons that end by themselves, an
// index reused by another entity, the proximity balloon, the speech sound and
// the texts that cannot become a balloon.
#include "game/gameplay/speech_balloons.h"

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_processor.h"
#include "engine/core/random.h"
#include "game/schema/enums_assets.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/ui/hud_tasks.h"
#include "sim_test_support.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr Speech_Balloon_Style_Config_Id BASIC = Speech_Balloon_Style_Config_Id::basic;

// Adds Create_Speech_Balloon_Manager to the default task table, so every driver Step also runs the
// balloon manager.
Simulation_Factories Balloon_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.tasks[SIM_TASK_SPEECH_BALLOON_MANAGER] = &Create_Speech_Balloon_Manager;
    return factories;
}

struct Balloon_World {
    Balloon_World()
        : factories(Balloon_Factories()), driver(std::make_unique<Sim_Driver>("{}", &factories)),
          sounds(std::make_unique<Audio_Processor>(no_sounds, 3u)) {
        driver->Step();  // the level manager places the hero
        // Attached only after the first step, so the positional queue starts empty and the tests
        // count only sounds their own calls cause.
        Sim().audio_processor = sounds.get();
    }
    // Detached in the destructor body, which runs before sounds is destroyed, so the simulation
    // never points at a freed processor.
    ~Balloon_World() { Sim().audio_processor = nullptr; }
    Game_Simulation& Sim() { return *driver->simulation; }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) driver->Step();
    }
    glm::vec3 Hero_At() { return Level_Manager::Get_Hero_Position(Sim()); }
    // Null when the entity has no balloon component: before the flush that builds it, or after it
    // is destroyed.
    Component_Speech_Balloon* Record(Entity_Handle balloon) {
        return Sim().components.Get<Component_Speech_Balloon>().Find_Component(balloon);
    }
    bool Alive(Entity_Handle entity) { return Sim().entities->Is_Valid(entity); }
    int32_t Balloon_Count() { return int32_t(Sim().components.Get<Component_Speech_Balloon>().Count()); }

    Simulation_Factories factories;
    std::unique_ptr<Sim_Driver> driver;
    Audio_Assets no_sounds;
    std::unique_ptr<Audio_Processor> sounds;
};

TEST(Speech_Balloon_Spawn, EveryBalloonPlaysTheSpeechSoundWhereItOpens) {
    Balloon_World world;
    const glm::vec3 at(5.0f, 6.0f, 1.5f);
    // The speech sound is queued by this call itself, before any step builds the balloon.
    const Entity_Handle balloon = Spawn_Speech_Balloon(world.Sim(), at, BASIC, "Welcome!", 2.5f);
    ASSERT_FALSE(Entity_Is_None(balloon));
    ASSERT_EQ(world.sounds->Positional_Queue_Count(), 1);
    const Positional_Sound_Request& sound = world.sounds->Positional_Request(0);
    EXPECT_EQ(sound.asset_id, int32_t(Assets::Asset_Id::audio_generic_speech_bubble_1_sfx));
    EXPECT_EQ(sound.position, at);
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);

    // The component exists only after a step flushes the spawn queue; a negative close_timer marks
    // a balloon that is not closing.
    world.Steps(1);
    const Component_Speech_Balloon* record = world.Record(balloon);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->style, BASIC);
    EXPECT_FLOAT_EQ(record->lifetime, 2.5f);
    EXPECT_LT(record->close_timer, 0.0f);
}

TEST(Speech_Balloon_Spawn, ABalloonWithALifetimeEndsByItself) {
    Balloon_World world;
    const Entity_Handle balloon = Spawn_Speech_Balloon(world.Sim(), world.Hero_At(), BASIC, "Bye", 0.25f);
    Speech_Balloon_Handle handle;
    handle.balloon = balloon;
    // Two steps are well within the 0.25 s lifetime, so it is still open.
    world.Steps(2);
    EXPECT_TRUE(handle.Is_Open(world.Sim()));
    // 120 more steps outlast the lifetime and the closing that follows, so the entity is gone.
    world.Steps(120);
    EXPECT_FALSE(world.Alive(balloon));
    EXPECT_FALSE(handle.Is_Open(world.Sim()));
    // Closing what ended already touches nothing and forgets it.
    handle.Close(world.Sim());
    EXPECT_EQ(handle.balloon, Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(world.Sim().spawn_queue->Pending_Destroys(), 0);
}

TEST(Speech_Balloon_Spawn, TextsThatCannotBecomeABalloonGiveNone) {
    Balloon_World world;
    // A text group without lines (no strings are loaded here): nothing, said
    // once a process (seen from a new one).
    Random_Generator random(11), reference(11);
    const auto ask_three_times = [&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Spawn_Speech_Balloon_Random_Line(world.Sim(), random, glm::vec3(1.0f), BASIC, 4, 0.0f),
                      Entity_Handle(ENTITY_NONE));
    };
    // Checked in a new process, since an earlier test in this one may have logged the message
    // already; here the count can only be at most one.
    Expect_Logged_Once_In_Fresh_Process("text group 4 has no lines", ask_three_times);
    Log_Capture log;
    ask_three_times();
    // The reference takes three plain steps; equal states show each of the three calls used
    // exactly one draw even with no lines to pick from.
    for (int i = 0; i < 3; ++i) reference.Next();
    EXPECT_EQ(random.state, reference.state) << "one generator step per call, lines or not";
    EXPECT_LE(log.Count("text group 4 has no lines"), 1);

    // A text the queue's store refuses: no balloon and no sound, and the
    // balloons built at the flush read nothing of it.
    const std::string huge(SPAWN_QUEUE_TEXT_BYTES + 16, 'a');
    EXPECT_EQ(Spawn_Speech_Balloon(world.Sim(), glm::vec3(1.0f), BASIC, huge.c_str(), 0.0f), Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(world.Sim().spawn_queue->Pending_Spawns(), 0);
    EXPECT_EQ(world.sounds->Positional_Queue_Count(), 0);
    world.Steps(1);
    EXPECT_EQ(world.Balloon_Count(), 0);
}

TEST(Speech_Balloon_Handle_Close, StartsTheClosingOnceAndForgetsTheBalloon) {
    Balloon_World world;
    Speech_Balloon_Handle handle;
    handle.Show(world.Sim(), world.Hero_At(), "Hello");
    const Entity_Handle balloon = handle.balloon;
    world.Steps(3);
    ASSERT_NE(world.Record(balloon), nullptr);

    // Close only starts the shrink: close_timer goes from negative to 0, the entity stays, and
    // later steps raise the timer until it ends.
    handle.Close(world.Sim());
    EXPECT_EQ(handle.balloon, Entity_Handle(ENTITY_NONE));
    ASSERT_NE(world.Record(balloon), nullptr) << "it shrinks away, it is not cut off";
    EXPECT_EQ(world.Record(balloon)->close_timer, 0.0f);
    world.Steps(1);
    const float timer = world.Record(balloon)->close_timer;
    EXPECT_GT(timer, 0.0f);

    // A second close of a handle still naming it changes nothing of its closing.
    handle.balloon = balloon;
    handle.Close(world.Sim());
    EXPECT_EQ(world.Record(balloon)->close_timer, timer);
    handle.Close(world.Sim());  // and a handle already none stays none
    EXPECT_EQ(handle.balloon, Entity_Handle(ENTITY_NONE));
    // No destroy is queued by either Close; the closing balloon removes itself once its timer runs
    // out.
    EXPECT_EQ(world.Sim().spawn_queue->Pending_Destroys(), 0);

    world.Steps(120);
    EXPECT_FALSE(world.Alive(balloon));
}

TEST(Speech_Balloon_Handle_Close, ABalloonNotYetBuiltNeverShows) {
    Balloon_World world;
    Speech_Balloon_Handle handle;
    handle.Show(world.Sim(), world.Hero_At(), "Too late");
    const Entity_Handle balloon = handle.balloon;
    // Closed before any step, so the queued spawn is dropped and the flush builds nothing.
    handle.Close(world.Sim());
    world.Steps(1);
    EXPECT_FALSE(world.Alive(balloon));
    EXPECT_EQ(world.Balloon_Count(), 0);
}

TEST(Speech_Balloon_Handle_Close, AReusedIndexBelongsToItsNewEntity) {
    Balloon_World world;
    Speech_Balloon_Handle handle;
    handle.Show(world.Sim(), world.Hero_At(), "Short");
    const Entity_Handle old_balloon = handle.balloon;
    world.Steps(1);
    // Destroyed behind the handle's back, so the handle still holds old_balloon.
    world.Sim().spawn_queue->Post_Destroy(old_balloon);  // gone without the handle knowing
    world.Steps(1);
    ASSERT_FALSE(world.Alive(old_balloon));

    // Fill entities until the freed index comes round again, with a balloon on it.
    Entity_Handle reuse = ENTITY_NONE;
    // Creates plain entities until one lands on old_balloon's index; it stops at a none handle
    // when entities run out, which fails the assert below.
    for (int i = 0; i < int(ENTITY_CAPACITY) && Entity_Is_None(reuse); ++i) {
        const Entity_Handle made = world.Sim().entities->Create();
        if (Entity_Is_None(made)) break;
        if (Entity_Index(made) == Entity_Index(old_balloon)) reuse = made;
    }
    ASSERT_FALSE(Entity_Is_None(reuse));
    // The new owner's balloon is added straight to the pool, outside the spawn queue, so its
    // close_timer keeps the pool's initial value.
    Component_Speech_Balloon* other = world.Sim().components.Get<Component_Speech_Balloon>().Add_Component(reuse);
    ASSERT_NE(other, nullptr);
    // The handle still holds the old handle, which does not name the new entity even though the
    // index matches.
    EXPECT_FALSE(handle.Is_Open(world.Sim()));
    handle.Close(world.Sim());
    EXPECT_LT(other->close_timer, 0.0f) << "another owner's balloon is left open";
    EXPECT_EQ(world.Sim().spawn_queue->Pending_Destroys(), 0);
    EXPECT_TRUE(world.Alive(reuse));
}

TEST(Speech_Balloon_Handle_Show, ShowingAgainClosesTheBalloonShownBefore) {
    Balloon_World world;
    Speech_Balloon_Handle handle;
    handle.style = Speech_Balloon_Style_Config_Id::crow;
    // The handle's style is passed to each balloon it shows, and Show gives a lifetime of 0, which
    // the check below ties to a balloon that stays open.
    handle.Show(world.Sim(), world.Hero_At(), "One");
    const Entity_Handle first = handle.balloon;
    world.Steps(1);
    // Showing again closes the first balloon before opening the second; without that, the first,
    // having no lifetime, would never end.
    handle.Show(world.Sim(), world.Hero_At(), "Two");
    world.Steps(1);
    ASSERT_NE(world.Record(handle.balloon), nullptr);
    EXPECT_EQ(world.Record(handle.balloon)->style, Speech_Balloon_Style_Config_Id::crow);
    EXPECT_FLOAT_EQ(world.Record(handle.balloon)->lifetime, 0.0f);
    world.Steps(120);
    EXPECT_FALSE(world.Alive(first)) << "a balloon nobody holds would stay for ever";
    EXPECT_TRUE(world.Alive(handle.balloon));
}

TEST(Speech_Balloon_Proximity, OpensOnceNearClosesAwayAndReopensOnReturn) {
    Balloon_World world;
    const glm::vec3 hero = world.Hero_At();
    const glm::vec3 near_spot = hero + glm::vec3(1.0f, 1.0f, 0.0f);  // 1.41 away, inside 2.5
    const glm::vec3 far_spot = hero + glm::vec3(3.0f, 0.0f, 0.0f);
    Speech_Balloon_Handle handle;
    int opened = 0;
    // Calls the proximity update and then one step; each balloon it opens queues exactly one
    // speech sound, so growth of the sound queue counts opens.
    auto Step_With = [&](glm::vec3 owner, int steps) {
        for (int i = 0; i < steps; ++i) {
            const int32_t before = world.sounds->Positional_Queue_Count();
            Update_Proximity_Speech_Balloon(world.Sim(), handle, owner, 2.0f, "Psst");
            opened += world.sounds->Positional_Queue_Count() - before;
            world.Steps(1);
        }
    };
    // far_spot is 3 units from the hero, so nothing opens.
    Step_With(far_spot, 5);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(world.Balloon_Count(), 0);

    // Thirty steps near open one balloon only: while the handle's balloon is open, later updates
    // leave it alone.
    Step_With(near_spot, 30);
    EXPECT_EQ(opened, 1);
    const Entity_Handle first = handle.balloon;
    ASSERT_TRUE(handle.Is_Open(world.Sim()));
    const Component_Position* place = world.Sim().components.Get<Component_Position>().Find_Component(first);
    ASSERT_NE(place, nullptr);
    // The balloon sits at the owner's position raised by the 2.0f passed to the update.
    EXPECT_FLOAT_EQ(place->position.z, near_spot.z + 2.0f);

    // One step away starts the closing (close_timer at or above 0) and clears the handle at once.
    Step_With(far_spot, 1);
    EXPECT_EQ(handle.balloon, Entity_Handle(ENTITY_NONE));
    ASSERT_NE(world.Record(first), nullptr);
    EXPECT_GE(world.Record(first)->close_timer, 0.0f);
    Step_With(far_spot, 60);
    EXPECT_FALSE(world.Alive(first));

    // Back near with the handle empty, a new balloon opens.
    Step_With(near_spot, 5);
    EXPECT_EQ(opened, 2);
    const Entity_Handle second = handle.balloon;

    // Removed without its owner (a clean-up): the owner opens a new one.
    world.Sim().spawn_queue->Post_Destroy(second);
    Step_With(near_spot, 2);
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(handle.Is_Open(world.Sim()));
}

}  // namespace
