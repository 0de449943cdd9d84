#pragma once
// The ways out of a level. When a level is won its exit portal shakes the
// ground, opens with two rings of orbiting stone chunks, marker stones and
// spinning lights, waits for the hero and closes behind it, which ends the
// level. The hero and the loot ask it where it is and whether it is open.
// In the hub the quest stones lead into the quests and pay their rewards, and
// the weaponsmith, master-quest and final-boss portals lead to theirs.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Portal_Level_Exit;
struct Component_Quest_Portal_Marker;
struct Portal_Level_Exit_Config;

enum Portal_Exit_State : int32_t {
    PORTAL_EXIT_START = 0,
    PORTAL_EXIT_EARTHQUAKE = 1,
    PORTAL_EXIT_OPENING = 2,
    PORTAL_EXIT_OPEN = 3,
    PORTAL_EXIT_CLOSING = 4,
};

class Portal_Level_Exit_Processor final : public Game_Processor {
public:
    explicit Portal_Level_Exit_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Portal_Level_Exit(Entity_Handle entity, Component_Portal_Level_Exit& portal, float dt);
    // The chunks around `centre`, opened by `f` (0 shut, 1 fully open).
    void Place_Portal_Chunks(Component_Portal_Level_Exit& portal, glm::vec3 centre, float f, float dt);

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Portal_Level_Exit_Processor(Game_Simulation& simulation);

// Queries on the exit portal; without one each answers "none".
bool Portal_Level_Exit_Exists(const Game_Simulation& simulation);
bool Is_Portal_Level_Exit_Open(const Game_Simulation& simulation);
// Raised by the portal's spawn height; the origin without a portal.
glm::vec3 Get_Portal_Level_Exit_Position(const Game_Simulation& simulation);
// Null without a portal.
const Portal_Level_Exit_Config* Get_Portal_Level_Exit_Config(const Game_Simulation& simulation);
// Seconds since it appeared; 0 without a portal.
float Get_Portal_Level_Exit_Age(const Game_Simulation& simulation);
// The hero calls this once it has gone through.
void Set_Portal_Level_Exit_Complete(Game_Simulation& simulation);

enum Quest_Portal_State : int32_t {
    QUEST_PORTAL_START = 0,
    QUEST_PORTAL_LOCKED = 1,
    QUEST_PORTAL_ACCESSIBLE = 2,
    QUEST_PORTAL_REWARD_WAITING = 3,
    QUEST_PORTAL_REWARD_GIVEN = 4,
    QUEST_PORTAL_ENTERED = 5,
};

enum : int32_t { QUEST_PORTAL_TEXT_CAPACITY = 256 };  // 255 characters and the end

class Quest_Portal_Processor final : public Game_Processor {
public:
    explicit Quest_Portal_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    void Update_Quest_Portal(Entity_Handle entity, Component_Quest_Portal_Marker& portal, float dt);
    void Set_Quest_Portal_State(Entity_Handle entity, Component_Quest_Portal_Marker& portal, int32_t state);
    void Set_Quest_Portal_Light(Component_Quest_Portal_Marker& portal, int32_t look);
    void Update_Weaponsmith_Portals();
    void Update_Master_Quest_Portals();
    void Update_Final_Boss_Portal();

    Random_Generator random;
};

std::unique_ptr<Game_Processor> Create_Quest_Portal_Processor(Game_Simulation& simulation);

// What a quest stone says in the accessible state: the quest's name, its
// reward while not done, and the prisoners saved of all. Cut at 255 characters.
void Format_Quest_Portal_Text(const char* name, bool completed, int32_t reward, int32_t saved, int32_t total,
                              char (&out)[QUEST_PORTAL_TEXT_CAPACITY]);
// A localised line that carries one "%s" for `argument`: the first "%s" is
// replaced, every other character is copied as it stands, so a translation can
// never make the formatting read arguments that are not there. Cut to fit.
void Format_With_Argument(const char* format, const char* argument, char* out, int32_t capacity);
