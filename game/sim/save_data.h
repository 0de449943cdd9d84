#pragma once
// The save record: the player's settings and three save slots. The simulation
// reads the settings every step; the save manager (game/meta) owns the live record
// and moves it to and from the save file.
//
// These are reflected save types, registered in their own program-wide registry:
// their field names are the save file's keys. Settings have their starting values
// registered as defaults (left out of the file while they hold them), and their
// allowed ranges registered as edit ranges, which the save manager holds them to
// when it reads a file.
#include "game/sim/global_settings.h"
#include "game/sim/persistent_status.h"

#include <cstdint>

struct Type_Descriptor;
struct Type_Registry;

struct Player_Save_Slot {
    // A new slot starts in the first level of the meta sequence.
    Level_Id m_level = {Level_Sequence_Config_Id::meta, 0};
    Game_Results_Persistent_Status m_game_status;
};

enum : int32_t { SAVE_SLOT_COUNT = 3 };

struct Save_Data {
    Global_Settings m_global_settings;
    Player_Save_Slot m_player_save_slot[SAVE_SLOT_COUNT];
    uint32_t m_version = 0;  // name hash of the version text of the program that wrote it
};

// Copies the level, the statistics, the live list elements and the live counts.
void Assign_Save_Slot(Player_Save_Slot& slot, const Player_Save_Slot& source);
void Assign_Save_Data(Save_Data& data, const Save_Data& source);

// The save file's registry: the engine data types, every configuration type and
// enumeration, then the save types. Built once, on first use, from any thread.
struct Save_Type_Registry {
    Type_Registry* registry = nullptr;
    const Type_Descriptor* save_data = nullptr;  // null when "Save_Data" did not register
};
const Save_Type_Registry& Get_Save_Type_Registry();

// Registers Level_Id .. Save_Data in field order into a registry that already
// holds the configuration types.
void Register_Save_Data_Types(Type_Registry& registry);
