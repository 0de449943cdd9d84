// The prisoner's container, stepped by hand once it is counting down: how
// hits charge it open, how the charge drains, how a late hit wins back time,
// and how it shuts when time runs out.
#include "game/gameplay/prisoner_processor.h"

#include "effects_world.h"
#include "game/assets/sprite_tables.h"
#include "game/sim/component_types.h"
#include "game/tweaks/tweaks_simulation.h"

#include <gtest/gtest.h>

namespace {

constexpr float DT = 1.0f / 60.0f;

// Builds a prisoner already counting down, with its sprite, hit flag, value bar and two sprite
// parts, and drives Prisoner_Processor by hand one DT at a time.
struct Prisoner_World : Effects_World {
    Prisoner_World() {
        Set_Step(DT);
        prisoner = Make(glm::vec3(10.0f, 10.0f, 0.0f));
        Add<Component_Sprite>(prisoner).sprite_id = uint16_t(Sprite_Assets::id_objects_prisoner_container_base);
        Add<Component_Hit_Flag>(prisoner);
        Add<Component_Value_Bar>(prisoner);
        Component_Prisoner& record = Add<Component_Prisoner>(prisoner);
        for (Entity_Handle* part : {&record.figure, &record.front}) {
            *part = Make(glm::vec3(10.0f, 10.0f, 0.0f));
            Add<Component_Sprite>(*part);
        }
        record.state = PRISONER_WARNING;
    }
    Component_Prisoner& Record() { return *Get<Component_Prisoner>(prisoner); }
    void Step(bool hit = false) {
        // The flag is rewritten every step, so a hit lasts exactly one step; once the flag
        // component is gone, hits no longer reach the processor.
        if (Component_Hit_Flag* flag = Get<Component_Hit_Flag>(prisoner)) flag->hit = hit ? 1 : 0;
        processor.Update_Prisoner(prisoner, Record(), DT);
    }
    // Hits every `gap` seconds until it is done or `seconds` have passed.
    void Hit_Every(float gap, float seconds) {
        // since starts at gap so the very first step is a hit; after each hit it restarts at DT
        // and grows by DT until it reaches gap again.
        float since = gap;
        for (float t = 0.0f; t < seconds && Record().state != PRISONER_DONE; t += DT) {
            const bool hit = since >= gap;
            since = hit ? DT : since + DT;
            Step(hit);
        }
    }

    Entity_Handle prisoner = ENTITY_NONE;
    Prisoner_Processor processor{sim.get()};
};

TEST(Prisoner, QuickHitsBreakTheContainerSlowOnesNeverFillTheCharge) {
    struct Case {
        const char* name;
        float gap;
        bool freed;
    };
    const Case cases[] = {
        {"four hits a tenth of a second apart", 0.1f, true},
        {"hits a second apart", 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prisoner_World world;
        world.Hit_Every(c.gap, 3.0f);
        // The base sprite turning into the broken one is what marks a freed prisoner.
        const bool broken =
            world.Get<Component_Sprite>(world.prisoner)->sprite_id == uint16_t(Sprite_Assets::id_objects_prisoner_container_broken);
        EXPECT_EQ(broken, c.freed);
        EXPECT_EQ(world.Record().state == PRISONER_DONE, c.freed);
        if (!c.freed) {
            // With hits a second apart, the charge drains between them and never reaches 1.
            EXPECT_LT(world.Record().hit_charge, 1.0f);
        }
    }
}

TEST(Prisoner, ABrokenContainerHidesItsMinionAndCanNoLongerBeHit) {
    Prisoner_World world;
    world.Hit_Every(0.05f, 2.0f);
    ASSERT_EQ(world.Record().state, PRISONER_DONE);
    EXPECT_EQ(world.Get<Component_Sprite>(world.Record().figure)->visible, 0);
    EXPECT_EQ(world.Get<Component_Sprite>(world.Record().front)->visible, 0);
    // Breaking the container removes its hit flag, so it cannot be hit again, and empties the
    // value bar.
    EXPECT_EQ(world.Get<Component_Hit_Flag>(world.prisoner), nullptr);
    EXPECT_FLOAT_EQ(world.Get<Component_Value_Bar>(world.prisoner)->fill, 0.0f);
}

TEST(Prisoner, ALateHitWinsBackTimeAndUnhelpedTheContainerShuts) {
    Prisoner_World world;
    // From a timer of 4, one hit is expected to pull the timer 20% of the way back toward
    // quick_from, and the step then adds its DT.
    world.Record().timer = 4.0f;
    world.Step(true);
    const float quick_from = buildings__prisoner__warning_full_state_time - buildings__prisoner__warning_quick_time;
    EXPECT_NEAR(world.Record().timer, quick_from + (4.0f - quick_from) * 0.8f + DT, 1e-4f);

    Prisoner_World alone;
    float time = 0.0f;
    while (alone.Record().state != PRISONER_DONE && time < 10.0f) {
        alone.Step();
        time += DT;
    }
    // Left unhit, it shuts at warning_full_state_time, within two steps, and shows the closed
    // sprite.
    EXPECT_NEAR(time, buildings__prisoner__warning_full_state_time, 2.0f * DT);
    EXPECT_EQ(alone.Get<Component_Sprite>(alone.prisoner)->sprite_id,
              uint16_t(Sprite_Assets::id_objects_prisoner_container_closed));
}

}  // namespace
