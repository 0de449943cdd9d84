#pragma once
// The hero's look and sound each step: walking dust, its status light, the
// direction markers, the ring that shows the boost recharging, the darkening
// while the boost is not ready, footsteps, the heartbeat at low health and the
// rage sound.
#include "game/gameplay/unit_processor.h"

void Hero_Update_Visuals(Unit_Update_Context& context);
