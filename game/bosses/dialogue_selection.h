#pragma once
// Which dialogue each of the six storytellers says now, from the player's
// progress: the meta god, Moolama, the shady bird, Frogsy, the taxman and the
// weaponsmith. The dialogue it builds carries what finishing it changes (shown
// flags, loot paid, rewards); choosing itself changes only the taxman's and
// Frogsy's button flags, in the cases that open them at once.
#include "game/sim/dialogue.h"

// The dialogue for the context's storyteller; an empty one (group -1, nothing
// at the end, no news) for an id outside the six. Allocates nothing.
Dialogue Select_Dialogue(const Dialogue_Context& context);
