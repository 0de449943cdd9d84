#pragma once
// What an NPC says: one dialogue group (an ordered list of localised lines)
// walked line by line, with its text tags filled, and what the conversation
// changes once its last line is on screen (a shown flag, loot paid to the
// taxman, bananas from the weaponsmith).
//
// A dialogue is a plain record: the end and tag behaviours are a kind plus
// their numbers, so a storyteller keeps its running dialogue inside its own
// component record (which the storage moves freely) and choosing a dialogue
// every step to light the NPC's marker allocates nothing.
#include "engine/core/string_fixed.h"
#include "game/schema/config_ids.h"
#include "game/schema/level_id.h"

#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;
struct Game_Results_Persistent_Status;
struct Game_Statistics;
struct Master_Game_Config;
struct Random_Generator;

enum : int32_t {
    DIALOGUE_GROUP_NONE = -1,
    // Groups 0 to 87; the same index names the group's shown flag.
    DIALOGUE_GROUP_ID_COUNT = 88,
    DIALOGUE_TEXT_CAPACITY = 256,
};
using Dialogue_Group_Id = int32_t;
using Dialogue_Text = String_Fixed<DIALOGUE_TEXT_CAPACITY>;

// What the selection reads and the end of a conversation changes; any pointer
// may be null (nothing is read from it or written to it then).
struct Dialogue_Context {
    Game_Simulation* simulation = nullptr;
    Random_Generator* random = nullptr;  // the storyteller's own: rewards draw from it
    Storyteller_Config_Id storyteller = Storyteller_Config_Id::NONE;
    Level_Id level;                              // the level played (the simulation's)
    const Master_Game_Config* master = nullptr;  // the tax and weapon rules; null: defaults
    const Game_Results_Persistent_Status* persistent = nullptr;
    Game_Statistics* statistics = nullptr;
    glm::vec2 speaker{0.0f, 0.0f};  // where the NPC stands
    bool log_warnings = true;        // off for the per-step look that lights the marker
};

// What happens once the last line is shown.
enum class Dialogue_End : uint8_t {
    none,
    mark_shown,          // the group's shown flag (flag)
    taxman,              // the taxman is open for business, takes `amount`, sets `flag` when not -1
    frogsy_gift,         // Frogsy's button appears and the group counts as shown
    shady_bird_default,  // the next rotating default line
    weaponsmith_reward,  // `count` bananas at the reward spots, reward `entry` given
};
// Who fills the tags that are no game variable.
enum class Dialogue_Tags : uint8_t { none, taxman, frogsy_gift };

struct Dialogue {
    Dialogue_Group_Id group = DIALOGUE_GROUP_NONE;
    int32_t line = 0;
    bool news = false;
    Dialogue_End end = Dialogue_End::none;
    Dialogue_Tags tags = Dialogue_Tags::none;
    int32_t flag = -1;         // mark_shown, taxman: the shown flag to set
    int32_t amount = 0;        // taxman: the loot to take
    int32_t tax_percent = 0;   // taxman: what "<tax_percent>" reads
    int32_t count = 0;         // weaponsmith_reward: bananas
    int32_t entry = -1;        // weaponsmith_reward: the reward flag (0 to 8)
    Dialogue_Context context;  // where the end writes

    // The group's line count: 0 for no group or an id outside 0..87.
    int32_t Line_Count() const;
    // The current line with its tags filled, appended to `text` as plain text (a
    // percent sign stays a percent sign); nothing for a dialogue without lines.
    void Get_Line_Text(const Game_Statistics& statistics, Dialogue_Text& text) const;
    // Moves to the next line unless on the last; returns the current line.
    int32_t Next_Line();
    // Runs what the conversation changes; the holder calls it once.
    void On_End();
    bool Is_Last_Line() const { return line >= Line_Count() - 1; }
    bool Has_News() const { return news; }
};

// The fill of the taxman's and Frogsy's tags; false for a tag of neither.
bool Dialogue_Fill_Tag(const Dialogue& dialogue, const char* name, Dialogue_Text& out);
