#pragma once
// The two rules of the running level: the goal rule decides when the level is won
// and where its exit opens (kill the captains, finish the level script, or none);
// the game-mode rule adds what the level's mode brings (weapon drops in the
// weaponsmith challenge, tips in the early quests, the intro's timer, the sheep
// hunt). Beside them the helpers the status and the bosses use at a fight's end.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
class Game_Status;
struct Game_Statistics;

enum : int32_t { TIP_COUNT = 5 };

class Level_Goal_Rule {
public:
    virtual ~Level_Goal_Rule() = default;
    virtual void Update(Game_Status& status, float dt) = 0;
    virtual void Get_Exit_Position(glm::vec2& position) const = 0;
    virtual bool Is_Complete() const = 0;
};

class Game_Mode_Rule {
public:
    virtual ~Game_Mode_Rule() = default;
    virtual void Update(float dt) = 0;
};

// By the level's goal; a goal outside kill_captains, script_done and none gets
// no goal (logged).
std::unique_ptr<Level_Goal_Rule> Create_Level_Goal_Rule(Game_Simulation& simulation);
// By the mode, the sequence and the meta level; null for levels without one.
std::unique_ptr<Game_Mode_Rule> Create_Game_Mode_Rule(Game_Simulation& simulation);

// Shows tip 0..4 once per slot, not while the hero enters, dies or leaves; true
// when shown. A tip number out of range is refused (logged).
bool Show_Tip(Game_Simulation& simulation, int32_t tip);
// The shown flag of tip 0..4, or null for any other number.
bool* Get_Tip_Shown_Flag(Game_Statistics& statistics, int32_t tip);
// The captains alive (no health record, or health above 0), up to `limit`, their
// handles appended to `handles` when given.
int32_t Count_Live_Captains(const Game_Simulation& simulation, int32_t limit, Entity_Handle* handles = nullptr);
// Every enemy with health drops to 0, every meteorite goes, and the hero is
// protected for good.
void Kill_All_Enemies(Game_Simulation& simulation);
// The hero cannot be hurt for at least `seconds` more.
void Protect_Hero(Game_Simulation& simulation, float seconds);
