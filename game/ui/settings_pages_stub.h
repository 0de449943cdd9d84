#pragma once
// Stand-ins for the options and display options pages until they are built:
// each shows its header and a back button.
#include <memory>

class Screen;

// `mode` 0 from the menus, 1 in play (no display and language entries).
std::shared_ptr<Screen> Create_Options_Screen(int32_t mode = 0);
std::shared_ptr<Screen> Create_Display_Options_Screen();
