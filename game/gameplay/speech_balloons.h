#pragma once
// Balloons over the heads of buildings, shop keepers, signs, NPCs and bosses:
// spawning one with a style, a text and a lifetime, keeping a handle to the one
// balloon an owner has open, closing it, and a balloon that shows only while the
// hero stands near. The HUD's balloon manager draws and times the entities.
#include "game/schema/config_ids.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Random_Generator;

// Each of these posts one balloon entity at `position` and plays the speech
// sound there. A lifetime above 0 closes the balloon by itself at that age; 0
// keeps it until closed. They answer ENTITY_NONE (and play nothing) when no
// balloon can be made: a text the spawn queue cannot store, a full queue, a text
// group without lines.
Entity_Handle Spawn_Speech_Balloon(Game_Simulation& simulation, glm::vec3 position,
                                   Speech_Balloon_Style_Config_Id style, const char* text, float lifetime);
Entity_Handle Spawn_Speech_Balloon_L10n(Game_Simulation& simulation, glm::vec3 position,
                                        Speech_Balloon_Style_Config_Id style, int32_t string_id, float lifetime);
// One line of a localised text group, chosen with one step of `random`.
Entity_Handle Spawn_Speech_Balloon_Random_Line(Game_Simulation& simulation, Random_Generator& random,
                                               glm::vec3 position, Speech_Balloon_Style_Config_Id style,
                                               int32_t text_group, float lifetime);

// The one balloon an owner keeps open between steps. The whole handle is kept,
// generation included, so a balloon gone and its index reused by another entity
// is never mistaken for it.
struct Speech_Balloon_Handle {
    Entity_Handle balloon = ENTITY_NONE;
    Speech_Balloon_Style_Config_Id style = Speech_Balloon_Style_Config_Id::basic;

    // Opens a balloon of this handle's style that stays until closed. A balloon
    // the handle still had open is closed first: nobody could close it later.
    void Show(Game_Simulation& simulation, glm::vec3 position, const char* text);
    void Show_L10n(Game_Simulation& simulation, glm::vec3 position, int32_t string_id);
    // Starts the balloon's closing (it shrinks away); a balloon not yet built is
    // removed. The handle is none afterwards; closing again changes nothing.
    void Close(Game_Simulation& simulation);
    // A balloon that still stands and has not begun to close. One that ended by
    // itself or was removed by something else reads as closed.
    bool Is_Open(const Game_Simulation& simulation) const;
};

// Called every step by the owner: opens a balloon `height` above `position`
// when the hero comes nearer (on the ground) than the master configuration's
// auto-show distance and none is open; closes it when the hero is farther.
void Update_Proximity_Speech_Balloon(Game_Simulation& simulation, Speech_Balloon_Handle& handle, glm::vec3 position,
                                     float height, const char* text);
