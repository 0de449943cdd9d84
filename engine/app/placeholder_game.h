#pragma once
// A stand-in game until the real one exists: a coloured screen that ends on
// Escape (the window's close button ends it too).
#include "engine/app/app_interfaces.h"

std::unique_ptr<Game_Application> Create_Placeholder_Game(App_Interfaces* app);
