// Talking to a storyteller in a running world: hits move the conversation on,
// walking away ends it, the marker glows while there is news, and the NPC turns
// towards a hero close by.
#include "game/bosses/storyteller_processor.h"
#include "game/gameplay/light_effects.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_units.h"
#include "sim_test_support.h"
#include "story_strings.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const char* const WORLD_JSON = R"({
  "Group_Spawn_Config": {"hero_bear": {"unit_type": "hero_bear", "default_owner": "player", "unit_count": 1}},
  "Storyteller_Config": {
    "story_meta_god": {"speech_balloon_style": "god", "speech_balloon_offset": {"x": 0, "y": 0, "z": 2.5}},
    "story_weaponsmith": {"face_player": false}
  },
  "Prop_Light_Config": {"storyteller_new_dialogue_highlight": {"has_behaviour": true, "radius": 2}}
})";
const char* const NO_HERO_JSON = R"({
  "Group_Spawn_Config": {"hero_bear": {"unit_type": "hero_bear", "unit_count": 0}}
})";

constexpr glm::vec2 HERO_SPAWN{8.0f, 8.0f};
constexpr int32_t META_GOD_INTRO = 2, META_GOD_INTRO_REPEAT = 3;

Level_Start_Params Story_Level(bool reward_spots) {
    Level_Start_Params params = Make_Test_Level(11, Level_Sequence_Config_Id::debug, 0);
    params.generated_level->Add_Named_Area("Player Spawn", Rect2D{HERO_SPAWN - glm::vec2(0.5f), HERO_SPAWN + glm::vec2(0.5f)});
    if (reward_spots) {
        params.generated_level->Add_Named_Area("Reward Spot 1", Rect2D{{3.0f, 3.0f}, {4.0f, 4.0f}});
        params.generated_level->Add_Named_Area("Reward Spot 2", Rect2D{{12.0f, 3.0f}, {13.0f, 4.0f}});
    }
    return params;
}

Simulation_Factories Story_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.processors[SIM_PROCESSOR_STORYTELLER] = &Create_Storyteller_Processor;
    // The marker's fade runs on the light processor, as in the game.
    factories.processors[SIM_PROCESSOR_LIGHT_EFFECT] = &Create_Light_Effect_Processor;
    // No bodies: the test places the hero where it wants.
    factories.tasks[SIM_TASK_PHYSICS] = nullptr;
    return factories;
}

struct Story_World {
    explicit Story_World(const char* json = WORLD_JSON, bool reward_spots = false)
        : factories(Story_Factories()), driver(json, &factories, Story_Level(reward_spots)) {}

    Game_Simulation& Sim() { return *driver.simulation; }
    template <typename T>
    T* Get(Entity_Handle entity) {
        return Sim().components.Get<T>().Find_Component(entity);
    }
    Entity_Handle Add_Teller(Entity_Type::Id type, glm::vec2 at) {
        Spawn_Request request;
        request.type = int32_t(type);
        request.Place_On_Ground(Sim(), at);
        const Entity_Handle teller = Sim().spawn_queue->Post_Spawn(*Sim().entities, request);
        driver.Step();
        return teller;
    }
    Component_Storyteller& Teller(Entity_Handle entity) { return *Get<Component_Storyteller>(entity); }
    // One step in which the NPC counts as hit.
    void Hit(Entity_Handle teller) {
        Get<Component_Hit_Flag>(teller)->hit = 1;
        driver.Step();
        Get<Component_Hit_Flag>(teller)->hit = 0;
    }
    void Move_Hero(glm::vec2 to) {
        Get<Component_Position>(Level_Manager::Get_Hero_Handle(Sim()))->position = glm::vec3(to, 0.0f);
    }
    // The balloon the NPC shows, once made (one step after it was asked for).
    Component_Speech_Balloon* Balloon(Entity_Handle teller) {
        const Entity_Handle balloon = Teller(teller).balloon;
        return Entity_Is_None(balloon) ? nullptr : Get<Component_Speech_Balloon>(balloon);
    }
    float Marker(Entity_Handle teller) {
        const Component_Prop_Light_Behaviour* light = Get<Component_Prop_Light_Behaviour>(Teller(teller).light);
        return light ? light->intensity.Value() : -1.0f;
    }
    Game_Statistics& Statistics() { return *Sim().Status().stats; }

    Story_Strings strings;
    Log_Capture log;
    Simulation_Factories factories;
    Sim_Driver driver;
};

TEST(Storyteller_Processor, HitsWalkTheLinesThenTheBalloonCloses) {
    Story_World world;
    ASSERT_TRUE(world.strings.Loaded());
    const int32_t lines = L10n_Get_Group_Size(META_GOD_INTRO);
    ASSERT_GE(lines, 2);
    const Entity_Handle god = world.Add_Teller(Entity_Type::et_story_meta_god, HERO_SPAWN + glm::vec2(1.5f, 0.0f));
    ASSERT_NE(world.Get<Component_Storyteller>(god), nullptr);
    EXPECT_FALSE(world.Teller(god).talking);

    // News waits: the marker brightens a third of the gap per second.
    const float before = world.Marker(god);
    world.driver.Step();
    EXPECT_GT(world.Marker(god), before);

    for (int32_t line = 0; line < lines; ++line) {
        SCOPED_TRACE(line);
        world.Hit(god);
        ASSERT_TRUE(world.Teller(god).talking);
        EXPECT_EQ(world.Teller(god).dialogue.group, META_GOD_INTRO);
        EXPECT_EQ(world.Teller(god).dialogue.line, line);
        // The end runs exactly when the last line shows.
        EXPECT_EQ(world.Statistics().Dialogue_Shown_Flags()[META_GOD_INTRO], line == lines - 1);
        world.driver.Step();
        const Component_Speech_Balloon* balloon = world.Balloon(god);
        ASSERT_NE(balloon, nullptr);
        EXPECT_LT(balloon->close_timer, 0.0f);
        EXPECT_EQ(balloon->style, Speech_Balloon_Style_Config_Id::god);
        EXPECT_EQ(world.Get<Component_Position>(world.Teller(god).balloon)->position.z,
                  world.Get<Component_Position>(god)->position.z + 2.5f);
    }
    // Nothing new now: the marker fades.
    const float lit = world.Marker(god);
    for (int i = 0; i < 10; ++i) world.driver.Step();
    EXPECT_LT(world.Marker(god), lit);

    // The next hit closes the balloon and ends the talk; the one after starts anew.
    const Entity_Handle last_balloon = world.Teller(god).balloon;
    world.Hit(god);
    EXPECT_FALSE(world.Teller(god).talking);
    EXPECT_TRUE(Entity_Is_None(world.Teller(god).balloon));
    EXPECT_GE(world.Get<Component_Speech_Balloon>(last_balloon)->close_timer, 0.0f);
    world.Hit(god);
    EXPECT_EQ(world.Teller(god).dialogue.group, META_GOD_INTRO_REPEAT);
    EXPECT_EQ(world.Teller(god).dialogue.line, 0);
}

TEST(Storyteller_Processor, WalkingAwayEndsTheTalkWithoutItsEnd) {
    Story_World world;
    const Entity_Handle god = world.Add_Teller(Entity_Type::et_story_meta_god, HERO_SPAWN + glm::vec2(1.0f, 0.0f));
    world.Hit(god);
    world.driver.Step();
    const Entity_Handle balloon = world.Teller(god).balloon;
    ASSERT_NE(world.Balloon(god), nullptr);

    // 3.4 away: still talking; 3.6 away: the balloon closes, nothing is marked.
    const glm::vec2 god_at = glm::vec2(world.Get<Component_Position>(god)->position);
    world.Move_Hero(god_at + glm::vec2(0.0f, 3.4f));
    world.driver.Step();
    EXPECT_TRUE(world.Teller(god).talking);
    world.Move_Hero(god_at + glm::vec2(0.0f, 3.6f));
    world.driver.Step();
    EXPECT_FALSE(world.Teller(god).talking);
    EXPECT_TRUE(Entity_Is_None(world.Teller(god).balloon));
    EXPECT_GE(world.Get<Component_Speech_Balloon>(balloon)->close_timer, 0.0f);
    EXPECT_FALSE(world.Statistics().Dialogue_Shown_Flags()[META_GOD_INTRO]);

    // Back again: the next hit starts from the first line.
    world.Move_Hero(god_at + glm::vec2(1.0f, 0.0f));
    world.Hit(god);
    EXPECT_EQ(world.Teller(god).dialogue.group, META_GOD_INTRO);
    EXPECT_EQ(world.Teller(god).dialogue.line, 0);
}

TEST(Storyteller_Processor, TheNpcTurnsToACloseHeroAtMostEveryDelay) {
    Story_World world;
    const Entity_Handle god = world.Add_Teller(Entity_Type::et_story_meta_god, HERO_SPAWN + glm::vec2(2.0f, 0.0f));
    const Entity_Handle smith = world.Add_Teller(Entity_Type::et_story_weaponsmith, HERO_SPAWN + glm::vec2(-2.0f, 0.0f));
    // The first step after it stood up (timer 99) turned it at once; the
    // weaponsmith's arrival took one more step.
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(world.Teller(god).timer, 2.0f * dt, 1e-4f);
    EXPECT_GT(world.Teller(smith).timer, 99.0f);  // told not to face the player
    // Far away: no turning, the timer only grows.
    world.Move_Hero(HERO_SPAWN + glm::vec2(2.0f, 3.0f));
    for (int i = 0; i < 20; ++i) world.driver.Step(dt);
    EXPECT_NEAR(world.Teller(god).timer, 22.0f * dt, 1e-3f);
    // Close again, on the other side: it turns, then waits the delay before the next turn.
    const glm::vec2 god_at = glm::vec2(world.Get<Component_Position>(god)->position);
    const int8_t facing = world.Get<Component_Animation_State_Machine>(god)->facing;
    world.Move_Hero(god_at + glm::vec2(1.0f, 0.5f));
    world.driver.Step(dt);
    EXPECT_NEAR(world.Teller(god).timer, dt, 1e-4f);
    EXPECT_NE(world.Get<Component_Animation_State_Machine>(god)->facing, facing);
    int turns = 0;
    for (int i = 0; i < 30; ++i) {
        world.driver.Step(dt);
        turns += world.Teller(god).timer < 1.5f * dt ? 1 : 0;
    }
    EXPECT_EQ(turns, 2);  // every 13th step (0.2 s at 60 steps a second)
}

TEST(Storyteller_Processor, WithoutAHeroHitsStillTalkAndNothingIsCancelled) {
    Story_World world(NO_HERO_JSON);
    ASSERT_TRUE(Entity_Is_None(Level_Manager::Get_Hero_Handle(world.Sim())));
    const Entity_Handle god = world.Add_Teller(Entity_Type::et_story_meta_god, {5.0f, 5.0f});
    world.Hit(god);
    for (int i = 0; i < 5; ++i) world.driver.Step();
    EXPECT_TRUE(world.Teller(god).talking);
    EXPECT_NE(world.Balloon(god), nullptr);
    EXPECT_GT(world.Teller(god).timer, 99.0f);
}

TEST(Storyteller_Processor, TheWeaponsmithsRewardLandsOnTheRewardSpots) {
    for (const bool spots : {true, false}) {
        SCOPED_TRACE(spots);
        Story_World world(WORLD_JSON, spots);
        Game_Statistics& statistics = world.Statistics();
        statistics.dialogue_group_weaponsmith_intro_shown = true;
        Level_Sequence_Persistent_Status& trial =
            Find_Or_Add_Sequence_Status(world.Sim().Status().persistent, Level_Sequence_Config_Id::weaponsmith_mines);
        trial.completion_count = 1;
        const Entity_Handle smith = world.Add_Teller(Entity_Type::et_story_weaponsmith, HERO_SPAWN + glm::vec2(1.0f, 1.0f));
        const int32_t lines = L10n_Get_Group_Size(72);
        for (int32_t i = 0; i < lines; ++i) world.Hit(smith);
        world.driver.Step();
        EXPECT_TRUE(statistics.weaponsmith_reward_mines);
        const Component_Pool_Of<Component_Loot>& loot = world.Sim().components.Get<Component_Loot>();
        ASSERT_EQ(loot.Count(), 1u);
        EXPECT_EQ(loot.Record_At(0).config, Loot_Config_Id::loot_banana);
        const glm::vec3 at = world.Get<Component_Position>(loot.Handle_At(0))->position;
        if (spots) {
            EXPECT_NEAR(at.x, 3.5f, 1e-4f);
            EXPECT_NEAR(at.y, 3.5f, 1e-4f);
        } else {
            EXPECT_TRUE(world.log.Contains("has no 'Reward Spot 1'"));
        }
    }
}

}  // namespace
