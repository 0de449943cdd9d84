#pragma once
// Boss 6's pieces that stand on their own: its rotating patterns, its bullet circles and where its machine
// gun drops.
#include "game/bosses/boss_processor.h"

// a + (b - a) * (1 - cos(pi t)) / 2: a smooth start and a smooth stop.
float Boss_Ease_Cosine(float a, float b, float t);

// Turns angle `which` (0 beams, 1 bullets, 2 third) by dt * rate in the boss's
// current turning direction, kept in [0, 2 pi); returns it.
float Boss_6_Advance_Angle(Component_Boss_6& record, int32_t which, float rate, float dt);

// A circle of bullets from `from`: (on + off) * repeats places round the circle
// from `start_angle`, of which the first `on` of every `on + off` fire (the
// last `off` with `invert`). Circles larger than the spawn queue's free room
// are cut to it. Returns the bullets posted.
int32_t Boss_6_Bullet_Circle(Game_Simulation& simulation, Entity_Handle boss, glm::vec3 from, int32_t on, int32_t off,
                             int32_t repeats, float start_angle, bool invert);

// Where a machine gun dropped at `cell_centre` lands: pushed out to
// `min_distance` from the boss, then kept inside a `width` x `height` level.
glm::vec2 Boss_6_Weapon_Drop_Point(glm::vec2 cell_centre, glm::vec2 boss, float min_distance, float width,
                                   float height);

// Whether its cross beams stand round it (warned before the attack, turning
// and firing in it): lanes a player keeps off.
bool Boss_6_Beams_Out(const Component_Boss_6& record);

// Whether its shell is about to rise again (the warning round the open
// sphere): still open, but soon to push and hurt a hero beside it.
bool Boss_6_Shield_Warned(const Component_Boss_6& record);
