/*
 * Writes the rewards section of the simulation report line by line through the writer. It covers
 * the hero's loot, spirit, shop purchases and gift counters from the game statistics, the hero's
 * secondary weapon state, counts of lying rewards and burning fires, tiles burnt, the signs'
 * balloon count and the prisoner flag. When the game-status processor is absent, the statistics
 * block is left out and the prisoner flag prints 0. Fire and balloon figures come from those
 * processors' own fields only when the processor slot holds that exact type.
 */
#include "game/gameplay/reward_report.h"

#include "game/gameplay/fire_processor.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/sim/component_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/sim_report.h"

void Report_Rewards(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // Statistics exist only when the game-status processor slot is filled. Otherwise the first
    // five lines are not written at all.
    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    if (stats) {
        writer.Line("loot current %d earned %d", int(stats->current_loot), int(stats->stat_loot));
        writer.Line("spirit current %d earned %d max %d", int(stats->current_spirit), int(stats->stat_spirit),
                    int(stats->hero_max_spirit));
        int32_t purchases = 0;
        // Sums the purchase counter of every shop item index, from 0 up to SHOP_ITEM_COUNT.
        for (int32_t i = 0; i < SHOP_ITEM_COUNT; ++i) purchases += stats->Shop_Purchases()[i];
        writer.Line("shop_purchases %d healing_used %d", int(purchases), int(stats->quest_healing_used));
        writer.Line("weapons_collected %d", int(stats->stat_secondary_weapon_collected));
        // The counters the gifts are chosen by, as the hero and the army raised them.
        writer.Line("gift_counters hero_got_hit %d boosts %d quick_attacks %d walked %.1f minion_respawns %d "
                    "enemy_kills %d",
                    int(stats->gift_tracking_hero_got_hit), int(stats->gift_tracking_hero_boosts),
                    int(stats->gift_tracking_hero_quick_attacks), double(stats->gift_tracking_hero_walked),
                    int(stats->gift_tracking_minion_respawns), int(stats->gift_tracking_enemy_kills));
    }
    // Read whether or not statistics exist, through the current hero handle.
    const Hero_Secondary_Weapon_State weapon =
        Hero_Secondary_Weapon(simulation, Level_Manager::Get_Hero_Handle(simulation));
    writer.Line("pending_weapon %d current_weapon %d", int(weapon.pending), int(weapon.current));
    const Component_Manager& c = simulation.components;
    writer.Line("lying loot %u spirits %u gifts %u weapon_pickups %u loot_boxes %u", c.Get<Component_Loot>().Count(),
                c.Get<Component_Spirit>().Count(), c.Get<Component_Gift>().Count(),
                c.Get<Component_Weapon_Pickup>().Count(), c.Get<Component_Loot_Box>().Count());
    int32_t burnt = 0;
    // Counts every set cell of the fire processor's burnt grid over 64 by 64 cells. With no fire
    // processor, or a processor of another type in that slot, burnt stays 0.
    if (const auto* fire = dynamic_cast<const Fire_Processor*>(simulation.Processor(SIM_PROCESSOR_FIRE)))
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x) burnt += fire->burnt.Test(x, y) ? 1 : 0;
    writer.Line("fires burning %u tiles_burnt %d", c.Get<Component_Grass_Fire>().Count(), int(burnt));
    // What the level's reacting things did: balloons the signs opened, props
    // still standing, spawners and towers left, and the prisoner.
    int32_t balloons = 0;
    // The dynamic_cast gives null unless the slot holds a Prop_Entity_Processor, and then balloons
    // stays 0.
    if (const auto* props = dynamic_cast<const Prop_Entity_Processor*>(simulation.Processor(SIM_PROCESSOR_PROP_ENTITY)))
        balloons = props->sign_balloons_shown;
    // Without game status, prisoner_saved is printed as 0.
    const Level_Persistent_Status* level =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().level_status : nullptr;
    writer.Line("signs %u balloons_shown %d props %u spawners %u towers %u prisoners %u prisoner_saved %d",
                c.Get<Component_Sign>().Count(), int(balloons), c.Get<Component_Prop>().Count(),
                c.Get<Component_Spawner>().Count(), c.Get<Component_Weapon_Tower>().Count(),
                c.Get<Component_Prisoner>().Count(), level ? int(level->prisoner_saved) : 0);
}
