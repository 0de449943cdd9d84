// The flashes of world events light the place where the event happens: a
// meteorite's crash, a vortex's end, a caged prisoner's warning lamps, a
// spawner sending its group and an electric tower's pulse. Entity 0 is a real
// entity (in play the level's first spawn, in these worlds a bystander far off),
// so a light that took it for "no one to follow" would be drawn there instead.
#include "game/gameplay/light_effects.h"
#include "game/gameplay/prisoner_processor.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/gameplay/spawner_processor.h"
#include "game/gameplay/thrown_weapon_processor.h"
#include "game/gameplay/weapon_tower_processor.h"

#include "effects_world.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/tweaks/tweaks_simulation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr float DT = 1.0f / 60.0f;
const glm::vec3 BYSTANDER(2.0f, 2.0f, 0.0f);
const glm::vec3 EVENT(20.0f, 18.0f, 0.0f);

TEST(Event_Lights, AWorldEventsFlashStaysWhereTheEventHappened) {
    struct Case {
        const char* name;
        // Sets the event up in the world and runs the step that flashes.
        std::function<void(Effects_World&)> run;
    };
    const Case cases[] = {
        {"a meteorite crashes",
         [](Effects_World& w) {
             const Entity_Handle rock = w.Make(EVENT);
             Component_Meteorite& record = w.Add<Component_Meteorite>(rock);
             record.state = METEORITE_FLYING;
             record.timer = objects__meteorite__fly_time;
             record.target = EVENT;
             Prop_Entity_Processor(w.sim.get()).Update_Meteorite(rock, record, DT);
         }},
        {"a vortex ends",
         [](Effects_World& w) {
             const Entity_Handle vortex = w.Make(EVENT);
             Component_Vortex& record = w.Add<Component_Vortex>(vortex);
             record.elapsed = objects__vortex__life_time;
             Thrown_Weapon_Processor(w.sim.get()).Update_Vortex(vortex, record, DT);
         }},
        {"a caged prisoner warns",
         [](Effects_World& w) {
             const Entity_Handle cage = w.Make(EVENT);
             Component_Prisoner& record = w.Add<Component_Prisoner>(cage);
             record.state = PRISONER_WARNING;
             Prisoner_Processor(w.sim.get()).Update_Prisoner(cage, record, DT);
         }},
        {"a spawner sends its group",
         [](Effects_World& w) {
             Spawner_Config& config = *w.sim->configuration->Get_Spawner_Config(Spawner_Config_Id::skeleton_crystal);
             config.spawn_light = Light_Effect_Config_Id::generic_explosion_small;
             config.extra_spawn_delay = 0.0f;
             const Entity_Handle spawner = w.Make(EVENT);
             w.Add<Component_Health>(spawner) = Component_Health{100.0f, 100.0f, 1000.0f};
             Component_Spawner& record = w.Add<Component_Spawner>(spawner);
             record.config = int32_t(Spawner_Config_Id::skeleton_crystal);
             record.state = SPAWNER_SPAWNING;
             Spawner_Processor(w.sim.get()).Update_Spawner(spawner, record, DT);
         }},
        {"an electric tower pulses",
         [](Effects_World& w) {
             const Entity_Handle tower = w.Make(EVENT);
             w.Add<Component_Health>(tower) = Component_Health{100.0f, 100.0f, 1000.0f};
             w.Add<Component_Electricity_Tower>(tower);
             Component_Weapon_Tower& record = w.Add<Component_Weapon_Tower>(tower);
             record.config = int32_t(Weapon_Tower_Config_Id(2));  // the electric tower
             record.state = TOWER_ATTACKING;
             record.muzzle = w.Make(EVENT);
             Weapon_Tower_Processor(w.sim.get()).Update_Weapon_Tower(tower, record, DT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effects_World world;
        const Entity_Handle bystander = world.Make(BYSTANDER);
        ASSERT_EQ(bystander, Entity_Handle(0)) << "the world's first entity is entity 0";
        c.run(world);
        world.Flush_Queue();
        Light_Effect_Processor(*world.sim).Process(nullptr);
        const Component_Pool_Of<Component_Light_Effect>& lights = world.sim->components.Get<Component_Light_Effect>();
        ASSERT_GT(lights.Count(), 0u) << "the event flashes";
        for (uint32_t i = 0; i < lights.Count(); ++i) {
            EXPECT_TRUE(Entity_Is_None(lights.Record_At(i).follow)) << "the flash rides with no one";
            const glm::vec3 at = world.Get<Component_Position>(lights.Handle_At(i))->position;
            EXPECT_NEAR(at.x, EVENT.x, 0.5f);
            EXPECT_NEAR(at.y, EVENT.y, 0.5f);
        }
    }
}

}  // namespace
