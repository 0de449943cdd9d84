#pragma once
// Stand-in for the save game until it exists: the save data fields the
// application reads (volumes, language, the slots) and the save manager's calls.
// The file is read only to tell an empty save from a missing one; its contents
// are not parsed yet, so every run starts from the defaults. The real save
// manager replaces this file behind the same names.
#include "game/sim/global_settings.h"
#include "game/sim/level_start.h"

#include <cstdint>
#include <memory>

struct Tweak_DB;

// A new slot starts in the first level of the meta sequence.
struct Player_Save_Slot {
    Level_Id m_level{Level_Sequence_Config_Id::meta, 0};
    Game_Results_Persistent_Status m_game_status;
};

enum { SAVE_SLOT_COUNT = 3 };

struct Save_Data {
    Global_Settings m_global_settings;
    Player_Save_Slot m_slots[SAVE_SLOT_COUNT];
};

class Save_Manager {
public:
    virtual ~Save_Manager() = default;
    // Holds the settings to what the configuration allows (null: leaves them).
    virtual void Fix_Up_Settings(const Tweak_DB* tweak_db);
    virtual void Save();
    Save_Data& Get_Save_Data() { return data; }
    // Indexes outside the slots give slot 0.
    Player_Save_Slot& Get_Slot(int32_t index);
    int32_t Get_Save_Count() const { return save_count; }

private:
    Save_Data data;
    int32_t save_count = 0;
};

// "Hollowmere/savegame.dat" in the user's data folder.
std::unique_ptr<Save_Manager> Read_Save();
