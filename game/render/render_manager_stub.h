#pragma once
// Stand-in for the render manager until the render passes exist: its task group
// holds one main-thread pass that binds where the level's picture goes and
// clears it to the level colour, so a running level shows as that colour.
#include "game/sim/game_services.h"
#include "game/sim/render_manager.h"

#include <cstdint>
#include <memory>

// The level's clear colour, in 8-bit channels.
inline constexpr uint8_t LEVEL_CLEAR_COLOUR[3] = {32, 56, 48};

std::unique_ptr<Render_Manager> Create_Render_Manager(Task_Manager& task_manager, Game_Host& host);
