#pragma once
// The first screen of every pass: drives the staged start-up of the game's
// context while it shows the localised loading text, then replaces itself by
// the title (or, with "-autostart", the level start of save slot 0, or after a
// display restart the display options with the menus below).
#include "game/ui/screen.h"

#include <memory>

std::shared_ptr<Screen> Create_Boot_Screen(bool restarted);

// BOOT_FAILED: the start-up assets could not be loaded; the game is ending.
enum : int32_t { BOOT_WAIT_BOOT_GROUP = 1, BOOT_WAIT_MAIN_GROUPS = 2, BOOT_DONE = 3, BOOT_FAILED = 4 };
// The boot screen's state (0 for another screen).
int32_t Get_Boot_State(const Screen& screen);
