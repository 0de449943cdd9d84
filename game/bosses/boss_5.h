#pragma once
// Boss 5, the flying machine: what its fight offers beyond the updates the boss
// processor calls (declared with the processor).
#include "game/bosses/boss_processor.h"

#include <cstdint>

enum : int32_t {
    BOSS_5_STATE_WAITING = 0,
    BOSS_5_STATE_CAMERA_WAIT = 1,
    BOSS_5_STATE_INTRO_LINES = 2,
    BOSS_5_STATE_ARENA_RISES = 3,
    BOSS_5_STATE_EXTRA_WAIT = 4,
    BOSS_5_STATE_FLY_UP = 5,
    BOSS_5_STATE_HUNT = 6,
    BOSS_5_STATE_METEORITES = 7,
    BOSS_5_STATE_SHOOTERS = 8,
    BOSS_5_STATE_AFTER_ATTACK = 9,
    BOSS_5_STATE_STUNNED = 10,
    BOSS_5_STATE_ESCALATION_PAUSE = 11,
    BOSS_5_STATE_ESCALATION_LINES = 12,
    BOSS_5_STATE_TRANSFORMATION = 13,
    BOSS_5_STATE_FAKE_DEATH = 14,
    BOSS_5_STATE_FAKE_DEATH_LINES = 15,
    BOSS_5_STATE_SINKING = 16,
    BOSS_5_STATE_EYE_LANDS = 17,
    BOSS_5_STATE_EYE_WAITS = 18,
    BOSS_5_STATE_EYE_WARNS = 19,
    BOSS_5_STATE_EYE_SHOOTS = 20,
    BOSS_5_STATE_DEATH = 21,
    BOSS_5_STATE_REMOVAL = 22,
};
enum : int32_t {
    BOSS_5_GENERATOR_IDLE = 0,
    BOSS_5_GENERATOR_STUNNING = 1,
    BOSS_5_GENERATOR_EXPLODING = 2,
    BOSS_5_GENERATOR_GONE = 3,  // its destruction is posted; nothing more happens
};
enum : int32_t {
    BOSS_5_SHOOTER_FALLING = 0,
    BOSS_5_SHOOTER_WAITING = 1,
    BOSS_5_SHOOTER_WARNING = 2,
    BOSS_5_SHOOTER_SHOOTING = 3,
    BOSS_5_SHOOTER_DYING = 4,
    BOSS_5_SHOOTER_GONE = 5,  // its destruction is posted
};
// The record slots the shooters live in; a stage asking for more live ones gets these.
enum : int32_t { BOSS_5_SHOOTER_CAPACITY = 32, BOSS_5_SHAPE_LIST_CAPACITY = 1024 };
// Steps the arena may take to reach its height before the fight goes on without it.
enum : int32_t { BOSS_5_SHAPE_STEP_LIMIT = 6000 };

// The eye's states: from the fake death to the last beam.
bool Boss_5_Is_Eye_State(int32_t state);
// The entry actions of `state` (when the boss is not in it yet), then the state change.
void Boss_5_Enter_State(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_5& record, int32_t state);
// One step of levelling the whole arena to `level` height steps: corners too low
// rise one step, corners too high sink one, a few a step (the intro's rate, or
// 10000 a second with the intro skipped), each with a quake at its cell. True
// when no corner is left off the height. Never queues more changes than the
// level manager can take in one step.
bool Boss_5_Shape_Terrain(Boss_Update_Context& context, int32_t level);
// (1 - s) a + s b, s = (1 - cos(pi t)) / 2: a move that starts and ends slowly.
float Ease_Cosine(float a, float b, float t);
// Sets the boss's animation action and idle variant (a negative variant keeps
// the current one), holds or releases it and triggers it; the wait starts over.
void Boss_5_Play_Action(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, uint8_t action,
                        int32_t variant, bool hold);
