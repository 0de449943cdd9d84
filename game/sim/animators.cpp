/*
 * Runs each unit's animation state machine once per simulation step and turns its request into a
 * skeleton animation or a sprite frame. Two tasks each wait on SIM_TASK_UNITS, then walk their
 * animation components and pair each record with its machine and its skeleton instance or sprite,
 * skipping and logging once any that lack a part. Step_Animation_Machine is the shared step: it
 * resets the request, runs Animation_SM_Step, adds the step's time and clears the one-step flags.
 * The animators set Anim_Flag_Finished only after that clearing, so the flag survives into the
 * machine's next step and is cleared after it. Set_Up_Skeleton_Unit gives a skeleton entity either
 * a machine or a free-running animation.
 */
#include "game/sim/animators.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene2d/sprite_database.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_set.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

namespace {

// Each flag guards one message. exchange lets only the first thread to see a problem log it, even
// when both tasks run at once.
std::atomic<bool> no_table_logged{false};
std::atomic<bool> no_instance_logged{false};
std::atomic<bool> frame_time_logged{false};
std::atomic<bool> spine_parts_logged{false};
std::atomic<bool> free_spine_logged{false};
std::atomic<bool> sprite_parts_logged{false};
std::atomic<bool> frame_loop_logged{false};
std::atomic<bool> no_sprites_logged{false};

void Log_Once(std::atomic<bool>& logged, const char* message) {
    if (!logged.exchange(true)) Log_Message("%s", message);
}

// Takes the whole frame times out of `time` and returns how many there were.
// Division, not a loop, so a tiny frame time cannot stall the step; a frame
// time of 0 or below (or not a number) advances nothing.
int64_t Take_Frames(float& time, float frame_time) {
    // Written with negation so NaN also takes this path; infinity is caught by isfinite. An fps of
    // 0 gives an infinite or NaN frame time and lands here. The time is dropped so it does not
    // pile up.
    if (!(frame_time > 0.0f) || !std::isfinite(frame_time)) {
        Log_Once(frame_time_logged,
                 "Sprite_Animator: A frame time is 0 or below (animation__default_animation_fps or a loop's duration "
                 "factor); those sprites stand still.");
        time = 0.0f;
        return 0;
    }
    // Less than one frame, or a NaN time, returns 0 and keeps the time for later steps.
    if (!(time >= frame_time)) return 0;
    // The usual case of one frame per step, handled by a subtraction without division.
    if (time < 2.0f * frame_time) {
        time -= frame_time;
        return 1;
    }
    // Float rounding can leave the quotient one below or above the true count. The clamp and the
    // loop below correct it. For example, with 0.1 s and 1/30 s the quotient may floor to 2,
    // leaving about 0.0333, and the loop takes the third frame.
    int64_t count = int64_t(std::floor(time / frame_time));
    time -= float(count) * frame_time;
    if (time < 0.0f) time = 0.0f;
    while (time >= frame_time) {
        time -= frame_time;
        ++count;
    }
    return count;
}

// Advances a looping frame counter by `steps`: each step goes to the next
// frame and back to 0 at `period`.
int32_t Advance_Cyclic(int32_t frame, int64_t steps, int32_t period) {
    // Zero steps leave the frame as it is, even when it is outside the period.
    if (steps <= 0) return frame;
    if (period < 1) period = 1;
    // The first step is taken on its own, so a frame at or past the period wraps to 0 before the
    // modulo. For example, frame 2 with 5 steps and period 4 gives 3, then (3 + 4 % 4) % 4 = 3,
    // the same as stepping 3, 0, 1, 2, 3.
    frame = frame + 1 >= period ? 0 : frame + 1;
    return int32_t((int64_t(frame) + (steps - 1) % period) % period);
}

// Seconds per frame. A factor of 1 gives 1/fps, and at 30 fps a factor of 2 gives 1/15 s, so a
// larger factor plays slower.
float Frame_Time(float duration_factor) { return duration_factor / animation__default_animation_fps; }

}  // namespace

// With no table it returns false and leaves the request and the flags untouched.
bool Step_Animation_Machine(Component_Animation_State_Machine& machine, Random_Generator& generator, float dt,
                            Animation_Request& request) {
    if (!machine.table) {
        Log_Once(no_table_logged, "Animator: An animated entity has no state machine table; it is left alone.");
        return false;
    }
    // Resets to the defaults, as Animation_SM_Step expects, because a state sets only the fields
    // it needs.
    request = Animation_Request();
    Animation_SM_Step(*machine.table, machine, generator, request);
    // Added after the step, because Animation_SM_Step does not advance the time in state itself.
    machine.time_in_state += dt;
    // Clears the trigger, cancel, restart and finished bits. Anything gameplay set is therefore
    // seen by exactly this step.
    machine.flags &= ~uint32_t(ANIM_FLAG_ONE_STEP_MASK);
    return true;
}

void Animate_Spine_Unit(Component_Animation_State_Machine& machine, Component_Spine_Animation& animation,
                        Spine_Skeleton_Instance* instance, Random_Generator& generator, float dt) {
    Animation_Request request;
    if (!Step_Animation_Machine(machine, generator, dt, request)) return;
    if (!instance) {
        Log_Once(no_instance_logged, "Spine_Animator: A skeleton unit has no skeleton instance; only its machine runs.");
        // Nothing will play to its end: a one-shot is over at once, so the
        // unit's action or death goes on.
        if (!request.loop) machine.flags |= Anim_Flag_Finished;
        return;
    }
    // The skeleton is switched only on a new id or a restart, so a running loop is not started
    // again each step.
    if (request.animation != animation.current || request.restart) {
        if (request.random_start)
            instance->Set_Animation_On_Track(request.animation, request.loop, 0, &generator);
        else
            instance->Set_Animation(request.animation, request.loop);
        animation.current = request.animation;
        // Clears the finished state so the new one-shot must reach its end before it counts as
        // finished.
        animation.finished = false;
    }
    // Without Anim_Flag_Apply_Facing the flip is left as it was.
    if (machine.flags & Anim_Flag_Apply_Facing) instance->Set_Flip_X(request.mirror);
    bool completed = false;
    instance->Update(dt, &completed);
    // animation.finished stays set after the one-shot completes. The machine therefore sees
    // Anim_Flag_Finished again on every later step that still requests the same non-looping
    // animation, even though the flag is cleared after each step.
    if (!request.loop && (completed || animation.finished)) {
        machine.flags |= Anim_Flag_Finished;
        animation.finished = true;
    }
}

void Animate_Sprite_Unit(Component_Animation_State_Machine& machine, Component_Sprite_Animation& animation,
                         uint16_t& sprite_frame, float& horizontal_scale, const Sprite_Database& sprites,
                         Random_Generator& generator, float dt) {
    Animation_Request request;
    if (!Step_Animation_Machine(machine, generator, dt, request)) return;
    // An unknown id or a null entry gives count 0, which the code below treats as nothing to show.
    const Sprite_Animation* frames = sprites.Get_Animation(request.animation);
    const int32_t count = frames ? frames->count : 0;
    if (request.animation != animation.animation || request.restart) {
        animation.animation = request.animation;
        animation.time = 0.0f;
        animation.frame = 0;
        // A random start frame lies in 0 .. count-1.
        if (request.random_start && count > 0) animation.frame = int32_t(generator.Next() % uint32_t(count));
    }
    if (count > 0) {
        animation.time += dt;
        // Unit animations always play at the default fps, with a factor of 1.
        const int64_t steps = Take_Frames(animation.time, Frame_Time(1.0f));
        if (request.loop) {
            // The period is count-1. With count 1 it is clamped to 1, so the frame stays 0.
            animation.frame = Advance_Cyclic(animation.frame, steps, count - 1);
        } else if (steps > 0) {
            // A one-shot stops on its last frame. For example, with count 5, frame 3 and 2 steps,
            // the frame reaches 5, is held at 4, and Finished is set. Later steps that keep
            // advancing set Finished again.
            const int64_t frame = int64_t(animation.frame) + steps;
            animation.frame = frame >= count ? count - 1 : int32_t(frame);
            if (frame >= count) machine.flags |= Anim_Flag_Finished;
        }
        // Writes only a frame inside the list, offset from its first sprite.
        if (animation.frame >= 0 && animation.frame < count) sprite_frame = uint16_t(frames->first + animation.frame);
    } else if (!request.loop) {
        // Nothing to show: the one-shot is over at once, so the unit's action or death goes on.
        machine.flags |= Anim_Flag_Finished;
    }
    // Mirroring is a negative horizontal scale.
    if (machine.flags & Anim_Flag_Apply_Facing) horizontal_scale = request.mirror ? -1.0f : 1.0f;
}

// A plain looping animation with no machine. duration_factor scales its frame time. With
// last_repeats_first the period is count-1, so the cycle wraps from count-2 to 0 and the last
// frame is skipped.
void Animate_Sprite_Frame_Loop(Component_Sprite_Frame_Loop& loop, uint16_t& sprite_frame, const Sprite_Database& sprites,
                               float dt) {
    const Sprite_Animation* frames = sprites.Get_Animation(loop.animation);
    if (!frames || frames->count <= 0) return;
    loop.time += dt;
    const int64_t steps = Take_Frames(loop.time, Frame_Time(loop.duration_factor));
    loop.frame = Advance_Cyclic(loop.frame, steps, frames->count - (frames->last_repeats_first ? 1 : 0));
    if (loop.frame >= 0 && loop.frame < frames->count) sprite_frame = uint16_t(frames->first + loop.frame);
}

// ---- The tasks

Spine_Animator_Task::Spine_Animator_Task(Game_Simulation* owner_, uint32_t seed)
    : Game_Task("Spine_Animator_Task"), owner(owner_), random(seed) {}

// The task gets its own generator, seeded from the simulation's generator.
std::shared_ptr<Game_Task> Spine_Animator_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Spine_Animator_Task>(&simulation, simulation.random->Next());
}

// Run_Step starts only after Wait on SIM_TASK_UNITS returns.
void Spine_Animator_Task::Execute() {
    owner->Wait(this, SIM_TASK_UNITS);
    Run_Step();
}

void Spine_Animator_Task::Run_Step() {
    Component_Manager& components = owner->components;
    const float dt = owner->Time().scaled_dt;
    auto& animations = components.Get<Component_Spine_Animation>();
    auto& machines = components.Get<Component_Animation_State_Machine>();
    auto& instances = components.Get<Component_Spine_Instance>();
    // Handle_At(i) and Record_At(i) refer to the same entity.
    for (uint32_t i = 0; i < animations.Count(); ++i) {
        const Entity_Handle entity = animations.Handle_At(i);
        Component_Animation_State_Machine* machine = machines.Find_Component(entity);
        Component_Spine_Instance* instance = instances.Find_Component(entity);
        if (!machine || !instance) {
            Log_Once(spine_parts_logged,
                     "Spine_Animator_Task: A skeleton animation without a state machine or a skeleton instance is "
                     "skipped.");
            continue;
        }
        // The instance pointer may be null; Animate_Spine_Unit then runs only the machine.
        Animate_Spine_Unit(*machine, animations.Record_At(i), instance->instance.get(), random, dt);
    }
    auto& free_animations = components.Get<Component_Spine_Free_Animation>();
    for (uint32_t i = 0; i < free_animations.Count(); ++i) {
        Component_Spine_Instance* instance = instances.Find_Component(free_animations.Handle_At(i));
        if (!instance || !instance->instance) {
            Log_Once(free_spine_logged, "Spine_Animator_Task: A free skeleton animation without an instance is skipped.");
            continue;
        }
        // Free skeletons just play on, and their completion is not reported.
        instance->instance->Update(dt, nullptr);
    }
}

Sprite_Animator_Task::Sprite_Animator_Task(Game_Simulation* owner_, uint32_t seed)
    : Game_Task("Sprite_Animator_Task"), owner(owner_), random(seed) {}

std::shared_ptr<Game_Task> Sprite_Animator_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Sprite_Animator_Task>(&simulation, simulation.random->Next());
}

void Sprite_Animator_Task::Execute() {
    owner->Wait(this, SIM_TASK_UNITS);
    Run_Step();
}

void Sprite_Animator_Task::Run_Step() {
    Component_Manager& components = owner->components;
    auto& animations = components.Get<Component_Sprite_Animation>();
    auto& loops = components.Get<Component_Sprite_Frame_Loop>();
    // It returns before any machine runs. Sprite units' machines then do not advance, and their
    // one-step flags are not cleared.
    if (!owner->sprites) {
        if (animations.Count() + loops.Count() > 0)
            Log_Once(no_sprites_logged, "Sprite_Animator_Task: No sprite database; sprite animations stand still.");
        return;
    }
    const Sprite_Database& sprites = *owner->sprites;
    const float dt = owner->Time().scaled_dt;
    auto& machines = components.Get<Component_Animation_State_Machine>();
    auto& sprite_records = components.Get<Component_Sprite>();
    for (uint32_t i = 0; i < animations.Count(); ++i) {
        const Entity_Handle entity = animations.Handle_At(i);
        Component_Animation_State_Machine* machine = machines.Find_Component(entity);
        Component_Sprite* sprite = sprite_records.Find_Component(entity);
        if (!machine || !sprite) {
            Log_Once(sprite_parts_logged,
                     "Sprite_Animator_Task: A sprite animation without a state machine or a sprite is skipped.");
            continue;
        }
        Animate_Sprite_Unit(*machine, animations.Record_At(i), sprite->sprite_id, sprite->horizontal_scale, sprites,
                            random, dt);
    }
    for (uint32_t i = 0; i < loops.Count(); ++i) {
        Component_Sprite* sprite = sprite_records.Find_Component(loops.Handle_At(i));
        if (!sprite) {
            Log_Once(frame_loop_logged, "Sprite_Animator_Task: A sprite frame loop without a sprite is skipped.");
            continue;
        }
        Animate_Sprite_Frame_Loop(loops.Record_At(i), sprite->sprite_id, sprites, dt);
    }
}

// Returns the first machine whose skeleton row matches. Row -1 returns 0, the placeholder, which
// is a sprite machine. A row no machine names, such as 9 in the current definitions, returns -1.
int32_t Skeleton_Row_Machine(int32_t row) {
    for (int32_t m = 0; m < ANIMATION_SM_COUNT; ++m)
        if (Get_Animation_SM_Entry(Animation_SM(m)).skeleton_index == row) return m;
    return -1;
}

Component_Animation_State_Machine* Set_Up_Skeleton_Unit(Game_Simulation& simulation, Entity_Handle entity,
                                                        int32_t row, glm::vec3 position) {
    Component_Manager& components = simulation.components;
    // The position is set only if the component could be added; the setup goes on either way.
    if (Component_Position* place = components.Get<Component_Position>().Add_Component(entity)) place->position = position;
    Component_Spine_Instance* spine = components.Get<Component_Spine_Instance>().Add_Component(entity);
    if (!spine) return nullptr;
    // With no skeleton set the instance stays null, and the machine still runs without it.
    spine->instance = simulation.skeletons ? simulation.skeletons->Create_Instance(row) : nullptr;
    const int32_t machine = Skeleton_Row_Machine(row);
    // An entity with no machine gets a free animation that loops animation 0. Both this case and a
    // failed add return nullptr.
    if (machine < 0) {
        components.Get<Component_Spine_Free_Animation>().Add_Component(entity);
        if (spine->instance) spine->instance->Set_Animation(0, true);
        return nullptr;
    }
    Component_Animation_State_Machine* record = components.Get<Component_Animation_State_Machine>().Add_Component(entity);
    if (!record) return nullptr;
    *record = Make_Animation_State_Machine(Animation_SM(machine));
    // Adding this record is what makes the spine task animate the entity through its machine.
    components.Get<Component_Spine_Animation>().Add_Component(entity);
    return record;
}
