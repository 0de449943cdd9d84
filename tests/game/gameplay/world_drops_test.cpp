// What the world's breakables leave behind when they fall: pots, chests and
// other props, weapon towers and spawners through the loot drop rules, and the
// freed prisoner through the hero's army. Each source is broken in a world of
// its own and run through its real processor for one step.
#include "game/gameplay/prisoner_processor.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/gameplay/spawner_processor.h"
#include "game/gameplay/weapon_tower_processor.h"

#include "loot_world.h"
#include "game/gameplay/minions.h"
#include "game/schema/config_types_units.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Loot values: default 1, diamond 20 and megadiamond 100.
const char* const DROP_TWEAKS = R"({
  "Loot_Config": {"loot_default": {"value": 1}, "loot_diamond": {"value": 20}, "loot_megadiamond": {"value": 100}}
})";

// One row of the table below. Loot and spirit counts are inclusive ranges over the whole world
// after the flush. minions_gained is the change in owned minions, and source_stays is whether the
// broken entity is still alive.
struct Drop_Source {
    const char* name;
    // Builds the broken source in the world, runs its processor one step and
    // answers the source.
    std::function<Entity_Handle(Loot_World&)> break_it;
    int32_t least_loot, most_loot;
    int32_t least_spirits, most_spirits;
    int32_t minions_gained;
    bool source_stays;
};

// A prop at zero health, not yet processed.
Entity_Handle Broken_Prop(Loot_World& world, Prop_Entity_Config_Id config) {
    const Entity_Handle prop = world.Make(glm::vec3(12.0f, 12.0f, 0.0f));
    world.Add<Component_Prop>(prop).config = int32_t(config);
    world.Add<Component_Health>(prop).health = 0.0f;
    return prop;
}

// One Process pass over all props, which handles the broken one.
Entity_Handle Break_Prop(Loot_World& world, Prop_Entity_Config_Id config) {
    const Entity_Handle prop = Broken_Prop(world, config);
    Prop_Entity_Processor processor(world.sim.get());
    processor.Process(nullptr);
    return prop;
}

// A tower at 0 of 100 health, run through one update of its processor.
Entity_Handle Break_Tower(Loot_World& world) {
    const Entity_Handle tower = world.Make(glm::vec3(20.0f, 20.0f, 0.0f));
    world.Add<Component_Health>(tower) = Component_Health{0.0f, 100.0f, 0.0f};
    world.Add<Component_Tower_Target>(tower);
    Component_Weapon_Tower& record = world.Add<Component_Weapon_Tower>(tower);
    record.config = 1;
    Weapon_Tower_Processor processor(world.sim.get());
    processor.Update_Weapon_Tower(tower, record, 1.0f / 60.0f);
    return tower;
}

// A spawner of three groups that sent `sent` of them before it fell.
Entity_Handle Break_Spawner(Loot_World& world, int32_t sent, int32_t spirit_reward) {
    // Edits this world's spawner config. With no spawn group set, the update spawns nothing of its
    // own.
    Spawner_Config& config = *world.sim->configuration->Get_Spawner_Config(Spawner_Config_Id::skeleton_crystal);
    config.spawn_group_max_count = 3;
    config.spirit_reward = spirit_reward;
    config.spawn_group = Group_Spawn_Config_Id::NONE;
    const Entity_Handle spawner = world.Make(glm::vec3(8.0f, 8.0f, 0.0f));
    // A spawner that sent all three groups keeps 50 health; its row still expects it gone and
    // without reward.
    world.Add<Component_Health>(spawner) = Component_Health{sent < 3 ? 0.0f : 50.0f, 100.0f, 0.0f};
    // The spawner's record points at a separate entity that carries the entity list.
    const Entity_Handle list = world.Make(glm::vec3(0.0f));
    world.Add<Component_Entity_List>(list);
    Component_Spawner& record = world.Add<Component_Spawner>(spawner);
    record.config = int32_t(Spawner_Config_Id::skeleton_crystal);
    record.list = list;
    record.spawned = sent;
    Spawner_Processor processor(world.sim.get());
    processor.Update_Spawner(spawner, record, 1.0f / 60.0f);
    return spawner;
}

// A warning prisoner struck once more with its charge nearly full.
Entity_Handle Free_Prisoner(Loot_World& world, int32_t kind, bool charged) {
    // A cage with its hit flag set, in the warning state. Its charge is 0.8 or 0 depending on
    // `charged`, and one update decides whether it opens.
    const Entity_Handle cage = world.Make(glm::vec3(14.0f, 16.0f, 0.0f));
    world.Add<Component_Hit_Flag>(cage).hit = 1;
    Component_Prisoner& record = world.Add<Component_Prisoner>(cage);
    record.state = PRISONER_WARNING;
    record.kind = kind;
    record.hit_charge = charged ? 0.8f : 0.0f;
    Prisoner_Processor processor(world.sim.get());
    processor.Update_Prisoner(cage, record, 1.0f / 60.0f);
    return cage;
}

// Sums the four minion counts so that a gain of any kind shows up.
int32_t Minions_Owned(const Game_Statistics& stats) {
    return stats.minion_count_peasant + stats.minion_count_knight + stats.minion_count_archer + stats.minion_count_rogue;
}

TEST(World_Drops, EachSourceLeavesWhatItsRuleGives) {
    // Kind 2 is the third count in the order used by the test below: peasant, knight, archer,
    // rogue.
    constexpr int32_t ARCHER = 2;
    // The spawner rows pass spirit rewards of 4, 2, 1 and 4, and the spirits each row expects
    // follow those values: 4, 2, 1, and 0 once everything has been sent.
    const Drop_Source sources[] = {
        {"loot pot: a coin, a spirit at most", [](Loot_World& w) { return Break_Prop(w, Prop_Entity_Config_Id::loot_pot); },
         1, 1, 0, 1, 0, false},
        {"treasure chest: the world's chest amount",
         [](Loot_World& w) { return Break_Prop(w, Prop_Entity_Config_Id::loot_chest); }, 2, 2048, 0, 0, 0, false},
        {"boss reward chest: five megadiamonds",
         [](Loot_World& w) { return Break_Prop(w, Prop_Entity_Config_Id::loot_chest_boss_reward); }, 5, 5, 0, 0, 0, false},
        {"any other prop: nothing", [](Loot_World& w) { return Break_Prop(w, Prop_Entity_Config_Id(0)); }, 0, 0, 0, 0, 0,
         false},
        {"weapon tower: seven coins and a spirit", [](Loot_World& w) { return Break_Tower(w); }, 7, 7, 1, 1, 0, false},
        {"spawner before its first group: three diamonds and its spirits",
         [](Loot_World& w) { return Break_Spawner(w, 0, 4); }, 3, 3, 4, 4, 0, false},
        {"spawner after one of three groups: five coins", [](Loot_World& w) { return Break_Spawner(w, 1, 2); }, 5, 5, 2, 2, 0,
         false},
        {"spawner after two of three groups: two coins", [](Loot_World& w) { return Break_Spawner(w, 2, 1); }, 2, 2, 1, 1, 0,
         false},
        {"spawner that sent everything: crumbles without a reward", [](Loot_World& w) { return Break_Spawner(w, 3, 4); }, 0,
         0, 0, 0, 0, false},
        {"prisoner broken open: its minion joins", [](Loot_World& w) { return Free_Prisoner(w, ARCHER, true); }, 0, 0, 0, 0,
         1, true},
        {"prisoner struck but not yet open: nobody joins", [](Loot_World& w) { return Free_Prisoner(w, ARCHER, false); }, 0,
         0, 0, 0, 0, true},
    };
    for (const Drop_Source& source : sources) {
        SCOPED_TRACE(source.name);
        // Counts are absolute, so every source gets a fresh world.
        Loot_World world(DROP_TWEAKS);
        const int32_t minions_before = Minions_Owned(world.stats);
        const Entity_Handle broken = source.break_it(world);
        // Drops are queued by the processors and exist only after this flush.
        world.Flush_Queue();
        const int32_t loot = int32_t(world.All<Component_Loot>().size());
        const int32_t spirits = int32_t(world.All<Component_Spirit>().size());
        EXPECT_GE(loot, source.least_loot);
        EXPECT_LE(loot, source.most_loot);
        EXPECT_GE(spirits, source.least_spirits);
        EXPECT_LE(spirits, source.most_spirits);
        EXPECT_EQ(Minions_Owned(world.stats) - minions_before, source.minions_gained);
        // Only the prisoner's cage survives its step; every other source must be gone.
        EXPECT_EQ(world.Alive(broken), source.source_stays);
    }
}

TEST(World_Drops, TheFreedMinionIsOfTheCagesKind) {
    // Kinds 0 to 3 map to the four counts in the order of `owned`, and only the matching count may
    // reach 1.
    for (int32_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        Loot_World world(DROP_TWEAKS);
        Free_Prisoner(world, kind, true);
        const int32_t owned[4] = {world.stats.minion_count_peasant, world.stats.minion_count_knight,
                                  world.stats.minion_count_archer, world.stats.minion_count_rogue};
        for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(owned[k], k == kind ? 1 : 0);
    }
}

}  // namespace
