#pragma once
// The balloons the shops and buildings open: one posted balloon entity with a
// style, a text and a lifetime (0: open until closed), and its closing. The
// simulation's balloon manager builds and draws what is posted.
#include "game/schema/config_ids.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

class Game_Simulation;

// None when the spawn queue cannot store the text.
Entity_Handle Post_Speech_Balloon(Game_Simulation& simulation, glm::vec3 position, Speech_Balloon_Style_Config_Id style,
                                  const char* text, float lifetime);
// Closes the balloon the handle names (if it still stands) and clears it.
void Close_Speech_Balloon(Game_Simulation& simulation, Entity_Handle& balloon);
