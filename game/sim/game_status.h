#pragma once
// The score of one level and how it ends. Game_Status owns the run's copy of the
// save slot's progress, counts play time, runs the kill chain and the rage meter,
// runs the level's goal rule and game-mode rule, opens the level exit when the
// level is done, and every step chooses what the game screen does next: nothing,
// a pause page, a tip, a memory-stone picture, the next level, or an ending. At a
// level's end it writes the updated progress into the frame output, from which
// the game screen stores it in the slot.
#include "engine/core/random.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_world.h"
#include "game/schema/level_id.h"
#include "game/sim/game_processor.h"
#include "game/sim/persistent_status.h"

#include <glm/vec2.hpp>

#include <atomic>
#include <cstdint>
#include <memory>

class Game_Mode_Rule;
class Level_Goal_Rule;
struct Gift_Spawner_State;
struct Level_Config;
struct Level_Sequence_Config;
struct Master_Game_Config;
struct Tweak_DB;
struct World_Config;

enum Game_Status_Event : int32_t {
    GAME_EVENT_ADD_CHAIN = 0,          // value: kills
    GAME_EVENT_RELEASE_LOCKED_CHAIN = 1,
    GAME_EVENT_HERO_KILLED = 2,
    GAME_EVENT_HERO_DIED = 3,
    GAME_EVENT_HERO_ENTERED_PORTAL = 4,
    GAME_EVENT_LEVEL_FINISHED = 5,
    GAME_EVENT_PRISONER_SAVED = 10,
    GAME_EVENT_QUEST_REWARD_GIVEN = 11,  // value: the sequence
    GAME_EVENT_SHOW_MEMORY_STONE = 12,   // value: stone 0..4
    GAME_EVENT_SHOW_TIP = 13,            // value: tip 0..4
    GAME_EVENT_ENDING_PAUSE_MODE = 14,
    GAME_EVENT_GAME_END = 15,
};

// How a level ends (Write_Level_End_Outcome).
enum Level_End_Kind : int32_t { LEVEL_END_COMPLETED = 0, LEVEL_END_DIED = 1, LEVEL_END_LEFT_META = 3 };

// Level transition requests (Request_Level_Transition).
enum Level_Transition_Kind : int32_t {
    TRANSITION_SEQUENCE = 6,       // value: the sequence, entered at its first level
    TRANSITION_PORTAL_BUTTON = 7,  // value: the Portal_Button_Config_Id
    TRANSITION_BOSS = 8,
    TRANSITION_FINAL_BOSS = 9,
};

class Game_Status final : public Game_Processor {
public:
    // A fresh slot's progress; checks the meta sequence's length once.
    explicit Game_Status(Game_Simulation* owner);
    ~Game_Status() override;

    // Once, after the world is built: takes the slot's progress and sets the hero,
    // the army, the gift spawner, a carried chain and the level's rules up.
    void Begin_Level(const Game_Results_Persistent_Status& start);
    // Once per step from the prepare task, which is passed to wait for the game
    // controls (null: no wait, as in tests).
    void Update(Game_Task* task);
    void Process(Game_Task*) override {}

    void Post_Event(int32_t event, int32_t value = 0);
    // One transition per level: the first request counts.
    void Request_Level_Transition(int32_t kind, int32_t value, glm::vec2 position);
    void Update_Chain(float dt);
    void Check_Level_Completion();
    void Spawn_Level_Exit(Portal_Level_Exit_Config_Id kind, glm::vec2 point);
    void Write_Level_End_Outcome(int32_t kind);
    // False (nothing written) away from the three ending levels.
    bool Write_Game_End_Outcome();
    void Finish_Level_Transition(const Level_Id& current, const Level_Id& next, int32_t kind);
    void Activate_Memory_Stone(int32_t stone);

    // The running level's configuration; defaults when the database lacks it.
    const World_Config& Get_World_Config() const;
    // The level's entry, read from the live list by index every time, so edits in
    // the developer tools reach the running level. When the list no longer holds
    // the index (a level deleted or moved under it) the entry as the level
    // started is used, logged once.
    const Level_Config& Get_Level_Entry() const;
    const Level_Sequence_Config& Get_Sequence_Config() const;
    const Master_Game_Config& Master() const;
    const Level_Id& Current_Level() const;
    bool Is_Meta_Start_Level() const;
    bool Is_Enemy_Start_Delay_Over() const;
    float Get_Chain_Time_Left() const;
    bool Is_Normal_Level() const;
    bool In_Meta_Sequence() const;

    Random_Generator random;
    std::unique_ptr<Gift_Spawner_State> gift_spawner;
    std::unique_ptr<Level_Goal_Rule> goal_rule;
    std::unique_ptr<Game_Mode_Rule> mode_rule;
    Game_Results_Persistent_Status persistent;
    Game_Statistics* stats = nullptr;
    Level_Persistent_Status* level_status = nullptr;
    bool first_visit = true;
    float play_second_accumulator = 0.0f;
    float auto_pause_timer = 0.0f;
    bool was_active = true;
    bool transition_requested = false;
    glm::vec2 exit_position{0.0f, 0.0f};
    Portal_Level_Exit_Config_Id exit_portal_kind = Portal_Level_Exit_Config_Id::meta;
    Level_Id transition_target{Level_Sequence_Config_Id::NONE, 0};
    int32_t memory_stone_request = -1;
    int32_t tip_request = -1;
    bool hero_died = false;
    float chain_time_since_fed = 999.0f;
    int32_t chain = 0;
    int32_t chain_pending = 0;
    int32_t chain_level = 0;
    float epic_timer = 0.0f;
    bool chain_carried = false;
    bool chain_locked = false;
    bool exit_spawned = false;
    bool level_finished = false;
    bool sequence_completed = false;
    bool game_end_requested = false;
    bool ending_pause_mode = false;
    bool ending_pause_taken = false;

private:
    bool Pause_Pressed(Game_Task* task);

    std::unique_ptr<Level_Config> start_entry;  // taken by Begin_Level
    mutable std::atomic<bool> entry_gone_told{false};
};

std::unique_ptr<Game_Status> Create_Game_Status(Game_Simulation& simulation);

// Where a finished sequence leads back to in the meta sequence.
Meta_Level_Id Get_Meta_Level_After_Sequence(const Game_Statistics& statistics, Level_Sequence_Config_Id sequence,
                                            bool first_completion);
// Where a portal button leads; {-1, 0} ends the game.
Level_Id Get_Portal_Button_Target(const Tweak_DB* tweak_db, const Game_Results_Persistent_Status& status,
                                  Portal_Button_Config_Id button);
Level_Id Get_Final_Boss_Target(const Game_Results_Persistent_Status& status);
// A level of the configuration: a sequence 0..42 and an index inside its levels.
bool Is_Valid_Level(const Tweak_DB* tweak_db, const Level_Id& level);
