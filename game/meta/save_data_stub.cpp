/*
 * Stub save manager: Fix_Up_Settings does nothing, Save only counts its calls, Get_Slot maps an
 * out-of-range index to slot 0, and Read_Save only checks the file size to log an empty save.
 */
#include "game/meta/save_data_stub.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

void Save_Manager::Fix_Up_Settings(const Tweak_DB*) {}

void Save_Manager::Save() { ++save_count; }

Player_Save_Slot& Save_Manager::Get_Slot(int32_t index) {
    return data.m_slots[index >= 0 && index < SAVE_SLOT_COUNT ? index : 0];
}

std::unique_ptr<Save_Manager> Read_Save() {
    auto manager = std::make_unique<Save_Manager>();
    const int32_t size = Get_File_Size(Get_Documents_Path("Hollowmere/savegame.dat").c_str());
    if (size == 0 || size == 1) Log_Message("Read_Save: Empty save detected.");
    return manager;
}
