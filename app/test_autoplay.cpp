// HOLLOWMERE_TEST_AUTOPLAY (test_hooks.h): the autopilot that plays the game
// through a plan of levels. Between two steps, on the main thread and with the
// world at rest, it looks at the world and decides the next step's controls;
// the game control task reads them in place of the devices. Its clock is the
// simulation's step count, so a run decides alike however the frames fall.
#include "app/autoplay.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/screen_stack.h"
#include "app/test_hooks.h"
#include "app/window_events.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/bosses/boss_2.h"
#include "game/bosses/boss_3.h"
#include "game/bosses/boss_5.h"
#include "game/bosses/boss_6.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/tweak_db.h"
#include "game/gameplay/game_control.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/portal_processors.h"
#include "game/gameplay/shop_processor.h"
#include "game/sim/shop_queries.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/gameplay/unit_operations.h"
#include "game/meta/save_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_gameplay.h"
#include "game/sim/component_types.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/persistent_status.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_units.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t OWNER_ENEMY = 1;
constexpr int32_t LOOT_AT_REST = 3;  // a piece of loot landed and waiting (the loot processor's idle state)
constexpr float STUCK_DISTANCE = 0.01f;  // less than this a step is no headway
constexpr float HERO_RADIUS = 0.35f;
// Out of the crusher's landing blow with the army round the hero: at 4.5 (the
// blow's reach with the hero's body, and a little more) the minions on the
// boss's side stood in it, and a hero waiting amid the generators lost
// nineteen of twenty at one landing.
constexpr float CRUSHER_LANDING_EDGE = 6.0f;
constexpr int32_t STATIC_MOVING_KIND = 9, STATIC_KIND = 10;  // Collider_Type ct_static_moving_object, ct_static_object
enum {
    LOSSES_ALLOWED = 2,        // a third loss of one level ends the run
    JUMP_AFTER_STEPS = 30,     // a level jump waits until the level has settled
    PAGE_PRESS_FRAMES = 90,    // a tip or memory page is closed after this many frames on top (it takes
                               // no answer in its first second)
    PATH_REFRESH_STEPS = 30,   // the way is built again at least this often
    DONE_STEPS = 120,          // steps played in the level the plan ends in before quitting
    STATUS_STEPS = 300,
    BREAKABLE_CAPACITY = 256,
    LOOT_CHASE_STEPS = 180,    // steps after one piece of loot before it is left as out of reach
    LOOT_LEVEL_STEPS = 1800,   // steps a level may spend on loot in all (a piece at the level's edge held a hero for good)
    SIDESTEP_STEPS = 20,          // steps without headway before the cell ahead counts as blocked        // steps between two lines of the autopilot's view in the log
};

enum Autoplay_Role { ROLE_NONE, ROLE_PLAY, ROLE_ROUTE };

struct Autoplay {
    bool enabled = false;
    Autoplay_Plan plan;
    size_t next = 0;  // the plan entry to play next
    int32_t losses = 0;  // losses of that entry so far
    bool done = false;
    // The game being played.
    Game_Instance* instance = nullptr;
    Level_Id level;
    Autoplay_Role role = ROLE_NONE;
    int32_t last_step = -1;
    bool jump_asked = false;
    bool quit_asked = false;
    bool pause_due = false;  // pause_to_title: a level was won since the last visit to the title
    bool pause_asked = false;
    Player_Control_State decided;
    Autoplay_Path path;
    int32_t path_built_step = -1000;
    int32_t page_frames = 0;
    int32_t games = 0;
    // Props stand on cells the walkable mask calls open: a cell the hero keeps
    // running into is closed for the rest of the level.
    Cell_Mask avoid;
    Cell_Mask open;  // the ground the way was last looked for over (see Autoplay_View::ground)
    bool stance_logged = false;  // a body to strike beside a shop was logged in this level
    glm::vec2 last_hero{0.0f, 0.0f};
    float hero_health = -1.0f;  // in a boss fight, at the step before: each hit is logged
    int32_t last_lane_count = 0, last_warning_count = 0;  // what the hero saw then
    int32_t sheep_state = -1;  // the Sheep's state at the step before: each change is logged
    std::vector<Entity_Handle> fuses;  // the fusing units seen at the last step (each start and blast is logged)
    int32_t stuck_steps = 0;
    // Where the hero last made headway and since when (see Autoplay_No_Headway).
    glm::vec2 headway_at{0.0f, 0.0f};
    int32_t headway_step = 0;
    bool striking = false;  // at the last step the hero swung at a body in reach (see Autoplay_Stuck)
    bool enemy_in_reach = false;  // and an enemy stood in a swing's reach (see Autoplay_Still_Steps)
    // The last step the hero swung (the headway clock starts again only on a
    // swing, not on a body in reach it never swings at), and the nearest
    // enemy then: one that holds the hero without headway is left.
    int32_t swung_step = -1000;
    Entity_Handle last_enemy = ENTITY_NONE;
    float last_enemy_distance = 1e9f;
    bool hero_moved = false;  // a hero still waking up is not stuck
    bool no_way_logged = false;
    glm::vec2 breakables[BREAKABLE_CAPACITY];  // as the last path build found them
    int32_t breakable_count = 0;
    // The gates only the grenades in hand break, as the last path build found
    // them (see Autoplay_Gate_To_Blast); their cells are open to the way.
    glm::vec2 blastables[BREAKABLE_CAPACITY];
    int32_t blastable_count = 0;
    bool blasting = false;  // the hero threw at a gate at the last step: standing still is no sign of being stuck
    // The way was found only through the props, or none (the hero shut in
    // among them): those on it are broken, even where props are walked round.
    bool way_through_props = false;
    bool cure_round = false;  // the way to a cure goes round the things to break (Autoplay_Cure_Goes_Round)
    int32_t sidestep_steps = 0;  // a stuck hero steps aside for a moment, each time to the other side
    bool sidestep_left = false;
    bool ending_pause_pressed = false;  // the last boss's pause was pressed in this game
    // The errands of the next plan entry done so far (see Autoplay_Plan_Entry).
    size_t shop_next = 0;
    float shop_mark = 0.0f;  // the shop's purchase mark a step ago (see Errand_Shop)
    bool shop_seen = false;  // the mark was taken
    int32_t minion_steps = 0;       // steps spent calling minions in this hub
    // The talk errand of the next plan entry: a conversation with the
    // storyteller was seen under way, and has ended since.
    bool talk_heard = false;
    bool talk_done = false;
    int32_t talk_steps = 0;  // steps spent on it in this level
    bool way_locked_logged = false;
    std::vector<int32_t> entry_losses;  // losses of each plan entry so far
    bool in_warning = false;  // the hero stood in a warning at the last step
    bool healing = false;  // the hero is on its way to the level's healing shop
    bool in_a_fight = false;  // an enemy was within AUTOPLAY_ENGAGE_RANGE at the step before
    // The trip to the healing shop: the nearest the hero has come, the steps
    // since it came nearer, and whether it has given the shop up in this level.
    float heal_nearest = 0.0f;
    float heal_from = 0.0f;  // how far the shop stood when the trip began
    int32_t heal_stalled = 0;
    bool heal_given_up = false;
    // The level's goal was met and the hero headed for the way out at the
    // last step; and a trip to the shop began so (see Autoplay_Cures_Before_Leaving).
    bool heading_out = false;
    bool cure_before_leaving = false;
    Entity_Handle loot_chased = ENTITY_NONE;  // the piece of loot (or chest) the hero goes after
    int32_t loot_chase_steps = 0;
    std::vector<Entity_Handle> loot_left;  // pieces given up in this level
    int32_t loot_steps = 0;                 // steps spent on loot in this level
    // The enemy in a swing's reach, the steps it has stayed there and its
    // health then (see Autoplay_Swings_In_Vain), and the enemies given up.
    Entity_Handle in_reach = ENTITY_NONE;
    int32_t in_reach_steps = 0;
    float in_reach_health = 0.0f;
    std::vector<Entity_Handle> enemies_left;
    int32_t cage_steps = 0;  // steps spent going for a waiting cage in this level (fights aside)
    int32_t cage_state = -1;  // the level's cage as last seen (-1 none), for the log
};

Autoplay autoplay;

int32_t Button_From_Name(const std::string& name) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Portal_Button_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (name == table.entries[i].name) return table.entries[i].id;
    return -1;
}

int32_t Shop_From_Name(const std::string& name) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Shop_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (name == table.entries[i].name) return table.entries[i].id;
    return -1;
}

int32_t Storyteller_From_Name(const std::string& name) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Storyteller_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (name == table.entries[i].name) return table.entries[i].id;
    return -1;
}

const char* Storyteller_Name(int32_t teller) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Storyteller_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (table.entries[i].id == teller) return table.entries[i].name;
    return "?";
}

const char* Shop_Name(int32_t shop) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Shop_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (table.entries[i].id == shop) return table.entries[i].name;
    return "?";
}

const char* Sequence_Name(int32_t sequence) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Level_Sequence_Config];
    for (int32_t i = 0; i < table.count; ++i)
        if (table.entries[i].id == sequence) return table.entries[i].name;
    return "?";
}

void Load_Plan() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    const char* path = getenv("HOLLOWMERE_TEST_AUTOPLAY");
    if (!path) return;
    std::ifstream file(path);
    if (!file) {
        Log_Message("Test hook: autoplay plan '%s' cannot be read; the autopilot stays off.", path);
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    autoplay.plan = Parse_Autoplay_Plan(text.str(), &Test_Hook_Sequence_From_Name, &Button_From_Name, &Shop_From_Name,
                                        &Storyteller_From_Name);
    autoplay.enabled = true;
    Log_Message("Test hook: autoplay plan '%s': %d levels, %d menu lines.", path, int(autoplay.plan.levels.size()),
                int(autoplay.plan.menu_lines.size()));
}

const Autoplay_Plan_Entry* Next_Entry() {
    return autoplay.next < autoplay.plan.levels.size() ? &autoplay.plan.levels[autoplay.next] : nullptr;
}

bool Is_Entry_Level(const Autoplay_Plan_Entry* entry, const Level_Id& level) {
    return entry && int32_t(level.m_sequence_id) == entry->sequence && level.m_level_idx == entry->level_index;
}

void Read_Control(void*, Player_Control_State& state) {
    state.move = autoplay.decided.move;
    state.held = autoplay.decided.held;
    state.pressed = autoplay.decided.pressed;
}

glm::vec2 Position_Of(const Game_Simulation& simulation, Entity_Handle entity, bool* found) {
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    *found = position != nullptr;
    return position ? glm::vec2(position->position) : glm::vec2(0.0f);
}

bool Alive(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
    return !health || health->health > 0.0f;
}

// The reach of a damage action's area, as an impact warning draws it.
float Area_Warning_Radius(const Game_Simulation& simulation, Damage_Action_Config_Id action) {
    const Tweak_DB* db = simulation.configuration;
    if (!db || !Is_Valid_Damage_Action_Config_Id(action)) return 0.0f;
    const Damage_Sensor_Config_Id sensor = db->Get_Damage_Action_Config(action)->damage_sensor_id;
    return Is_Valid_Damage_Sensor_Config_Id(sensor) ? db->Get_Damage_Sensor_Config(sensor)->size * 0.5f + 0.25f : 0.0f;
}

// A bombshroom or a robo chaser whose fuse runs: it cannot be hurt any more,
// and it blows three pulses later.
bool Fusing(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Unit_AI_Bombshroom* shroom =
        simulation.components.Get<Component_Unit_AI_Bombshroom>().Find_Component(entity);
    const Component_Unit_AI_Robo_Chaser* chaser =
        simulation.components.Get<Component_Unit_AI_Robo_Chaser>().Find_Component(entity);
    return (shroom && shroom->state == 1) || (chaser && chaser->state == 1);
}

// What hurts whoever stands in it, seen before it hurts: a fusing unit's
// blast to come, left as an impact warning is, and every burning cell. Each
// fuse's start and blast is logged with how far the hero stood.
void Look_At_Fuses_And_Fires(const Game_Simulation& simulation, Autoplay_View& view) {
    std::vector<Entity_Handle> fusing;
    const auto warn = [&](Entity_Handle entity, float radius) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        if (found && view.warning_count < AUTOPLAY_WARNING_CAPACITY) view.warnings[view.warning_count++] = {at, radius};
    };
    const auto fuse = [&](Entity_Handle entity, int32_t pulses, float blast) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        const bool live = Alive(simulation, entity);
        const bool known = std::find(autoplay.fuses.begin(), autoplay.fuses.end(), entity) != autoplay.fuses.end();
        const float off = glm::length(at - view.hero);
        if (live && !known) {
            Log_Message("Test hook: autoplay step %d: a fuse starts at (%.1f, %.1f), the hero %.1f off.", int(view.step),
                        double(at.x), double(at.y), double(off));
            view.fuse_met |= off < blast + AUTOPLAY_WARNING_MARGIN;
        }
        view.in_blast_reach |= live && off < blast + AUTOPLAY_WARNING_MARGIN;
        if (!live && known)
            Log_Message("Test hook: autoplay step %d: a fuse blows after %d pulses, the hero %.1f off (the blast reaches %.1f).",
                        int(view.step), int(pulses), double(glm::length(at - view.hero)), double(blast));
        if (!live) return;
        fusing.push_back(entity);
        warn(entity, blast);
    };
    const auto& shrooms = simulation.components.Get<Component_Unit_AI_Bombshroom>();
    const float shroom_blast = Area_Warning_Radius(simulation, Damage_Action_Config_Id::bombshroom_explosion);
    for (uint32_t i = 0; i < shrooms.Count(); ++i)
        if (shrooms.Record_At(i).state == 1) fuse(shrooms.Handle_At(i), shrooms.Record_At(i).pulses, shroom_blast);
    const auto& chasers = simulation.components.Get<Component_Unit_AI_Robo_Chaser>();
    const float chaser_blast = Area_Warning_Radius(simulation, Damage_Action_Config_Id::robo_chaser_explosion);
    for (uint32_t i = 0; i < chasers.Count(); ++i)
        if (chasers.Record_At(i).state == 1) fuse(chasers.Handle_At(i), chasers.Record_At(i).pulses, chaser_blast);
    autoplay.fuses = fusing;
    // The nearest bomb body not yet lit, in a swing's reach.
    float nearest = AUTOPLAY_ATTACK_REACH;
    const auto unlit = [&](Entity_Handle entity) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        const float off = glm::length(at - view.hero);
        if (!found || !Alive(simulation, entity) || off > nearest) return;
        nearest = off;
        view.has_bomb_body = true;
        view.bomb_body = at;
    };
    for (uint32_t i = 0; i < shrooms.Count(); ++i)
        if (shrooms.Record_At(i).state == 0) unlit(shrooms.Handle_At(i));
    for (uint32_t i = 0; i < chasers.Count(); ++i)
        if (chasers.Record_At(i).state == 0) unlit(chasers.Handle_At(i));
    // A fire's flames reach no farther than its area; the warning's margin
    // keeps the hero's body off them.
    const auto& fires = simulation.components.Get<Component_Grass_Fire>();
    const float flames = Area_Warning_Radius(simulation, Damage_Action_Config_Id::environment_fire_damage_spam) - 0.25f;
    for (uint32_t i = 0; i < fires.Count(); ++i) warn(fires.Handle_At(i), std::max(flames, 0.0f));
}

// Boss 2 whirling after the hero: its arms harm whoever stands within them at
// every step, a point or two at a time (two hundred of them took a hero's
// whole health in one try). It is run from as a warning is, while it walks.
void Look_At_Twister(const Game_Simulation& simulation, Autoplay_View& view) {
    const auto& twos = simulation.components.Get<Component_Boss_2>();
    if (twos.Count() == 0 || view.warning_count >= AUTOPLAY_WARNING_CAPACITY) return;
    const int32_t state = twos.Record_At(0).header.state;
    if (state != BOSS_2_TWISTER_ENTER && state != BOSS_2_TWISTER_WALK) return;
    bool found = false;
    const glm::vec2 at = Position_Of(simulation, twos.Handle_At(0), &found);
    if (found)
        view.warnings[view.warning_count++] = {at, Area_Warning_Radius(simulation, Damage_Action_Config_Id::boss_2_base_twister_units)};
}

// A boss no swing can hurt now: neither chased nor struck (see Look_At_Boss).
Entity_Handle left_boss = ENTITY_NONE;
enum {
    MINION_ERRAND_STEPS = 200,  // steps a hub visit spends calling minions back (two or three calls)
    SPIRIT_PER_MINION = 10,     // a call costs this much spirit
    TALK_ERRAND_STEPS = 3600,   // steps a level may spend on one conversation before it is given up
};

Game_Statistics* Stats_Of(Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
}

// The shop of the next entry's errand list that stands in this hub, while its
// item is on sale and the hero can pay for it. A purchase, a closed or sold-out
// item or too little loot ends the errand (logged) and the next one follows. A
// shop that is not here stays due: it may stand in a hub further on.
Entity_Handle Errand_Shop(Game_Simulation& simulation) {
    const Autoplay_Plan_Entry* entry = Next_Entry();
    Component_Pool_Of<Component_Shop>& shops = simulation.components.Get<Component_Shop>();
    static Random_Generator unused_random;
    while (entry && autoplay.shop_next < entry->shops.size()) {
        const int32_t wanted = entry->shops[autoplay.shop_next];
        uint32_t index = 0;
        while (index < shops.Count() && shops.Record_At(index).config != wanted) ++index;
        if (index == shops.Count()) return ENTITY_NONE;
        Component_Shop& record = shops.Record_At(index);
        const Entity_Handle entity = shops.Handle_At(index);
        // A purchase raises the item's counter, or, for healing, which keeps
        // none, takes loot while the hero strikes the shop.
        const Game_Statistics* held = Stats_Of(simulation);
        const float mark = held ? float(Shop_Purchase_Count(*held, Shop_Config_Id(wanted))) * 1e6f -
                                      float(held->current_loot)
                                : 0.0f;
        const bool bought = autoplay.shop_seen && mark > autoplay.shop_mark;
        autoplay.shop_mark = mark;
        autoplay.shop_seen = true;
        const Shop_Item_Context item{simulation, unused_random, entity, Shop_Config_Id(wanted), record};
        const Shop_Item_State state = Shop_Item_Get_State(item);
        const char* outcome = bought                        ? "bought"
                              : state == SHOP_ITEM_SOLD_OUT ? "sold out"
                              : state == SHOP_ITEM_CLOSED   ? "closed"
                              : !Shop_Item_Can_Afford(item) ? "too dear"
                                                            : nullptr;
        if (!outcome) return entity;
        const Game_Statistics* stats = Stats_Of(simulation);
        Log_Message("Test hook: autoplay shop %s: %s (loot %d, next price %d).", Shop_Name(wanted), outcome,
                    stats ? int(stats->current_loot) : -1, int(Shop_Item_Get_Price(item)));
        ++autoplay.shop_next;
        autoplay.shop_seen = false;
    }
    return ENTITY_NONE;
}

bool In_The_Asteroids(const Game_Simulation& simulation);
bool In_A_Master_Quest();

// The level's healing shop while the hero is hurt enough to buy a cure there
// (Autoplay_Heal_Due); none else.
Entity_Handle Healing_Shop_Due(Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero);
    Component_Pool_Of<Component_Shop>& shops = simulation.components.Get<Component_Shop>();
    static Random_Generator unused_random;
    const Game_Statistics* stats = Stats_Of(simulation);
    bool hero_found = false;
    const glm::vec2 hero_at = Position_Of(simulation, hero, &hero_found);
    for (uint32_t i = 0; health && stats && i < shops.Count(); ++i) {
        Component_Shop& record = shops.Record_At(i);
        if (record.config != int32_t(Shop_Config_Id::shop_healing)) continue;
        const Shop_Item_Context item{simulation, unused_random, shops.Handle_At(i), Shop_Config_Id::shop_healing, record};
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, shops.Handle_At(i), &found);
        const bool on_sale = Shop_Item_Get_State(item) == SHOP_ITEM_ON_SALE;
        if (Autoplay_Heal_Due(health->health, health->max_health, on_sale, stats->current_loot,
                              Shop_Item_Get_Price(item), autoplay.in_a_fight, autoplay.healing,
                              In_The_Asteroids(simulation),
                              autoplay.healing        ? autoplay.heal_from
                              : found && hero_found ? glm::length(at - hero_at)
                                                    : 0.0f))
            return shops.Handle_At(i);
        // Leaving a master quest's level half hurt (once on its way, it goes on).
        const bool leaving = autoplay.healing ? autoplay.cure_before_leaving : autoplay.heading_out;
        if (leaving && In_A_Master_Quest() &&
            Autoplay_Cures_Before_Leaving(health->health, health->max_health, on_sale, stats->current_loot,
                                          Shop_Item_Get_Price(item))) {
            autoplay.cure_before_leaving = true;
            return shops.Handle_At(i);
        }
    }
    return ENTITY_NONE;
}

// Whether the hero stands in this hub a while to spend spirit on its minions
// (the plan's "minions" errand): while it has minions to call and spirit to pay.
bool Minion_Errand_Due(Game_Simulation& simulation) {
    const Autoplay_Plan_Entry* entry = Next_Entry();
    const Game_Statistics* stats = Stats_Of(simulation);
    if (!entry || !entry->call_minions || !stats || autoplay.minion_steps >= MINION_ERRAND_STEPS ||
        simulation.Status().Get_Level_Entry().no_minions)
        return false;
    const int32_t owned = stats->minion_count_peasant + stats->minion_count_knight + stats->minion_count_archer +
                          stats->minion_count_rogue;
    if (owned <= 0 || stats->current_spirit < SPIRIT_PER_MINION) return false;
    if (autoplay.minion_steps == 0 || autoplay.minion_steps == MINION_ERRAND_STEPS - 1)
        Log_Message("Test hook: autoplay calls its minions in the hub: %d minions, spirit %d.", int(owned),
                    int(stats->current_spirit));
    ++autoplay.minion_steps;
    return true;
}

// The talk errand: the storyteller the next plan entry wants heard, while the
// conversation with it has not ended (ENTITY_NONE when there is none here).
// A conversation runs a line a swing; one that never ends is given up after
// a while (logged).
Entity_Handle Errand_Storyteller(Game_Simulation& simulation, const Autoplay_Plan_Entry& entry) {
    if (entry.talk_to < 0 || autoplay.talk_done) return ENTITY_NONE;
    const Component_Pool_Of<Component_Storyteller>& tellers = simulation.components.Get<Component_Storyteller>();
    for (uint32_t i = 0; i < tellers.Count(); ++i) {
        const Component_Storyteller& teller = tellers.Record_At(i);
        if (teller.config != entry.talk_to) continue;
        if (teller.talking) {
            autoplay.talk_heard = true;
        } else if (autoplay.talk_heard) {
            Log_Message("Test hook: autoplay talked to %s.", Storyteller_Name(entry.talk_to));
            autoplay.talk_done = true;
            return ENTITY_NONE;
        }
        if (++autoplay.talk_steps > TALK_ERRAND_STEPS) {
            Log_Message("Test hook: autoplay talk to %s: no end to the conversation; given up.",
                        Storyteller_Name(entry.talk_to));
            autoplay.talk_done = true;
            return ENTITY_NONE;
        }
        return tellers.Handle_At(i);
    }
    return ENTITY_NONE;
}

template <typename Consider>
bool Find_Route_Goal(Game_Simulation& simulation, Consider& consider, const char*& kind);

// The goal of this level for the autopilot: a caged prisoner, then the captains,
// then the exit, or on the way to the plan's next level its portal button.
const char* goal_kind = "none";
int32_t goal_type = -1;
int32_t enemy_type = -1;  // the nearest enemy's entity type (for the log)
Entity_Handle goal_entity = ENTITY_NONE;  // what Find_Goal chose
bool goal_cage_rush = false;  // Find_Goal chose a cage whose clock runs

// Loot lying near the hero (coins at rest on the ground) and loot chests and
// pots standing near, worth a few steps aside (Autoplay_Loot_Worth_A_Detour):
// the loot pays the cures. A piece the hero has gone after for too long (out
// of reach after all) is left for the rest of the level.
bool Level_Has_Gate_To_Blast(const Game_Simulation& simulation);
bool Struck_Only_In_Reach(const Game_Simulation& simulation, Entity_Handle entity);
bool In_The_Asteroids(const Game_Simulation& simulation);

template <typename Consider>
bool Consider_Loot_Near(const Game_Simulation& simulation, glm::vec2 hero, Consider& consider) {
    bool found_any = false;
    const auto near = [&](Entity_Handle entity, bool target) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        // The level's outermost cells are walls: a piece there is out of reach.
        const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
        if (!found || at.x < 1.0f || at.y < 1.0f || at.x >= float(size.x - 1) || at.y >= float(size.y - 1) ||
            std::find(autoplay.loot_left.begin(), autoplay.loot_left.end(), entity) != autoplay.loot_left.end() ||
            !Autoplay_Loot_Worth_A_Detour(glm::length(at - hero), Line_Of_Sight(simulation, hero, at)))
            return;
        consider(entity, target);
        found_any = true;
    };
    const Component_Pool_Of<Component_Loot>& loot = simulation.components.Get<Component_Loot>();
    for (uint32_t i = 0; i < loot.Count(); ++i)
        if (loot.Record_At(i).state == LOOT_AT_REST) near(loot.Handle_At(i), false);
    const Component_Pool_Of<Component_Prop>& props = simulation.components.Get<Component_Prop>();
    for (uint32_t i = 0; i < props.Count(); ++i) {
        const Prop_Entity_Config_Id config = Prop_Entity_Config_Id(props.Record_At(i).config);
        if ((config == Prop_Entity_Config_Id::loot_chest || config == Prop_Entity_Config_Id::loot_pot) &&
            Alive(simulation, props.Handle_At(i)))
            near(props.Handle_At(i), true);
    }
    // A gun of grenades (dropped by a fleeing thief or a captain) where a
    // gate waits for them, while the hero's own is not full.
    const Component_Pool_Of<Component_Weapon_Pickup>& guns = simulation.components.Get<Component_Weapon_Pickup>();
    if (guns.Count() > 0 && simulation.configuration) {
        const Hero_Secondary_Weapon_State held = Hero_Secondary_Weapon(simulation, Level_Manager::Get_Hero_Handle(simulation));
        const Hero_Secondary_Weapon_Config* grenades =
            simulation.configuration->Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id::grenade);
        const int32_t in_hand = held.current == int32_t(Hero_Secondary_Weapon_Config_Id::grenade) ? held.bullets : 0;
        const bool gate = Level_Has_Gate_To_Blast(simulation);
        for (uint32_t i = 0; grenades && held.pending < 0 && i < guns.Count(); ++i) {
            const Component_Weapon_Pickup& gun = guns.Record_At(i);
            if (gun.weapon != Hero_Secondary_Weapon_Config_Id::grenade || gun.state == WEAPON_PICKUP_BOUGHT) continue;
            bool found = false;
            const glm::vec2 at = Position_Of(simulation, guns.Handle_At(i), &found);
            if (found && Autoplay_Gun_Worth_A_Detour(glm::length(at - hero), Line_Of_Sight(simulation, hero, at), gate,
                                                     in_hand, grenades->bullet_count))
                near(guns.Handle_At(i), false);
        }
    }
    return found_any;
}

// Counts the steps spent going after one piece of loot, a fight aside; past
// the limit the piece is left (see Consider_Loot_Near).
void Watch_Loot_Chase(Entity_Handle chased, bool fighting) {
    if (chased == ENTITY_NONE || chased != autoplay.loot_chased) {
        autoplay.loot_chased = chased;
        autoplay.loot_chase_steps = 0;
        return;
    }
    if (fighting || ++autoplay.loot_chase_steps < LOOT_CHASE_STEPS) return;
    autoplay.loot_left.push_back(chased);
    autoplay.loot_chased = ENTITY_NONE;
    Log_Message("Test hook: autoplay leaves a piece of loot it cannot reach.");
}

bool Find_Goal(const Game_Simulation& simulation, glm::vec2 hero, glm::vec2* goal, bool* is_target) {
    float best = 1e9f;
    bool found_any = false;
    const char* kind = "none";
    goal_cage_rush = false;
    const auto consider = [&](Entity_Handle entity, bool target) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        const float distance = glm::length(at - hero);
        if (!found || distance >= best) return;
        best = distance;
        *goal = at;
        *is_target = target;
        found_any = true;
        goal_kind = kind;
        goal_entity = entity;
        const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
        goal_type = type ? int32_t(type->type) : -1;
    };
    const Component_Pool_Of<Component_Portal_Level_Exit>& exits = simulation.components.Get<Component_Portal_Level_Exit>();
    if (autoplay.role == ROLE_ROUTE) {
        // The way out opens where the pressed button stood.
        kind = "exit";
        for (uint32_t i = 0; i < exits.Count(); ++i) consider(exits.Handle_At(i), false);
        if (found_any) return true;
        // The shop errand reads the shop's item through its own operations,
        // which take the world as they find it; it rests between steps.
        return Find_Route_Goal(const_cast<Game_Simulation&>(simulation), consider, kind);
    }
    // A caged prisoner: a cage whose clock runs before anything, a waiting
    // one after the loot near by (see Autoplay_Cage_Call_For).
    const Component_Pool_Of<Component_Prisoner>& prisoners = simulation.components.Get<Component_Prisoner>();
    const auto cages = [&](Autoplay_Cage_Call call) {
        for (uint32_t i = 0; i < prisoners.Count(); ++i)
            if (Autoplay_Cage_Call_For(prisoners.Record_At(i).state, autoplay.cage_steps) == call)
                consider(prisoners.Handle_At(i), true);
    };
    kind = "prisoner";
    cages(AUTOPLAY_CAGE_RUSH);
    if (found_any) {
        goal_cage_rush = true;
        return true;
    }
    kind = "loot";
    if (autoplay.loot_steps < LOOT_LEVEL_STEPS && Consider_Loot_Near(simulation, hero, consider)) return true;
    kind = "prisoner";
    cages(AUTOPLAY_CAGE_GO);
    if (found_any) return true;
    kind = "captain";
    const Component_Pool_Of<Component_Captain_Marker>& captains = simulation.components.Get<Component_Captain_Marker>();
    // A captain without a body (a boss's companion that carries the goal) falls
    // with the boss: the hero fights whatever is there instead.
    const Component_Pool_Of<Component_Physics_Body>& bodies = simulation.components.Get<Component_Physics_Body>();
    for (uint32_t i = 0; i < captains.Count(); ++i)
        if (Alive(simulation, captains.Handle_At(i)) && bodies.Find_Component(captains.Handle_At(i)))
            consider(captains.Handle_At(i), true);
    if (found_any) return true;
    kind = "exit";
    for (uint32_t i = 0; i < exits.Count(); ++i) consider(exits.Handle_At(i), false);
    if (found_any) return true;
    kind = "enemy";
    // A level won by its script or by its last enemy: hunt the enemies down,
    // a rollerball that aims or rolls only when no other is left.
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    for (const bool others_left : {true, false}) {
        for (uint32_t i = 0; i < owners.Count(); ++i)
            if (owners.Record_At(i).owner == OWNER_ENEMY && owners.Handle_At(i) != left_boss &&
                Alive(simulation, owners.Handle_At(i)) &&
                simulation.components.Get<Component_Health>().Find_Component(owners.Handle_At(i)) &&
                Autoplay_Hunts(Struck_Only_In_Reach(simulation, owners.Handle_At(i)), others_left))
                consider(owners.Handle_At(i), true);
        if (found_any) break;
    }
    return found_any;
}

// The nearest living skeleton mage worth going through the crowd for (see
// Autoplay_Summoner_First), where Autoplay_Mages_Before_Their_Bands says so
// (in the asteroids' last shower but one the bands the mages raised round
// the hero, fought as they came, took its last 240 health in some 3000
// steps); it becomes the goal (goal_kind "summoner").
bool Summoner_Goal(const Game_Simulation& simulation, glm::vec2 hero, glm::vec2* goal) {
    if (!simulation.processors[SIM_PROCESSOR_GAME_STATUS] ||
        !Autoplay_Mages_Before_Their_Bands(
            const_cast<Game_Simulation&>(simulation).Status().Get_Sequence_Config().world_config_id,
            In_The_Asteroids(simulation),
            autoplay.level.m_sequence_id == Level_Sequence_Config_Id::quest_master_3 && autoplay.level.m_level_idx == 2))
        return false;
    const Component_Pool_Of<Component_Unit_AI_Skellington_Mage>& mages =
        simulation.components.Get<Component_Unit_AI_Skellington_Mage>();
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    float best = 1e9f;
    for (uint32_t i = 0; i < mages.Count(); ++i) {
        const Entity_Handle mage = mages.Handle_At(i);
        const Component_Owner* owner = owners.Find_Component(mage);
        if (!owner || owner->owner != OWNER_ENEMY || !Alive(simulation, mage) ||
            !simulation.components.Get<Component_Health>().Find_Component(mage))
            continue;
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, mage, &found);
        const float distance = glm::length(at - hero);
        if (!found || distance >= best || !Autoplay_Summoner_First(distance, Line_Of_Sight(simulation, hero, at)))
            continue;
        best = distance;
        *goal = at;
        goal_kind = "summoner";
        goal_entity = mage;
        const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(mage);
        goal_type = type ? int32_t(type->type) : -1;
    }
    return best < 1e9f;
}

// The living sheep of the level, each handed to `take` when given; their number.
template <typename Take>
int32_t Each_Sheep(const Game_Simulation& simulation, Take take) {
    int32_t count = 0;
    const Component_Pool_Of<Component_Unit_AI_Animal_Idler>& animals =
        simulation.components.Get<Component_Unit_AI_Animal_Idler>();
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    for (uint32_t i = 0; i < animals.Count(); ++i) {
        const Entity_Handle entity = animals.Handle_At(i);
        const Component_Entity_Type* type = types.Find_Component(entity);
        if (!type || type->type != int32_t(Entity_Type::et_unit_env_sheep) || !Alive(simulation, entity)) continue;
        ++count;
        take(entity);
    }
    return count;
}

int32_t Sheep_Grazing(const Game_Simulation& simulation) {
    return Each_Sheep(simulation, [](Entity_Handle) {});
}

// Whether the portal the entry names stands on this level.
bool Own_Way_Here(const Game_Simulation& simulation, const Autoplay_Plan_Entry& entry) {
    switch (entry.way) {
    case AUTOPLAY_WAY_QUEST: {
        const auto& stones = simulation.components.Get<Component_Quest_Portal_Marker>();
        for (uint32_t i = 0; i < stones.Count(); ++i)
            if (stones.Record_At(i).quest == entry.sequence) return true;
        const auto& masters = simulation.components.Get<Component_Master_Quest_Portal>();
        for (uint32_t i = 0; i < masters.Count(); ++i)
            if (masters.Record_At(i).quest == entry.sequence) return true;
        return false;
    }
    case AUTOPLAY_WAY_BOSS: return simulation.components.Get<Component_Boss_Portal_Button>().Count() > 0;
    case AUTOPLAY_WAY_FINAL: return simulation.components.Get<Component_Final_Boss_Portal>().Count() > 0;
    case AUTOPLAY_WAY_SHEEP: return Sheep_Grazing(simulation) > 0;
    case AUTOPLAY_WAY_BUTTON: {
        const auto& buttons = simulation.components.Get<Component_Portal_Button>();
        for (uint32_t i = 0; i < buttons.Count(); ++i)
            if (buttons.Record_At(i).config == entry.via_button_id) return true;
        return false;
    }
    default: return false;
    }
}

// The death room's button, where a fallen hero wakes: it leads back to the hub
// the quest was entered from (locked until the taxman has had his say).
bool Death_Room_Button_Here(const Game_Simulation& simulation) {
    // The second hub has one of these buttons too; only the death room's leads on.
    if (autoplay.level.m_sequence_id != Level_Sequence_Config_Id::meta ||
        autoplay.level.m_level_idx != int32_t(Meta_Level_Id::death_room))
        return false;
    const auto& buttons = simulation.components.Get<Component_Portal_Button>();
    for (uint32_t i = 0; i < buttons.Count(); ++i)
        if (buttons.Record_At(i).config == int32_t(Portal_Button_Config_Id::death_room_button)) return true;
    return false;
}

// Whether the hero can walk on from here (else the level tools' jump takes it):
// through the entry's own portal, or out of the death room on the way to it.
bool Way_Here(const Game_Simulation& simulation, const Autoplay_Plan_Entry& entry) {
    return Own_Way_Here(simulation, entry) || Death_Room_Button_Here(simulation);
}

// On a hub, the way to the plan's next level, as a player goes: a quest stone
// holding its reward is struck first (the coins, and the next quest opens only
// then), then the errands, then the portal the entry names.
template <typename Consider>
bool Find_Route_Goal(Game_Simulation& simulation, Consider& consider, const char*& kind) {
    bool found_any = false;
    const auto take = [&](Entity_Handle entity, bool target) {
        consider(entity, target);
        found_any = true;
    };
    const Component_Pool_Of<Component_Quest_Portal_Marker>& stones =
        simulation.components.Get<Component_Quest_Portal_Marker>();
    kind = "reward";
    for (uint32_t i = 0; i < stones.Count(); ++i)
        if (stones.Record_At(i).state == QUEST_PORTAL_REWARD_WAITING) take(stones.Handle_At(i), true);
    if (found_any) return true;
    // The reward of the quest just done, fallen on the map: gathered before
    // the errands and the way on (see Autoplay_Gathers_On_The_Map).
    kind = "loot";
    const Component_Pool_Of<Component_Loot>& loot = simulation.components.Get<Component_Loot>();
    for (uint32_t i = 0; autoplay.loot_steps < LOOT_LEVEL_STEPS && i < loot.Count(); ++i) {
        const Component_Loot& piece = loot.Record_At(i);
        const bool given_up = std::find(autoplay.loot_left.begin(), autoplay.loot_left.end(), loot.Handle_At(i)) !=
                              autoplay.loot_left.end();
        if (piece.state >= 0 && piece.state <= LOOT_AT_REST &&
            Autoplay_Gathers_On_The_Map(piece.config == Loot_Config_Id::loot_quest_complete_meta_reward, given_up))
            take(loot.Handle_At(i), false);
    }
    if (found_any) return true;
    kind = "shop";
    const Entity_Handle shop = Errand_Shop(simulation);
    if (shop != ENTITY_NONE) {
        take(shop, true);
        return true;
    }
    if (Minion_Errand_Due(simulation)) return false;  // the hero stands still and calls
    const Autoplay_Plan_Entry* entry = Next_Entry();
    if (!entry) return false;
    const Entity_Handle teller = Errand_Storyteller(simulation, *entry);
    if (teller != ENTITY_NONE) {
        kind = "talk";
        take(teller, true);
        return true;
    }
    const bool own_way = Own_Way_Here(simulation, *entry);
    if (own_way && entry->way == AUTOPLAY_WAY_QUEST) {
        kind = "quest stone";
        bool locked = false;
        for (uint32_t i = 0; i < stones.Count(); ++i) {
            if (stones.Record_At(i).quest != entry->sequence) continue;
            locked |= stones.Record_At(i).state == QUEST_PORTAL_LOCKED;
            take(stones.Handle_At(i), true);
        }
        const Component_Pool_Of<Component_Master_Quest_Portal>& masters =
            simulation.components.Get<Component_Master_Quest_Portal>();
        for (uint32_t i = 0; i < masters.Count(); ++i)
            if (masters.Record_At(i).quest == entry->sequence) take(masters.Handle_At(i), true);
        if (locked && !autoplay.way_locked_logged) {
            autoplay.way_locked_logged = true;
            Log_Message("Test hook: autoplay finds the stone of %s locked.", Sequence_Name(entry->sequence));
        }
        return found_any;
    }
    if (own_way && entry->way == AUTOPLAY_WAY_BOSS) {
        kind = "boss portal";
        const Component_Pool_Of<Component_Boss_Portal_Button>& bosses =
            simulation.components.Get<Component_Boss_Portal_Button>();
        for (uint32_t i = 0; i < bosses.Count(); ++i) take(bosses.Handle_At(i), true);
        return found_any;
    }
    if (own_way && entry->way == AUTOPLAY_WAY_FINAL) {
        kind = "final portal";
        const Component_Pool_Of<Component_Final_Boss_Portal>& finals =
            simulation.components.Get<Component_Final_Boss_Portal>();
        for (uint32_t i = 0; i < finals.Count(); ++i) take(finals.Handle_At(i), true);
        return found_any;
    }
    if (own_way && entry->way == AUTOPLAY_WAY_SHEEP) {
        // The sheep hunt: the way to the great sheep opens where enough of
        // them have fallen, and the hero walks through it (the exit above).
        kind = "sheep";
        Each_Sheep(simulation, [&](Entity_Handle sheep) { take(sheep, true); });
        return found_any;
    }
    kind = "button";
    const int32_t button = own_way ? entry->via_button_id : int32_t(Portal_Button_Config_Id::death_room_button);
    const Component_Pool_Of<Component_Portal_Button>& buttons = simulation.components.Get<Component_Portal_Button>();
    bool locked = false;
    for (uint32_t i = 0; i < buttons.Count(); ++i)
        locked |= buttons.Record_At(i).config == button &&
                  buttons.Record_At(i).state == 0;  // locked until someone here has had their say
    if (!locked) {
        for (uint32_t i = 0; i < buttons.Count(); ++i)
            if (buttons.Record_At(i).config == button) take(buttons.Handle_At(i), true);
        return found_any;
    }
    // A locked button waits for a conversation: the hero talks to whoever is
    // there, a swing of the axe at a time.
    kind = "storyteller";
    const Component_Pool_Of<Component_Storyteller>& tellers = simulation.components.Get<Component_Storyteller>();
    for (uint32_t i = 0; i < tellers.Count(); ++i) take(tellers.Handle_At(i), true);
    return found_any;
}

bool Toward_Point(glm::vec2 from, glm::vec2 to, glm::vec2* direction) {
    const float length = glm::length(to - from);
    if (!(length > 1e-4f)) return false;
    *direction = (to - from) / length;
    return true;
}

// The damage type of the strongest swing of the hero's weapon (the last of
// its chain); -1 when the weapon is not known.
int32_t Strongest_Swing(const Game_Simulation& simulation) {
    const Component_Hero* hero =
        simulation.components.Get<Component_Hero>().Find_Component(Level_Manager::Get_Hero_Handle(simulation));
    if (!hero || !simulation.configuration) return -1;
    static const Damage_Action_Config_Id LAST_SWING[] = {Damage_Action_Config_Id::hero_axe_basic_quick_last,
                                                         Damage_Action_Config_Id::hero_axe_golden_quick_last,
                                                         Damage_Action_Config_Id::hero_club_crystal_quick_last};
    if (hero->primary_weapon < 0 || hero->primary_weapon >= int32_t(std::size(LAST_SWING))) return -1;
    const Damage_Action_Config* action = simulation.configuration->Get_Damage_Action_Config(LAST_SWING[hero->primary_weapon]);
    return action ? int32_t(action->damage_type) : -1;
}

// Whether no swing of the hero's weapon can hurt the body: it resists the
// strongest of them (a metal wall; a castle wall before the crystal club), so
// it stands like a rock.
bool Proof_Against_Every_Swing(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Damage_Resistance* resistance =
        simulation.components.Get<Component_Damage_Resistance>().Find_Component(entity);
    return resistance && !Autoplay_Swing_Breaks(resistance->flags, Strongest_Swing(simulation));
}

// The damage type of the burst of the grenades the hero holds (with one left
// at least); -1 for no grenade in hand.
int32_t Blast_In_Hand(const Game_Simulation& simulation) {
    const Hero_Secondary_Weapon_State gun = Hero_Secondary_Weapon(simulation, Level_Manager::Get_Hero_Handle(simulation));
    if (gun.current != int32_t(Hero_Secondary_Weapon_Config_Id::grenade) || gun.bullets <= 0 || !simulation.configuration)
        return -1;
    const Damage_Action_Config* burst = simulation.configuration->Get_Damage_Action_Config(Damage_Action_Config_Id::hero_grenade);
    return burst ? int32_t(burst->damage_type) : -1;
}

// A standing gate that no swing of the hero's weapon breaks but a grenade's
// burst (of `blast` damage type) does.
bool Gate_To_Blast(const Game_Simulation& simulation, Entity_Handle entity, int32_t blast) {
    const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
    const Component_Damage_Resistance* resistance =
        simulation.components.Get<Component_Damage_Resistance>().Find_Component(entity);
    return blast >= 0 && type &&
           (type->type == int32_t(Entity_Type::et_wall_castle_gate) || type->type == int32_t(Entity_Type::et_wall_gate)) &&
           Alive(simulation, entity) && Proof_Against_Every_Swing(simulation, entity) && resistance &&
           Autoplay_Swing_Breaks(resistance->flags, blast);
}

// Whether a gate of the level waits for the grenades (held or not).
bool Level_Has_Gate_To_Blast(const Game_Simulation& simulation) {
    const Damage_Action_Config* burst =
        simulation.configuration ? simulation.configuration->Get_Damage_Action_Config(Damage_Action_Config_Id::hero_grenade)
                                 : nullptr;
    if (!burst) return false;
    const Component_Pool_Of<Component_Damage_Resistance>& resistant = simulation.components.Get<Component_Damage_Resistance>();
    for (uint32_t i = 0; i < resistant.Count(); ++i)
        if (Gate_To_Blast(simulation, resistant.Handle_At(i), int32_t(burst->damage_type))) return true;
    return false;
}

// The cells under the level's still bodies (signs, statues, rocks, trees,
// buildings): the walkable mask knows only the ground and its walls.
// Gates and wooden walls break under the axe: their cells count as open, and
// the hero hits whatever of them stands in its way. A wall no swing can hurt
// is a wall like any other.
void Close_Static_Bodies(const Game_Simulation& simulation, Cell_Mask& open) {
    autoplay.breakable_count = 0;
    autoplay.blastable_count = 0;
    const int32_t blast = Blast_In_Hand(simulation);
    const Component_Pool_Of<Component_Physics_Body>& bodies = simulation.components.Get<Component_Physics_Body>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    for (uint32_t i = 0; i < bodies.Count(); ++i) {
        const Component_Physics_Body& body = bodies.Record_At(i);
        const int32_t kind = body.kind_and_shape & 15;
        if (kind != STATIC_MOVING_KIND && kind != STATIC_KIND) continue;
        bool found = false;
        const Entity_Handle entity = bodies.Handle_At(i);
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        if (!found) continue;
        const Component_Health* health = healths.Find_Component(entity);
        const Component_Owner* owner = owners.Find_Component(entity);
        if (health && health->health > 0.0f && (!owner || owner->owner != OWNER_ENEMY) &&
            !Proof_Against_Every_Swing(simulation, entity)) {
            open.Set(int32_t(std::floor(at.x)), int32_t(std::floor(at.y)));
            if (autoplay.breakable_count < BREAKABLE_CAPACITY) autoplay.breakables[autoplay.breakable_count++] = at;
            continue;
        }
        // A gate that waits for the grenades in hand: open to the way, blown
        // open from a post on it (Autoplay_Throw_Post).
        if ((!owner || owner->owner != OWNER_ENEMY) && Gate_To_Blast(simulation, entity, blast)) {
            open.Set(int32_t(std::floor(at.x)), int32_t(std::floor(at.y)));
            if (autoplay.blastable_count < BREAKABLE_CAPACITY) autoplay.blastables[autoplay.blastable_count++] = at;
            continue;
        }
        const float reach = std::min(body.size, 3.0f) + HERO_RADIUS;
        for (int32_t y = int32_t(std::floor(at.y - reach)); y <= int32_t(std::floor(at.y + reach)); ++y)
            for (int32_t x = int32_t(std::floor(at.x - reach)); x <= int32_t(std::floor(at.x + reach)); ++x) {
                // The cell's nearest point to the body's centre.
                const glm::vec2 near(std::clamp(at.x, float(x), float(x + 1)), std::clamp(at.y, float(y), float(y + 1)));
                if (glm::length(near - at) < reach - 0.5f) open.Clear(x, y);
            }
    }
}

void Look_At_Guns(const Game_Simulation& simulation, Autoplay_Boss_View& boss);

// Whether the hero has more than half its health.
bool Hero_Hale(const Game_Simulation& simulation) {
    const Component_Health* own =
        simulation.components.Get<Component_Health>().Find_Component(Level_Manager::Get_Hero_Handle(simulation));
    return !own || own->health > 0.5f * own->max_health;
}

// The standing buildings that send the enemy's soldiers.
void Look_At_Spawners(const Game_Simulation& simulation, Autoplay_Boss_View& boss) {
    const Component_Pool_Of<Component_Spawner>& spawners = simulation.components.Get<Component_Spawner>();
    for (uint32_t i = 0; i < spawners.Count() && boss.spawner_count < AUTOPLAY_BOSS_SPAWNER_CAPACITY; ++i) {
        const Entity_Handle entity = spawners.Handle_At(i);
        const Component_Owner* owner = simulation.components.Get<Component_Owner>().Find_Component(entity);
        const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
        bool at = false;
        const glm::vec2 p = Position_Of(simulation, entity, &at);
        if (!at || !owner || owner->owner != OWNER_ENEMY || !health || !(health->health > 0.0f)) continue;
        const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
        boss.spawner_archers[boss.spawner_count] =
            type && type->type == int32_t(Entity_Type::et_boss_crystal_skellington_archer_1);
        boss.spawners[boss.spawner_count++] = p;
        if (const Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
            boss.spawner_radius = std::max(boss.spawner_radius, std::clamp(body->size, 0.0f, 2.0f));
    }
}
// The level's open ground for the posts round a boss shot from afar.
Cell_Mask boss_ground;

// Where the hero shoots boss 6 from: beyond the reach of its bullets, but in
// the stage of its meteorite rings inside the nearest ring (its aimed bullets
// reach there; the rings would fall on a hero beyond). In its last stage it
// follows the hero with rings of bullets: the hero keeps beyond their reach,
// circling it (the post turns round the boss off the level's edge).
// Once its health is below the third stage's end, the last stage comes at
// the shell's next rise: the hero is out of its bullets' reach by then.
float Boss_6_Gun_Post(const Game_Simulation& simulation, Entity_Handle entity, const Component_Boss_6& record) {
    const Boss_6_Config* config = simulation.configuration->Get_Boss_6_Config(Boss_6_Config_Id(0));
    const Projectile_Bullet_Config* bullet =
        simulation.configuration->Get_Projectile_Bullet_Config(Projectile_Bullet_Config_Id::boss_6_bullet_basic);
    const Bullet_Spawn_Config* spawn =
        bullet ? simulation.configuration->Get_Bullet_Spawn_Config(bullet->bullet_spawn_cfg_id) : nullptr;
    if (!config || !bullet || !spawn) return 0.0f;
    if (record.header.stage == 3 && !(Boss_Health_Ratio(simulation, entity) < config->stage_config[2].escalate_health)) {
        const glm::vec4& rings = config->attack_3_meteorite_radius_steps;
        return std::min(std::min(rings.x, rings.y), std::min(rings.z, rings.w)) - 2.0f;
    }
    return spawn->spawn_offset_directional + spawn->spawn_speed * bullet->lifetime + AUTOPLAY_OUT_OF_REACH;
}

// Boss 6 behind its shell: the sphere is open only while the shell is down.
// The shell is best shot from afar (it hurts on touch, and the boss drops a
// gun near a hero without one); the sphere, down on the ground and firing
// nothing while it is open, is struck: a swing hurts it more than the gun.
// In its last stage its rings of bullets come at once when the shell is up
// again: the hero leaves as soon as the rise is warned.
void Look_At_Boss_6_Shield(const Game_Simulation& simulation, Entity_Handle entity, const Component_Boss_6& record,
                           Autoplay_Boss_View& boss) {
    boss.vulnerable = record.shield_scale < 0.1f && !(record.header.stage >= 4 && Boss_6_Shield_Warned(record));
    boss.open_briefly = true;
    boss.fought_with_gun = true;
    boss.strike_when_open = true;
    boss.chases = record.header.stage >= 4;
    boss.gun_post = Boss_6_Gun_Post(simulation, entity, record);
    Look_At_Guns(simulation, boss);
}


// Whether the hero carries a loaded gun (or one about to come to its hand), and
// the gun lying nearest to it.
void Look_At_Guns(const Game_Simulation& simulation, Autoplay_Boss_View& boss) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const Hero_Secondary_Weapon_State gun = Hero_Secondary_Weapon(simulation, hero);
    boss.hero_armed = (gun.current >= 0 && gun.bullets >= 1) || gun.pending >= 0;
    boss.hero_hale = Hero_Hale(simulation);
    const Component_Pool_Of<Component_Weapon_Pickup>& pickups = simulation.components.Get<Component_Weapon_Pickup>();
    float nearest = 1e9f;
    // The ground as the way is found over it: walls and rocks standing on it closed.
    boss_ground = Level_Manager::Get_Walkable_Mask(simulation);
    Close_Static_Bodies(simulation, boss_ground);
    // A post is kept off the props too (the arena's fence among them): they
    // are walked round, not broken, on the way there.
    for (int32_t i = 0; i < autoplay.breakable_count; ++i)
        boss_ground.Clear(int32_t(std::floor(autoplay.breakables[i].x)), int32_t(std::floor(autoplay.breakables[i].y)));
    boss.ground = &boss_ground;
    for (uint32_t i = 0; i < pickups.Count(); ++i) {
        bool at = false;
        const glm::vec2 p = Position_Of(simulation, pickups.Handle_At(i), &at);
        const float distance = glm::length(p - glm::vec2(Level_Manager::Get_Hero_Position(simulation)));
        if (!at || distance >= nearest) continue;
        nearest = distance;
        boss.has_pickup = true;
        boss.pickup = p;
    }
}

// The boss of the level, if any, as a player sees its fight: whether it waits
// for the hero, whether a swing can hurt it now, and what brings it down.
Autoplay_Boss_View Look_At_Boss(const Game_Simulation& simulation, Entity_Handle* boss_entity) {
    Autoplay_Boss_View boss;
    *boss_entity = ENTITY_NONE;
    const char* trigger = nullptr;
    char name[64];
    const auto found = [&](Entity_Handle entity, int32_t state, const char* kind) {
        bool at = false;
        const glm::vec2 p = Position_Of(simulation, entity, &at);
        const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
        boss.present = at;
        boss.at = position ? position->position : glm::vec3(p, 0.0f);
        boss.waiting = state == 0;
        boss.state = state;
        *boss_entity = entity;
        // Its body, or the wider reach its hits are taken in (the eye's).
        if (const Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
            boss.radius = std::clamp(body->size, 0.0f, 4.0f);
        if (const Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(entity))
            boss.radius = std::max(boss.radius, std::clamp(sensor->size, 0.0f, 4.0f));
        snprintf(name, sizeof name, "Boss %s Start Trigger", kind);
        trigger = name;
    };
    const auto& skulls = simulation.components.Get<Component_Boss_1_Skull>();
    const auto& twos = simulation.components.Get<Component_Boss_2>();
    const auto& threes = simulation.components.Get<Component_Boss_3>();
    const auto& fours = simulation.components.Get<Component_Boss_4>();
    const auto& fives = simulation.components.Get<Component_Boss_5>();
    const auto& sixes = simulation.components.Get<Component_Boss_6>();
    const auto& sheep = simulation.components.Get<Component_Boss_Sheep>();
    const auto& directors = simulation.components.Get<Component_Boss_Director>();
    if (skulls.Count() > 0) found(skulls.Handle_At(0), skulls.Record_At(0).header.state, "1");
    else if (twos.Count() > 0) found(twos.Handle_At(0), twos.Record_At(0).header.state, "2");
    else if (threes.Count() > 0) {
        found(threes.Handle_At(0), threes.Record_At(0).header.state, "3");
        // Open only on the ground, between its crash and its rise.
        const Component_Status_Byte* hittable =
            simulation.components.Get<Component_Status_Byte>().Find_Component(threes.Handle_At(0));
        boss.vulnerable = !hittable || hittable->flags != 0;
        boss.open_briefly = boss.wait_between_windows = true;
        // Over the generator it will crash on: the hero waits at the crash's
        // edge, to be at the boss as soon as it lands.
        const int32_t state = threes.Record_At(0).header.state;
        if (state == BOSS_3_STATE_CHARGING || state == BOSS_3_STATE_CRASHING) boss.stand_off = CRUSHER_LANDING_EDGE;
        // The generators it may crash on next.
        const Component_Boss_3& record = threes.Record_At(0);
        for (int32_t i = 0; i < record.generator_count && boss.generator_count < AUTOPLAY_BOSS_GENERATOR_CAPACITY; ++i) {
            const Component_Health* health =
                simulation.components.Get<Component_Health>().Find_Component(record.generators[i].entity);
            const Component_Position* at =
                simulation.components.Get<Component_Position>().Find_Component(record.generators[i].entity);
            if (Alive(simulation, record.generators[i].entity) && health && health->health > 0.0f && at)
                boss.generators[boss.generator_count++] = at->position;
        }
    } else if (sixes.Count() > 0) {
        found(sixes.Handle_At(0), sixes.Record_At(0).header.state, "6");
        Look_At_Boss_6_Shield(simulation, sixes.Handle_At(0), sixes.Record_At(0), boss);
    }
    else if (sheep.Count() > 0) {
        // Open only while it catches its breath and while it shoots; the sheep
        // its meteorites bring are many and weak.
        const Component_Boss_Sheep& record = sheep.Record_At(0);
        found(sheep.Handle_At(0), record.header.state, "Sheep");
        boss.vulnerable = record.hittable != 0;
        boss.open_briefly = true;
    }
    else if (fours.Count() > 0) {
        const Component_Boss_4& record = fours.Record_At(0);
        found(fours.Handle_At(0), record.header.state, "4");
        // Its shield holds while one of its generators stands.
        const Component_Pool_Of<Component_Shield_Generator>& shields = simulation.components.Get<Component_Shield_Generator>();
        for (uint32_t i = 0; i < shields.Count() && boss.generator_count < AUTOPLAY_BOSS_GENERATOR_CAPACITY; ++i) {
            const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(shields.Handle_At(i));
            const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(shields.Handle_At(i));
            if (health && health->health > 0.0f && at) boss.generators[boss.generator_count++] = at->position;
        }
        boss.generators_shield = true;
        boss.vulnerable = record.hittable && boss.generator_count == 0;
    } else if (fives.Count() > 0) {
        const Component_Boss_5& record = fives.Record_At(0);
        const int32_t state = record.header.state;
        found(fives.Handle_At(0), state, "5");
        // It can be hurt only on the ground, stunned, and as the eye.
        boss.vulnerable = state == BOSS_5_STATE_STUNNED ||
                          (state >= BOSS_5_STATE_EYE_LANDS && state <= BOSS_5_STATE_EYE_SHOOTS);
        if (const Boss_5_Config* config = simulation.configuration->Get_Boss_5_Config(Boss_5_Config_Id(0)))
            boss.stun_reach = config->generator_stun_range + 1.5f;
        // Only hunting, attacking or waiting after an attack does a generator's
        // zap bring it down; rising or escalating it shrugs the zap off.
        boss.stun_ready = state == BOSS_5_STATE_HUNT || state == BOSS_5_STATE_METEORITES ||
                          state == BOSS_5_STATE_SHOOTERS || state == BOSS_5_STATE_AFTER_ATTACK;
        const Component_Pool_Of<Component_Boss_5_Generator>& generators =
            simulation.components.Get<Component_Boss_5_Generator>();
        for (uint32_t i = 0; i < generators.Count() && boss.generator_count < AUTOPLAY_BOSS_GENERATOR_CAPACITY; ++i) {
            if (generators.Record_At(i).state != BOSS_5_GENERATOR_IDLE) continue;
            const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(generators.Handle_At(i));
            if (at) boss.generators[boss.generator_count++] = at->position;
        }
        Look_At_Spawners(simulation, boss);
        boss.hero_hale = Hero_Hale(simulation);
    } else if (directors.Count() > 0) {
        found(directors.Handle_At(0), directors.Record_At(0).state, "Director");
        boss.vulnerable = false;  // it only complains; the show ends on a pause
    }
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    if (boss.present && trigger && level) boss.has_trigger = level->Get_Named_Area_Center(trigger, &boss.trigger);
    return boss;
}

// What the boss status line leaves out: the rage the hero holds for a boss's
// window, and the enemy spawners still feeding the fight.
void Log_Rage_And_Spawners(const Game_Simulation& simulation, int32_t step) {
    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    int32_t spawners = 0;
    const Component_Pool_Of<Component_Spawner>& buildings = simulation.components.Get<Component_Spawner>();
    for (uint32_t i = 0; i < buildings.Count(); ++i) {
        const Component_Owner* owner = simulation.components.Get<Component_Owner>().Find_Component(buildings.Handle_At(i));
        spawners += owner && owner->owner == OWNER_ENEMY ? 1 : 0;
    }
    Log_Message("Test hook: autoplay step %d: rage %.2f; %d enemy spawners stand.", int(step),
                stats ? double(stats->current_rage) : -1.0, int(spawners));
}

// The Sheep's fight at each change of its state: what its last run of jumps,
// breath or shots cost each side, and how many of its angry sheep press the
// hero (within a few steps of it) or stand in the arena.
void Log_Sheep_State(const Game_Simulation& simulation, int32_t step, glm::vec2 hero_at) {
    const auto& sheep = simulation.components.Get<Component_Boss_Sheep>();
    if (sheep.Count() == 0 || sheep.Record_At(0).header.state == autoplay.sheep_state) return;
    const Component_Boss_Sheep& record = sheep.Record_At(0);
    constexpr float PRESSING = 3.0f;
    int32_t near = 0, all = 0;
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    for (uint32_t i = 0; i < types.Count(); ++i) {
        if (types.Record_At(i).type != int32_t(Entity_Type::et_unit_sheep_angry) || !Alive(simulation, types.Handle_At(i)))
            continue;
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, types.Handle_At(i), &found);
        ++all;
        near += found && glm::length(at - hero_at) < PRESSING ? 1 : 0;
    }
    const Component_Health* boss = simulation.components.Get<Component_Health>().Find_Component(sheep.Handle_At(0));
    const Component_Health* own =
        simulation.components.Get<Component_Health>().Find_Component(Level_Manager::Get_Hero_Handle(simulation));
    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    Log_Message("Test hook: autoplay step %d: the Sheep goes from state %d to %d in stage %d, its health %.0f; hero "
                "health %.0f, minions %d, spirit %d, rage %.2f; angry sheep %d near the hero, %d in all.",
                int(step), int(autoplay.sheep_state), int(record.header.state), int(record.header.stage),
                boss ? double(boss->health) : -1.0, own ? double(own->health) : -1.0,
                int(Count_Player_Minions(simulation, Level_Manager::Get_Hero_Handle(simulation))),
                stats ? int(stats->current_spirit) : -1, stats ? double(stats->current_rage) : -1.0, int(near),
                int(all));
    autoplay.sheep_state = record.header.state;
}

// Boss 6's cross beams, from their warning to the end of the attack: each
// runs out from the sphere, a lane the hero steps off (round behind the body
// when it stands beside it).
void Look_At_Cross_Beams(const Game_Simulation& simulation, Autoplay_View& view) {
    const auto& sixes = simulation.components.Get<Component_Boss_6>();
    if (sixes.Count() == 0 || !Boss_6_Beams_Out(sixes.Record_At(0))) return;
    const Component_Position* boss = simulation.components.Get<Component_Position>().Find_Component(sixes.Handle_At(0));
    if (!boss) return;
    for (const Boss_6_Weapon& beam : sixes.Record_At(0).weapons) {
        if (view.lane_count >= AUTOPLAY_LANE_CAPACITY) break;
        glm::vec2 direction(0.0f);
        if (!Toward_Point(glm::vec2(0.0f), beam.direction, &direction)) continue;
        view.lanes[view.lane_count++] = {glm::vec2(boss->position), direction, 0.0f, 0.0f};
    }
}

// The shots of the crusher's beam fly on after it has stopped burning, and
// shock the hero where it stands: each one near and coming is a lane like a
// bullet's, a wider one. (The cube's sweeping beams are fought through: the
// swings while they turn were worth more than the hits they cost.)
void Look_At_Beam_Shots(const Game_Simulation& simulation, Autoplay_View& view) {
    // While the beam burns, its own lane from the boss's body leads the hero
    // round behind it; its shots' lanes would pull the hero aside instead.
    for (int32_t i = 0; i < view.lane_count; ++i)
        if (view.lanes[i].from_body > 0.0f) return;
    const Component_Pool_Of<Component_Projectile_Beam>& shots = simulation.components.Get<Component_Projectile_Beam>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    const Component_Pool_Of<Component_Damage_Area>& areas = simulation.components.Get<Component_Damage_Area>();
    const auto& crushers = simulation.components.Get<Component_Boss_3>();
    for (uint32_t i = 0; i < shots.Count() && view.lane_count < AUTOPLAY_LANE_CAPACITY; ++i) {
        // A shot carries its damage, not an owner: the crusher's are its shooter's.
        const Component_Damage_Area* area = areas.Find_Component(shots.Handle_At(i));
        const Component_Position* at = positions.Find_Component(shots.Handle_At(i));
        glm::vec2 direction(0.0f);
        if (!area || !crushers.Find_Component(area->source) || !at ||
            !Toward_Point(glm::vec2(0.0f), shots.Record_At(i).direction, &direction))
            continue;
        const glm::vec2 to_hero = view.hero - glm::vec2(at->position);
        if (glm::length(to_hero) > AUTOPLAY_BULLET_SEEN || glm::dot(to_hero, direction) < -AUTOPLAY_BEAM_SHOT_KEEP_OFF)
            continue;
        view.lanes[view.lane_count++] = {glm::vec2(at->position), direction, AUTOPLAY_BEAM_SHOT_KEEP_OFF};
    }
}

// Whether the level is won when its script has sent its last enemies.
bool Won_By_Script(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] &&
           const_cast<Game_Simulation&>(simulation).Status().Get_Level_Entry().level_goal == Level_Goal::script_done;
}

// The fourth world's rollerballs come among its robots, many at a time: one
// roll stuns the hero, and the next finds it stunned (in its second quest
// the hero swung 34 times in 1650 steps and fell). There, a rollerball that
// has taken its aim runs a lane the hero leaves sideways, as far as the roll
// still carries its damage. The master asteroids' showers rain them by the
// dozen onto small islands: there the lanes are left alike (dashing), but a
// ball not aiming or rolling is gone for like any enemy. Elsewhere they are
// fought as they come: the same lanes, without an end, cost world 2's fourth
// quest in stage 2.
bool In_A_Master_Quest();

bool Among_The_Robots(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] &&
           const_cast<Game_Simulation&>(simulation).Status().Get_Sequence_Config().world_config_id ==
               World_Config_Id::world_4;
}

// The master asteroids: a master quest's level won by its script.
bool In_The_Asteroids(const Game_Simulation& simulation) {
    return In_A_Master_Quest() && Won_By_Script(simulation);
}

// Whether the enemy is a rollerball to strike only in a swing's reach now
// (see Autoplay_Struck_Only_In_Reach).
bool Struck_Only_In_Reach(const Game_Simulation& simulation, Entity_Handle entity) {
    // A bombshroom or robo chaser is never walked at: it comes to the hero, and
    // a swing in reach fells it. Walked at, it touched the hero first and lit
    // its fuse, and its blast lit the fuses of those packed round it (boss 2
    // throws them by fours).
    if (simulation.components.Get<Component_Unit_AI_Bombshroom>().Find_Component(entity) ||
        simulation.components.Get<Component_Unit_AI_Robo_Chaser>().Find_Component(entity))
        return true;
    const bool robots = Among_The_Robots(simulation);
    if (!robots && !In_The_Asteroids(simulation)) return false;
    const Component_Unit_AI_Rollerball* ball =
        simulation.components.Get<Component_Unit_AI_Rollerball>().Find_Component(entity);
    return ball && Autoplay_Struck_Only_In_Reach(ball->state, robots);
}

// A lane `reach` long along `heading` from the living body `entity` (none for
// a reach of 0 or less or no heading): a roll's or a dash's line.
void Add_Body_Lane(const Game_Simulation& simulation, Autoplay_View& view, Entity_Handle entity, float reach,
                   glm::vec2 heading) {
    glm::vec2 direction(0.0f);
    if (!(reach > 0.0f) || !Toward_Point(glm::vec2(0.0f), heading, &direction) || !Alive(simulation, entity)) return;
    bool found = false;
    const glm::vec2 at = Position_Of(simulation, entity, &found);
    if (!found) return;
    Autoplay_Lane lane{at, direction};
    lane.reach = reach;
    view.lanes[view.lane_count++] = lane;
}

// In the asteroids, the nearest ball aiming from a swing's reach whose roll
// is not about to set off is struck where it stands (see
// Autoplay_Strikes_Among_Lanes).
void Look_At_Rolling_Bodies(const Game_Simulation& simulation, Autoplay_View& view) {
    if (!Among_The_Robots(simulation) && !In_The_Asteroids(simulation)) return;
    const bool strike_aiming = In_The_Asteroids(simulation);
    float nearest = AUTOPLAY_ATTACK_REACH;
    const Component_Pool_Of<Component_Unit_AI_Rollerball>& balls = simulation.components.Get<Component_Unit_AI_Rollerball>();
    for (uint32_t i = 0; i < balls.Count() && view.lane_count < AUTOPLAY_LANE_CAPACITY; ++i) {
        const Component_Unit_AI_Rollerball& ball = balls.Record_At(i);
        const float reach = Autoplay_Roll_Reach(ball.state, ball.timer, units__rollerball__roll_speed,
                                                units__rollerball__roll_time, units__rollerball__roll_damage_off_before_end);
        const int32_t before = view.lane_count;
        Add_Body_Lane(simulation, view, balls.Handle_At(i), reach, ball.direction);
        if (view.lane_count == before || ball.state != 1) continue;
        // Its aim's time left, and the roll's way to the hero (their bodies
        // touch about this far apart).
        constexpr float TOUCH = 1.25f;
        const float along = glm::dot(view.hero - view.lanes[before].at, view.lanes[before].direction);
        const float armed_in = std::max(0.0f, units__rollerball__roll_prepare_state_time - ball.timer) +
                               std::max(0.0f, along - TOUCH) / units__rollerball__roll_speed;
        view.lanes[before].armed_in = armed_in;
        const float off = glm::length(view.lanes[before].at - view.hero);
        if (strike_aiming && armed_in >= AUTOPLAY_LANE_LEAVE_TIME && off <= nearest) {
            nearest = off;
            view.has_aiming_body = true;
            view.aiming_body = view.lanes[before].at;
        }
    }
}

// The asteroids' ninjas teleport beside the hero, turn to it and dash
// through it: the dash's line is a lane like a roll's, as far as the run goes.
void Look_At_Dashing_Bodies(const Game_Simulation& simulation, Autoplay_View& view) {
    if (!In_The_Asteroids(simulation)) return;
    const Component_Pool_Of<Component_Unit_AI_Ninja>& ninjas = simulation.components.Get<Component_Unit_AI_Ninja>();
    for (uint32_t i = 0; i < ninjas.Count() && view.lane_count < AUTOPLAY_LANE_CAPACITY; ++i) {
        const Component_Unit_AI_Ninja& ninja = ninjas.Record_At(i);
        const float reach =
            Autoplay_Dash_Reach(ninja.state, ninja.timer, units__ninja__boost__run_speed, units__ninja__boost__run_time);
        // The blow rides on its body: a hero a body's width past the run's end is still hit.
        Add_Body_Lane(simulation, view, ninjas.Handle_At(i), reach > 0.0f ? reach + AUTOPLAY_LANE_HALF_WIDTH : reach,
                      ninja.dash_direction);
    }
}

// The robo bombers' shells in the asteroids, each a warning where it will come
// down (as wide as the mark the game draws for a shell that has one).
void Look_At_Lobbed_Shells(const Game_Simulation& simulation, Autoplay_View& view) {
    if (!In_The_Asteroids(simulation) || !simulation.configuration) return;
    const Component_Pool_Of<Component_Projectile_Air>& shells = simulation.components.Get<Component_Projectile_Air>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    for (uint32_t i = 0; i < shells.Count() && view.warning_count < AUTOPLAY_WARNING_CAPACITY; ++i) {
        const Component_Projectile_Air& shell = shells.Record_At(i);
        if (shell.landed || shell.owner != OWNER_ENEMY || shell.action < 0 ||
            Projectile_Air_Config_Id(shell.config) != Projectile_Air_Config_Id::robo_bomber)
            continue;
        const Component_Position* at = positions.Find_Component(shells.Handle_At(i));
        const Projectile_Air_Config* config =
            simulation.configuration->Get_Projectile_Air_Config(Projectile_Air_Config_Id(shell.config));
        const Damage_Action_Config* blast =
            simulation.configuration->Get_Damage_Action_Config(Damage_Action_Config_Id(shell.action));
        if (!at || !config || !blast || blast->damage_sensor_id == Damage_Sensor_Config_Id::NONE) continue;
        const float ground =
            Level_Manager::Get_Terrain_Height(simulation, at->position.x, at->position.y) + config->ground_hit_z_offset;
        glm::vec2 landing(0.0f);
        if (!Autoplay_Lob_Landing(at->position, shell.velocity, shell.vertical_speed, config->gravity, ground, &landing))
            continue;
        const Damage_Sensor_Config* sensor = simulation.configuration->Get_Damage_Sensor_Config(blast->damage_sensor_id);
        view.warnings[view.warning_count++] = {landing, sensor->size * 0.5f + 0.25f};
    }
}

// Whether the level played is one of a master quest's.
bool In_A_Master_Quest() {
    const Level_Sequence_Config_Id sequence = autoplay.level.m_sequence_id;
    return sequence == Level_Sequence_Config_Id::quest_master_1 || sequence == Level_Sequence_Config_Id::quest_master_2 ||
           sequence == Level_Sequence_Config_Id::quest_master_3;
}

// How many rollerballs stand in each of their states (coming, taking aim,
// rolling, stopped after a roll), how many enemies stand in all (the
// asteroids' showers each wait for the islands to thin out), and how many
// the hero's side has felled in the game so far.
void Log_Rollerballs(const Game_Simulation& simulation, int32_t step) {
    int32_t states[4] = {0, 0, 0, 0};
    const Component_Pool_Of<Component_Unit_AI_Rollerball>& balls = simulation.components.Get<Component_Unit_AI_Rollerball>();
    for (uint32_t i = 0; i < balls.Count(); ++i)
        if (Alive(simulation, balls.Handle_At(i))) ++states[std::clamp(balls.Record_At(i).state, 0, 3)];
    int32_t enemies = 0;
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    for (uint32_t i = 0; i < owners.Count(); ++i)
        if (owners.Record_At(i).owner == OWNER_ENEMY && Alive(simulation, owners.Handle_At(i)) &&
            simulation.components.Get<Component_Health>().Find_Component(owners.Handle_At(i)))
            ++enemies;
    const Game_Statistics* stats = Stats_Of(const_cast<Game_Simulation&>(simulation));
    Log_Message("Test hook: autoplay step %d: rollerballs coming %d, aiming %d, rolling %d, stopped %d; %d enemies, "
                "%d felled in all.",
                int(step), int(states[0]), int(states[1]), int(states[2]), int(states[3]), int(enemies),
                stats ? int(stats->stat_enemy_kills) : -1);
}

// What flies at the hero with no warning on the ground: the crusher's beam,
// which turns after the hero while it burns, and the bullets of the rings the
// later bosses fire. Each is a lane the hero steps off.
void Look_At_Beams_And_Bullets(const Game_Simulation& simulation, Autoplay_View& view) {
    const auto& threes = simulation.components.Get<Component_Boss_3>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    if (threes.Count() > 0) {
        const Component_Boss_3& record = threes.Record_At(0);
        const int32_t state = record.header.state;
        const Component_Position* boss = positions.Find_Component(threes.Handle_At(0));
        const Component_Position* target = positions.Find_Component(record.beam_target);
        glm::vec2 direction(0.0f);
        if ((state == BOSS_3_STATE_BEAM_WARNING || state == BOSS_3_STATE_BEAM) && boss && target &&
            view.lane_count < AUTOPLAY_LANE_CAPACITY &&
            Toward_Point(glm::vec2(boss->position), glm::vec2(target->position), &direction)) {
            const Component_Physics_Body* body =
                simulation.components.Get<Component_Physics_Body>().Find_Component(threes.Handle_At(0));
            // Its shots' touch, not a charge's breadth (see Autoplay_Beam_Keep_Off).
            const Damage_Action_Config* action =
                simulation.configuration->Get_Damage_Action_Config(Damage_Action_Config_Id::boss_3_epic_beam);
            const float shot_radius =
                action && Is_Valid_Damage_Sensor_Config_Id(action->damage_sensor_id)
                    ? simulation.configuration->Get_Damage_Sensor_Config(action->damage_sensor_id)->size * 0.5f
                    : 0.0f;
            view.lanes[view.lane_count++] = {glm::vec2(boss->position), direction,
                                             shot_radius > 0.0f ? Autoplay_Beam_Keep_Off(shot_radius, HERO_RADIUS) : 0.0f,
                                             body ? std::clamp(body->size, 0.0f, 4.0f) : 0.0f};
        }
    }
    Look_At_Cross_Beams(simulation, view);
    Look_At_Beam_Shots(simulation, view);
    const Component_Pool_Of<Component_Projectile_Bullet>& bullets = simulation.components.Get<Component_Projectile_Bullet>();
    const auto& sixes = simulation.components.Get<Component_Boss_6>();
    const auto& sheep = simulation.components.Get<Component_Boss_Sheep>();
    for (uint32_t i = 0; i < bullets.Count() && view.lane_count < AUTOPLAY_LANE_CAPACITY; ++i) {
        const Component_Projectile_Bullet& bullet = bullets.Record_At(i);
        if (bullet.owner != OWNER_ENEMY) continue;
        const Component_Position* at = positions.Find_Component(bullets.Handle_At(i));
        glm::vec2 direction(0.0f);
        if (!at || !Toward_Point(glm::vec2(0.0f), glm::vec2(bullet.velocity), &direction)) continue;
        const glm::vec2 to_hero = view.hero - glm::vec2(at->position);
        // Only one near and still coming: a bullet gone by or far off is no matter.
        if (glm::length(to_hero) > AUTOPLAY_BULLET_SEEN || glm::dot(to_hero, direction) < -AUTOPLAY_BULLET_KEEP_OFF)
            continue;
        Autoplay_Lane lane{glm::vec2(at->position), direction, AUTOPLAY_BULLET_KEEP_OFF};
        // Boss 6's rings die a few units out, and so do the Sheep's: a hero
        // beyond is out of their reach.
        const Projectile_Bullet_Config* config =
            simulation.configuration->Get_Projectile_Bullet_Config(Projectile_Bullet_Config_Id(bullet.config));
        if ((sixes.Find_Component(bullet.shooter) || sheep.Find_Component(bullet.shooter)) && config)
            lane.reach = std::max(0.01f, glm::length(glm::vec2(bullet.velocity)) * (config->lifetime - bullet.elapsed));
        view.lanes[view.lane_count++] = lane;
    }
}

// In a boss's arena, the nearest spirit dispenser, while minions of the army
// are down and the hero lacks the spirit to call one back; elsewhere (a
// master quest's level) one near by and in sight.
bool Spirit_Dispenser_Goal(const Game_Simulation& simulation, Entity_Handle hero, glm::vec2 from, bool in_boss_arena,
                           glm::vec2* goal) {
    Game_Simulation& world = const_cast<Game_Simulation&>(simulation);
    const Game_Statistics* stats = Stats_Of(world);
    if (!stats) return false;
    const int32_t owned = stats->minion_count_peasant + stats->minion_count_knight + stats->minion_count_archer +
                          stats->minion_count_rogue;
    const int32_t cost = simulation.master_configuration ? simulation.master_configuration->spirit_cost_minion
                                                         : Master_Game_Config().spirit_cost_minion;
    if (!Autoplay_Wants_Spirit(owned, Count_Player_Minions(simulation, hero), stats->current_spirit, cost)) return false;
    const Component_Pool_Of<Component_Spirit_Dispenser>& dispensers =
        simulation.components.Get<Component_Spirit_Dispenser>();
    float best = 1e9f;
    for (uint32_t i = 0; i < dispensers.Count(); ++i) {
        if (!Alive(simulation, dispensers.Handle_At(i))) continue;
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, dispensers.Handle_At(i), &found);
        if (!found || glm::length(at - from) >= best ||
            !Autoplay_Dispenser_Worth_The_Way(glm::length(at - from), in_boss_arena) ||
            (!in_boss_arena && !Line_Of_Sight(simulation, from, at)))
            continue;
        best = glm::length(at - from);
        *goal = at;
    }
    return best < 1e9f;
}

// The bullets left in the gun the hero holds (0 with none in hand).
int32_t Gun_Bullets_In_Hand(const Game_Simulation& simulation, Entity_Handle hero) {
    const Hero_Secondary_Weapon_State gun = Hero_Secondary_Weapon(simulation, hero);
    return gun.current >= 0 ? std::max(0, gun.bullets) : 0;
}

// The level's cage as it changes: seen by the hero, broken (the prisoner
// joins the army) or shut (lost), with how far the hero stood.
void Log_Cage(const Game_Simulation& simulation, int32_t step) {
    const Component_Pool_Of<Component_Prisoner>& prisoners = simulation.components.Get<Component_Prisoner>();
    if (prisoners.Count() == 0 || prisoners.Record_At(0).state == autoplay.cage_state) return;
    const Component_Prisoner& cage = prisoners.Record_At(0);
    autoplay.cage_state = cage.state;
    bool found = false;
    const glm::vec2 at = Position_Of(simulation, prisoners.Handle_At(0), &found);
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(simulation));
    const char* what = cage.state == 0   ? "waits for the hero"
                       : cage.state == 1 ? "is seen; its clock runs"
                       : cage.hit_charge >= 1.0f ? "breaks: the prisoner is freed"
                                                 : "shuts: the prisoner is lost";
    Log_Message("Test hook: autoplay step %d: the cage at (%.1f, %.1f) %s, the hero %.1f off, charge %.2f.", int(step),
                double(at.x), double(at.y), what, double(glm::length(at - hero)), double(cage.hit_charge));
}

Autoplay_View Look_At_World(const Game_Simulation& simulation, int32_t step) {
    Autoplay_View view;
    view.step = step;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    if (hero == ENTITY_NONE) return view;
    view.hero = glm::vec2(Level_Manager::Get_Hero_Position(simulation));
    view.hero_alive = Alive(simulation, hero);

    Entity_Handle boss_entity = ENTITY_NONE;
    Entity_Handle loot_goal = ENTITY_NONE;
    bool waiting_cage_goal = false;
    // On the way through a boss's level to a portal beyond it (the button
    // beside the Director's frame) the hero leaves the boss be: it neither
    // walks into its start area nor ends its show.
    const bool passing_by = autoplay.role == ROLE_ROUTE;
    const Autoplay_Boss_View boss = passing_by ? Autoplay_Boss_View() : Look_At_Boss(simulation, &boss_entity);
    if (boss.present && step % STATUS_STEPS == 0) {
        const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(boss_entity);
        const Component_Health* own = simulation.components.Get<Component_Health>().Find_Component(hero);
        Log_Message("Test hook: autoplay step %d: boss health %.0f%s%s, %d generators, hero health %.0f, gun %d, "
                    "minions %d, spirit %d.",
                    int(step), health ? double(health->health) : -1.0, boss.vulnerable ? " open" : " closed",
                    boss.waiting ? " waiting" : "", int(boss.generator_count), own ? double(own->health) : -1.0,
                    int(Gun_Bullets_In_Hand(simulation, hero)), int(Count_Player_Minions(simulation, hero)),
                    simulation.processors[SIM_PROCESSOR_GAME_STATUS] && simulation.Status().stats
                        ? int(simulation.Status().stats->current_spirit)
                        : -1);
        Log_Rage_And_Spawners(simulation, step);
        // Boss 6's shell: what is left of it, and how far the hero stands.
        const auto& sixes = simulation.components.Get<Component_Boss_6>();
        if (sixes.Count() > 0)
            if (const Component_Health* shell =
                    simulation.components.Get<Component_Health>().Find_Component(sixes.Record_At(0).shield_core))
                Log_Message("Test hook: autoplay step %d: boss 6 stage %d, its shell %.0f of %.0f, the hero %.1f off.",
                            int(step), int(sixes.Record_At(0).header.stage), double(shell->health),
                            double(shell->max_health), double(glm::length(view.hero - glm::vec2(boss.at))));
    }
    {
        // Each hit the hero takes, with what came at it: the fight's lessons.
        const Component_Health* own = simulation.components.Get<Component_Health>().Find_Component(hero);
        const float health = own ? own->health : -1.0f;
        if (autoplay.hero_health > health && health >= 0.0f)
            Log_Message("Test hook: autoplay step %d: hero hit for %.0f (%.0f left), boss state %d, %d lanes, %d warnings, "
                        "nearest enemy %d.",
                        int(step), double(autoplay.hero_health - health), double(health), int(boss.state),
                        int(autoplay.last_lane_count), int(autoplay.last_warning_count), int(enemy_type));
        if (autoplay.hero_health > health && health >= 0.0f && boss.present)
            Log_Message("Test hook: autoplay step %d: the hit found the hero at (%.1f, %.1f), the boss at (%.1f, %.1f, %.1f).",
                        int(step), double(view.hero.x), double(view.hero.y), double(boss.at.x), double(boss.at.y),
                        double(boss.at.z));
        autoplay.hero_health = health;
    }
    Log_Sheep_State(simulation, step, view.hero);
    const Autoplay_Boss_Goal boss_goal = Decide_Boss_Goal(boss, view.hero);
    view.boss_windows =
        boss.present && !boss.waiting && (boss.open_briefly || boss.generators_shield || boss.stun_reach > 0.0f);
    left_boss = boss_goal.leave_boss ? boss_entity : ENTITY_NONE;
    glm::vec2 goal(0.0f);
    // Badly hurt, the hero buys a cure at the level's healing shop before
    // anything else, through the enemies round it.
    const Entity_Handle healing = autoplay.role == ROLE_PLAY && view.hero_alive && !autoplay.heal_given_up
                                      ? Healing_Shop_Due(const_cast<Game_Simulation&>(simulation), hero)
                                      : Entity_Handle(ENTITY_NONE);
    bool healing_found = false;
    const glm::vec2 healing_at = Position_Of(simulation, healing, &healing_found);
    if (healing_found) {
        const float distance = glm::length(healing_at - view.hero);
        // Steps spent fighting on the way do not count: enemies round the
        // hero hold it up, not the way.
        if (!autoplay.healing) autoplay.heal_from = distance;
        if (!autoplay.healing || distance < autoplay.heal_nearest - AUTOPLAY_HEAL_HEADWAY) {
            autoplay.heal_nearest = distance;
            autoplay.heal_stalled = 0;
        } else if (!autoplay.in_a_fight && Autoplay_Heal_Trip_Given_Up(++autoplay.heal_stalled)) {
            Log_Message("Test hook: autoplay gives up the healing shop at (%.1f, %.1f) from (%.1f, %.1f): no headway "
                        "for %d steps.",
                        double(healing_at.x), double(healing_at.y), double(view.hero.x), double(view.hero.y),
                        int(autoplay.heal_stalled));
            autoplay.heal_given_up = true;
            healing_found = false;
        }
    }
    if (healing_found != autoplay.healing) {
        const Component_Health* own = simulation.components.Get<Component_Health>().Find_Component(hero);
        Log_Message("Test hook: autoplay step %d: %s (health %.0f of %.0f).", int(step),
                    healing_found ? "the hero goes to the healing shop" : "the hero leaves the healing shop",
                    own ? double(own->health) : -1.0, own ? double(own->max_health) : -1.0);
        autoplay.healing = healing_found;
        if (!healing_found) autoplay.cure_before_leaving = false;
    }
    // The nearest shop of a level the hero plays, unless it is on its way to
    // buy there: a swing beside it would buy what it does not want.
    if (autoplay.role == ROLE_PLAY && !healing_found) {
        const Component_Pool_Of<Component_Shop>& shops = simulation.components.Get<Component_Shop>();
        float nearest = 1e9f;
        for (uint32_t i = 0; i < shops.Count(); ++i) {
            bool found = false;
            const glm::vec2 at = Position_Of(simulation, shops.Handle_At(i), &found);
            if (!found || glm::length(at - view.hero) >= nearest) continue;
            nearest = glm::length(at - view.hero);
            view.has_spare_shop = true;
            view.spare_shop = at;
            const Component_Physics_Body* body =
                simulation.components.Get<Component_Physics_Body>().Find_Component(shops.Handle_At(i));
            view.spare_shop_radius = body ? std::clamp(body->size, 0.0f, 4.0f) : 0.0f;
        }
    }
    autoplay.heading_out = false;
    if (healing_found) {
        goal = healing_at;
        goal_kind = "healing";
        goal_type = -1;
        view.has_goal = view.goal_is_target = view.goal_first = true;
        // In the master quests the lanes and warnings round the hero never
        // cease: a cure trip that only left them came no nearer the shop (15
        // units off across the asteroids' rolls, it fell there from 116 health
        // in 900 steps). The way out of them leans towards the shop.
        view.goal_hurries = In_A_Master_Quest();
    } else if (boss_goal.kind != AUTOPLAY_BOSS_GOAL_NONE) {
        static const char* const KINDS[] = {"none", "boss trigger", "generator", "post", "open boss", "gun", "shield"};
        goal = boss_goal.at;
        goal_kind = KINDS[boss_goal.kind];
        goal_type = -1;
        view.has_goal = true;
        view.goal_is_target = view.goal_first =
            boss_goal.kind == AUTOPLAY_BOSS_GOAL_STRIKE || boss_goal.kind == AUTOPLAY_BOSS_GOAL_FIGHT;
        view.goal_first |= boss_goal.first;
        view.goal_hurries = boss_goal.hurry;
        view.goal_braves_bullets = boss_goal.brave_bullets;
        view.goal_is_open_boss = boss_goal.kind == AUTOPLAY_BOSS_GOAL_FIGHT;
        view.goal_radius = boss_goal.radius;
        view.has_shot = boss_goal.kind == AUTOPLAY_BOSS_GOAL_SHOOT;
        view.shot = boss_goal.shot;
        view.shot_nearest = boss_goal.shot_nearest;
    } else if (((boss.present && !boss.waiting) || (In_A_Master_Quest() && autoplay.role == ROLE_PLAY)) &&
               Spirit_Dispenser_Goal(simulation, hero, view.hero, boss.present, &goal)) {
        goal_kind = "spirit dispenser";
        goal_type = -1;
        view.has_goal = view.goal_is_target = true;
    } else if (!Autoplay_Waits_For_Window(boss)) {
        view.has_goal = Find_Goal(simulation, view.hero, &goal, &view.goal_is_target);
        autoplay.heading_out = view.has_goal && autoplay.role == ROLE_PLAY && strcmp(goal_kind, "exit") == 0;
        // A mage near by, where Autoplay_Mages_Before_Their_Bands says so,
        // comes before the loot and the level's goal (not before a cage whose
        // clock runs): the skeletons it raises round the hero come back for as
        // long as it lives. It backs off, and each blow throws it back: the hero dashes
        // after it and, in reach, swings without a pause, as at a cage whose
        // clock runs.
        if (!goal_cage_rush && Summoner_Goal(simulation, view.hero, &goal)) {
            view.has_goal = view.goal_is_target = view.goal_first = view.goal_on_clock = view.goal_flees = true;
            view.goal_radius = 0.0f;
        }
        loot_goal = view.has_goal && strcmp(goal_kind, "loot") == 0 ? goal_entity : Entity_Handle(ENTITY_NONE);
        if (loot_goal != ENTITY_NONE && ++autoplay.loot_steps == LOOT_LEVEL_STEPS)
            Log_Message("Test hook: autoplay has spent %d steps on loot in this level; it leaves the rest.",
                        int(LOOT_LEVEL_STEPS));
        waiting_cage_goal = view.has_goal && strcmp(goal_kind, "prisoner") == 0 && !goal_cage_rush;
        if (view.has_goal && strcmp(goal_kind, "prisoner") == 0 && goal_cage_rush) {
            // Its clock runs: the hero runs past the enemies to it and swings without a pause.
            view.goal_first = view.goal_on_clock = true;
            if (const Component_Physics_Body* body =
                    simulation.components.Get<Component_Physics_Body>().Find_Component(goal_entity))
                view.goal_radius = std::clamp(body->size, 0.0f, 4.0f);
        }
        // In the master quests' levels won by felling the captains, the mages
        // call soldiers without end.
        const bool soldiers_keep_coming = In_A_Master_Quest() && !Won_By_Script(simulation);
        if (view.has_goal && strcmp(goal_kind, "captain") == 0 &&
            Autoplay_Captain_First(glm::length(goal - view.hero), soldiers_keep_coming)) {
            view.goal_first = true;
            if (const Component_Physics_Body* body =
                    simulation.components.Get<Component_Physics_Body>().Find_Component(goal_entity))
                view.goal_radius = std::clamp(body->size, 0.0f, 4.0f);
        }
    } else if (boss.generator_count > 0) {
        // Between the crusher's windows the hero waits amid the generators it
        // may land on, fighting the soldiers that come: from where the last
        // window left it, the next was often across the pit and over before
        // the hero came.
        goal = Autoplay_Window_Post(boss.generators, boss.generator_count, view.hero);
        goal_kind = "window post";
        goal_type = -1;
        view.has_goal = true;
    }
    // Boss 6's open sphere and its gun post (with a gun or waiting for one)
    // do not wait for a swing at a prop (in its last stage the boss catches a
    // hero at one): the props are walked round on the way there. A gun lying
    // among them is fetched the usual way, through a prop in the way.
    const bool walk_round_props = boss.fought_with_gun && (boss_goal.kind == AUTOPLAY_BOSS_GOAL_FIGHT ||
                                                           boss_goal.kind == AUTOPLAY_BOSS_GOAL_SHOOT ||
                                                           boss_goal.kind == AUTOPLAY_BOSS_GOAL_POST);
    if (view.has_goal) {
        view.goal = goal;
        const glm::ivec2 goal_cell(int32_t(std::floor(goal.x)), int32_t(std::floor(goal.y)));
        const bool moving = autoplay.decided.move != glm::vec2(0.0f);
        const bool still = glm::length(view.hero - autoplay.last_hero) < STUCK_DISTANCE;
        autoplay.hero_moved |= !still && step > 1;
        autoplay.stuck_steps = Autoplay_Still_Steps(
            autoplay.stuck_steps, moving && still && autoplay.hero_moved && !autoplay.blasting, autoplay.enemy_in_reach);
        // A hero pushed to and fro at a corner is never still, and gets nowhere.
        // A body in reach counts only while the hero swings at it: beside a
        // shop it steps off instead, and an archer standing there, stepped off
        // from and walked back to by turns, held it for the rest of the level.
        const bool swinging = step - autoplay.swung_step <= AUTOPLAY_ATTACK_PERIOD;
        if (Autoplay_Headway_Restarts(glm::length(view.hero - autoplay.headway_at), moving,
                                      autoplay.enemy_in_reach && swinging, autoplay.striking && swinging,
                                      boss.present)) {
            autoplay.headway_at = view.hero;
            autoplay.headway_step = step;
        } else if (Autoplay_No_Headway(step - autoplay.headway_step)) {
            Log_Message("Test hook: autoplay makes no headway at (%.1f, %.1f) in %d steps.", double(view.hero.x),
                        double(view.hero.y), int(step - autoplay.headway_step));
            // The enemy it was at all that while is left for the rest of the
            // level, as one it swings at in vain is.
            if (autoplay.last_enemy != ENTITY_NONE && autoplay.last_enemy_distance <= AUTOPLAY_ENGAGE_RANGE &&
                Alive(simulation, autoplay.last_enemy)) {
                Log_Message("Test hook: autoplay gives up the enemy %.1f off: it held the hero without headway.",
                            double(autoplay.last_enemy_distance));
                autoplay.enemies_left.push_back(autoplay.last_enemy);
            }
            autoplay.stuck_steps = AUTOPLAY_STUCK_STEPS;
            autoplay.headway_at = view.hero;
            autoplay.headway_step = step;
        }
        bool closed = false;
        if (Autoplay_Stuck(autoplay.stuck_steps, autoplay.striking)) {
            // Stuck: a prop in front is broken after all.
            autoplay.way_through_props = true;
            const glm::vec2 ahead = autoplay.path.Next_Point(view.hero, goal);
            const glm::ivec2 cell(int32_t(std::floor(ahead.x)), int32_t(std::floor(ahead.y)));
            const glm::ivec2 own(int32_t(std::floor(view.hero.x)), int32_t(std::floor(view.hero.y)));
            autoplay.sidestep_steps = SIDESTEP_STEPS;
            autoplay.sidestep_left = !autoplay.sidestep_left;
            if (cell != goal_cell && cell != own && !autoplay.avoid.Test(cell.x, cell.y)) {
                autoplay.avoid.Set(cell.x, cell.y);
                closed = true;
                Log_Message("Test hook: autoplay finds cell (%d, %d) blocked at step %d.", int(cell.x), int(cell.y),
                            int(step));
                // What stands there: the still bodies near the cell.
                const Component_Pool_Of<Component_Physics_Body>& bodies =
                    simulation.components.Get<Component_Physics_Body>();
                for (uint32_t i = 0; i < bodies.Count(); ++i) {
                    const int32_t body_kind = bodies.Record_At(i).kind_and_shape & 15;
                    if (body_kind != STATIC_MOVING_KIND && body_kind != STATIC_KIND) continue;
                    bool found = false;
                    const glm::vec2 at = Position_Of(simulation, bodies.Handle_At(i), &found);
                    if (!found || glm::length(at - (glm::vec2(cell) + 0.5f)) > 2.0f) continue;
                    const Component_Entity_Type* type =
                        simulation.components.Get<Component_Entity_Type>().Find_Component(bodies.Handle_At(i));
                    const Component_Health* health =
                        simulation.components.Get<Component_Health>().Find_Component(bodies.Handle_At(i));
                    Log_Message("Test hook: beside it a still body type %d at (%.2f, %.2f) size %.2f health %.0f.",
                                type ? int(type->type) : -1, double(at.x), double(at.y),
                                double(bodies.Record_At(i).size), health ? double(health->health) : -1.0);
                }
            }
            autoplay.stuck_steps = 0;
        }
        if (closed || goal_cell != autoplay.path.goal_cell || step - autoplay.path_built_step >= PATH_REFRESH_STEPS ||
            Level_Manager::Get_Walkability_Changed(simulation)) {
            Cell_Mask open = Level_Manager::Get_Walkable_Mask(simulation);
            for (int32_t w = 0; w < CELL_MASK_WORDS; ++w) open.words[w] &= ~autoplay.avoid.words[w];
            Close_Static_Bodies(simulation, open);
            // Props walked round (see walk_round_props) are closed to the way.
            if (walk_round_props)
                for (int32_t i = 0; i < autoplay.breakable_count; ++i)
                    open.Clear(int32_t(std::floor(autoplay.breakables[i].x)), int32_t(std::floor(autoplay.breakables[i].y)));
            // The hero's own cell stays open, or a hero brushing a body would find no way.
            open.Set(int32_t(std::floor(view.hero.x)), int32_t(std::floor(view.hero.y)));
            autoplay.open = open;
            autoplay.path.Build(open, Level_Manager::Get_Level_Size(simulation), goal_cell);
            autoplay.path_built_step = step;
            autoplay.way_through_props = closed;  // stuck there: see above
            const glm::ivec2 own(int32_t(std::floor(view.hero.x)), int32_t(std::floor(view.hero.y)));
            // On the way to a cure the hero walks round the walls and gates it
            // would break, where the way round is not much longer (see
            // Autoplay_Cure_Goes_Round).
            autoplay.cure_round = false;
            if (healing_found && !walk_round_props) {
                Cell_Mask round_open = open;
                for (int32_t i = 0; i < autoplay.breakable_count; ++i)
                    round_open.Clear(int32_t(std::floor(autoplay.breakables[i].x)),
                                     int32_t(std::floor(autoplay.breakables[i].y)));
                round_open.Set(own.x, own.y);
                Autoplay_Path round;
                round.Build(round_open, Level_Manager::Get_Level_Size(simulation), goal_cell);
                if (Autoplay_Cure_Goes_Round(autoplay.path.Distance_At(own), round.Distance_At(own))) {
                    autoplay.path = std::move(round);
                    autoplay.cure_round = true;
                }
            }
            if (autoplay.path.Distance_At(own) < 0) {
                // The cells closed round the props can shut a narrow pass: the
                // ground alone then shows the way, and a prop the hero runs into
                // closes its cell as the hero finds it blocked.
                // The gates that break under the axe stay open in it: the ground
                // shuts a fort's gate, and a prop in the only other pass left a
                // captain's fort in world 3 out of every way.
                Cell_Mask ground = Level_Manager::Get_Walkable_Mask(simulation);
                for (int32_t i = 0; i < autoplay.breakable_count; ++i)
                    ground.Set(int32_t(std::floor(autoplay.breakables[i].x)), int32_t(std::floor(autoplay.breakables[i].y)));
                for (int32_t w = 0; w < CELL_MASK_WORDS; ++w) ground.words[w] &= ~autoplay.avoid.words[w];
                ground.Set(own.x, own.y);
                Autoplay_Path by_ground;
                by_ground.Build(ground, Level_Manager::Get_Level_Size(simulation), goal_cell);
                if (by_ground.Distance_At(own) >= 0) {
                    autoplay.path = std::move(by_ground);
                    autoplay.way_through_props = true;
                }
            }
            // The cells it found blocked (pressed by a crowd, a prop's edge)
            // can shut the hero in, round its own cell: it forgets them and
            // tries them again, rather than head straight for the goal for good.
            if (autoplay.path.Distance_At(own) < 0) {
                Cell_Mask ground = Level_Manager::Get_Walkable_Mask(simulation);
                for (int32_t i = 0; i < autoplay.breakable_count; ++i)
                    ground.Set(int32_t(std::floor(autoplay.breakables[i].x)), int32_t(std::floor(autoplay.breakables[i].y)));
                ground.Set(own.x, own.y);
                Autoplay_Path fresh;
                fresh.Build(ground, Level_Manager::Get_Level_Size(simulation), goal_cell);
                if (Autoplay_Forgets_Blocked_Cells(false, fresh.Distance_At(own) >= 0)) {
                    Log_Message("Test hook: autoplay forgets the cells it found blocked at step %d: they shut it in.",
                                int(step));
                    autoplay.avoid.Clear_All();
                    autoplay.path = std::move(fresh);
                    autoplay.way_through_props = true;
                }
            }
            // No way at all: the hero heads straight for the goal, through the props.
            if (autoplay.path.Distance_At(own) < 0) autoplay.way_through_props = true;
            if (autoplay.path.Distance_At(own) < 0 && !autoplay.no_way_logged) {
                // Once a level: the cells the way was looked for in ('.' open, '#' closed, 'H' hero, 'X' goal).
                autoplay.no_way_logged = true;
                Log_Message("Test hook: autoplay finds no way from (%d, %d) to (%d, %d) at step %d:", int(own.x),
                            int(own.y), int(goal_cell.x), int(goal_cell.y), int(step));
                const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
                for (int32_t y = 0; y < size.y && y < CELL_MASK_SIDE; ++y) {
                    std::string row;
                    for (int32_t x = 0; x < size.x && x < CELL_MASK_SIDE; ++x)
                        row += glm::ivec2(x, y) == own ? 'H' : glm::ivec2(x, y) == goal_cell ? 'X' : open.Test(x, y) ? '.' : '#';
                    Log_Message("Test hook: |%s|", row.c_str());
                }
                // The ground alone ('.' walkable), and the still bodies with health
                // (gates, walls, buildings) that may stand in the way.
                const Cell_Mask& ground = Level_Manager::Get_Walkable_Mask(simulation);
                for (int32_t y = 0; y < size.y && y < CELL_MASK_SIDE; ++y) {
                    std::string row;
                    for (int32_t x = 0; x < size.x && x < CELL_MASK_SIDE; ++x) row += ground.Test(x, y) ? '.' : '#';
                    Log_Message("Test hook: ground |%s|", row.c_str());
                }
                const Component_Pool_Of<Component_Physics_Body>& bodies =
                    simulation.components.Get<Component_Physics_Body>();
                for (uint32_t i = 0; i < bodies.Count(); ++i) {
                    const int32_t kind = bodies.Record_At(i).kind_and_shape & 15;
                    if (kind != STATIC_MOVING_KIND && kind != STATIC_KIND) continue;
                    const Component_Health* health =
                        simulation.components.Get<Component_Health>().Find_Component(bodies.Handle_At(i));
                    if (!health || health->health <= 0.0f) continue;
                    bool found = false;
                    const glm::vec2 at = Position_Of(simulation, bodies.Handle_At(i), &found);
                    const Component_Entity_Type* type =
                        simulation.components.Get<Component_Entity_Type>().Find_Component(bodies.Handle_At(i));
                    const Component_Owner* owner =
                        simulation.components.Get<Component_Owner>().Find_Component(bodies.Handle_At(i));
                    Log_Message("Test hook: still body type %d at (%.1f, %.1f) size %.1f health %.0f owner %d%s.",
                                type ? int(type->type) : -1, double(at.x), double(at.y),
                                double(bodies.Record_At(i).size), double(health->health), owner ? int(owner->owner) : -1,
                                Proof_Against_Every_Swing(simulation, bodies.Handle_At(i)) ? ", proof against swings" : "");
                }
            }
        }
        view.goal_step = autoplay.path.Next_Point(view.hero, goal);
        view.ground = &autoplay.open;
        // A gate on the way that only the grenades in hand break: the hero
        // throws at it from its post on the way (the way itself still leads
        // to the level's goal, through the gate).
        autoplay.blasting = false;
        int32_t blast_gate = -1;
        if (autoplay.blastable_count > 0) {
            glm::ivec2 ahead[AUTOPLAY_BLAST_LOOKAHEAD];
            int32_t cells = 0;
            glm::vec2 at = view.hero;
            while (cells < AUTOPLAY_BLAST_LOOKAHEAD) {
                const glm::vec2 next = autoplay.path.Next_Point(at, goal);
                const glm::ivec2 cell(int32_t(std::floor(next.x)), int32_t(std::floor(next.y)));
                if (next == at || (cells > 0 && cell == ahead[cells - 1])) break;
                ahead[cells++] = cell;
                at = next;
            }
            int32_t gate_at = -1;
            blast_gate = Autoplay_Gate_To_Blast(autoplay.blastables, autoplay.blastable_count, ahead, cells, &gate_at);
            if (blast_gate >= 0) {
                const glm::vec2 gate = autoplay.blastables[blast_gate];
                const glm::vec2 post = Autoplay_Throw_Post(ahead, gate_at, gate, view.hero);
                const float distance = glm::length(view.hero - gate);
                view.goal = post;
                if (distance < AUTOPLAY_THROW_POST) view.goal_step = post;
                view.goal_is_target = false;
                view.has_shot = true;
                view.shot = gate;
                view.shot_nearest = AUTOPLAY_THROW_NEAREST;
                view.shot_farthest = AUTOPLAY_THROW_FARTHEST;
                goal_kind = "gate to blast";
                goal_type = -1;
                autoplay.blasting = distance >= AUTOPLAY_THROW_NEAREST && distance <= AUTOPLAY_THROW_FARTHEST;
            }
        }
        // A gate on the way: the hero breaks it first (unless it walks round).
        glm::vec2 way(0.0f);
        if (blast_gate < 0 && ((!walk_round_props && !autoplay.cure_round) || autoplay.way_through_props) &&
            Toward_Point(view.hero, view.goal_step, &way)) {
            const int32_t gate = Autoplay_Gate_On_The_Way(autoplay.breakables, autoplay.breakable_count, view.hero, way);
            if (gate >= 0) {
                view.goal = view.goal_step = autoplay.breakables[gate];
                view.goal_is_target = true;
            }
        }
    }
    autoplay.last_hero = view.hero;

    // The nearest enemy by the edge of its body: a boss's centre lies far inside it.
    float nearest = 1e9f;
    int32_t enemies_near = 0;  // within AUTOPLAY_ENGAGE_RANGE of the hero
    Entity_Handle nearest_enemy = ENTITY_NONE;
    const Component_Pool_Of<Component_Owner>& owners = simulation.components.Get<Component_Owner>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    const Component_Pool_Of<Component_Physics_Body>& enemy_bodies = simulation.components.Get<Component_Physics_Body>();
    // Among the robots and in the asteroids rollerballs are struck only in
    // reach (see Autoplay_Goes_For).
    for (uint32_t i = 0; i < owners.Count(); ++i) {
        if (owners.Record_At(i).owner != OWNER_ENEMY) continue;
        const Entity_Handle entity = owners.Handle_At(i);
        if (entity == left_boss ||
            std::find(autoplay.enemies_left.begin(), autoplay.enemies_left.end(), entity) != autoplay.enemies_left.end())
            continue;
        const Component_Health* health = healths.Find_Component(entity);
        if (!health || !(health->health > 0.0f) || Fusing(simulation, entity)) continue;
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, entity, &found);
        const Component_Physics_Body* body = enemy_bodies.Find_Component(entity);
        const float radius = body ? std::clamp(body->size, 0.0f, 4.0f) : 0.0f;
        const float distance = glm::length(at - view.hero) - Autoplay_Body_Margin(radius);
        enemies_near += found && distance <= AUTOPLAY_ENGAGE_RANGE;
        if (!found || distance >= nearest ||
            !Autoplay_Goes_For(distance, Struck_Only_In_Reach(simulation, entity)))
            continue;
        nearest = distance;
        view.enemy = at;
        view.enemy_radius = radius;
        view.has_enemy = true;
        const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
        enemy_type = type ? int32_t(type->type) : -1;
        nearest_enemy = entity;
    }
    // One or two enemies that follow the hero alone on its way to a cure are
    // felled first.
    if (autoplay.healing && healing_found && view.goal_first) {
        const Component_Health* own = healths.Find_Component(hero);
        if (own && Autoplay_Cure_Trip_Fights(enemies_near, own->health, own->max_health)) view.goal_first = false;
    }
    // The enemy in reach that the swings never harm is given up. The count
    // runs only while it is the one swung at: not on the way to a goal that
    // comes first (a cure, a captain near by), where the hero passes enemies
    // by; and a boss's fight keeps its own rules.
    if (view.has_enemy && nearest <= AUTOPLAY_ATTACK_REACH && !view.goal_first && !boss.present) {
        const Component_Health* health = healths.Find_Component(nearest_enemy);
        const float now = health ? health->health : 0.0f;
        if (nearest_enemy != autoplay.in_reach) {
            autoplay.in_reach = nearest_enemy;
            autoplay.in_reach_steps = 0;
            autoplay.in_reach_health = now;
        }
        if (Autoplay_Swings_In_Vain(++autoplay.in_reach_steps, autoplay.in_reach_health, now)) {
            Log_Message("Test hook: autoplay gives up enemy type %d at (%.1f, %.1f): %d steps in reach, no harm done.",
                        int(enemy_type), double(view.enemy.x), double(view.enemy.y), int(autoplay.in_reach_steps));
            autoplay.enemies_left.push_back(nearest_enemy);
            autoplay.in_reach = ENTITY_NONE;
            view.has_enemy = false;
        }
    } else {
        autoplay.in_reach = ENTITY_NONE;
    }
    // An enemy behind a wall or across water is left for the path to reach,
    // and so is one the hero cannot walk straight to (a captain seen past the
    // corner of its fort's wall).
    if (view.has_enemy && nearest > AUTOPLAY_ATTACK_REACH) {
        Cell_Mask ground = Level_Manager::Get_Walkable_Mask(simulation);
        for (int32_t w = 0; w < CELL_MASK_WORDS; ++w) ground.words[w] &= ~autoplay.avoid.words[w];
        if (!Line_Of_Sight(simulation, view.hero, view.enemy) ||
            !Autoplay_Walks_Straight_To(ground, view.hero, view.enemy, view.enemy_radius))
            view.has_enemy = false;
    }
    autoplay.in_a_fight = view.has_enemy && nearest <= AUTOPLAY_ENGAGE_RANGE;
    autoplay.last_enemy = view.has_enemy ? nearest_enemy : Entity_Handle(ENTITY_NONE);
    autoplay.last_enemy_distance = view.has_enemy ? nearest : 1e9f;
    // The time spent on a fight does not count against the loot it waits for.
    Watch_Loot_Chase(loot_goal, autoplay.in_a_fight);
    // And not against the cage's either.
    if (waiting_cage_goal && !autoplay.in_a_fight &&
        ++autoplay.cage_steps == AUTOPLAY_CAGE_STEPS)
        Log_Message("Test hook: autoplay has gone for the cage for %d steps in this level; it leaves it.",
                    int(AUTOPLAY_CAGE_STEPS));

    const Component_Pool_Of<Component_Impact_Warning>& warnings = simulation.components.Get<Component_Impact_Warning>();
    for (uint32_t i = 0; i < warnings.Count() && view.warning_count < AUTOPLAY_WARNING_CAPACITY; ++i) {
        bool found = false;
        const glm::vec2 at = Position_Of(simulation, warnings.Handle_At(i), &found);
        if (!found || Autoplay_Landing_Spent(boss, at)) continue;
        view.warnings[view.warning_count++] = {at, warnings.Record_At(i).radius};
    }
    Look_At_Lobbed_Shells(simulation, view);
    Look_At_Fuses_And_Fires(simulation, view);
    Look_At_Twister(simulation, view);

    // Lanes a charge or a beam will run along, from each mark of their rows.
    const Component_Pool_Of<Component_Direction_Warning>& rows = simulation.components.Get<Component_Direction_Warning>();
    for (uint32_t i = 0; i < rows.Count() && view.lane_count < AUTOPLAY_LANE_CAPACITY; ++i) {
        // The charges and beams of bosses 4 and 5 run far; a soldier's swing or a
        // beam that turns after the hero is met as before.
        const Direction_Warning_Effect_Config_Id config = rows.Record_At(i).config;
        if (config != Direction_Warning_Effect_Config_Id::boss_4_boost &&
            config != Direction_Warning_Effect_Config_Id::boss_4_epic_beam &&
            config != Direction_Warning_Effect_Config_Id::boss_5_shooter_beam)
            continue;
        const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(rows.Handle_At(i));
        if (!at) continue;
        // The mark's sprite is turned a quarter past the lane's way.
        const float angle = at->rotation - 1.57079633f;
        view.lanes[view.lane_count++] = {glm::vec2(at->position), glm::vec2(std::cos(angle), std::sin(angle))};
    }

    Look_At_Beams_And_Bullets(simulation, view);
    Look_At_Rolling_Bodies(simulation, view);
    Look_At_Dashing_Bodies(simulation, view);
    autoplay.last_lane_count = view.lane_count;
    autoplay.last_warning_count = view.warning_count;

    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    if (simulation.processors[SIM_PROCESSOR_GAME_STATUS]) {
        const Game_Status& status = simulation.Status();
        view.press_pause = !passing_by && status.ending_pause_mode && !status.ending_pause_taken;
    }
    view.gun_bullets = Gun_Bullets_In_Hand(simulation, hero);
    if (stats) {
        view.rage_ready = stats->current_rage >= 1.0f && !Hero_Rage_Active(simulation, hero);
        // The machine's last stage (3) is its hardest: the rage waits for it.
        const auto& machines = simulation.components.Get<Component_Boss_5>();
        view.rage_for_later = machines.Count() > 0 && machines.Record_At(0).header.stage < 3;
        // Boss 6 hurts most from its third stage on (aimed volleys, then the
        // chase): the rage waits for it there, and is spent on the open
        // sphere in a swing's reach, where it doubles the swings' harm (a
        // window of 800 and more, which ends the stage sooner). Spent at the
        // gun post instead it kept the volleys' harm off for a while, but was
        // wasted when the gun ran dry and the next one lay far off.
        // A hero worn down to half its health while it shoots the shell
        // spends it at the post after all: the volleys would end it first.
        const auto& sixes = simulation.components.Get<Component_Boss_6>();
        if (sixes.Count() > 0) {
            view.rage_for_later = sixes.Record_At(0).header.stage < 3;
            view.rage_on_post = !Hero_Hale(simulation);
        }
        // The Sheep's last stage is its hardest: five jumps between its
        // windows, and its meteorites rain angry sheep on the hero by the
        // dozen. Spent in the first stage (with the knights turned to rage
        // soldiers) the rage was long gone by then, and the seed-5353 hero
        // fell in the last stage three times, worn down by the sheep's bites.
        // Kept for it, its shield took most of that harm, its doubled swings
        // took some 300 of the boss's health in one breath, and the fight was
        // won at the first try.
        const auto& sheep = simulation.components.Get<Component_Boss_Sheep>();
        if (sheep.Count() > 0) view.rage_for_later = sheep.Record_At(0).header.stage < 3;
        const int32_t owned = stats->minion_count_peasant + stats->minion_count_knight + stats->minion_count_archer +
                              stats->minion_count_rogue;
        view.minions_missing = owned > 0 && stats->current_spirit > 0;
    }
    view.rage_in_reach = boss.present && boss.open_briefly;
    view.dash_out_of_lanes = In_The_Asteroids(simulation);
    const auto& sixes = simulation.components.Get<Component_Boss_6>();
    view.strafe_round_shot = sixes.Count() > 0 && sixes.Record_At(0).header.stage == 3;
    view.gun_for_shell = sixes.Count() > 0;
    return view;
}

// The hero's health, spirit and army now and then: how a level wears the hero down.
void Log_Hero_Condition(Game_Simulation& simulation, int32_t step) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const Component_Health* health =
        hero == ENTITY_NONE ? nullptr : simulation.components.Get<Component_Health>().Find_Component(hero);
    const Game_Statistics* stats = Stats_Of(simulation);
    if (!health || !stats) return;
    const int32_t owned = stats->minion_count_peasant + stats->minion_count_knight + stats->minion_count_archer +
                          stats->minion_count_rogue;
    Log_Message("Test hook: autoplay step %d: hero health %.0f of %.0f, spirit %d of %d, minions %d of %d, loot %d.",
                int(step), double(health->health), double(health->max_health), int(stats->current_spirit),
                int(stats->hero_max_spirit), int(Count_Player_Minions(simulation, hero)), int(owned),
                int(stats->current_loot));
}

// Tip and memory pages wait for a key: the autopilot reads them for a moment and goes on.
void Close_Waiting_Pages(Screen_Stack* stack) {
    const Screen* top = stack ? stack->Get_Top() : nullptr;
    const bool settled = stack && stack->Get_Phase() == SCREEN_FADE_IDLE && stack->Get_Pending().Is_Empty();
    const bool waiting = top && settled && (!strcmp(top->Get_Name(), "tip") || !strcmp(top->Get_Name(), "memory"));
    autoplay.page_frames = waiting ? autoplay.page_frames + 1 : 0;
    if (!waiting || autoplay.page_frames < PAGE_PRESS_FRAMES) return;
    Log_Message("Test hook: autoplay closes the '%s' page.", top->Get_Name());
    Test_Hook_Queue_Page_Commands("key enter\n");
    autoplay.page_frames = 0;
}

void Log_Slot(const char* when) {
    Main_Game* game = Main_Game::Get();
    Main_Game_Context* context = game ? game->Find_Context() : nullptr;
    Save_Manager* saves = context ? context->save_manager.get() : nullptr;
    if (!saves) return;
    const Player_Save_Slot& slot = saves->Get_Slot(0);
    const Game_Statistics& s = slot.m_game_status.game_statistics;
    Log_Message("Test hook: autoplay slot 0 %s: level %s:%d quests %d levels %d kills %d attacks %d loot %d "
                "walked %.0f",
                when, Sequence_Name(int32_t(slot.m_level.m_sequence_id)), int(slot.m_level.m_level_idx),
                int(slot.m_game_status.quest_statuses.count), int(slot.m_game_status.level_statuses.count),
                int(s.stat_enemy_kills), int(s.stat_primary_attack), int(s.stat_loot), double(s.stat_hero_walked));
}

}  // namespace

namespace {

// The next plan entry's errands start afresh (a new entry, or one gone back to).
void Forget_Errands() {
    autoplay.shop_next = 0;
    autoplay.shop_seen = false;
    autoplay.talk_heard = autoplay.talk_done = false;
}

// Moves the plan on to its next entry; what the hubs on the way still had to do
// for the entry just left is given up (logged).
void Advance_Plan() {
    const Autoplay_Plan_Entry* entry = Next_Entry();
    for (size_t i = autoplay.shop_next; entry && i < entry->shops.size(); ++i)
        Log_Message("Test hook: autoplay shop %s: not found on the way.", Shop_Name(entry->shops[i]));
    if (entry && entry->talk_to >= 0 && !autoplay.talk_done)
        Log_Message("Test hook: autoplay talk to %s: not done on the way.", Storyteller_Name(entry->talk_to));
    Forget_Errands();
    ++autoplay.next;
}

// Whether a meta level of the plan is a stop on the way (a hub, a world's map)
// rather than a level played to its end: the game's two endings hold the last
// boss's show, which is played like any boss's level.
bool Is_Stop_On_The_Way(const Autoplay_Plan_Entry& entry) {
    return entry.sequence == int32_t(Level_Sequence_Config_Id::meta) &&
           entry.level_index != int32_t(Meta_Level_Id::game_ending) &&
           entry.level_index != int32_t(Meta_Level_Id::game_ending_secret);
}

// A hub in the plan is a stop on the way: reaching it plays it.
void Reach_Plan_Hubs(const Level_Id& level) {
    for (const Autoplay_Plan_Entry* entry = Next_Entry(); entry && Is_Stop_On_The_Way(*entry) && Is_Entry_Level(entry, level);
         entry = Next_Entry()) {
        Log_Message("Test hook: autoplay reaches hub meta:%d.", int(level.m_level_idx));
        Advance_Plan();
        autoplay.losses = 0;
        if (autoplay.next >= autoplay.plan.levels.size()) autoplay.done = true;
    }
    // Back after a fall, on the level lost though stops of the way lie
    // before it in the plan: they are passed by (see Autoplay_Way_Past_Stops).
    const size_t count = autoplay.plan.levels.size();
    if (std::none_of(autoplay.entry_losses.begin(), autoplay.entry_losses.end(), [](int32_t n) { return n > 0; }))
        return;
    std::vector<bool> stops(count), reached(count);
    for (size_t i = autoplay.next; i < count; ++i) {
        stops[i] = Is_Stop_On_The_Way(autoplay.plan.levels[i]);
        reached[i] = Is_Entry_Level(&autoplay.plan.levels[i], level);
    }
    const size_t past = Autoplay_Way_Past_Stops(stops, reached, autoplay.next);
    if (past != autoplay.next && past < autoplay.entry_losses.size() && autoplay.entry_losses[past] > 0) {
        Log_Message("Test hook: autoplay reaches level %s:%d, lost before, past the stops before it in the plan.",
                    Sequence_Name(autoplay.plan.levels[past].sequence), int(autoplay.plan.levels[past].level_index));
        while (autoplay.next < past) Advance_Plan();
    }
}

}  // namespace

std::string Test_Hook_Autoplay_Menu_Lines() {
    Load_Plan();
    std::string text;
    for (const std::string& line : autoplay.plan.menu_lines) text += line + "\n";
    return text;
}

bool Test_Hook_Autoplay_Enabled() {
    Load_Plan();
    return autoplay.enabled;
}

void Test_Hook_Autoplay(Game_Instance& instance) {
    Load_Plan();
    if (!autoplay.enabled) return;
    Game_Simulation* simulation = instance.Get_Simulation();
    if (!simulation || instance.Get_Params().game_mode == GAME_MODE_MENU_BG) return;
    Game_Control* control = dynamic_cast<Game_Control*>(
        simulation->tasks[SIM_TASK_GAME_CONTROL] ? simulation->Task(SIM_TASK_GAME_CONTROL) : nullptr);
    if (!control) return;
    control->Set_Device_Reader(&Read_Control, nullptr);
    autoplay.instance = &instance;
    autoplay.level = instance.Get_Params().level;
    autoplay.last_step = -1;
    autoplay.jump_asked = false;
    autoplay.pause_asked = false;
    autoplay.decided = Player_Control_State();
    autoplay.path = Autoplay_Path();
    autoplay.path_built_step = -1000;
    autoplay.avoid.Clear_All();
    autoplay.stuck_steps = 0;
    autoplay.striking = false;
    autoplay.enemy_in_reach = false;
    autoplay.hero_moved = false;
    autoplay.no_way_logged = false;
    autoplay.stance_logged = false;
    autoplay.sidestep_steps = 0;
    autoplay.cure_round = false;
    autoplay.headway_at = glm::vec2(0.0f);
    autoplay.headway_step = 0;
    autoplay.swung_step = -1000;
    autoplay.last_enemy = ENTITY_NONE;
    autoplay.last_enemy_distance = 1e9f;
    autoplay.ending_pause_pressed = false;
    autoplay.in_warning = false;
    ++autoplay.games;
    autoplay.minion_steps = 0;
    autoplay.talk_steps = 0;
    autoplay.way_locked_logged = false;
    autoplay.hero_health = -1.0f;
    autoplay.sheep_state = -1;
    autoplay.healing = false;
    autoplay.in_a_fight = false;
    autoplay.fuses.clear();
    autoplay.heal_stalled = 0;
    autoplay.heal_given_up = false;
    autoplay.heading_out = false;
    autoplay.cure_before_leaving = false;
    autoplay.loot_chased = ENTITY_NONE;
    autoplay.loot_chase_steps = 0;
    autoplay.loot_left.clear();
    autoplay.loot_steps = 0;
    autoplay.in_reach = ENTITY_NONE;
    autoplay.in_reach_steps = 0;
    autoplay.enemies_left.clear();
    autoplay.cage_steps = 0;
    autoplay.cage_state = -1;
    Reach_Plan_Hubs(autoplay.level);
    const Autoplay_Plan_Entry* entry = Next_Entry();
    autoplay.role = autoplay.done || !entry ? ROLE_NONE : Is_Entry_Level(entry, autoplay.level) ? ROLE_PLAY : ROLE_ROUTE;
    const char* roles[] = {"waits", "plays", "heads for the next level"};
    Log_Message("Test hook: autoplay game %d on level %s:%d %s (plan entry %d of %d).", int(autoplay.games),
                Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx),
                roles[autoplay.role], int(autoplay.next), int(autoplay.plan.levels.size()));
}

void Test_Hook_Autoplay_Frame() {
    if (!autoplay.enabled) return;
    Main_Game* game = Main_Game::Get();
    Screen_Stack* stack = game ? game->Get_Context().screen_stack.get() : nullptr;
    Close_Waiting_Pages(stack);
    Game_Instance* instance = autoplay.instance;
    if (!instance) return;
    const Screen* top = stack ? stack->Get_Top() : nullptr;
    if (!top || strcmp(top->Get_Name(), "game") != 0) return;
    instance->Finish_Step();
    const int32_t step = instance->Get_Step_Count();
    if (step == autoplay.last_step) return;
    autoplay.last_step = step;
    Game_Simulation* simulation = instance->Get_Simulation();
    if (!simulation) return;

    const bool on_hub = autoplay.level.m_sequence_id == Level_Sequence_Config_Id::meta;
    if (autoplay.pause_due && on_hub && !autoplay.pause_asked && step >= JUMP_AFTER_STEPS) {
        // Leaving from a hub goes to the title; the main menu's first choice and
        // the slot then continue the game where the slot stands.
        Log_Message("Test hook: autoplay pauses and leaves to the title.");
        autoplay.pause_asked = true;
        autoplay.pause_due = false;
        Test_Hook_Queue_Page_Commands("await pause\nwait 20\nkey down\nwait 2\nkey enter\nawait title 120\nwait 20\n"
                                      "key enter\nawait main menu\nkey enter\nawait save slots\nkey enter\n");
        autoplay.decided = Player_Control_State();
        autoplay.decided.pressed = autoplay.decided.held = 1u << CONTROL_ACTION_PAUSE;
        return;
    }
    if (autoplay.pause_asked) {
        autoplay.decided = Player_Control_State();
        return;
    }
    if (autoplay.role == ROLE_ROUTE && !autoplay.jump_asked && step >= JUMP_AFTER_STEPS) {
        const Autoplay_Plan_Entry* entry = Next_Entry();
        bool button_here = entry && Way_Here(*simulation, *entry);
        if (entry && !button_here && autoplay.next < autoplay.entry_losses.size() &&
            autoplay.entry_losses[autoplay.next] > 0) {
            // Lost before, and no portal here leads to it: an earlier stop on
            // the plan's way may (see Autoplay_Way_Back).
            std::vector<bool> stops(autoplay.next), ways(autoplay.next);
            for (size_t i = 0; i < autoplay.next; ++i) {
                stops[i] = Is_Stop_On_The_Way(autoplay.plan.levels[i]);
                ways[i] = stops[i] && Own_Way_Here(*simulation, autoplay.plan.levels[i]);
            }
            const size_t back = Autoplay_Way_Back(stops, ways, autoplay.next);
            if (back != autoplay.next) {
                Log_Message("Test hook: autoplay goes back to plan entry %d (%s:%d), whose way stands here.", int(back),
                            Sequence_Name(autoplay.plan.levels[back].sequence), int(autoplay.plan.levels[back].level_index));
                autoplay.next = back;
                Forget_Errands();
                entry = Next_Entry();
                button_here = true;
            }
        }
        if (entry && !button_here) {
            // No portal here leads on: the level tools' jump takes the hero there.
            Log_Message("Test hook: autoplay jumps to level %s:%d.", Sequence_Name(entry->sequence), int(entry->level_index));
            debug__jump_to_this_level_seq = entry->sequence;
            debug__jump_to_this_level_idx = entry->level_index;
            autoplay.jump_asked = true;
        }
    }
    if (autoplay.done && !autoplay.quit_asked && step >= DONE_STEPS) {
        Log_Message("Test hook: autoplay plan done; the game quits.");
        autoplay.quit_asked = true;
        Main_Game::Request_Quit();
    }
    if (autoplay.role == ROLE_NONE) {
        autoplay.decided = Player_Control_State();
        return;
    }
    if (autoplay.role == ROLE_PLAY && step == Autoplay_Level_Step_Limit(Won_By_Script(*simulation))) {
        // A hero that found no way to the end keeps trying for ever: the run
        // ends instead of waiting for the test's time limit.
        Log_Message("Test hook: autoplay finds no end to level %s:%d in %d steps; the run fails.",
                    Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx), int(step));
        autoplay.done = true;
        Main_Game::Request_Exit_With_Error("Test hook: the autopilot found no end to a level.");
    }
    if (autoplay.role == ROLE_ROUTE && step == AUTOPLAY_LEVEL_STEPS) {
        // A hub whose way on stays shut (a button locked until a word the
        // storytellers here never say) held the hero talking for good.
        Log_Message("Test hook: autoplay finds no way on from hub %s:%d in %d steps; the run fails.",
                    Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx), int(step));
        autoplay.done = true;
        Main_Game::Request_Exit_With_Error("Test hook: the autopilot found no way on from a hub.");
    }
    Log_Cage(*simulation, step);
    Autoplay_View view = Look_At_World(*simulation, step);
    view.in_warning_before = autoplay.in_warning;
    autoplay.decided = Decide_Autoplay(view);
    if (autoplay.decided.pressed & (1u << CONTROL_ACTION_QUICK_ATTACK)) autoplay.swung_step = step;
    autoplay.in_warning = Autoplay_In_A_Warning(view);
    autoplay.enemy_in_reach = view.has_enemy && glm::length(view.enemy - view.hero) <=
                                                    AUTOPLAY_ATTACK_REACH + Autoplay_Body_Margin(view.enemy_radius);
    autoplay.striking = view.has_goal && view.goal_is_target &&
                        glm::length(view.goal - view.hero) <= AUTOPLAY_ATTACK_REACH + Autoplay_Body_Margin(view.goal_radius);
    if (!autoplay.stance_logged && view.has_spare_shop && view.has_goal && view.goal_is_target &&
        glm::length(view.goal - view.hero) <= AUTOPLAY_ATTACK_REACH &&
        Autoplay_Swing_Meets_Shop(view.hero, view.goal, view.spare_shop)) {
        autoplay.stance_logged = true;
        Log_Message("Test hook: autoplay step %d: the body to strike at (%.1f, %.1f) stands beside the shop at (%.1f, "
                    "%.1f); the hero strikes it from a side clear of the shop.",
                    int(step), double(view.goal.x), double(view.goal.y), double(view.spare_shop.x),
                    double(view.spare_shop.y));
    }
    if (autoplay.decided.pressed & (1u << CONTROL_ACTION_RAGE))
        Log_Message("Test hook: autoplay rages at step %d.", int(step));
    if (autoplay.blasting && (autoplay.decided.pressed & (1u << CONTROL_ACTION_WEAPON)))
        Log_Message("Test hook: autoplay throws a grenade at the gate at (%.1f, %.1f) from (%.1f, %.1f), %d in hand, at step %d.",
                    double(view.shot.x), double(view.shot.y), double(view.hero.x), double(view.hero.y),
                    int(view.gun_bullets), int(step));
    if (view.press_pause && !autoplay.ending_pause_pressed) {
        // The show's pause page has only ways back into the show.
        Log_Message("Test hook: autoplay presses pause to end the show at step %d.", int(step));
        autoplay.ending_pause_pressed = true;
        Test_Hook_Queue_Page_Commands("await pause 60\nwait 20\nkey enter\n");
    }
    if (autoplay.sidestep_steps > 0 && autoplay.decided.move != glm::vec2(0.0f)) {
        --autoplay.sidestep_steps;
        const glm::vec2 m = autoplay.decided.move;
        autoplay.decided.move = autoplay.sidestep_left ? glm::vec2(-m.y, m.x) : glm::vec2(m.y, -m.x);
    }
    if (step % STATUS_STEPS == 0)
        Log_Message("Test hook: autoplay step %d: hero (%.1f, %.1f)%s, goal %s %d %s(%.1f, %.1f) via (%.1f, %.1f), enemy %s%d (%.1f, "
                    "%.1f), %d warnings, move (%.2f, %.2f) pressed %u, goal cell %s.",
                    int(step), double(view.hero.x), double(view.hero.y), view.hero_alive ? "" : " down",
                    view.has_goal ? goal_kind : "none", int(goal_type), view.has_goal ? (view.goal_is_target ? "target " : "") : "none ", double(view.goal.x),
                    double(view.goal.y), double(view.goal_step.x), double(view.goal_step.y), view.has_enemy ? "" : "none ",
                    int(enemy_type), double(view.enemy.x), double(view.enemy.y), int(view.warning_count),
                    double(autoplay.decided.move.x), double(autoplay.decided.move.y), unsigned(autoplay.decided.pressed),
                    Level_Manager::Get_Blocked_Mask(*simulation).Test(int32_t(view.goal.x), int32_t(view.goal.y))
                        ? "blocked"
                        : "open");
    if (step % STATUS_STEPS == 0) Log_Hero_Condition(*simulation, step);
    if (step % STATUS_STEPS == 0 && In_A_Master_Quest()) Log_Rollerballs(*simulation, step);
}

void Test_Hook_Autoplay_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output) {
    if (!autoplay.enabled || autoplay.instance != &instance) return;
    autoplay.instance = nullptr;
    const Game_Simulation* simulation = instance.Get_Simulation();
    const bool died = simulation && simulation->processors[SIM_PROCESSOR_GAME_STATUS] &&
                      const_cast<Game_Simulation*>(simulation)->Status().hero_died;
    const int32_t outcome = last_output ? int32_t(last_output->outcome.code) : -1;
    const Level_Id next = last_output ? last_output->outcome.next_level : Level_Id();
    Log_Message("Test hook: autoplay level %s:%d ended: outcome %d %s, next %s:%d.",
                Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx), int(outcome),
                died ? "lost" : "won", Sequence_Name(int32_t(next.m_sequence_id)), int(next.m_level_idx));
    Log_Slot("after the level");
    if (autoplay.role != ROLE_PLAY) return;
    // The game's end (the last boss's show) is a level won too.
    const bool ending = outcome >= OUTCOME_ENDING && outcome <= OUTCOME_LAST;
    if (died || (outcome != OUTCOME_LEVEL_END && !ending)) {
        // Losses count per plan entry: a quest played again from its start
        // after a fall does not forget the falls before.
        if (autoplay.entry_losses.size() < autoplay.plan.levels.size())
            autoplay.entry_losses.resize(autoplay.plan.levels.size(), 0);
        autoplay.losses = ++autoplay.entry_losses[std::min(autoplay.next, autoplay.entry_losses.size() - 1)];
        if (autoplay.losses > LOSSES_ALLOWED) {
            Log_Message("Test hook: autoplay lost level %s:%d %d times; the run fails.",
                        Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx),
                        int(autoplay.losses));
            autoplay.done = true;
            Main_Game::Request_Exit_With_Error("Test hook: the autopilot lost one level three times.");
            return;
        }
        Log_Message("Test hook: autoplay retries level %s:%d (retry %d).",
                    Sequence_Name(int32_t(autoplay.level.m_sequence_id)), int(autoplay.level.m_level_idx),
                    int(autoplay.losses));
        if (next.m_sequence_id == Level_Sequence_Config_Id::meta &&
            next.m_level_idx == int32_t(Meta_Level_Id::death_room)) {
            // A fallen hero wakes in the death room; the quest starts again
            // from its first level, entered from the hub as before.
            size_t first = autoplay.next;
            while (first > 0 && first < autoplay.plan.levels.size() && autoplay.plan.levels[first].level_index > 0 &&
                   autoplay.plan.levels[first - 1].sequence == autoplay.plan.levels[first].sequence)
                --first;
            Log_Message("Test hook: autoplay wakes in the death room; the quest starts again at plan entry %d.",
                        int(first));
            autoplay.next = first;
            autoplay.shop_next = 0;
            autoplay.shop_seen = false;
        }
        return;
    }
    autoplay.losses = 0;
    autoplay.pause_due = autoplay.plan.pause_to_title;
    Advance_Plan();
    if (autoplay.next >= autoplay.plan.levels.size()) {
        if (autoplay.plan.repeat) {
            Log_Message("Test hook: autoplay plan done; it starts again.");
            autoplay.entry_losses.clear();
            autoplay.next = 0;
        } else {
            autoplay.done = true;
            if (ending) {
                // No level follows the ending page: the game quits from it.
                Log_Message("Test hook: autoplay plan done; the game quits.");
                autoplay.quit_asked = true;
                Test_Hook_Queue_Page_Commands("await ending 60\nwait 30\nquit\n");
            }
        }
    }
}

namespace {

// HOLLOWMERE_TEST_AUTOPLAY or HOLLOWMERE_TEST_FIXED_STEP: every frame steps 1/60 s.
bool Frame_Step_Fixed() {
    static const bool fixed = [] {
        const char* step = getenv("HOLLOWMERE_TEST_FIXED_STEP");
        return getenv("HOLLOWMERE_TEST_AUTOPLAY") != nullptr || (step && step[0] && strcmp(step, "0") != 0);
    }();
    return fixed;
}

}  // namespace

float Test_Hook_Frame_Step(float measured) { return Frame_Step_Fixed() ? 1.0f / 60.0f : measured; }

double Test_Hook_Pace_Rate(double display_rate) {
    static const double forced = [] {
        const char* text = getenv("HOLLOWMERE_TEST_FRAME_RATE");
        if (!text) return 0.0;
        char* end = nullptr;
        const double rate = strtod(text, &end);
        if (!*text || *end || !(rate >= 1.0 && rate <= 300.0)) {
            Log_Message("Test hook: HOLLOWMERE_TEST_FRAME_RATE '%s' is no rate from 1 to 300; it is ignored.", text);
            return 0.0;
        }
        Log_Message("Test hook: frames are held to %g a second.", rate);
        return rate;
    }();
    if (forced > 0.0) return forced;
    static const bool as_fast_as_drawn = [] {
        const char* every = getenv("HOLLOWMERE_TEST_DRAW_EVERY");
        return Frame_Step_Fixed() || (every && atoi(every) > 1);
    }();
    // A control script's fixed step does not follow the clock either.
    if (as_fast_as_drawn || Test_Hook_Game_Step_Time(0.0f) > 0.0f) return 0.0;
    return display_rate;
}

namespace {

bool frame_undrawn = false;

bool Decide_Skip_Draw() {
    static const int32_t every = [] {
        const char* text = getenv("HOLLOWMERE_TEST_DRAW_EVERY");
        const int32_t n = text ? atoi(text) : 1;
        if (text && n < 1) Log_Message("Test hook: HOLLOWMERE_TEST_DRAW_EVERY '%s' is no frame count; every frame is drawn.", text);
        return n < 1 ? 1 : n;
    }();
    if (every == 1) return false;
    // A frame that HOLLOWMERE_TEST_FRAME_SHOT names is always drawn.
    if (Test_Hook_Next_Frame_Shot()) return false;
    // Start-up draws every frame: the boot screen's loading follows its drawing.
    Main_Game* game = Main_Game::Get();
    const Screen_Stack* stack = game ? game->Get_Context().screen_stack.get() : nullptr;
    const Screen* top = stack ? stack->Get_Top() : nullptr;
    if (!top || strcmp(top->Get_Name(), "game") != 0) return false;
    static int64_t frame = 0;
    return frame++ % every != 0;
}
}  // namespace

bool Test_Hook_Frame_Undrawn() { return frame_undrawn; }

bool Test_Hook_Skip_Draw() {
    frame_undrawn = Decide_Skip_Draw();
    return frame_undrawn;
}


uint32_t Test_Hook_Seed(uint32_t fallback) {
    const char* text = getenv("HOLLOWMERE_TEST_SEED");
    if (!text) return fallback;
    char* end = nullptr;
    const unsigned long long seed = strtoull(text, &end, 10);
    if (!*text || *end) {
        Log_Message("Test hook: HOLLOWMERE_TEST_SEED '%s' is no number; the clock seeds the game.", text);
        return fallback;
    }
    Log_Message("Test hook: the root generator starts from seed %llu.", seed);
    return uint32_t(seed);
}
