/*
 * Runs the shops of a level. On each step, for each shop with a position, it advances the time
 * since the last purchase and works out the item's state: on sale, closed or sold out. It then
 * shows or closes the speech balloon by the hero's distance and by state changes, and on a hit
 * either sells the item or shows the lack of loot. The free functions answer price, state,
 * affordability and balloon text from a Shop_Item_Context, and carry out a purchase according to
 * the item's kind, which comes from the numeric config id. The record packs the last state and the
 * milliseconds since purchase, tying steps together.
 */
#include "game/gameplay/shop_processor.h"

#include "game/gameplay/minions.h"
#include "game/gameplay/speech_balloons.h"
#include "game/gameplay/unit_operations.h"

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/game_variables.h"
#include "game/sim/generated_level.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "game/sim/repeat_log.h"
#include "game/sim/shop_queries.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float WEAPON_BALLOON_QUIET_TIME = 6.0f;  // seconds after the last weapon is sold
constexpr uint8_t HERO_ACTION_NEW_WEAPON = 10;    // the hero's animation action for a bought weapon
constexpr int32_t LOOT_BOX_OPEN_LINES = 0;         // dialogue group shop_looto_boxo_open
constexpr int32_t LOOT_BOX_WAIT_LINES = 1;         // dialogue group shop_looto_boxo_wait_box

// At file scope, so its count covers every shop of every processor rather than one processor.
Repeat_Log no_box_area_log;

// Both helpers give null when the game-status processor slot is empty. Every caller treats that as
// no statistics.
Game_Status* Status_Of(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
}
Game_Statistics* Stats_Of(const Game_Simulation& simulation) {
    Game_Status* status = Status_Of(simulation);
    return status ? status->stats : nullptr;
}
const Master_Game_Config& Master_Of(const Game_Simulation& simulation) {
    // Without a master configuration, the values of a default-constructed Master_Game_Config are
    // used. The static object lives for the whole program.
    static const Master_Game_Config defaults;
    return simulation.master_configuration ? *simulation.master_configuration : defaults;
}

// The lookup result is used without a null check, so item.id must have a shop config.
const Shop_Config& Config_Of(const Shop_Item_Context& item) { return *item.simulation.configuration->Get_Shop_Config(item.id); }

// Missing statistics read as no purchases.
int32_t Counter_Of(const Shop_Item_Context& item) {
    const Game_Statistics* stats = Stats_Of(item.simulation);
    return stats ? Shop_Purchase_Count(*stats, item.id) : 0;
}

Component_Health* Hero_Health(Game_Simulation& simulation) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    // Null when there is no hero or its handle no longer names a live entity. Heal and
    // Raise_Max_Health then skip the health change.
    if (Entity_Is_None(hero) || !simulation.entities->Is_Valid(hero)) return nullptr;
    return simulation.components.Get<Component_Health>().Find_Component(hero);
}

// Only these four counts are checked. The spirit shop stays closed until at least one of them is
// above zero.
bool Has_Any_Minion(const Game_Statistics& stats) {
    return stats.minion_count_peasant > 0 || stats.minion_count_knight > 0 || stats.minion_count_archer > 0 ||
           stats.minion_count_rogue > 0;
}

// Consulted only after the sold-out check passes; false makes the item closed. Without game
// status, the crystal club and the sheepinator are never available.
bool Is_Available(const Shop_Item_Context& item) {
    const Game_Status* status = Status_Of(item.simulation);
    switch (Shop_Item_Kind_Of(item.id)) {
    case SHOP_ITEM_PRIMARY_WEAPON:
        return item.id != Shop_Config_Id::shop_club_crystal ||
               (status && Are_All_Weaponsmith_Rewards_Given(status->persistent));
    case SHOP_ITEM_SECONDARY_WEAPON:
        return item.id != Shop_Config_Id::shop_sheepinator ||
               (status && Is_Sequence_Completed(status->persistent, Level_Sequence_Config_Id::boss_sheep));
    case SHOP_ITEM_MINION_UPGRADE:
        // A peasant to train must stand in the hero's army.
        return Count_Army_Minions_Of_Kind(item.simulation, Level_Manager::Get_Hero_Handle(item.simulation),
                                          int32_t(Minion_Id::peasant)) > 0;
    case SHOP_ITEM_LOOT_BOX:
        // One box at a time: a box still lying anywhere in the level closes the shop.
        return item.simulation.components.Get<Component_Loot_Box>().Count() == 0;
    default:
        return true;
    }
}

// The item's text through the tag formatting: "<item_cost>" is the coin glyph
// and the price, a statistic its value, anything else a visible error.
struct Tag_Context {
    int32_t price;
};
// The tag formatter calls this for each tag it cannot resolve from statistics. out is replaced in
// both branches.
void Fill_Shop_Tag(void* context, const char* name, String_Fixed<256>& out) {
    if (std::strcmp(name, "item_cost") == 0) {
        out.Clear();
        Text_Tag_Coin_Number(static_cast<Tag_Context*>(context)->price, out);
    } else {
        out.Assign("<UNKNOWN-SHOP-TAG-ERROR>");
    }
}

void Format_Shop_Text(const Shop_Item_Context& item, const char* source, Shop_Text& text) {
    text.Clear();
    // A null or empty source leaves the text cleared.
    if (!source || !source[0]) return;
    const Game_Statistics* stats = Stats_Of(item.simulation);
    // Without statistics, the source is copied raw with its tags unresolved.
    if (!stats) {
        text.Assign(source);
        return;
    }
    // The price is read once here, so every "<item_cost>" in one text shows the same number.
    Tag_Context context{Shop_Item_Get_Price(item)};
    Text_Tag_Fallback fallback;
    fallback.fill = &Fill_Shop_Tag;
    fallback.context = &context;
    text.Assign(Format_Text_Tags(*stats, &fallback, source).c_str());
}

// Picks a first-time or a generic line by kind. Kinds not handled here use the config's text_open
// id.
int32_t Open_Text(const Shop_Item_Context& item) {
    const Game_Statistics* stats = Stats_Of(item.simulation);
    const int32_t bought = Counter_Of(item);
    switch (Shop_Item_Kind_Of(item.id)) {
    case SHOP_ITEM_MAX_HEALTH: {
        // The first-time line is chosen while the maximum health is at or below hero config 0's
        // absolute minimum.
        const float lowest = item.simulation.configuration->Get_Hero_Config(Hero_Config_Id(0))->health_absolute_min;
        return stats && stats->hero_max_health <= lowest ? L10n::id_shop_max_health_available_first
                                                         : L10n::id_shop_max_health_available_generic;
    }
    case SHOP_ITEM_MAX_SPIRIT:
        return stats && stats->hero_max_spirit == 0 ? L10n::id_shop_max_spirit_available_first
                                                    : L10n::id_shop_max_spirit_available_generic;
    case SHOP_ITEM_MINION_UPGRADE:
        // Knight upgrade ids come first in id order. Anything above shop_upgrade_knight_4 is an
        // archer upgrade, the same split Upgrade_Peasant uses.
        if (int32_t(item.id) <= int32_t(Shop_Config_Id::shop_upgrade_knight_4))
            return bought == 0 ? L10n::id_shop_upgrade_knight_available_first
                               : L10n::id_shop_upgrade_knight_available_generic;
        return bought == 0 ? L10n::id_shop_upgrade_archer_available_first
                           : L10n::id_shop_upgrade_archer_available_generic;
    case SHOP_ITEM_MERCENARY:
        return bought == 0 ? L10n::id_shop_hire_mercenary_available_first
                           : L10n::id_shop_hire_mercenary_available_generic;
    default:
        return int32_t(Config_Of(item).text_open);
    }
}

// ---- What each kind hands out

void Heal(const Shop_Item_Context& item) {
    Game_Simulation& simulation = item.simulation;
    // Heals to the current maximum. The healing counter rises even when there is no hero to heal.
    if (Component_Health* health = Hero_Health(simulation)) health->health = health->max_health;
    if (Game_Statistics* stats = Stats_Of(simulation)) stats->quest_healing_used += 1;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const glm::vec3 at = Level_Manager::Get_Hero_Position(simulation);
    Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::hero_healed, 1.0f, hero);
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_healed);
    Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_healed);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::hero_healed);
}

void Raise_Max_Health(const Shop_Item_Context& item, Game_Statistics& stats) {
    const Tweak_DB& db = *item.simulation.configuration;
    const Hero_Config& hero = *db.Get_Hero_Config(Hero_Config_Id(0));
    // The health range is cut into as many equal steps as the two health shops have prices
    // together. For example, min 100, max 200 and 3 + 2 prices give a step of 20.
    const int32_t steps = int32_t(db.Get_Shop_Config(Shop_Config_Id::shop_max_health_1)->item_costs.count) +
                          int32_t(db.Get_Shop_Config(Shop_Config_Id::shop_max_health_2)->item_costs.count);
    // Two empty price lists: no step to divide the health range into.
    if (steps <= 0) {
        Log_Message("Shop_Processor: the health shops have no prices; maximum health stays %g", double(stats.hero_max_health));
        return;
    }
    const float step = (hero.health_absolute_max - hero.health_absolute_min) / float(steps);
    // Clamped to the hero's range, so buying at the top changes nothing.
    stats.hero_max_health = std::clamp(stats.hero_max_health + step, hero.health_absolute_min, hero.health_absolute_max);
    // Current and maximum health are both set to the new maximum, so the purchase also heals
    // fully.
    if (Component_Health* health = Hero_Health(item.simulation)) health->health = health->max_health = stats.hero_max_health;
}

void Give_Primary_Weapon(const Shop_Item_Context& item, Game_Statistics& stats) {
    // Resetting the time since purchase starts the quiet period that Shop_Item_Get_Balloon_Text
    // keeps for sold-out weapon shops.
    Set_Shop_Since_Purchase(item.record, 0.0f);
    // Type 1 for the golden axe, 2 for the crystal club, and 3 for any other primary weapon id.
    const int32_t type = item.id == Shop_Config_Id::shop_axe_golden    ? 1
                         : item.id == Shop_Config_Id::shop_club_crystal ? 2
                                                                        : 3;
    stats.hero_primary_weapon_type = type;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(item.simulation);
    // Both the statistics and the hero entity get the new type.
    Set_Hero_Primary_Weapon(item.simulation, hero, type);
    // The hero shows off its new weapon.
    if (Component_Animation_State_Machine* machine =
            item.simulation.components.Get<Component_Animation_State_Machine>().Find_Component(hero))
        Trigger_Animation_Action(*machine, HERO_ACTION_NEW_WEAPON, false);
}

// The weapon is not given directly. A purchase pickup carrying this item's secondary weapon is
// spawned on the ground next to the shop.
void Give_Secondary_Weapon(const Shop_Item_Context& item, glm::vec3 shop) {
    Set_Shop_Since_Purchase(item.record, 0.0f);
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_weapon_pickup_purchase_anim);
    // Offset by 0.2 on both axes from the shop.
    request.Place_On_Ground(item.simulation, glm::vec2(shop) + glm::vec2(0.2f, 0.2f));
    Weapon_Pickup_Params params;
    params.weapon = Shop_Item_To_Secondary_Weapon(item.id);
    request.Set_Weapon_Pickup_Params(params);
    item.simulation.spawn_queue->Post_Spawn(*item.simulation.entities, request);
}

// A peasant of the army leaves it and a knight or an archer takes its place.
void Upgrade_Peasant(const Shop_Item_Context& item, Game_Statistics& stats) {
    Game_Simulation& simulation = item.simulation;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    glm::vec3 where(0.0f);
    // If no peasant can be taken, no new minion is added. Otherwise the new one appears where the
    // peasant stood.
    if (!Take_Minion_Of_Kind(simulation, stats, hero, int32_t(Minion_Id::peasant), &where)) return;
    const bool knight = int32_t(item.id) <= int32_t(Shop_Config_Id::shop_upgrade_knight_4);
    Add_Minion_Of_Kind(simulation, stats, hero, knight ? int32_t(Minion_Id::knight) : int32_t(Minion_Id::archer), where);
}

// A rogue joins the army beside the shop.
void Hire_Mercenary(const Shop_Item_Context& item, Game_Statistics& stats, glm::vec3 shop) {
    // The rogue appears one unit along y from the shop.
    Add_Minion_Of_Kind(item.simulation, stats, Level_Manager::Get_Hero_Handle(item.simulation), int32_t(Minion_Id::rogue),
                       shop + glm::vec3(0.0f, 1.0f, 0.0f));
}

void Spawn_Bought_Loot_Box(const Shop_Item_Context& item, glm::vec3 shop) {
    Game_Simulation& simulation = item.simulation;
    const Generated_Level* level = simulation.level_manager ? simulation.level_manager->level : nullptr;
    // Used when the level has no named area: 1.5 units off the shop on both axes.
    glm::vec2 centre(shop.x + 1.5f, shop.y + 1.5f);
    Rect2D area{};
    // The box goes to the midpoint of the named area's rectangle.
    if (level && level->Get_Named_Area("Loot Box Spawn", &area)) {
        centre = (area.min + area.max) * 0.5f;
    } else if (no_box_area_log.Report()) {
        // A level made without the area still gets its box, beside the shop.
        Log_Message("Shop_Item_Loot_Box::Buy: the level has no \"Loot Box Spawn\" area; the box lands beside the shop "
                    "(%u such)",
                    no_box_area_log.Count());
    }
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_loot_box);
    request.Place_On_Ground(simulation, centre);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

}  // namespace

// `state_and_since_purchase`: bits 0-1 the last state + 1, the rest the
// milliseconds since the last purchase. A fresh record (0) reads as no state
// and just bought, so the first step counts as a change; the set-up leaves it at 0.
enum : int32_t { SHOP_STATE_BITS = 2, SHOP_MAX_MILLISECONDS = (1 << 29) - 1 };

// Subtracting 1 maps the stored 0 to -1, the no-state-yet value that Process tests with < 0.
// Stored values 1 to 3 give 0 to 2.
Shop_Item_State Shop_Last_State(const Component_Shop& record) {
    return Shop_Item_State((record.state_and_since_purchase & 3) - 1);
}
void Set_Shop_Last_State(Component_Shop& record, int32_t state) {
    // The clamp keeps the stored value in 0 to 3, so it never spills into the time bits.
    record.state_and_since_purchase = (record.state_and_since_purchase & ~3) | (std::clamp(state + 1, 0, 3));
}
float Shop_Since_Purchase(const Component_Shop& record) {
    // Shifted as unsigned so the time reads back non-negative. For example, a stored (1500 << 2) |
    // 1 reads as 1.5 seconds.
    return float(uint32_t(record.state_and_since_purchase) >> SHOP_STATE_BITS) * 0.001f;
}
void Set_Shop_Since_Purchase(Component_Shop& record, float seconds) {
    // Clamped to 2^29 - 1 ms, so the shift by two stays inside a positive int32. Negative times
    // become 0.
    const int32_t ms = int32_t(std::clamp(seconds * 1000.0f, 0.0f, float(SHOP_MAX_MILLISECONDS)));
    record.state_and_since_purchase = (ms << SHOP_STATE_BITS) | (record.state_and_since_purchase & 3);
}

// Ids 1 to 28 fall into fixed kinds by range. Every other id, including 0, is treated as healing.
Shop_Item_Kind Shop_Item_Kind_Of(Shop_Config_Id id) {
    const int32_t i = int32_t(id);
    if (i == 1 || i == 2) return SHOP_ITEM_MAX_HEALTH;
    if (i >= 3 && i <= 6) return SHOP_ITEM_MAX_SPIRIT;
    if (i == 7 || i == 8) return SHOP_ITEM_PRIMARY_WEAPON;
    if (i >= 9 && i <= 17) return SHOP_ITEM_SECONDARY_WEAPON;
    if (i >= 18 && i <= 25) return SHOP_ITEM_MINION_UPGRADE;
    if (i == 26 || i == 27) return SHOP_ITEM_MERCENARY;
    if (i == 28) return SHOP_ITEM_LOOT_BOX;
    return SHOP_ITEM_HEALING;
}

int32_t Shop_Item_Get_Price(const Shop_Item_Context& item) {
    // The healing price comes from the world config, or 0 without game status.
    if (Shop_Item_Kind_Of(item.id) == SHOP_ITEM_HEALING) {
        const Game_Status* status = Status_Of(item.simulation);
        return status ? status->Get_World_Config().healing_cost : 0;
    }
    const Shop_Config& config = Config_Of(item);
    const int32_t bought = Counter_Of(item);
    // An empty price list makes the item free. Otherwise the purchase count indexes the list,
    // holding at the last entry. For example, prices {10, 20, 40} with counts 0, 1, 2 give 10, 20,
    // 40, and count 5 still gives 40.
    if (config.item_costs.count == 0) return 0;
    return config.item_costs[std::min(bought, int32_t(config.item_costs.count) - 1)];
}

Shop_Item_State Shop_Item_Get_State(const Shop_Item_Context& item) {
    // Healing is on sale only while the hero is hurt. The spirit shop is closed without minions.
    // Every other item is sold out once purchases reach its price count (3 prices, 3 bought), and
    // otherwise availability decides.
    const Shop_Item_Kind kind = Shop_Item_Kind_Of(item.id);
    if (kind == SHOP_ITEM_HEALING) {
        const Component_Health* health = Hero_Health(item.simulation);
        return health && health->health < health->max_health ? SHOP_ITEM_ON_SALE : SHOP_ITEM_CLOSED;
    }
    if (kind == SHOP_ITEM_MAX_SPIRIT) {
        const Game_Statistics* stats = Stats_Of(item.simulation);
        if (!stats || !Has_Any_Minion(*stats)) return SHOP_ITEM_CLOSED;
    }
    if (Counter_Of(item) >= int32_t(Config_Of(item).item_costs.count)) return SHOP_ITEM_SOLD_OUT;
    return Is_Available(item) ? SHOP_ITEM_ON_SALE : SHOP_ITEM_CLOSED;
}

bool Shop_Item_Can_Afford(const Shop_Item_Context& item) {
    const Game_Statistics* stats = Stats_Of(item.simulation);
    // Without statistics nothing is affordable. An equal amount of loot is enough.
    return stats && stats->current_loot >= Shop_Item_Get_Price(item);
}

void Shop_Item_Buy(const Shop_Item_Context& item) {
    // Callers check the state and Shop_Item_Can_Afford first. This function only refuses when
    // there are no statistics.
    Game_Statistics* stats = Stats_Of(item.simulation);
    if (!stats) return;
    const int32_t price = Shop_Item_Get_Price(item);
    // Loot never drops below zero, and free items leave it untouched.
    if (price > 0) stats->current_loot = std::max(0, stats->current_loot - price);
    const Shop_Item_Kind kind = Shop_Item_Kind_Of(item.id);
    // Healing counts no purchase, so it never sells out and its price never rises.
    if (kind != SHOP_ITEM_HEALING) {
        // A negative counter is treated as 0 before counting this purchase.
        if (int32_t* counter = Shop_Purchase_Counter(*stats, item.id)) *counter = std::max(0, *counter) + 1;
    }
    const Component_Position* place = item.simulation.components.Get<Component_Position>().Find_Component(item.shop);
    // A shop without a position hands out its goods from the origin.
    const glm::vec3 shop = place ? place->position : glm::vec3(0.0f);
    switch (kind) {
    case SHOP_ITEM_HEALING: Heal(item); break;
    case SHOP_ITEM_MAX_HEALTH: Raise_Max_Health(item, *stats); break;
    case SHOP_ITEM_MAX_SPIRIT:
        // Spirit is refilled to the new maximum.
        stats->hero_max_spirit += Master_Of(item.simulation).spirit_per_shop_purchase;
        stats->current_spirit = stats->hero_max_spirit;
        break;
    case SHOP_ITEM_PRIMARY_WEAPON: Give_Primary_Weapon(item, *stats); break;
    case SHOP_ITEM_SECONDARY_WEAPON: Give_Secondary_Weapon(item, shop); break;
    case SHOP_ITEM_MINION_UPGRADE: Upgrade_Peasant(item, *stats); break;
    case SHOP_ITEM_MERCENARY: Hire_Mercenary(item, *stats, shop); break;
    case SHOP_ITEM_LOOT_BOX:
        // The purchase that empties the price list sells the last box: none spawns.
        if (Counter_Of(item) < int32_t(Config_Of(item).item_costs.count)) Spawn_Bought_Loot_Box(item, shop);
        break;
    default: break;
    }
}

// The text stays empty when nothing should be said. Process then opens no balloon.
void Shop_Item_Get_Balloon_Text(const Shop_Item_Context& item, Shop_Text& text) {
    text.Clear();
    const Shop_Config& config = Config_Of(item);
    const Shop_Item_State state = Shop_Item_Get_State(item);
    const Shop_Item_Kind kind = Shop_Item_Kind_Of(item.id);
    if (kind == SHOP_ITEM_LOOT_BOX) {
        const int32_t bought = Counter_Of(item);
        if (state == SHOP_ITEM_SOLD_OUT) {
            Format_Shop_Text(item, L10n_Get_String(L10n::id_shop_looto_boxo_final), text);
            return;
        }
        const int32_t group = state == SHOP_ITEM_CLOSED ? LOOT_BOX_WAIT_LINES : LOOT_BOX_OPEN_LINES;
        const int32_t lines = L10n_Get_Group_Size(group);
        if (lines <= 0) return;
        const int32_t line = state == SHOP_ITEM_CLOSED ? std::min(std::max(bought - 1, 0), lines - 1)
                                                       : std::min(bought, lines - 1);
        Format_Shop_Text(item, L10n_Get_Group_String(group, line), text);
        return;
    }
    // Right after a weapon sells out, the shop stays silent for WEAPON_BALLOON_QUIET_TIME seconds.
    if ((kind == SHOP_ITEM_PRIMARY_WEAPON || kind == SHOP_ITEM_SECONDARY_WEAPON) && state == SHOP_ITEM_SOLD_OUT &&
        Shop_Since_Purchase(item.record) < WEAPON_BALLOON_QUIET_TIME)
        return;
    const int32_t id = state == SHOP_ITEM_CLOSED    ? int32_t(config.text_closed)
                       : state == SHOP_ITEM_ON_SALE ? Open_Text(item)
                                                    : int32_t(config.text_out_of_stock);
    Format_Shop_Text(item, L10n_Get_String(id), text);
}

// ---- The processor

namespace {

// The shop keeps its balloon's whole handle in its record; its style is the
// one the set-up gave the shop.
Speech_Balloon_Handle Balloon_Of(const Component_Shop& shop) {
    // The handle is built from the record each time. Show_Balloon and Close_Balloon write the
    // possibly changed balloon back.
    Speech_Balloon_Handle handle;
    handle.balloon = shop.balloon;
    handle.style = Speech_Balloon_Style_Config_Id(shop.balloon_style);
    return handle;
}

void Show_Balloon(Game_Simulation& simulation, Component_Shop& shop, glm::vec3 at, const char* text) {
    Speech_Balloon_Handle handle = Balloon_Of(shop);
    handle.Show(simulation, at, text);
    shop.balloon = handle.balloon;
}

void Close_Balloon(Game_Simulation& simulation, Component_Shop& shop) {
    Speech_Balloon_Handle handle = Balloon_Of(shop);
    handle.Close(simulation);
    shop.balloon = handle.balloon;
}

}  // namespace

// Seeds its own generator from one draw of the simulation's generator, or from 0 without one.
Shop_Processor::Shop_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random ? simulation.random->Next() : 0u) {}

void Shop_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // Without configuration nothing runs, since prices, texts and hit handling all read it.
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    const bool has_hero = !Entity_Is_None(Level_Manager::Get_Hero_Handle(simulation));
    const float show_distance = Master_Of(simulation).speech_balloon_auto_show_distance;
    Component_Pool_Of<Component_Shop>& pool = simulation.components.Get<Component_Shop>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Shop& record = pool.Record_At(i);
        const Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        if (!place) continue;
        const glm::vec3 s = place->position;
        const Shop_Item_Context item{simulation, random, entity, Shop_Config_Id(record.config), record};
        // A shop new to the level was last bought long ago.
        if (Shop_Last_State(record) < 0 && Shop_Since_Purchase(record) == 0.0f) Set_Shop_Since_Purchase(record, 9999.0f);
        // Time accrues before the state is read, up to the most the packed bits hold.
        Set_Shop_Since_Purchase(record, Shop_Since_Purchase(record) + dt);
        const Shop_Item_State state = Shop_Item_Get_State(item);
        const glm::vec3 balloon_at = s + glm::vec3(0.0f, 0.0f, buildings__shop__balloon_z_offset);

        // Distance on the ground plane only; height is ignored.
        const float distance = std::hypot(hero.x - s.x, hero.y - s.y);
        // Out of range, or no hero, closes the balloon. In range with no open balloon opens one
        // with the current text. An open balloon whose state differs from the last step is closed,
        // so the next step reopens it with matching text.
        if (!has_hero || distance > show_distance) {
            Close_Balloon(simulation, record);
        } else if (!Balloon_Of(record).Is_Open(simulation)) {
            Shop_Text text;
            Shop_Item_Get_Balloon_Text(item, text);
            if (!text.Empty()) Show_Balloon(simulation, record, balloon_at, text.C_Str());
        } else if (state != Shop_Last_State(record)) {
            Close_Balloon(simulation, record);
        }

        const Component_Hit_Flag* hit = simulation.components.Get<Component_Hit_Flag>().Find_Component(entity);
        if (hit && hit->hit) {
            const Shop_Config& config = *simulation.configuration->Get_Shop_Config(item.id);
            int32_t closing_sound = int32_t(Assets::Asset_Id::audio_shop_fail_sfx);
            // A hit on an item that is not on sale only plays the fail sound.
            if (state == SHOP_ITEM_ON_SALE) {
                if (Shop_Item_Can_Afford(item)) {
                    // The state used here was computed before the purchase. The balloon is closed
                    // so the next step shows the text for the new state.
                    Shop_Item_Buy(item);
                    Close_Balloon(simulation, record);
                    // Exploding sets health to 0, so the health check at the end of this same step
                    // destroys the shop.
                    if (config.explode_on_buy) {
                        if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity)) {
                            health->health = 0.0f;
                            health->time_since_hit = 0.0f;
                        }
                        Spawn_Particle_Emitter(simulation, s, Particle_Emission_Config_Id::wood_planks_big);
                        Spawn_Particle_Emitter(simulation, s, Particle_Emission_Config_Id::rock_chunks_big);
                    }
                    Spawn_Light_Effect(simulation, s, config.purchase_light_effect);
                    Spawn_Light_Column(simulation, s, config.purchase_light_column);
                    Spawn_Particle_Emitter(simulation, s, config.purchase_pfx);
                    Spawn_Camera_Shake(simulation, config.purchase_camera_shake);
                    Queue_Positional_Sound(simulation, int32_t(config.purchase_sound), s, 1.0f);
                    closing_sound = int32_t(config.purchase_sound_2);
                } else {
                    // When the hero cannot afford the item, any open balloon is replaced with the
                    // no-loot line.
                    Speech_Balloon_Handle handle = Balloon_Of(record);
                    handle.Close(simulation);
                    handle.Show_L10n(simulation, balloon_at, L10n::id_shop_generic_no_loot);
                    record.balloon = handle.balloon;
                }
            }
            // The fail sound plays unless the purchase succeeded, in which case purchase_sound_2
            // plays.
            Queue_Positional_Sound(simulation, closing_sound, s, 1.0f);
        }

        // Stores this step's state from before any purchase. The next step compares against it.
        Set_Shop_Last_State(record, state);
        if (Component_Sprite_Tint* tint = simulation.components.Get<Component_Sprite_Tint>().Find_Component(entity))
            tint->highlight = state == SHOP_ITEM_ON_SALE ? 1 : 0;
        const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
        // The balloon is closed before the shop is posted for destruction. This also catches shops
        // that exploded on a purchase this step.
        if (health && health->health <= 0.0f) {
            Close_Balloon(simulation, record);
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
}

std::unique_ptr<Game_Processor> Create_Shop_Processor(Game_Simulation& simulation) {
    // Builds the processor for the simulation. The processor keeps a pointer to the simulation, so
    // the simulation must outlive it.
    return std::make_unique<Shop_Processor>(simulation);
}
