#pragma once
// Turns the progress held in the three save slots into completion values (0 to 1)
// for the game's 31 achievements and hands them to the online platform, which
// unlocks an achievement once its value reaches 1. Nothing is kept here: every
// value is computed afresh from the live slots, best slot first.
#include <cstdint>
#include <functional>

class Online_Platform;
class Save_Manager;
struct Tweak_DB;

enum : int32_t { ACHIEVEMENT_COUNT = 31 };

// What the tracker reads; the game's context fills it. The configuration may be
// missing (null), the platform too.
struct Achievement_Sources {
    Save_Manager* save_manager = nullptr;
    Online_Platform* platform = nullptr;
    std::function<const Tweak_DB*()> tweak_db;
};

class Achievement_Tracker {
public:
    // Registers the achievements with the platform in table order and refreshes it.
    explicit Achievement_Tracker(const Achievement_Sources& sources);
    // Recomputes every value, hands it to the platform and logs it.
    void Update();
    // The best of the three slots, clamped to 0 .. 1; 0 outside the table.
    float Get_Value(int32_t index) const;

private:
    Achievement_Sources sources;
    int32_t platform_index[ACHIEVEMENT_COUNT] = {};
    mutable bool missing_config_logged = false;
};

// "ach_vask_loot_step_1" ...; null outside the table.
const char* Achievement_Identifier(int32_t index);
