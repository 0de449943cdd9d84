#pragma once
// Boss 2's shape: how its five tentacles are posed along smooth curves, and the
// small easing value the boss and its tentacles turn and swing with.
#include "game/bosses/boss_processor.h"
#include "game/schema/config_types_bosses.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

// ---- Curves
enum { CATMULL_ROM_MAX_POINTS = 512 };
// A curve cut into straight pieces: the points, the length of the piece ending
// at each point (0 for the first) and the whole length.
struct Catmull_Rom_Polyline {
    glm::vec2 points[CATMULL_ROM_MAX_POINTS];
    float lengths[CATMULL_ROM_MAX_POINTS];
    int32_t count = 0;
    float total_length = 0.0f;
};
// The uniform Catmull-Rom curve through the points, each span cut into pieces of
// about `step` length. A step of 0 or less, or one fine enough to need more
// than 512 points, is raised until the curve fits (logged once).
void Build_Catmull_Rom_Polyline(const glm::vec2* points, int32_t count, float step, Catmull_Rom_Polyline& out);

// A tentacle's 24 points, root first.
struct Boss_2_Pose {
    glm::vec3 points[BOSS_2_TENTACLE_PARTS];
};
// 24 points evenly along a 5-point curve (x along `direction`, y up), scaled,
// from `root`; the tip lies at 23/24 of the curve's length. The samples walk
// the polyline once, in order.
void Boss_2_Sample_Curve(glm::vec3 root, glm::vec2 direction, const glm::vec2* curve, float scale, Boss_2_Pose& out);
// The sampling alone, over a polyline already built.
void Boss_2_Sample_Polyline(const Catmull_Rom_Polyline& line, glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out);
// The change from pose a to pose b runs as a wave from the root to the tip.
void Boss_2_Tentacle_Blend_Paths(const Boss_2_Pose& a, const Boss_2_Pose& b, float t, Boss_2_Pose& out);
// Sideways waves along the tentacle; the root never moves. A period of 0 leaves the pose as it is.
void Boss_2_Tentacle_Wobble(Boss_2_Pose& pose, glm::vec2 direction, float phase, float period, float amount);

// The poses from the root and the tentacle's direction.
void Boss_2_Tentacle_Path_Idle(const Game_Simulation& simulation, const Boss_2_Config::Tentacle_Config& config,
                               const Boss_2_Tentacle& tentacle, glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out);
void Boss_2_Tentacle_Path_Straight(const Game_Simulation& simulation, const Boss_2_Config::Tentacle_Config& config,
                                   glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out);
void Boss_2_Tentacle_Path_Twister(const Game_Simulation& simulation, const Boss_2_Config::Tentacle_Config& config,
                                  glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out);
void Boss_2_Tentacle_Path_Death(const Boss_2_Config::Tentacle_Config& config, const Boss_2_Tentacle& tentacle,
                                glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out);

enum : int32_t {
    BOSS_2_TENTACLE_BURIED = 0,
    BOSS_2_TENTACLE_GROWING = 1,
    BOSS_2_TENTACLE_IDLE = 2,
    BOSS_2_TENTACLE_STOMP_WAIT = 3,
    BOSS_2_TENTACLE_STOMP_WARNING = 4,
    BOSS_2_TENTACLE_SLAM_DOWN = 5,
    BOSS_2_TENTACLE_RISE = 6,
    BOSS_2_TENTACLE_TWISTER_IN = 7,
    BOSS_2_TENTACLE_TWISTER = 8,
    BOSS_2_TENTACLE_TWISTER_OUT = 9,
    BOSS_2_TENTACLE_DYING = 10,
    BOSS_2_TENTACLE_DEAD = 11,
};
// One step of one tentacle rooted round the boss at `boss_position`, at angle `root_angle`.
void Boss_2_Tentacle_Update(Boss_Update_Context& context, Entity_Handle boss,
                            const Boss_2_Config::Tentacle_Config& config, Boss_2_Tentacle& tentacle,
                            glm::vec3 boss_position, float root_angle);

enum : int32_t {
    BOSS_2_WAITING = 0,
    BOSS_2_CAMERA_WAIT = 1,
    BOSS_2_INTRO_LINE_1 = 2,
    BOSS_2_INTRO_LINE_2 = 3,
    BOSS_2_CHOOSE = 4,
    BOSS_2_WALK = 5,
    BOSS_2_ESCALATION = 6,
    BOSS_2_STOMP = 7,
    BOSS_2_BOMBARD = 8,
    BOSS_2_TWISTER_WARNING = 9,
    BOSS_2_TWISTER_ENTER = 10,
    BOSS_2_TWISTER_WALK = 11,
    BOSS_2_TWISTER_EXIT = 12,
    BOSS_2_DYING = 13,
    BOSS_2_REMOVAL = 14,
};
// Projectile groups the cannon's shots let out that still live.
int32_t Boss_2_Live_Groups(const Game_Simulation& simulation, const Component_Boss_2& record);

// One entry of an attack table: the state it starts, and whether it may now.
struct Boss_2_Attack {
    int32_t state;
    bool enabled;
};
// Moves the attack index on to the next enabled entry, round the table once,
// and answers its state; a table with nothing enabled walks.
int32_t Boss_2_Next_Attack(int32_t& attack_index, const Boss_2_Attack* table, int32_t count);
