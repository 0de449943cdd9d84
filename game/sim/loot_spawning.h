#pragma once
// Every way a reward enters the world: loot pieces and rings of them, spirits,
// weapon pick-ups and gifts, and the drop rules of dead units, broken props,
// towers, spawners, loot boxes, finished quests and chain levels. They only
// post spawn requests and raise counters; the loot, spirit, gift and pick-up
// processors run what they post. The drops take the caller's generator, so a
// replay draws the same numbers in the same order.
#include "engine/core/random.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Game_Statistics;

enum : int32_t {
    LOOT_PIECE_CAPACITY = 2048,        // the loot storage
    GIFT_CANDIDATE_CAPACITY = 8,
    GIFT_POWER_UP_KINDS = 5,
    GIFT_DEBUG_CELL_TRIES = 64,        // the debug spawn gives up on a level with no free cell
    LOOT_QUEUE_RESERVE = 64,           // spawn requests a drop leaves for the rest of the step
};

// The gift rules of one game (kept by the game status): what the player's play
// style has earned and how long the level went without a gift.
struct Gift_Spawner_State {
    explicit Gift_Spawner_State(uint32_t seed) : random(seed) {}
    Random_Generator random;
    int32_t gift_level = 0;  // 0 to 3; 0 gives no gifts
    float timer = 0.0f;      // seconds without a gift or a power-up
    int32_t candidates[GIFT_CANDIDATE_CAPACITY] = {};  // Power_Up_Config_Ids earned, waiting for a cell
    int32_t candidate_count = 0;
    int32_t spawned[GIFT_POWER_UP_KINDS] = {};  // this level, per power-up
};

// current_loot := max(0, current_loot + v), saturating at the int32 limits;
// a gain also raises stat_loot (saturating).
void Add_Loot(Game_Statistics& statistics, int32_t value);

// ---- Loot pieces
// Posts one piece; x and y clamped into the level. Spawn effects are played by
// the piece itself when it appears (never for epic loot).
void Spawn_Loot(Game_Simulation& simulation, Random_Generator& random, Loot_Config_Id loot, glm::vec3 position,
                float delay, bool spawn_effects);
// `count` pieces evenly round a circle from a random start angle, each `step`
// seconds after the one before. With effects the spawn effects play once at the
// centre and the pieces play none.
void Spawn_Loot_Ring(Game_Simulation& simulation, Random_Generator& random, Loot_Config_Id loot, glm::vec3 centre,
                     int32_t count, float radius, float start_delay, float step, bool effects);
// An amount of loot as coins and diamonds (two thirds in diamonds). A piece
// kind worth 0 or less is skipped; a huge amount is paid in bigger pieces so
// one drop never posts more pieces than the loot storage and the spawn queue
// can take.
void Drop_Loot_Amount(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position, int32_t amount);
// A free dry cell 4 to 7.5 from the hero, or a point 4 from the hero.
glm::vec3 Find_Chain_Loot_Spot(Game_Simulation& simulation, Random_Generator& random);
// The developer's random piece: ids 0 to 6 from a generator of its own.
Loot_Config_Id Debug_Spawn_Random_Loot();

// ---- Spirits, weapons, gifts
// No spirit in a weaponsmith challenge or while the hero can hold none.
bool Spirits_Can_Drop(const Game_Simulation& simulation);
void Spawn_Spirit(Game_Simulation& simulation, glm::vec3 position);
// One at the point, or n evenly round it at 0.75.
void Drop_Spirits(Game_Simulation& simulation, glm::vec3 position, int32_t count);
void Drop_Five_Spirits(Game_Simulation& simulation, glm::vec3 position);
void Drop_Three_Spirits(Game_Simulation& simulation, glm::vec3 position);
// On the ground, with its appearance effects; nothing for NONE.
void Spawn_Weapon_Pickup(Game_Simulation& simulation, glm::vec2 point, Hero_Secondary_Weapon_Config_Id weapon);
// One of the owned secondary weapons, trying not to repeat the previous drop.
void Drop_Secondary_Weapon(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position);
// A gift of a power-up dropping onto the cell's centre.
void Spawn_Gift(Game_Simulation& simulation, glm::ivec2 cell, int32_t power_up);
// Once per step: earns gift candidates from the play counters and drops one
// near the hero when the level allows it.
void Update_Gift_Spawning(Gift_Spawner_State& state, Game_Simulation& simulation, float dt);

// ---- Drop rules
void Drop_Unit_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t unit_config, glm::vec3 position);
void Drop_Prop_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t prop_config, glm::vec3 position);
void Drop_Weapon_Tower_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position);
// A spawner broken after sending `ratio` of its groups: the earlier it falls
// the richer (diamonds before it sent any), nothing once it sent them all;
// then its spirits.
void Drop_Spawner_Reward(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position, float ratio,
                         int32_t spirit_reward);
void Drop_Loot_Box_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position);
// When the emptied group's spawn configuration rewards it.
void Spawn_Group_Reward_Spirit(Game_Simulation& simulation, int32_t group_config, glm::vec2 position);
void Spawn_Reward_Banana(Game_Simulation& simulation, Random_Generator& random, glm::vec3 position);
void Spawn_Quest_End_Loot(Game_Simulation& simulation, Random_Generator& random, glm::vec2 point);
void Spawn_Quest_Reward_Loot(Game_Simulation& simulation, Random_Generator& random, Level_Sequence_Config_Id quest);
void Spawn_Chain_Level_Loot(Game_Simulation& simulation, Random_Generator& random, int32_t chain_level);
void Spawn_Epic_Loot_Near_Hero(Game_Simulation& simulation, Random_Generator& random);
