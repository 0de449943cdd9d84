#pragma once
// The two animator tasks, and what they do for one entity each step. The Spine animator
// runs the state machines of skeleton units, hands the chosen animations to
// their skeleton instances and advances them; the sprite animator runs the
// state machines of sprite units, advances their frame counters and writes
// the current frame into their sprites, and plays free-running sprite loops.
// Sprite frames advance at the tweak value animation__default_animation_fps.
//
// All random draws come from the generator handed in (the task's own), in the
// order the task visits its entities, so a seed gives the same animations.
#include <cstdint>
#include <memory>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/tasks/game_task.h"
#include "game/sim/component_types.h"

class Game_Simulation;
class Sprite_Database;
class Spine_Skeleton_Instance;

// "Spine_Animator_Task": once the units task is done, steps the machine of
// every skeleton unit (components 14, 15, 16) in the storage's order and
// advances its instance by the step's game time; then advances the free
// skeletons (15, 17), which play what gameplay set on them.
class Spine_Animator_Task final : public Game_Task {
public:
    Spine_Animator_Task(Game_Simulation* owner, uint32_t seed);
    void Execute() override;
    // The step's work without the wait, for a caller that keeps the other
    // tasks still.
    void Run_Step();

    // Seeded from one draw of the simulation's main generator.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
    Random_Generator random;  // every draw of its machines and random starts
};

// "Sprite_Animator_Task": once the units task is done, steps the machine of
// every sprite unit (components 14, 8, 18) and writes its frame and facing
// into its sprite; then plays the free sprite loops (8, 19).
class Sprite_Animator_Task final : public Game_Task {
public:
    Sprite_Animator_Task(Game_Simulation* owner, uint32_t seed);
    void Execute() override;
    void Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
    Random_Generator random;
};

// The names menu items select their animations by: "in" when an item has
// one, else "idle"; the menu code turns "in" into "out".
inline constexpr uint32_t ANIMATION_NAME_ID_IDLE = Djb2_Hash("idle");
inline constexpr uint32_t ANIMATION_NAME_ID_IN = Djb2_Hash("in");
inline constexpr uint32_t ANIMATION_NAME_ID_OUT = Djb2_Hash("out");

// Steps a machine as both animators do: the request from its defaults, then
// the time in state grows by dt and the one-step signals are cleared. False
// (logged once) for a record without a table, which is left alone.
bool Step_Animation_Machine(Component_Animation_State_Machine& machine, Random_Generator& generator, float dt,
                            Animation_Request& request);

// A skeleton unit. Without an instance (its skeleton could not be read) only
// the machine runs.
void Animate_Spine_Unit(Component_Animation_State_Machine& machine, Component_Spine_Animation& animation,
                        Spine_Skeleton_Instance* instance, Random_Generator& generator, float dt);

// A sprite unit: writes the sprite's frame and, while the machine applies
// its facing, its horizontal scale (-1 mirrored). Loops never show their last
// frame; one-shots hold it and raise Anim_Flag_Finished whenever another frame
// time passes there. An animation with no frames leaves the sprite's frame,
// and a one-shot of that kind is finished at once.
void Animate_Sprite_Unit(Component_Animation_State_Machine& machine, Component_Sprite_Animation& animation,
                         uint16_t& sprite_frame, float& horizontal_scale, const Sprite_Database& sprites,
                         Random_Generator& generator, float dt);

// A free loop shows every frame, except a closing frame that repeats the first.
void Animate_Sprite_Frame_Loop(Component_Sprite_Frame_Loop& loop, uint16_t& sprite_frame, const Sprite_Database& sprites,
                               float dt);

// The machine that animates a skeleton row's units, or -1 for rows nothing
// drives (portals, pickups), which play freely.
int32_t Skeleton_Row_Machine(int32_t row);

// Gives `entity` what a skeleton unit animates with: a position, an instance of
// the row's skeleton (empty, logged by the set, when it cannot be made), and
// either the row's machine, standing, or a free animation looping the row's
// first animation. Returns the machine, or null for a free skeleton.
Component_Animation_State_Machine* Set_Up_Skeleton_Unit(Game_Simulation& simulation, Entity_Handle entity,
                                                        int32_t row, glm::vec3 position);
