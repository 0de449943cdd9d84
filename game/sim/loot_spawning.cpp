/*
 * Turns kills, props, quests and chain levels into loot, spirit, weapon and gift spawn requests
 * for the simulation's spawn queue. Every piece goes through one posting helper that does nothing
 * unless both the entity manager and the spawn queue exist. Random values come from the generator
 * the caller passes, so the order of draws inside each function decides which pieces land where.
 * The lookups of status, statistics, world and master configuration tolerate a missing game-status
 * processor or configuration, and drops that need them shrink or are skipped. Large drops are
 * limited by a piece budget taken from free loot storage and spawn-queue room.
 */
#include "game/sim/loot_spawning.h"

#include "engine/core/log.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/shop_queries.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float TWO_PI = 6.2831853f;

// Maps x linearly from [from_a, from_b] to [to_a, to_b], clamped at the ends; for example, x 3 on
// 1..5 mapped to 0.1..0.5 gives t 0.5 and 0.3. Equal from ends make a step: to_a below, to_b at or
// above.
float Remap(float x, float from_a, float from_b, float to_a, float to_b) {
    if (from_a == from_b) return x < from_a ? to_a : to_b;
    const float t = std::clamp((x - from_a) / (from_b - from_a), 0.0f, 1.0f);
    return to_a + (to_b - to_a) * t;
}

// Null when the game-status processor slot is empty; the statistics and world lookups pass that
// null on.
Game_Status* Status_Of(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
}

Game_Statistics* Stats_Of(const Game_Simulation& simulation) {
    Game_Status* status = Status_Of(simulation);
    return status ? status->stats : nullptr;
}

const World_Config* World_Of(const Game_Simulation& simulation) {
    Game_Status* status = Status_Of(simulation);
    return status ? &status->Get_World_Config() : nullptr;
}

// Falls back to a default-constructed configuration kept for the program's life, so callers always
// get a usable reference.
const Master_Game_Config& Master_Of(const Game_Simulation& simulation) {
    static const Master_Game_Config defaults;
    return simulation.master_configuration ? *simulation.master_configuration : defaults;
}

bool Weaponsmith_Challenge(const Game_Simulation& simulation) {
    return simulation.parameters && simulation.parameters->game_mode == GAME_MODE_WEAPONSMITH_CHALLENGE;
}

// Returns 0 without a configuration database, and callers then treat that loot kind as having no
// value.
int32_t Loot_Value(const Game_Simulation& simulation, Loot_Config_Id id) {
    return simulation.configuration ? simulation.configuration->Get_Loot_Config(id)->value : 0;
}

float Ground_At(const Game_Simulation& simulation, glm::vec2 point) {
    return Level_Manager::Get_Ground_Height(simulation, point.x, point.y);
}

// The ring of the drop rules: 0.5 out, no start delay, 0.07 s apart, effects.
void Drop_Ring(Game_Simulation& simulation, Random_Generator& random, Loot_Config_Id loot, glm::vec3 centre,
               int32_t count) {
    Spawn_Loot_Ring(simulation, random, loot, centre, count, loot__spawn__multi_spawn_distance, 0.0f,
                    loot__spawn__extra_loot_delay_interval, true);
}

// How many pieces one drop may still post: what the loot storage has free and
// what the spawn queue can take while leaving room for the rest of the step.
int32_t Drop_Piece_Budget(const Game_Simulation& simulation) {
    const int32_t stored = int32_t(simulation.components.Get<Component_Loot>().Count());
    const int32_t queued = simulation.spawn_queue ? simulation.spawn_queue->Pending_Spawns() : 0;
    // Queued requests count against storage too, since each may become a loot piece. For example,
    // capacity 200 with 150 stored and 20 queued leaves 30, and a queue of 64 with 8 reserved and
    // 20 queued leaves 36, so the budget is 30; it is never below 0.
    const int32_t storage_room = LOOT_PIECE_CAPACITY - stored - queued;
    const int32_t queue_room = int32_t(SPAWN_QUEUE_REQUEST_CAPACITY) - int32_t(LOOT_QUEUE_RESERVE) - queued;
    return std::max(0, std::min(storage_room, queue_room));
}

// Without an entity manager or spawn queue the request is dropped and nothing happens.
void Post(Game_Simulation& simulation, const Spawn_Request& request) {
    if (simulation.entities && simulation.spawn_queue) simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

}  // namespace

// Sums in 64 bits and clamps to 0..INT32_MAX, so losses floor at 0 and gains saturate; for
// example, 10 plus -25 gives 0. Only gains add to the lifetime stat_loot, with the same
// saturation.
void Add_Loot(Game_Statistics& statistics, int32_t value) {
    const int64_t total = std::max<int64_t>(0, int64_t(statistics.current_loot) + value);
    statistics.current_loot = int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    if (value > 0) {
        const int64_t gained = int64_t(statistics.stat_loot) + value;
        statistics.stat_loot = int32_t(std::min<int64_t>(gained, std::numeric_limits<int32_t>::max()));
    }
}

// ---- Loot pieces

void Spawn_Loot(Game_Simulation& simulation, Random_Generator& random, Loot_Config_Id loot, glm::vec3 position,
                float delay, bool spawn_effects) {
    // Clamped into 0..width and 0..height when the level has a size; z is kept as given.
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    if (size.x > 0 && size.y > 0) {
        position.x = std::clamp(position.x, 0.0f, float(size.x));
        position.y = std::clamp(position.y, 0.0f, float(size.y));
    }
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_loot);
    request.position = position;
    Loot_Params params;
    params.config = loot;
    // One draw per piece sets its upward speed; the flag carries whether the piece makes its own
    // spawn effects.
    params.upward_speed = random.Range(loot__spawn__vel_z_range.x, loot__spawn__vel_z_range.y);
    params.delay = delay;
    params.flag = spawn_effects ? 1 : 0;
    request.Set_Loot_Params(params);
    Post(simulation, request);
}

void Spawn_Loot_Ring(Game_Simulation& simulation, Random_Generator& random, Loot_Config_Id loot, glm::vec3 centre,
                     int32_t count, float radius, float start_delay, float step, bool effects) {
    // A count of 0 or less spawns nothing, not even the effects.
    if (count <= 0) return;
    // With effects on, one set plays at the centre and the pieces are posted with their own
    // effects off; with effects off, each piece makes its own.
    if (effects) Spawn_Loot_Spawn_Effects(simulation, loot, centre);
    // A random start angle, then equal spacing: a count of 4 places pieces 90 degrees apart at the
    // given radius, with piece i delayed start_delay + i * step.
    const float start = random.Next_Float() * TWO_PI;
    for (int32_t i = 0; i < count; ++i) {
        const float angle = start + float(i) * TWO_PI / float(count);
        const glm::vec3 at = centre + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * radius;
        Spawn_Loot(simulation, random, loot, at, start_delay + float(i) * step, !effects);
    }
}

// Splits a loot value into pieces. 66% of the amount (truncated) goes to diamonds and the rest to
// coins, each divided by its piece value with the remainder lost. A kind whose value is 0 gets no
// pieces from its share.
void Drop_Loot_Amount(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position, int32_t amount) {
    if (amount <= 0) return;
    const int32_t coin = Loot_Value(simulation, Loot_Config_Id::loot_default);
    const int32_t diamond = Loot_Value(simulation, Loot_Config_Id::loot_diamond);
    const int32_t mega = Loot_Value(simulation, Loot_Config_Id::loot_megadiamond);
    const int64_t in_diamonds = int64_t(double(amount) * 0.66);
    int64_t diamonds = diamond > 0 ? in_diamonds / diamond : 0;
    int64_t coins = coin > 0 ? (int64_t(amount) - in_diamonds) / coin : 0;
    int64_t megas = 0;
    // A drop bigger than the world can hold is paid in bigger pieces: the
    // coins first turn into diamonds, then diamonds into megadiamonds.
    const int64_t budget = Drop_Piece_Budget(simulation);
    // For example, amount 1000 with piece values 1, 10 and 100 and budget 60 gives 66 diamonds and
    // 340 coins. The coin cap of 30 turns the 310 surplus into 31 more diamonds (97). The diamond
    // cap of 15 keeps 14 and turns 83 into 8 megadiamonds. The drop ends as 30 coins, 15 diamonds
    // and 8 megadiamonds, 53 pieces in all.
    const int64_t coin_cap = budget / 2, diamond_cap = budget / 4;
    if (coins > coin_cap) {
        const int64_t surplus = (coins - coin_cap) * coin;
        coins = coin_cap;
        // Without diamonds the coin surplus goes straight to megadiamonds; when neither has a
        // value it is lost.
        if (diamond > 0) diamonds += surplus / diamond;
        else if (mega > 0) megas += surplus / mega;
    }
    // The check uses diamonds + 1 because the diamond ring below always adds one piece.
    if (diamonds + 1 > diamond_cap && mega > 0) {
        const int64_t keep = std::max<int64_t>(0, diamond_cap - 1);
        megas += (diamonds - keep) * diamond / mega;
        diamonds = keep;
    }
    // These caps keep the megadiamonds, diamonds and the extra diamond within what the budget
    // leaves after the coins, which are already at most budget / 2.
    megas = std::min<int64_t>(megas, std::max<int64_t>(0, budget - coins - diamonds - 1));
    diamonds = std::min<int64_t>(diamonds, std::max<int64_t>(0, budget - coins - 1));

    // A single coin skips the ring and makes its own effects.
    if (coins == 1) Spawn_Loot(simulation, random, Loot_Config_Id::loot_default, position, 0.0f, true);
    else if (coins > 1) Drop_Ring(simulation, random, Loot_Config_Id::loot_default, position, int32_t(coins));
    // When diamonds have a value and the budget has room beyond the coins, at least one diamond
    // falls: a lone one when the count is 0, otherwise a ring of diamonds + 1.
    if (diamond > 0 && budget > coins) {
        if (diamonds > 0) Drop_Ring(simulation, random, Loot_Config_Id::loot_diamond, position, int32_t(diamonds) + 1);
        else Spawn_Loot(simulation, random, Loot_Config_Id::loot_diamond, position, 0.0f, true);
    }
    if (megas > 0) Drop_Ring(simulation, random, Loot_Config_Id::loot_megadiamond, position, int32_t(megas));
}

// Returns the centre of a dry cell in the configured distance band around the hero, with z 0 for
// the caller to replace. Without such a cell it falls back to a point 4 units from the hero in a
// random direction, not checked for dryness.
glm::vec3 Find_Chain_Loot_Spot(Game_Simulation& simulation, Random_Generator& random) {
    const glm::ivec2 cell = Level_Manager::Random_Cell_Around_Hero(simulation, random, LEVEL_CELL_DRY,
                                                                   loot__spawn__chain_level__distance_min,
                                                                   loot__spawn__chain_level__distance_max);
    if (cell.x >= 0) return glm::vec3(float(cell.x) + 0.5f, float(cell.y) + 0.5f, 0.0f);
    const float angle = random.Next_Float() * TWO_PI;
    return Level_Manager::Get_Hero_Position(simulation) + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * 4.0f;
}

// Uses its own function-local generator, independent of the simulation's streams, and returns an
// id below 7.
Loot_Config_Id Debug_Spawn_Random_Loot() {
    static Random_Generator random;
    return Loot_Config_Id(random.Next_Below(7));
}

// ---- Spirits, weapons, gifts

bool Spirits_Can_Drop(const Game_Simulation& simulation) {
    // No spirits in the weaponsmith challenge, without statistics, or while the hero can hold no
    // spirit.
    if (Weaponsmith_Challenge(simulation)) return false;
    const Game_Statistics* stats = Stats_Of(simulation);
    return stats && stats->hero_max_spirit > 0;
}

void Spawn_Spirit(Game_Simulation& simulation, glm::vec3 position) {
    if (!Spirits_Can_Drop(simulation)) return;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_spirit);
    request.position = position;
    Spirit_Params params;
    // Each spirit carries the master configuration's drop value.
    params.value = Master_Of(simulation).spirit_drop_value;
    request.Set_Spirit_Params(params);
    Post(simulation, request);
}

void Drop_Spirits(Game_Simulation& simulation, glm::vec3 position, int32_t count) {
    if (count <= 0 || !Spirits_Can_Drop(simulation)) return;
    // A single spirit lands on the spot itself. More spirits form a circle of radius 0.75 starting
    // at angle 0 with no random draw; for example, 3 spirits sit at 0, 120 and 240 degrees.
    if (count == 1) {
        Spawn_Spirit(simulation, position);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const float angle = float(i) / float(count) * TWO_PI;
        Spawn_Spirit(simulation, position + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * 0.75f);
    }
}

void Drop_Five_Spirits(Game_Simulation& simulation, glm::vec3 position) { Drop_Spirits(simulation, position, 5); }
void Drop_Three_Spirits(Game_Simulation& simulation, glm::vec3 position) { Drop_Spirits(simulation, position, 3); }

void Spawn_Weapon_Pickup(Game_Simulation& simulation, glm::vec2 point, Hero_Secondary_Weapon_Config_Id weapon) {
    // NONE posts nothing and plays no effects.
    if (weapon == Hero_Secondary_Weapon_Config_Id::NONE) return;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_weapon_pickup);
    request.Place_On_Ground(simulation, point);
    Weapon_Pickup_Params params;
    params.weapon = weapon;
    request.Set_Weapon_Pickup_Params(params);
    Post(simulation, request);
    // The effects read back the position Place_On_Ground set, so they play where the pickup
    // stands.
    const glm::vec3 at = request.position;
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::weapon_pickup_spawn);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::weapon_pickup_spawn_1);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::weapon_pickup_spawn_2);
    Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::weapon_pickup_spawn, 0.0f, 0, ENTITY_NONE);
}

// Nothing is dropped in the weaponsmith challenge, without statistics, or when no owned weapon is
// picked. Otherwise the chosen weapon is stored in weapon_drop_previous.
void Drop_Secondary_Weapon(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position) {
    if (Weaponsmith_Challenge(simulation)) return;
    Game_Statistics* stats = Stats_Of(simulation);
    if (!stats) return;
    int32_t weapon = Pick_Random_Owned_Secondary_Weapon(*stats, random);
    if (weapon < 0) return;
    // A negative previous becomes -1, which no valid pick matches, so the first drop is never
    // redrawn.
    const int32_t previous = stats->weapon_drop_previous < 0 ? -1 : stats->weapon_drop_previous;
    // Up to three redraws avoid repeating the last drop; after three matches the repeat is kept.
    for (int32_t again = 0; again < 3 && weapon == previous; ++again)
        weapon = Pick_Random_Owned_Secondary_Weapon(*stats, random);
    Spawn_Weapon_Pickup(simulation, glm::vec2(position), Hero_Secondary_Weapon_Config_Id(weapon));
    stats->weapon_drop_previous = weapon;
}

void Spawn_Gift(Game_Simulation& simulation, glm::ivec2 cell, int32_t power_up) {
    // The gift goes to the cell centre; the effects and sound below use the position the request
    // was placed at.
    const glm::vec2 centre(float(cell.x) + 0.5f, float(cell.y) + 0.5f);
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_gift);
    request.Place_On_Ground(simulation, centre);
    Gift_Params params;
    params.config = Power_Up_Config_Id(power_up);
    request.Set_Gift_Params(params);
    Post(simulation, request);
    const glm::vec3 at = request.position;
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::gift_spawn);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::gift_spawn);
    Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::gift_spawn, 0.0f, 0, ENTITY_NONE);
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_gift_spawn_sfx), at, 1.0f);
}

// Each step: a debug request spawns one gift of each kind. The wait timer then grows only while
// the hero has no active power-up and no gift lies in the level; otherwise it resets along with
// the enemy-kill tracker. One gift can spawn once the wait, the chain and the absence of an exit
// portal allow it.
void Update_Gift_Spawning(Gift_Spawner_State& state, Game_Simulation& simulation, float dt) {
    Game_Statistics* stats = Stats_Of(simulation);
    if (gift__debug_spawn) {
        gift__debug_spawn = false;
        // A level with no free cell near the hero gives up after a bounded search.
        for (int32_t power_up = 0; power_up < GIFT_POWER_UP_KINDS; ++power_up) {
            glm::ivec2 cell(-1, -1);
            // Up to GIFT_DEBUG_CELL_TRIES draws per kind; a negative x means no cell was found.
            for (int32_t attempt = 0; attempt < GIFT_DEBUG_CELL_TRIES && cell.x < 0; ++attempt)
                cell = Level_Manager::Random_Gift_Cell(simulation, state.random);
            if (cell.x >= 0) Spawn_Gift(simulation, cell, power_up);
            else Log_Message("Update_Gift_Spawning: no free cell for the debug gift %d", power_up);
        }
    }
    if (!stats) return;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const Component_Hero_Power_Up* hero_power_up = simulation.components.Get<Component_Hero_Power_Up>().Find_Component(hero);
    const bool power_up_active = hero_power_up && hero_power_up->active >= 0;
    if (power_up_active || simulation.components.Get<Component_Gift>().Count() > 0) {
        state.timer = 0.0f;
        stats->gift_tracking_enemy_kills = 0;
    } else {
        state.timer += dt;
    }
    const Game_Status* status = Status_Of(simulation);
    // Three gates: the wait time, the status's chain reaching its minimum (no status also blocks),
    // and no level-exit portal present.
    if (state.timer < gift__spawn__minimum_time_between) return;
    if (!status || status->chain < gift__spawn__minimum_active_chain) return;
    if (simulation.components.Get<Component_Portal_Level_Exit>().Count() > 0) return;

    struct Rule {
        int32_t needs_level;
        float Game_Statistics::* walked;
        int32_t Game_Statistics::* counter;
        const float* float_threshold;
        const int32_t* threshold;
    };
    // Each row holds the gift level that unlocks the kind, the statistic it tracks (walk distance
    // as a float, otherwise a counter) and its threshold.
    const Rule rules[GIFT_POWER_UP_KINDS] = {
        {1, &Game_Statistics::gift_tracking_hero_walked, nullptr, nullptr, &gift__spawn__speedup__walk_distance_limit},
        {1, nullptr, &Game_Statistics::gift_tracking_hero_got_hit, nullptr, &gift__spawn__shield__min_got_hit},
        {1, nullptr, &Game_Statistics::gift_tracking_hero_boosts, nullptr, &gift__spawn__ball_of_death__min_boosts},
        {2, nullptr, &Game_Statistics::gift_tracking_hero_quick_attacks, nullptr, &gift__spawn__boost__quick_attacks},
        {3, nullptr, &Game_Statistics::gift_tracking_minion_respawns, nullptr, &gift__spawn__ghost__minion_respawns},
    };
    for (int32_t kind = 0; kind < GIFT_POWER_UP_KINDS; ++kind) {
        // Kinds that already reached their per-level maximum are skipped, and their trackers keep
        // counting.
        if (state.spawned[kind] >= gift__spawn__max_times_per_type_per_level) continue;
        const Rule& rule = rules[kind];
        const bool open = state.gift_level >= rule.needs_level;
        const float value = rule.walked ? stats->*rule.walked : float(stats->*rule.counter);
        // An unlocked kind below its threshold keeps accumulating. An unlocked kind at or past it
        // becomes a candidate, and a locked kind only has its tracker cleared.
        if (open && value < float(*rule.threshold)) continue;
        // Candidates persist in the state across steps until picked, so a kind can be listed more
        // than once; any past the capacity are dropped, though the tracker still resets.
        if (open && state.candidate_count < GIFT_CANDIDATE_CAPACITY) state.candidates[state.candidate_count++] = kind;
        if (rule.walked) stats->*rule.walked = 0.0f;
        else stats->*rule.counter = 0;
    }
    if (state.candidate_count == 0) return;
    const glm::ivec2 cell = Level_Manager::Random_Gift_Cell(simulation, state.random);
    // With no free cell the candidates stay for a later step.
    if (cell.x < 0) return;
    // Uniform pick, then swap-remove: the last candidate moves into the picked slot. For example,
    // [0, 3, 4] with index 0 picked leaves [4, 3].
    const int32_t pick = int32_t(state.random.Next_Below(uint32_t(state.candidate_count)));
    const int32_t power_up = state.candidates[pick];
    state.candidates[pick] = state.candidates[--state.candidate_count];
    Spawn_Gift(simulation, cell, power_up);
    state.spawned[power_up] += 1;
}

// ---- Drop rules

void Drop_Unit_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t unit_config, glm::vec3 position) {
    // Needs a configuration database. Special units drop fixed rewards and stop; captains drop
    // coins and maybe a weapon; any other unit may drop one coin or diamond.
    if (!simulation.configuration) return;
    switch (Unit_Config_Id(unit_config)) {
    case Unit_Config_Id::unit_soldier_melee_rage:
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_diamond, position, 0.0f, true);
        return;
    case Unit_Config_Id::unit_sheep_angry:
    case Unit_Config_Id::unit_env_sheep:
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_meat, position, 0.0f, true);
        return;
    case Unit_Config_Id::unit_escaper:
        Drop_Secondary_Weapon(simulation, random, position);
        if (const World_Config* world = World_Of(simulation))
            Drop_Loot_Amount(simulation, random, position, world->loot_amount_escaper);
        Drop_Five_Spirits(simulation, position);
        return;
    default:
        break;
    }
    // The captain check needs a non-negative id. The weapon needs at least one owned weapon, and
    // its chance comes from Remap of the owned count.
    if (unit_config >= 0 && simulation.configuration->Get_Unit_Config(Unit_Config_Id(unit_config))->is_captain) {
        const Game_Statistics* stats = Stats_Of(simulation);
        const int32_t owned = stats ? Count_Owned_Secondary_Weapons(*stats) : 0;
        if (owned >= 1 &&
            random.Next_Float() < Remap(float(owned), loot__weapon_drop__purchased_count_to_spawn_probability__from_a,
                                        loot__weapon_drop__purchased_count_to_spawn_probability__from_b,
                                        loot__weapon_drop__purchased_count_to_spawn_probability__to_a,
                                        loot__weapon_drop__purchased_count_to_spawn_probability__to_b))
            Drop_Secondary_Weapon(simulation, random, position);
        // Five coins always fall for a captain, with or without a weapon.
        Drop_Ring(simulation, random, Loot_Config_Id::loot_default, position, 5);
        return;
    }
    const Master_Game_Config& master = Master_Of(simulation);
    const Game_Status* status = Status_Of(simulation);
    const float chain_level = status ? float(status->chain_level) : 0.0f;
    // Both values are drawn before any check, so every ordinary kill takes two values from the
    // stream.
    const float r1 = random.Next_Float(), r2 = random.Next_Float();
    // Drop chance = base + chain_level * add; for example, base 0.2, add 0.05 and chain level 4
    // give 0.4, so r2 0.3 drops and 0.5 does not.
    if (chain_level * master.loot_probability_add_per_chain_level + master.loot_probability_per_kill_base <= r2) return;
    // top_level is the chain level reached at chain_max, and the diamond chance rises to the
    // configured maximum there. For example, chain_max 100 and step 10 give 10, so chain level 4
    // gets 40% of the maximum. A step of 0 makes top 0, which gives the full maximum to any chain
    // level of 0 or more.
    const float top_level = master.chain_level_step > 0 ? float(master.chain_max) / float(master.chain_level_step) : 0.0f;
    const bool diamond =
        Remap(chain_level, 0.0f, top_level, 0.0f, master.max_chain_level_mini_diamond_loot_probability) > r1;
    Spawn_Loot(simulation, random, diamond ? Loot_Config_Id::loot_diamond : Loot_Config_Id::loot_default, position,
               0.0f, true);
}

void Drop_Prop_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t prop_config, glm::vec3 position) {
    switch (Prop_Entity_Config_Id(prop_config)) {
    // A pot always gives a coin. Outside meta sequences it then gives a spirit with chance 0.5, or
    // 0.3 once current spirit exceeds three minion costs; without statistics there is no spirit.
    case Prop_Entity_Config_Id::loot_pot: {
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_default, position, 0.0f, true);
        const Game_Statistics* stats = Stats_Of(simulation);
        const Game_Status* status = Status_Of(simulation);
        if (!stats || (status && status->In_Meta_Sequence())) return;
        const float chance = stats->current_spirit > 3 * Master_Of(simulation).spirit_cost_minion ? 0.3f : 0.5f;
        if (random.Next_Float() < chance) Spawn_Spirit(simulation, position);
        return;
    }
    // A chest drops a weapon and then the world's chest amount; without a world config only the
    // weapon falls.
    case Prop_Entity_Config_Id::loot_chest:
        Drop_Secondary_Weapon(simulation, random, position);
        if (const World_Config* world = World_Of(simulation))
            Drop_Loot_Amount(simulation, random, position, world->loot_amount_treasure_chest);
        return;
    case Prop_Entity_Config_Id::loot_chest_boss_reward:
        Drop_Ring(simulation, random, Loot_Config_Id::loot_megadiamond, position, 5);
        return;
    default:
        return;
    }
}

// Spawns a spirit when spirits can drop, and a ring of 7 coins.
void Drop_Weapon_Tower_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position) {
    Spawn_Spirit(simulation, position);
    Drop_Ring(simulation, random, Loot_Config_Id::loot_default, position, 7);
}

void Drop_Spawner_Reward(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position, float ratio,
                         int32_t spirit_reward) {
    // Reward tiers by ratio: at 0.999 or above nothing falls, not even spirits; from 0.5, 2 coins;
    // from 0.15, 5 coins; below that, 3 diamonds. For example, 0.3 gives 5 coins plus
    // spirit_reward spirits.
    if (ratio >= 0.999f) return;
    if (ratio >= 0.5f) Drop_Ring(simulation, random, Loot_Config_Id::loot_default, position, 2);
    else if (ratio >= 0.15f) Drop_Ring(simulation, random, Loot_Config_Id::loot_default, position, 5);
    else Drop_Ring(simulation, random, Loot_Config_Id::loot_diamond, position, 3);
    Drop_Spirits(simulation, position, spirit_reward);
}

void Drop_Loot_Box_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position) {
    Drop_Ring(simulation, random, Loot_Config_Id::loot_diamond, position, 12);
}

// Only a group config marked spawn_group_rewards gives a spirit, placed at the ground height under
// the 2D point.
void Spawn_Group_Reward_Spirit(Game_Simulation& simulation, int32_t group_config, glm::vec2 position) {
    if (group_config < 0 || !simulation.configuration) return;
    if (!simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(group_config))->spawn_group_rewards)
        return;
    Spawn_Spirit(simulation, glm::vec3(position, Ground_At(simulation, position)));
}

void Spawn_Reward_Banana(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position) {
    Spawn_Loot(simulation, random, Loot_Config_Id::loot_banana, position, 0.0f, true);
}

void Spawn_Quest_End_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec2 point) {
    const World_Config* world = World_Of(simulation);
    const Game_Statistics* stats = Stats_Of(simulation);
    if (!world || !stats || !world->quest_bonus_enabled) return;
    // The guaranteed bonus, plus one per-task bonus for each of: no healing used, an escaper
    // caught, and a max chain above 249.
    int64_t amount = world->quest_bonus_guaranteed;
    if (stats->quest_healing_used < 1) amount += world->quest_bonus_per_task;
    if (stats->quest_escaper_caught > 0) amount += world->quest_bonus_per_task;
    if (stats->quest_max_chain > 249) amount += world->quest_bonus_per_task;
    const int32_t diamond = Loot_Value(simulation, Loot_Config_Id::loot_diamond);
    if (amount < 1 || diamond <= 0) return;
    // Paid in diamonds: count = amount / diamond + 1, capped by the piece budget; for example,
    // amount 95 with a diamond value of 10 gives 10.
    const int32_t count = int32_t(std::min<int64_t>(amount / diamond + 1, Drop_Piece_Budget(simulation)));
    if (count <= 0) return;
    // Spawn times spread over min(count * 0.07, the configured maximum). With a 1 s maximum, 10
    // pieces take 0.7 s at 0.07 apart and 20 pieces take 1 s at 0.05 apart. Ring effects are off,
    // so each diamond makes its own.
    const float step = std::min(float(count) * 0.07f, loot__spawn__quest_end__total_time_max) / float(count);
    Spawn_Loot_Ring(simulation, random, Loot_Config_Id::loot_diamond, glm::vec3(point, Ground_At(simulation, point)),
                    count, loot__spawn__quest_end__distance, loot__spawn__quest_end__initial_delay, step, false);
}

void Spawn_Quest_Reward_Loot(Game_Simulation& simulation, Random_Generator& random, Level_Sequence_Config_Id quest) {
    if (!simulation.configuration) return;
    // The piece count is the completion reward divided by the piece value, remainder lost, then
    // capped by the budget.
    const int32_t value = Loot_Value(simulation, Loot_Config_Id::loot_quest_complete_meta_reward);
    if (value <= 0) return;
    const int32_t reward = simulation.configuration->Get_Level_Sequence_Config(quest)->completion_reward;
    const int32_t count = std::min(reward / value, Drop_Piece_Budget(simulation));
    if (count <= 0) return;
    // The rubies fall on the map's reward spot; a map that names none lets
    // them fall round the hero at the stone it struck (they go if not picked
    // up soon, and the level's middle can lie far off).
    glm::vec2 centre(Level_Manager::Get_Hero_Position(simulation));
    const Generated_Level* level = simulation.level_manager ? simulation.level_manager->level : nullptr;
    glm::vec2 spot[1];
    if (level && level->Get_Named_Area_Centers("Reward Spawn", spot) > 0) centre = spot[0];
    const glm::vec3 at(centre, Ground_At(simulation, centre));
    // Each piece gets its own random angle and a distance from 0.01 to the configured maximum.
    // Delays spread evenly: 4 pieces over a total of 2 s start at initial + 0, 0.5, 1 and 1.5.
    for (int32_t i = 0; i < count; ++i) {
        const float angle = random.Next_Float() * TWO_PI;
        const float r = random.Range(0.01f, loot__spawn__quest_reward__max_distance);
        const float delay =
            loot__spawn__quest_reward__initial_delay + float(i) * loot__spawn__quest_reward__total_time / float(count);
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_quest_complete_meta_reward,
                   at + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * r, delay, true);
    }
}

void Spawn_Chain_Level_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t chain_level) {
    if (chain_level < 1) return;
    // One megadiamond per two chain levels, rounded up: level 1 or 2 gives 1, 3 gives 2 and 5
    // gives 3, each at its own spot near the hero.
    const int32_t count = (chain_level - 1) / 2 + 1;
    glm::vec3 spot(0.0f);
    for (int32_t i = 0; i < count; ++i) {
        spot = Find_Chain_Loot_Spot(simulation, random);
        spot.z = Ground_At(simulation, glm::vec2(spot));
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_megadiamond, spot, 0.0f, true);
    }
    // The epic piece lands on the last spot used, without effects; the loop always runs at least
    // once, so that spot has been searched.
    if (chain_level >= Master_Of(simulation).chain_epic_reward_level)
        Spawn_Loot(simulation, random, Loot_Config_Id::loot_epic, spot, 0.0f, false);
}

void Spawn_Epic_Loot_Near_Hero(Game_Simulation& simulation, Random_Generator& random) {
    // Uses the same spot search as chain loot, raised to ground height, and posts the piece
    // without spawn effects.
    glm::vec3 spot = Find_Chain_Loot_Spot(simulation, random);
    spot.z = Ground_At(simulation, glm::vec2(spot));
    Spawn_Loot(simulation, random, Loot_Config_Id::loot_epic, spot, 0.0f, false);
}
