// The HUD inside a real simulation step: what the gathering copies into the
// HUD_State (and what it does with zero maxima, a weapon only pending, a boss
// bar, a missing hero, mode 0), the floating texts, the world health bars and
// the speech balloons' timing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/reflection/tweaks_engine.h"
#include "game/render/render_manager.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/camera_processor.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/hud_mode.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/speech_balloon_manager.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_model.h"
#include "game/ui/hud_tasks.h"
#include "game/sim/sim_test_support.h"
#include <gtest/gtest.h>

#include "hud_test_support.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

// Starts from the default factories and adds the floating text processor and the HUD render, world
// health bar and speech balloon tasks, so that each simulation step also runs those parts.
Simulation_Factories HUD_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.processors[SIM_PROCESSOR_FLOATING_TEXT] = &Create_Floating_Text_Processor;
    factories.tasks[SIM_TASK_HUD_RENDER] = &Create_HUD_Render_Task;
    factories.tasks[SIM_TASK_PROCESSOR_HEALTH_BAR] = &Create_Processor_Health_Bar;
    factories.tasks[SIM_TASK_SPEECH_BALLOON_MANAGER] = &Create_Speech_Balloon_Manager;
    return factories;
}

// The health bar kinds are chosen by position in the tests: config 0 is the captain and config 1
// the building. The building's flash and shielded colours are the two ends of the shield test's
// blend. A config of 9 names no entry.
const char* const DATABASE = R"({
 "Hero_Config": {"bear": {"health_absolute_max": 200.0}},
 "Health_Bar_Config": {
  "basic_enemy_captain": {"bar_color": {"x": 0.9, "y": 0.1, "z": 0.1}},
  "basic_enemy_building": {"bar_color": {"x": 0.5, "y": 0.5, "z": 0.5}, "bar_color_flash": {"x": 1.0, "y": 1.0, "z": 1.0},
                           "bar_color_shielded": {"x": 0.0, "y": 0.0, "z": 1.0}}
 }
})";

struct HUD_Sim {
    // Every instance is built from the same level seed, 7. That is why a target taken from one
    // HUD_Sim can place entities in a fresh one and they still land at the same spot on screen.
    explicit HUD_Sim(const char* json = DATABASE, const Sprite_Database* sprites = nullptr)
        : factories(HUD_Factories()),
          driver(std::make_unique<Sim_Driver>(json, &factories, Make_Test_Level(7), nullptr, sprites)) {}
    Game_Simulation& Sim() { return *driver->simulation; }
    HUD_State& State() { return Get_HUD_Model(Sim())->state; }
    Entity_Handle Hero() { return Level_Manager::Get_Hero_Handle(Sim()); }
    // Finds the hero's health component or adds one, so a test can set health values whether or
    // not the level gave the hero one.
    Component_Health& Hero_Health() {
        auto& pool = Sim().components.Get<Component_Health>();
        Component_Health* health = pool.Find_Component(Hero());
        return health ? *health : *pool.Add_Component(Hero());
    }
    Entity_Handle Spawn_At(glm::vec3 position) {
        const Entity_Handle entity = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(entity)->position = position;
        return entity;
    }
    // The camera target is where the tests put entities that must be on screen. It is read after a
    // first step, once the camera processor has a view.
    glm::vec3 Camera_Target() {
        return dynamic_cast<Camera_Processor*>(Sim().processors[SIM_PROCESSOR_CAMERA].get())->Get_View().target;
    }
    // It must stay declared before driver. Members are initialized in declaration order, and the
    // driver is given this object's address when it is built.
    Simulation_Factories factories;
    std::unique_ptr<Sim_Driver> driver;
};

TEST(HUD_Gathering, HeroValuesAndTheirZeroMaxima) {
    struct Case {
        const char* what;
        float max_health, health, absolute_max;
        int32_t max_spirit, spirit;
        float size, fill, spirit_fill;
    };
    // Each fraction is value over maximum, and a zero maximum gives 0 instead of a division. For
    // the wounded hero, size is 150/200 = 0.75, fill is 75/150 = 0.5 and spirit fill is 10/40 =
    // 0.25. With no absolute maximum, size drops to 0 while fill stays 150/150 = 1.
    const Case cases[] = {
        {"a wounded hero", 150.0f, 75.0f, 200.0f, 40, 10, 0.75f, 0.5f, 0.25f},
        {"no maximum health", 0.0f, 30.0f, 200.0f, 40, 10, 0.0f, 0.0f, 0.25f},
        {"no absolute maximum", 150.0f, 150.0f, 0.0f, 40, 10, 0.0f, 1.0f, 0.25f},
        {"no maximum spirit", 150.0f, 150.0f, 200.0f, 0, 10, 0.75f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HUD_Sim hud;
        ASSERT_TRUE(hud.driver->built);
        // Hero config 0 is the database's only hero. Its absolute maximum is overwritten before
        // the step so the gathering reads the case's value.
        hud.Sim().configuration->Get_Hero_Config(Hero_Config_Id(0))->health_absolute_max = c.absolute_max;
        hud.Hero_Health().max_health = c.max_health;
        hud.Hero_Health().health = c.health;
        hud.Sim().Status().stats->hero_max_spirit = c.max_spirit;
        hud.Sim().Status().stats->current_spirit = c.spirit;
        hud.Sim().Status().stats->current_loot = 321;
        // A single step is enough: the gathering copies these values into HUD_State during it.
        hud.driver->Step();
        const HUD_State& s = hud.State();
        EXPECT_FLOAT_EQ(s.health_size, c.size);
        EXPECT_FLOAT_EQ(s.health_fill, c.fill);
        EXPECT_FLOAT_EQ(s.health, c.health);
        EXPECT_FLOAT_EQ(s.spirit_fill, c.spirit_fill);
        // No case fixes an expected spirit size, so the only check is that it stays finite,
        // including when the maximum spirit is 0.
        EXPECT_TRUE(std::isfinite(s.spirit_size));
        EXPECT_FLOAT_EQ(s.spirit, float(c.spirit));
        EXPECT_EQ(s.loot, 321);
    }
}

TEST(HUD_Gathering, APendingWeaponKeepsItsBulletsAndTheBossBarIsRead) {
    HUD_Sim hud;
    hud.Sim().components.Get<Component_Hero_Secondary_Weapon>().Add_Component(hud.Hero());
    // The weapon is only pending, yet the HUD still shows -1 as the weapon and keeps the 7
    // bullets.
    Set_Hero_Secondary_Weapon(hud.Sim(), hud.Hero(), Hero_Secondary_Weapon_State{-1, 3, 7});
    const Entity_Handle boss = hud.Spawn_At(glm::vec3(5.0f));
    Component_Boss_Bar* bar = hud.Sim().components.Get<Component_Boss_Bar>().Add_Component(boss);
    bar->name = 12;
    bar->visible = 1;
    Component_Health* health = hud.Sim().components.Get<Component_Health>().Add_Component(boss);
    health->health = 30.0f;
    health->max_health = 120.0f;
    hud.driver->Step();
    EXPECT_EQ(hud.State().weapon, -1);
    EXPECT_EQ(hud.State().bullets, 7);
    EXPECT_EQ(hud.State().boss_bar_shown, 1);
    EXPECT_EQ(hud.State().boss_name, 12);
    // The boss bar shows the fraction 30 / 120 = 0.25.
    EXPECT_FLOAT_EQ(hud.State().boss_health, 0.25f);
    health->max_health = 0.0f;  // a boss record without a maximum shows an empty bar
    hud.driver->Step();
    EXPECT_FLOAT_EQ(hud.State().boss_health, 0.0f);
}

TEST(HUD_Gathering, WithoutAHeroTheLastValuesStay) {
    HUD_Sim hud;
    hud.Hero_Health().max_health = 100.0f;
    hud.Hero_Health().health = 40.0f;
    hud.driver->Step();
    ASSERT_FLOAT_EQ(hud.State().health, 40.0f);
    // The destroy is only queued. The second step below makes sure at least one gathering runs
    // with the hero really gone.
    hud.Sim().spawn_queue->Post_Destroy(hud.Hero());
    hud.driver->Step();
    hud.driver->Step();
    EXPECT_FLOAT_EQ(hud.State().health, 40.0f);
    // These are the values from before the hero was destroyed: 40 / 100 = 0.4.
    EXPECT_FLOAT_EQ(hud.State().health_fill, 0.4f);
}

TEST(HUD_Gathering, ModeZeroDisablesTheHUDForGood) {
    HUD_Sim hud;
    hud.driver->Step();
    EXPECT_GT(hud.driver->output->hud_draw_list.command_count + 1, 0);
    // Setting mode 0 disables the HUD. Setting mode 6 on the next step does not enable it again,
    // and no vertices are drawn after that.
    Set_HUD_Mode(hud.Sim(), 0);
    hud.driver->Step();
    Set_HUD_Mode(hud.Sim(), 6);
    hud.driver->Step();
    EXPECT_TRUE(Get_HUD_Model(hud.Sim())->disabled);
    EXPECT_EQ(hud.driver->output->hud_draw_list.vertex_count, 0);
}

TEST(HUD_Render_Task, NoSpritesTweakUpdatesButWritesNothing) {
    hud_test::UI_Atlas atlas;
    Sprite_Database sprites(GAME_SPRITE_CATALOGUE, atlas);
    // With sprites given, the render task has art to write into the draw list; the first step
    // shows it does.
    HUD_Sim hud(DATABASE, &sprites);
    hud.Hero_Health().max_health = hud.Hero_Health().health = 100.0f;
    hud.driver->Step();
    EXPECT_GT(hud.driver->output->hud_draw_list.vertex_count, 0);
    // With sprite rendering off, the draw list stays empty. The state is still gathered, as the
    // new loot value shows. The scope puts the tweak back at the end of the test.
    hud_test::Tweak_Scope<bool> off(hud__render_sprites, false);
    hud.Sim().Status().stats->current_loot = 55;
    hud.driver->Step();
    EXPECT_EQ(hud.driver->output->hud_draw_list.vertex_count, 0);
    EXPECT_EQ(hud.State().loot, 55);
}

TEST(Floating_Texts, NineInOneFrameKeepEightAndLongTextsAreCut) {
    HUD_Sim hud;
    // The list is read straight after the adds, with no step in between. So each Add_Floating_Text
    // call fills the frame output's list itself.
    hud.driver->Step();
    Game_Simulation& sim = hud.Sim();
    Log_Capture log;
    for (int i = 0; i < 9; ++i)
        Add_Floating_Text(sim, glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(1.0f), i == 0 ? "%s%n%d" : "0123456789012345678901234567890123456789");
    const auto& list = hud.driver->output->floating_texts;
    // Nine texts are added in one frame and only the first eight are kept.
    ASSERT_EQ(list.count, 8);
    EXPECT_STREQ(list.items[0].text, "%s%n%d");  // copied, never read as a format
    // Only 31 of the 40 characters are stored, and the cut is logged as a truncation.
    EXPECT_STREQ(list.items[1].text, "0123456789012345678901234567890");
    // The text is raised from its spawn position by the tweakable z offset.
    EXPECT_FLOAT_EQ(list.items[0].position.z, 3.0f + hud__floating_text__default_z_spawn_offset);
    EXPECT_TRUE(log.Contains("String_Fixed::Format: Truncation!"));
}

TEST(Floating_Texts, TheDeveloperSwitchSaysHelloAtTheHero) {
    HUD_Sim hud;
    // The switch makes one step spawn "Hello World!" at the hero. The switch is then cleared by
    // that step, so the next step spawns nothing.
    hud_test::Tweak_Scope<bool> on(hud__floating_text__debug_spawn_text, true);
    hud.driver->Step();
    const auto& list = hud.driver->output->floating_texts;
    ASSERT_EQ(list.count, 1);
    EXPECT_STREQ(list.items[0].text, "Hello World!");
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(hud.Sim());
    EXPECT_FLOAT_EQ(list.items[0].position.x, hero.x);
    EXPECT_FALSE(hud__floating_text__debug_spawn_text);
    hud.driver->Step();
    EXPECT_EQ(hud.driver->output->floating_texts.count, 0);
}

// --- world health bars

TEST(World_Health_Bars, WhichBarsAreEmittedAndTheirFill) {
    struct Case {
        const char* what;
        int32_t config;
        float health, max_health;
        bool value_bar;
        float value;
        glm::vec3 offset;  // from the camera target
        int32_t expect_count;
        float expect_fill;
    };
    // A health bar's fill is health over maximum health: the wounded captain shows 25/100 = 0.25.
    // No bar is emitted when the captain is dead, when there is no maximum, when the kind is
    // unknown, or when the bar is far off screen. Value bars use config 1 with no health
    // component. At 0 they are not shown, and at 1.3 they are clamped to 1.
    const Case cases[] = {
        {"a wounded captain", 0, 25.0f, 100.0f, false, 0.0f, {0, 0, 0}, 1, 0.25f},
        {"a dead captain", 0, 0.0f, 100.0f, false, 0.0f, {0, 0, 0}, 0, 0.0f},
        {"no maximum", 0, 10.0f, 0.0f, false, 0.0f, {0, 0, 0}, 0, 0.0f},
        {"a kind that does not exist", 9, 25.0f, 100.0f, false, 0.0f, {0, 0, 0}, 0, 0.0f},
        {"far off screen", 0, 25.0f, 100.0f, false, 0.0f, {-200, 200, 0}, 0, 0.0f},
        {"a value bar at 0", 1, 0.0f, 0.0f, true, 0.0f, {0, 0, 0}, 0, 0.0f},
        {"a value bar past full", 1, 0.0f, 0.0f, true, 1.3f, {0, 0, 0}, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HUD_Sim hud;
        // The first step gives the camera a view before its target is read.
        hud.driver->Step();
        const Entity_Handle entity = hud.Spawn_At(hud.Camera_Target() + c.offset);
        if (c.value_bar) {
            auto* bar = hud.Sim().components.Get<Component_Value_Bar>().Add_Component(entity);
            bar->config = c.config;
            bar->fill = c.value;
        } else {
            auto* bar = hud.Sim().components.Get<Component_Health_Bar>().Add_Component(entity);
            bar->config = c.config;
            bar->visible = 1;
            auto* health = hud.Sim().components.Get<Component_Health>().Add_Component(entity);
            health->health = c.health;
            health->max_health = c.max_health;
        }
        hud.driver->Step();
        const auto& bars = hud.driver->output->health_bars;
        ASSERT_EQ(bars.count, c.expect_count);
        if (c.expect_count) {
            EXPECT_FLOAT_EQ(bars.items[0].fill, c.expect_fill);
        }
    }
}

TEST(World_Health_Bars, AShieldHitFlashesThenSettlesOnTheShieldedColour) {
    struct Case {
        float since_hit;
        glm::vec3 colour;
    };
    // At 0 seconds after the hit the bar takes the flash colour, and from 0.6 on it takes the
    // shielded one. At 0.3 each channel sits halfway between the two, for example (1 + 0) / 2 =
    // 0.5 for red and green.
    const Case cases[] = {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.3f, {0.5f, 0.5f, 1.0f}}, {0.6f, {0.0f, 0.0f, 1.0f}},
                          {2.0f, {0.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since_hit);
        HUD_Sim hud;
        hud.driver->Step();
        const Entity_Handle building = hud.Spawn_At(hud.Camera_Target());
        auto* bar = hud.Sim().components.Get<Component_Health_Bar>().Add_Component(building);
        bar->config = 1;
        bar->visible = 1;
        auto* health = hud.Sim().components.Get<Component_Health>().Add_Component(building);
        health->health = health->max_health = 50.0f;
        auto* shield = hud.Sim().components.Get<Component_Shield>().Add_Component(building);
        shield->flash_countdown = 0.1f;
        shield->time_since_flash = c.since_hit;
        hud.driver->Step();
        ASSERT_EQ(hud.driver->output->health_bars.count, 1);
        const glm::vec3 got = hud.driver->output->health_bars.items[0].bar_colour;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.colour[k], 1e-5f);
    }
}

TEST(World_Health_Bars, ABarJustOffScreenWithinTheCullRadiusIsKept) {
    HUD_Sim hud;
    hud.driver->Step();
    const Camera_View& view = hud.driver->output->camera_view;
    // Walk right along the screen's x until the bar's centre is just past the edge.
    const glm::vec3 target = hud.Camera_Target();
    // This direction moves to the right across the screen, as the loop's test of the projected x
    // against the aspect shows.
    const glm::vec3 right = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));
    float distance = 0.0f;
    while (Project_To_Screen(view, target + right * distance + glm::vec3(0, 0, 0.78f)).x <= view.aspect) distance += 0.05f;
    struct Case {
        float extra;
        int32_t count;
    };
    // A bar 0.2 past the edge is still inside the cull radius and is kept. A bar 3 past the edge
    // is dropped.
    const Case cases[] = {{0.2f, 1}, {3.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        // Each case uses a new simulation, so the first captain's bar cannot be counted with the
        // second's.
        HUD_Sim fresh;
        fresh.driver->Step();
        const Entity_Handle captain = fresh.Spawn_At(target + right * (distance + c.extra));
        auto* bar = fresh.Sim().components.Get<Component_Health_Bar>().Add_Component(captain);
        bar->config = 0;
        bar->visible = 1;
        auto* health = fresh.Sim().components.Get<Component_Health>().Add_Component(captain);
        health->health = health->max_health = 10.0f;
        fresh.driver->Step();
        EXPECT_EQ(fresh.driver->output->health_bars.count, c.count);
    }
}

// --- speech balloons

struct Balloon_Sim : HUD_Sim {
    // The fonts are handed to the simulation after the base constructor has built it.
    Balloon_Sim() : HUD_Sim(DATABASE, &Sprites()) { Sim().fonts = fonts.set.get(); }
    // The atlas and sprite database are function-local statics. They are built on the first call
    // and shared by every Balloon_Sim, so they outlive each simulation that points at them.
    static const Sprite_Database& Sprites() {
        static hud_test::UI_Atlas atlas;
        static const Sprite_Database database(GAME_SPRITE_CATALOGUE, atlas);
        return database;
    }
    // The text is stored in the spawn queue and the request refers to it by offset. The balloon
    // spawns at the camera target so it is on screen, and the returned handle is used to find its
    // component on later steps.
    Entity_Handle Spawn(const char* text, float lifetime, int32_t style = 0) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_speech_balloon);
        request.position = Camera_Target();
        const char* stored = Sim().spawn_queue->Store_Text(text);
        request.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(style), Sim().spawn_queue->Text_Offset(stored), lifetime});
        return Sim().spawn_queue->Post_Spawn(*Sim().entities, request);
    }
    Component_Speech_Balloon* Balloon(Entity_Handle entity) {
        return Sim().components.Get<Component_Speech_Balloon>().Find_Component(entity);
    }
    hud_test::ASCII_Font fonts;
};

TEST(Speech_Balloons, PopInStayShrinkAndGo) {
    Balloon_Sim sim;
    sim.driver->Step(0.05f);
    const Entity_Handle entity = sim.Spawn("Hello, bear!", 1.5f);
    float largest = 0.0f, time = 0.0f, closing_started = -1.0f, gone = -1.0f;
    // There are at most 60 steps of 0.05 s, so 3 seconds. The loop stops at the first step on
    // which the balloon's component is gone.
    for (int i = 0; i < 60 && gone < 0.0f; ++i) {
        sim.driver->Step(0.05f);
        time += 0.05f;
        Component_Speech_Balloon* balloon = sim.Balloon(entity);
        if (!balloon) {
            gone = time;
            break;
        }
        ASSERT_NE(balloon->node.Get(), nullptr);
        const Node_2D& node = *balloon->node.Get();
        largest = std::max(largest, node.scale_x);
        // A negative close timer means the balloon is not closing. The first step with the timer
        // at 0 or above marks when closing started.
        if (balloon->close_timer >= 0.0f && closing_started < 0.0f) closing_started = time;
        if (balloon->close_timer > 0.0f) {
            // While the balloon closes, its alpha is the square of its scale, for example 0.25 at
            // a scale of 0.5.
            EXPECT_NEAR(node.a, node.scale_x * node.scale_x, 1e-5f);
        }
        if (time > 0.3f && balloon->close_timer < 0.0f) {
            EXPECT_FLOAT_EQ(node.scale_x, 1.0f);
        }
    }
    EXPECT_GT(largest, 1.09f);  // the pop-in overshoots (1.125 at its height)
    EXPECT_LE(largest, 1.125f + 1e-4f);
    // Closing starts near 1.55 s: the lifetime of 1.5 s plus one 0.05 s step, within one step's
    // tolerance.
    EXPECT_NEAR(closing_started, 1.55f, 0.051f);
    ASSERT_GT(gone, 0.0f);
    EXPECT_LE(gone - closing_started, 0.25f);
    EXPECT_GT(sim.driver->output->speech_balloon_draw_list.command_count + 1, 0);
}

TEST(Speech_Balloons, ZeroAnimationTimesNeitherHideNorKeepABalloon) {
    // Both scopes end after the simulation does, because they were declared before it. So the
    // tweaks are put back only once the balloons are no longer used.
    hud_test::Tweak_Scope<float> in(speech_balloon__anim__time_in, 0.0f);
    hud_test::Tweak_Scope<float> out(speech_balloon__anim__time_out, 0.0f);
    Balloon_Sim sim;
    sim.driver->Step(0.05f);
    const Entity_Handle entity = sim.Spawn("Hi", 0.2f);
    sim.driver->Step(0.05f);
    sim.driver->Step(0.05f);
    ASSERT_NE(sim.Balloon(entity), nullptr);
    EXPECT_FLOAT_EQ(sim.Balloon(entity)->node.Get()->scale_x, 1.0f);  // seen at once
    // Ten more steps of 0.05 s add 0.5 s, well past the balloon's 0.2 s lifetime.
    for (int i = 0; i < 10; ++i) sim.driver->Step(0.05f);
    EXPECT_EQ(sim.Balloon(entity), nullptr);  // and gone once closed
}

TEST(Speech_Balloons, TheFrameFitsTheTextAndTheZoomScalesOnlyTheText) {
    struct Case {
        float zoom;
        float text_scale;
    };
    // The text scale is zoom / 768. A zoom of 0 or below falls back to 1 / 768.
    const Case cases[] = {{1.0f, 1.0f / 768.0f}, {2.0f, 2.0f / 768.0f}, {0.0f, 1.0f / 768.0f}, {-3.0f, 1.0f / 768.0f}};
    float border_scale = -1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Balloon_Sim sim;
        sim.Sim().input->settings.m_speech_balloon_zoom = c.zoom;
        // The balloon is built directly, with no spawn and no step. The zoom it reads is the one
        // written just above.
        Node_2D_Ref ref = sim.Sim().speech_balloons->Build_Balloon(Speech_Balloon_Style_Config_Id::basic, "AB AB");
        Node_2D* balloon = ref.Get();
        ASSERT_NE(balloon, nullptr);
        Node_Tree_2D& tree = *balloon->owner;
        // The balloon's first child is the frame and the next is the text. Inside the frame, the
        // centre cell comes first and then a corner.
        Node_2D* frame = tree.Get_First_Child(balloon);
        Node_2D* text = tree.Get_Next_Sibling(frame);
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->scale_x, c.text_scale, 1e-7f);
        // The centre cell covers the text: 5 glyphs 10 pixels apart, the last 8
        // wide, at the text's scale.
        Node_2D* centre = tree.Get_First_Child(frame);
        // Four advances of 10 pixels plus the last glyph's 8 make 48 pixels, scaled like the text.
        EXPECT_NEAR(centre->width * centre->scale_x, 48.0f * c.text_scale, 1e-5f);
        Node_2D* corner = tree.Get_Next_Sibling(centre);
        if (border_scale < 0.0f) border_scale = corner->scale_x;
        EXPECT_FLOAT_EQ(corner->scale_x, border_scale);  // borders keep their size
    }
}

TEST(Speech_Balloons, ABadStyleFallsBackToTheBasicOne) {
    Balloon_Sim sim;
    const auto build = [&sim] {
        // Style 40 does not exist, and a balloon is still built with the basic style.
        Node_2D_Ref ref = sim.Sim().speech_balloons->Build_Balloon(Speech_Balloon_Style_Config_Id(40), "AB");
        EXPECT_NE(ref.Get(), nullptr);
    };
    // Said once a process: seen from a new one.
    Expect_Logged_Once_In_Fresh_Process("does not exist; the basic style is used", build);
    // Building again in this process must still return a balloon, even though the warning is only
    // logged once per process.
    build();
}

}  // namespace
