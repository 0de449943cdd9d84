// Warnings and ground rings: how they show, pulse, repeat and end; and corpses:
// how they darken, thin out near the hero, keep to their limit and fade away.
#include "game/gameplay/indicators_and_corpses.h"

#include "effects_world.h"
#include "game/render/lighting_tasks.h"
#include "game/schema/config_types_effects.h"
#include "game/tweaks/tweaks_simulation.h"
#include "game/tweaks/tweaks_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Overrides a few configs and leaves the rest at their defaults. boss_3_escalate becomes a 0.5 s
// ring played twice more with 0.2 s pauses. boss_5_fake_death gets no lifetime and a radius that
// multiplies. The boost direction warning gets zero flash cycles.
const char* const INDICATOR_TWEAKS = R"({
  "Ground_Splat_Circle_Effect_Config": {
    "boss_3_escalate": {"lifetime": 0.5, "repeat_count": 2, "repeat_interval": 0.2},
    "boss_5_fake_death": {"lifetime": 0, "radius_is_multiplier": true}
  },
  "Direction_Warning_Effect_Config": {"basic_boost_attack": {"anim_cycle_count": 0}}
})";

struct Indicator_Test : testing::Test {
    Effects_World world{INDICATOR_TWEAKS};
    Gameplay_Indicators_Processor indicators{*world.sim};

    // Sets the frame time, applies queued spawns and destroys, then runs the processor once.
    void Step(float dt) {
        world.Set_Step(dt);
        world.Flush_Queue();
        indicators.Process(nullptr);
    }
};

TEST_F(Indicator_Test, AnImpactWarningWaitsForItsDelayThenPulsesToItsReach) {
    const Entity_Handle entity = world.Make(glm::vec3(4.0f));
    Component_Impact_Warning& warning = world.Add<Component_Impact_Warning>(entity);
    warning.config = Impact_Warning_Effect_Config_Id(0);
    warning.delay = 0.5f;
    warning.radius = 1.0f;
    Component_Overlay_Sprite& sprite = world.Add<Component_Overlay_Sprite>(entity);
    // The flag is set to 1 first, so a 0 afterwards shows that the processor hid the sprite.
    sprite.flag = 1;
    Component_Light& light = world.Add<Component_Light>(entity);
    for (int i = 0; i < 4; ++i) {  // the delay runs down to 0: still hidden
        Step(0.125f);
        EXPECT_EQ(sprite.flag, 0);
        EXPECT_EQ(light.radius, 0.0f);
    }
    Step(0.125f);  // showing, at the start of a pulse
    // The delay of 0.5 s is used up after four 0.125 s steps. The fifth step shows the warning
    // with its light at 0.3, the bottom of the pulse.
    EXPECT_EQ(sprite.flag, 1);
    EXPECT_NEAR(light.radius, 0.3f, 1e-4f);
    Step(0.125f);  // 0.625 of a 0.2 s pulse: 0.3 + 0.625 * (1.25 - 0.3)
    EXPECT_NEAR(light.radius, 0.89375f, 1e-4f);
}

TEST_F(Indicator_Test, AWarningUnderAParentNeverEndsByItself) {
    const Entity_Handle parent = world.Make(glm::vec3(1.0f));
    const Entity_Handle entity = world.Make(glm::vec3(1.0f));
    // Once under a parent, the entity is kept alive; the same warning with no parent runs out
    // within the 3 s of steps.
    ASSERT_TRUE(world.sim->entities->Set_Parent(parent, entity));
    world.Add<Component_Impact_Warning>(entity).config = Impact_Warning_Effect_Config_Id(0);
    const Entity_Handle lonely = world.Make(glm::vec3(1.0f));
    world.Add<Component_Impact_Warning>(lonely).config = Impact_Warning_Effect_Config_Id(0);
    for (int i = 0; i < 30; ++i) Step(0.1f);
    EXPECT_TRUE(world.Alive(entity));
    EXPECT_FALSE(world.Alive(lonely));
}

TEST_F(Indicator_Test, DirectionWarningsFlashTheirCountAndSurviveNoCount) {
    struct Row {
        int32_t config;
        float scale_after_half_cycle;
    };
    // Default: 5 flashes of 0.1 s, scale 1.5 -> 0.9. The boost warning has no flashes: at the end of one.
    const Row rows[] = {{int32_t(Direction_Warning_Effect_Config_Id::basic_melee_attack), 1.2f},
                        {int32_t(Direction_Warning_Effect_Config_Id::basic_boost_attack), 0.9f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.config);
        const Entity_Handle entity = world.Make(glm::vec3(2.0f));
        Component_Direction_Warning& warning = world.Add<Component_Direction_Warning>(entity);
        warning.config = Direction_Warning_Effect_Config_Id(row.config);
        // A negative delay means the warning does not wait. An age of 0.05 is half of a 0.1 s
        // flash, so the scale is (1.5 + 0.9) / 2 = 1.2.
        warning.delay = -1.0f;
        warning.age = 0.05f;
        Component_Ground_Sprite& ground = world.Add<Component_Ground_Sprite>(entity);
        Component_Overlay_Sprite& overlay = world.Add<Component_Overlay_Sprite>(entity);
        Step(0.01f);
        EXPECT_NEAR(ground.values[4], row.scale_after_half_cycle, 1e-4f);
        EXPECT_NEAR(overlay.values[4], row.scale_after_half_cycle, 1e-4f);
        // Zero flash cycles must not produce a NaN: the boost warning sits at its end scale of
        // 0.9.
        EXPECT_FALSE(std::isnan(ground.values[0]));
        // 0.6 s more exceeds five 0.1 s flashes, so both warnings end.
        for (int i = 0; i < 60; ++i) Step(0.01f);
        EXPECT_FALSE(world.Alive(entity));
    }
}

TEST_F(Indicator_Test, ASplatRingExpandsOnceMoreForEachRepeatWithPausesBetween) {
    const Entity_Handle entity = world.Make(glm::vec3(3.0f));
    Component_Ground_Splat_Circle_Effect& effect = world.Add<Component_Ground_Splat_Circle_Effect>(entity);
    effect.config = Ground_Splat_Circle_Effect_Config_Id::boss_3_escalate;  // lifetime 0.5, 2 repeats, 0.2 pauses
    Component_Splat_Circle& ring = world.Add<Component_Splat_Circle>(entity);
    int32_t expansions = 0, steps = 0;
    // was_waiting starts true, so the first expansion counts as a change from waiting to
    // expanding.
    bool was_waiting = true;
    while (world.Alive(entity) && steps < 200) {
        Step(0.05f);
        ++steps;
        if (!effect.waiting && was_waiting) ++expansions;
        was_waiting = effect.waiting;
        if (effect.waiting) {
            EXPECT_EQ(ring.radius, 0.0f);
        }
    }
    EXPECT_EQ(expansions, 3);
    // Three expansions of about 0.55 s and two 0.2 s pauses come to 2.05 s, give or take one step
    // each. The cap of 200 steps stops a ring that never ends.
    EXPECT_NEAR(float(steps) * 0.05f, 3 * 0.55f + 2 * 0.2f, 0.2f);
}

TEST_F(Indicator_Test, TheRadiusParameterScalesOrAddsAndNoLifetimeMeansDone) {
    const Entity_Handle added = world.Make(glm::vec3(3.0f));
    Component_Ground_Splat_Circle_Effect& plus = world.Add<Component_Ground_Splat_Circle_Effect>(added);
    plus.config = Ground_Splat_Circle_Effect_Config_Id::hero_healed;  // defaults: envelope 0.25 at t = 0
    plus.radius_parameter = 1.0f;
    Component_Splat_Circle& plus_ring = world.Add<Component_Splat_Circle>(added);
    const Entity_Handle scaled = world.Make(glm::vec3(3.0f));
    Component_Ground_Splat_Circle_Effect& times = world.Add<Component_Ground_Splat_Circle_Effect>(scaled);
    times.config = Ground_Splat_Circle_Effect_Config_Id::boss_5_fake_death;  // no lifetime, a factor
    times.radius_parameter = 0.0f;
    Component_Splat_Circle& times_ring = world.Add<Component_Splat_Circle>(scaled);
    Step(0.01f);
    // The radius is added: 1.0 plus the default envelope of 0.25. The other ring multiplies by 0
    // and gets a zero radius, with its colour still a number despite the zero lifetime.
    EXPECT_NEAR(plus_ring.radius, 1.25f, 1e-4f);
    EXPECT_EQ(times_ring.radius, 0.0f);
    EXPECT_FALSE(std::isnan(times_ring.colour.r));
    // The zero-lifetime ring is done in its first step, and the flush removes it.
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(scaled));
}

TEST_F(Indicator_Test, AnAreaWarningFadesFromItsColourInItsLife) {
    const Entity_Handle entity = world.Make(glm::vec3(3.0f));
    world.Add<Component_Area_Warning>(entity);
    Component_Splat_Circle& ring = world.Add<Component_Splat_Circle>(entity);
    ring.radius = 2.0f;
    Step(0.15f);
    // After the first step the ring shows its full colour, and after the second half of it. The
    // radius is never touched.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(ring.colour[c], gameplay_indicators__area_warning__color[c], 1e-5f);
    Step(0.15f);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(ring.colour[c], 0.5f * gameplay_indicators__area_warning__color[c], 1e-5f);
    EXPECT_EQ(ring.radius, 2.0f);
    Step(0.15f);
    // After the third step the warning has posted its own destroy, and the flush carries it out.
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
}

struct Corpse_Test : testing::Test {
    Effects_World world;
    Corpse_Processor corpses{*world.sim};

    Entity_Handle Corpse(glm::vec3 at, float age = 0.0f) {
        const Entity_Handle entity = world.Make(at);
        world.Add<Component_Corpse>(entity).age = age;
        return entity;
    }
    // Counts corpses whose remove_timer is still negative, meaning they are not yet on their way
    // out.
    int32_t Live() {
        int32_t live = 0;
        Component_Pool_Of<Component_Corpse>& pool = world.sim->components.Get<Component_Corpse>();
        for (uint32_t i = 0; i < pool.Count(); ++i) live += pool.Record_At(i).remove_timer < 0.0f ? 1 : 0;
        return live;
    }
};

TEST_F(Corpse_Test, TheOldestGoesWhenThereAreTooManyOneAStep) {
    // The hero stands nowhere near (no level hero: the origin); corpses in a row of cells.
    for (int i = 0; i < 160; ++i) Corpse(glm::vec3(10.0f + float(i % 40), 10.0f + float(i / 40), 0.0f), float(i) * 0.01f);
    // The last one added is the oldest, at 1.59 s.
    const Entity_Handle oldest = world.sim->components.Get<Component_Corpse>().Handle_At(159);
    world.Set_Step(0.01f);
    corpses.Process(nullptr);
    // The first pass starts the oldest corpse's removal, so its timer lies between 0 and the full
    // remove time.
    EXPECT_LT(world.Get<Component_Corpse>(oldest)->remove_timer, 0.0f + corpse__remove_time + 0.001f);
    EXPECT_GE(world.Get<Component_Corpse>(oldest)->remove_timer, 0.0f);
    int32_t steps = 1;
    while (Live() > 150 && steps < 100) {
        corpses.Process(nullptr);
        ++steps;
    }
    // Ten corpses over the limit of 150, with one removal begun per pass, take ten passes.
    EXPECT_EQ(steps, 10);
}

TEST_F(Corpse_Test, CrowdedCorpsesNearTheHeroThinOutAndCellsOffTheMapAreNeverCrowded) {
    struct Row {
        const char* what;
        glm::vec3 a, b;
        bool second_fades;
    };
    // The hero is at the origin without a level hero.
    const Row rows[] = {
        {"one cell, 2 from the hero", {1.2f, 1.2f, 0.0f}, {1.5f, 1.5f, 0.0f}, true},
        {"one cell, 4 from the hero", {2.9f, 2.9f, 0.0f}, {2.8f, 2.8f, 0.0f}, false},
        {"off the map, where int() would merge them into cell 0", {-0.5f, 0.2f, 0.0f}, {0.2f, 0.2f, 0.0f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh world, so corpses from earlier rows do not crowd the cell.
        Effects_World fresh;
        Corpse_Processor processor{*fresh.sim};
        const Entity_Handle a = fresh.Make(row.a);
        fresh.Add<Component_Corpse>(a);
        const Entity_Handle b = fresh.Make(row.b);
        fresh.Add<Component_Corpse>(b);
        processor.Process(nullptr);
        // The first corpse in a cell always stays. Only the second may be thinned, and only close
        // to the hero.
        EXPECT_LT(fresh.Get<Component_Corpse>(a)->remove_timer, 0.0f);
        EXPECT_EQ(fresh.Get<Component_Corpse>(b)->remove_timer >= 0.0f, row.second_fades);
    }
}

TEST_F(Corpse_Test, ACorpseDarkensInTwoSecondsFadesWhenRemovedAndShrinksItsShadows) {
    const Entity_Handle entity = Corpse(glm::vec3(20.0f));
    world.Add<Component_Ambient_Shadow>(entity);
    Component_Point_Light_Shadow& occluder = world.Add<Component_Point_Light_Shadow>(entity);
    world.Get<Component_Corpse>(entity)->occluder_radius = 0.8f;
    const Entity_Handle bare = Corpse(glm::vec3(30.0f));  // no shadow, no occluder
    world.Set_Step(0.5f);
    // Four 0.5 s passes make 2 s, long enough to reach the full darkening and the full ambient
    // shadow factor.
    for (int i = 0; i < 4; ++i) corpses.Process(nullptr);
    EXPECT_FLOAT_EQ(world.Get<Component_Corpse>(entity)->darken, corpse__darken_ground_color_factor);
    EXPECT_FLOAT_EQ(world.Get<Component_Ambient_Shadow>(entity)->scale, corpse__ambient_shadow_factor);
    Tweak_Scope<bool> remove(corpse__debug_trigger_remove, true);
    // The debug switch starts removal at once and then clears itself.
    corpses.Process(nullptr);
    EXPECT_FALSE(corpse__debug_trigger_remove);
    world.Set_Step(0.75f);
    corpses.Process(nullptr);  // half way out
    const Component_Corpse& record = *world.Get<Component_Corpse>(entity);
    EXPECT_FLOAT_EQ(record.fade, 1.0f);
    corpses.Process(nullptr);
    EXPECT_FLOAT_EQ(record.fade, 0.5f);
    // The occluder shrinks with the fade: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(occluder.size, 0.4f);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
    // The corpse with no shadow components fades out and is destroyed as well.
    EXPECT_FALSE(world.Alive(bare));

    Tweak_Scope<float> instant(corpse__remove_time, 0.0f);
    const Entity_Handle quick = Corpse(glm::vec3(20.0f));
    world.Get<Component_Corpse>(quick)->remove_timer = 0.0f;
    // A remove time of 0 ends the corpse in one pass without dividing by zero. Tweak_Scope
    // restores the tweak afterwards.
    corpses.Process(nullptr);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(quick));
}

TEST_F(Corpse_Test, ACorpseSpriteTakesOnTheGroundColourAsItDarkens) {
    // A corpse and a living unit's sprite side by side: only the corpse's
    // sprite is lit by the ground under it, by as much as it has darkened.
    const Entity_Handle corpse = Corpse(glm::vec3(16.0f, 16.0f, 0.0f));
    const Entity_Handle unit = world.Make(glm::vec3(17.0f, 16.0f, 0.0f));
    for (const Entity_Handle entity : {corpse, unit}) world.Add<Component_Sprite>(entity).sprite_id = 5;
    Sprite_Processor sprites(world.sim.get());
    const auto ground_multiply_of = [&](Entity_Handle entity) {
        const Simulator_Frame_Output& output = *world.output;
        const glm::vec3 at = world.Get<Component_Position>(entity)->position;
        for (uint32_t i = 0; i < output.sprites.Size(); ++i)
            if (output.sprites.items[i].position == at) return output.sprites.items[i].ground_multiply;
        ADD_FAILURE() << "no sprite at the entity";
        return -1.0f;
    };
    for (const float seconds : {0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(seconds);
        // The step is set to whatever the corpse's age still lacks, so it is exactly 0.5, 1 and 3
        // s old at each pass.
        world.Set_Step(seconds - world.Get<Component_Corpse>(corpse)->age);
        corpses.Process(nullptr);
        // Cleared before each output, so the lookup reads only the sprites of this pass.
        world.output->sprites.Clear();
        sprites.Output_Sprite_Instances();
        const float darken = world.Get<Component_Corpse>(corpse)->darken;
        EXPECT_GT(darken, 0.0f);
        EXPECT_FLOAT_EQ(ground_multiply_of(corpse), darken);
        EXPECT_FLOAT_EQ(ground_multiply_of(unit), 0.0f);
    }
    // At 3 s, past the 2 s it takes to darken, the ground multiply stays at the full darkening
    // factor.
    EXPECT_FLOAT_EQ(ground_multiply_of(corpse), corpse__darken_ground_color_factor) << "fully dark after its time";
}

}  // namespace
