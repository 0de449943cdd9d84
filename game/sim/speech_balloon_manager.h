#pragma once
// What the simulation asks of the speech-balloon manager, the task that owns the
// node tree of every balloon: build a balloon's nodes for a style and a text.
// The manager's factory registers it on the simulation (speech_balloons), so the
// entity factory can build a balloon while the spawn queue is flushed. The
// manager itself lives with the HUD (game/ui); without it balloons have no nodes.
#include "engine/tasks/game_task.h"
#include "game/schema/config_ids.h"
#include "game/sim/owned_objects.h"

class Speech_Balloon_Manager : public Game_Task {
public:
    using Game_Task::Game_Task;
    // The balloon's node subtree in the manager's tree, owned by the reference;
    // empty when nothing could be built. The text is read during the call only.
    virtual Node_2D_Ref Build_Balloon(Speech_Balloon_Style_Config_Id style, const char* text) = 0;
};
