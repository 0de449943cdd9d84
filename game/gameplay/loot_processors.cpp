/*
 * Runs the things the hero can gather: loot drops, loot boxes, spirits, gifts that grant power-ups
 * and weapon pick-ups. Each processor walks its component pool once per step with the scaled time
 * step. It moves each item through a small state machine whose timer is reset at most state
 * changes, and it posts the entity to the spawn queue for destruction once the item is collected
 * or runs out. Loot and gifts share one collect flight that shrinks the sprite and pulls it toward
 * the hero. Spirits are handled nearest first so the hero's spare spirit capacity goes to the
 * closest ones, and statistics are written only when a game-status processor exists.
 */
#include "game/gameplay/loot_processors.h"

#include "game/gameplay/hero_power_ups.h"
#include "game/gameplay/hero_weapons.h"

#include "game/gameplay/unit_operations.h"

#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/persistent_status.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;

// Stored as int32 in Component_Loot::state; -1 is written after collection so no case matches it
// again.
enum Loot_State : int32_t { LOOT_DELAYED, LOOT_DROPPING, LOOT_EPIC_FALL, LOOT_IDLE, LOOT_COLLECTING };
enum Spirit_State : int32_t { SPIRIT_SPAWN, SPIRIT_HOVER, SPIRIT_COLLECTING };
enum Gift_State : int32_t { GIFT_INTRO, GIFT_WAITING, GIFT_COLLECTING };
// The bought state tested in the weapon loop sits beside these two values, so its value must
// differ from both.
enum Pickup_State : int32_t { PICKUP_DROPPED, PICKUP_READY };
// A purchase show that never ends (a skeleton whose purchase animation loops)
// still hands its gun over.
constexpr float BOUGHT_WEAPON_LONGEST_SHOW = 5.0f;

// Null when the simulation has no game-status processor; each caller checks, so collected loot,
// spirit and counters are then dropped without error.
Game_Statistics* Stats_Of(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
}

void Set_Scale(Component_Sprite* sprite, float scale) {
    if (!sprite) return;
    sprite->horizontal_scale = sprite->horizontal_scale < 0.0f ? -scale : scale;
    sprite->value_c = scale;
}

// A missing sprite counts as full size, so the shadow still shows.
float Sprite_Scale(const Component_Sprite* sprite) { return sprite ? sprite->value_c : 1.0f; }

// Entities without an ambient shadow are left alone.
void Set_Shadow(Game_Simulation& simulation, Entity_Handle entity, float scale) {
    if (Component_Ambient_Shadow* shadow = simulation.components.Get<Component_Ambient_Shadow>().Find_Component(entity))
        shadow->scale = scale;
}

// Ignores height, so bouncing or floating never changes whether an item is within pick-up range.
float Distance_2D(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }


// The loot's prop light, dimmed or lit at once or over a time.
void Set_Light_Intensity(Game_Simulation& simulation, Entity_Handle light, float intensity, float duration) {
    // A none or destroyed light is skipped quietly, so loot whose light is gone keeps working.
    if (Entity_Is_None(light) || !simulation.entities->Is_Valid(light)) return;
    Component_Prop_Light_Behaviour* record =
        simulation.components.Get<Component_Prop_Light_Behaviour>().Find_Component(light);
    if (!record) return;
    // A zero or negative duration replaces the transition with one whose start and target are both
    // the new value, so blinking switches the light in the same step.
    if (duration > 0.0f) {
        record->intensity.Retarget(intensity, duration);
    } else {
        record->intensity = Value_Transition();
        record->intensity.start = record->intensity.target = intensity;
    }
}

}  // namespace

// Uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), shaped by p0 and p3. Loot scale-in
// passes (factor, 0, 1, 1) to grow from 0 to 1, and the collect flight passes (1, 1, 0, factor) to
// shrink from 1 to 0.
float Catmull_Rom(float p0, float p1, float p2, float p3, float t) {
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

// Expects t in 0..1: a sine at shake_speed cycles across that range, scaled by sin(pi t), so the
// wobble is zero at both ends and largest near the middle.
float Loot_Shake(float t) {
    return std::sin(t * TWO_PI * loot__bounce__shake_speed) * loot__bounce__shake_amount * std::sin(t * 3.14159265f);
}

bool Loot_Collect_Flight(const Game_Simulation& simulation, float elapsed, float dt, glm::vec3& position,
                         Component_Sprite* sprite) {
    const float a = loot__collect__fly_time > 0.0f ? std::min(elapsed / loot__collect__fly_time, 1.0f) : 1.0f;
    Set_Scale(sprite, Catmull_Rom(1.0f, 1.0f, 0.0f, loot__collect__catmul_factor, a));
    const glm::vec3 target = Level_Manager::Get_Hero_Position(simulation) + loot__collect__collect_pos_offset;
    const glm::vec3 to = target - position;
    const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float max_speed = Remap_Clamped(d, loot__collect__distance_to_move_speed_max__from_a,
                                          loot__collect__distance_to_move_speed_max__from_b,
                                          loot__collect__distance_to_move_speed_max__to_a,
                                          loot__collect__distance_to_move_speed_max__to_b);
    // The step is at most the remaining distance, so the item never overshoots. Inside 0.01 it
    // stays still, which also keeps the division away from zero.
    if (d > 0.01f) position += to / d * std::min(d, max_speed * a * dt);
    return a >= 1.0f;
}

// ---- Loot

Loot_Processor::Loot_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random ? simulation.random->Next() : 0u) {}

// Update_Loot reads the loot configuration, so nothing runs without one.
void Loot_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    // Once the exit portal has stood a while, the hero pulls loot in from further.
    float portal_age = 0.0f;
    const Component_Pool_Of<Component_Portal_Level_Exit>& portals = simulation.components.Get<Component_Portal_Level_Exit>();
    if (portals.Count() > 0) portal_age = portals.Record_At(0).timer;
    const float collect_distance =
        loot__collect__distance +
        Remap_Clamped(portal_age, loot__collect__portal_opened_time_to_extra_collect_distance__from_a,
                      loot__collect__portal_opened_time_to_extra_collect_distance__from_b,
                      loot__collect__portal_opened_time_to_extra_collect_distance__to_a,
                      loot__collect__portal_opened_time_to_extra_collect_distance__to_b);
    Component_Pool_Of<Component_Loot>& pool = simulation.components.Get<Component_Loot>();
    for (uint32_t i = 0; i < pool.Count(); ++i) Update_Loot(pool.Handle_At(i), pool.Record_At(i), dt, collect_distance);
    Update_Loot_Boxes(dt);

    // Debug flags are one-shot: cleared on use, they add one random loot 3 units from the hero in
    // a random direction, or add a fixed amount straight to the stats.
    if (loot__debug_spawn) {
        loot__debug_spawn = false;
        const float angle = random.Next_Float() * TWO_PI;
        const glm::vec3 at =
            Level_Manager::Get_Hero_Position(simulation) + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * 3.0f;
        Spawn_Loot(simulation, random, Debug_Spawn_Random_Loot(), at, 0.0f, true);
    }
    if (loot__debug_add) {
        loot__debug_add = false;
        if (Game_Statistics* stats = Stats_Of(simulation)) Add_Loot(*stats, loot__debug_add_amount);
    }
}

// The switch picks this step's behaviour, then the timer advances and gravity runs for the
// dropping and idle states. A state that resets the timer therefore begins the next step with
// timer equal to dt.
void Loot_Processor::Update_Loot(Entity_Handle entity, Component_Loot& loot, float dt, float collect_distance) {
    Game_Simulation& simulation = *owner;
    Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!place) return;
    Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity);
    const Loot_Config& config = *simulation.configuration->Get_Loot_Config(loot.config);
    glm::vec3& p = place->position;
    const float ground = Level_Manager::Get_Ground_Height(simulation, p.x, p.y);
    const float floating = ground + loot__floating_height;
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    const float bounce_interval = loot__bounce__interval;

    switch (loot.state) {
    // Until spawn_delay passes the loot stays hidden and its light is forced off each step. It
    // then appears at drop height, its light fades in over the turn-on time and its spawn sound
    // plays.
    case LOOT_DELAYED:
        if (sprite) sprite->visible = 0;
        Set_Light_Intensity(simulation, loot.light, 0.0f, 0.0f);
        if (loot.timer >= loot.spawn_delay) {
            Queue_Positional_Sound(simulation, int32_t(config.sfx_spawn), p, 1.0f);
            Set_Light_Intensity(simulation, loot.light, 1.0f, loot__prop_light_turn_on_time);
            p.z = ground + config.drop_height;
            if (loot.spawn_effects) Spawn_Loot_Spawn_Effects(simulation, loot.config, p);
            if (sprite) sprite->visible = 1;
            // Epic loot takes a scripted fall with a ground impact instead of the gravity bounce.
            loot.state = config.is_epic ? LOOT_EPIC_FALL : LOOT_DROPPING;
            loot.timer = 0.0f;
        }
        break;
    case LOOT_DROPPING:
        // The height is blended from drop height to floating height over drop_time, and the
        // gravity step after the switch also moves it. That step clears first_bounce the first
        // time the loot sinks below floating height.
        if (config.drop_time > 0.0f)
            p.z = glm::mix(ground + config.drop_height, floating, std::clamp(loot.timer / config.drop_time, 0.0f, 1.0f));
        Set_Scale(sprite, Catmull_Rom(loot__scale_in__catmul_factor, 0.0f, 1.0f, 1.0f,
                                      loot__scale_in__time > 0.0f ? std::min(loot.timer / loot__scale_in__time, 1.0f)
                                                                  : 1.0f));
        // first_bounce is cleared by the gravity step of an earlier step, so loot turns idle the
        // step after its first landing. Its scale is snapped to 1 because the scale-in may not
        // have finished.
        if (!loot.first_bounce) {
            Set_Scale(sprite, 1.0f);
            loot.state = LOOT_IDLE;
            loot.timer = 0.0f;
        }
        break;
    case LOOT_EPIC_FALL:
        if (config.drop_time > 0.0f)
            p.z = glm::mix(ground + config.drop_height, floating, std::clamp(loot.timer / config.drop_time, 0.0f, 1.0f));
        // Impact effects fire once, when the fall time is over; with drop_time 0 they fire on the
        // first step of the fall. Clearing first_bounce stops the gravity step from bouncing it.
        if (loot.timer >= config.drop_time) {
            p.z = floating;
            Spawn_Shockwave(simulation, p, config.epic_ground_hit_shockwave);
            Spawn_Light_Effect(simulation, p, config.epic_ground_hit_light);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_explosion_basic_1_sfx), p, 1.0f);
            Spawn_Camera_Shake(simulation, config.epic_ground_hit_camera);
            // A damage area is made only when the configuration names one, and it has no owner.
            if (config.epic_ground_hit_damage != Damage_Action_Config_Id::NONE)
                Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, config.epic_ground_hit_damage,
                                  glm::vec2(p), glm::vec2(0.0f));
            Level_Manager::Damage_Ground_In_Radius(simulation, p.x, p.y, config.epic_collision_size);
            loot.state = LOOT_IDLE;
            loot.timer = 0.0f;
            loot.first_bounce = 0;
        }
        break;
    case LOOT_IDLE: {
        // The bounce timer is remapped into 0..1 over the shake window, so the wobble plays once
        // per bounce.
        if (sprite)
            sprite->rotation = Loot_Shake(Remap_Clamped(loot.bounce_timer, loot__bounce__shake_time_a,
                                                        loot__bounce__shake_time_b, 0.0f, 1.0f));
        // Each bounce_interval the loot is launched upward again, and the gravity step brings it
        // back down.
        if (loot.bounce_timer >= bounce_interval) {
            loot.z_velocity = loot__bounce__launch_z_vel;
            loot.bounce_timer = 0.0f;
        }
        loot.bounce_timer += dt;
        // Blinking starts after timeout_bounce_cycles intervals. Within each blink interval the
        // loot shows only in the second half: with an interval of 0.4 it is shown while timer mod
        // 0.4 is above 0.2.
        const float blink_from = float(loot__timeout_bounce_cycles) * bounce_interval;
        if (loot.timer >= blink_from && loot__timeout_blink_interval > 0.0f) {
            const bool shown = std::fmod(loot.timer, loot__timeout_blink_interval) > loot__timeout_blink_interval * 0.5f;
            if (sprite) sprite->visible = shown ? 1 : 0;
            Set_Light_Intensity(simulation, loot.light, shown ? 1.0f : 0.0f, 0.0f);
        }
        // Collection needs a hero handle as well as range. Otherwise the loot is destroyed after
        // (cycles + blink cycles) intervals: with 5, 3 and 1 second it blinks from 5 s and goes at
        // 8 s.
        if (Distance_2D(p, hero) < collect_distance && !Entity_Is_None(Level_Manager::Get_Hero_Handle(simulation))) {
            if (sprite) sprite->visible = 1;
            loot.state = LOOT_COLLECTING;
            loot.timer = 0.0f;
        } else if (loot.timer >= float(loot__timeout_bounce_cycles + loot__timeout_bounce_cycles_blink) *
                                     bounce_interval) {
            simulation.spawn_queue->Post_Destroy(entity);
        }
        break;
    }
    case LOOT_COLLECTING:
        if (Loot_Collect_Flight(simulation, loot.timer, dt, p, sprite)) {
            // Effects appear at the hero, while the sound plays at the loot's last position.
            Spawn_Particle_Emitter(simulation, hero, config.pfx_collect);
            Spawn_Light_Effect(simulation, hero, config.light_collect);
            Queue_Positional_Sound(simulation, int32_t(config.sfx_collect), p, 1.0f);
            if (Game_Statistics* stats = Stats_Of(simulation)) {
                int32_t value = config.value;
                // Only positive values are scaled by the loot-received setting. Clamping in double
                // before the cast keeps a large multiplier inside int32 and a negative one at 0:
                // 10 with 1.5 gives 15.
                if (value > 0 && simulation.input) {
                    const double scaled = double(value) * double(simulation.input->settings.m_loot_received);
                    value = int32_t(std::clamp(scaled, 0.0, 2147483647.0));
                }
                Add_Loot(*stats, value);
            }
            simulation.spawn_queue->Post_Destroy(entity);
            loot.state = -1;  // gone; nothing more happens to it this step
        }
        break;
    default:
        break;
    }

    // The timer advances in every state, including a collected loot marked -1.
    loot.timer += dt;
    if (loot.state == LOOT_DROPPING || loot.state == LOOT_IDLE) {
        loot.z_velocity += loot__gravity * dt;
        p.z += loot.z_velocity * dt;
        // Loot never rests below floating height. The first landing reflects the velocity scaled
        // by the first-bounce factor (-4 with 0.5 becomes +2), and later landings just stop it.
        if (p.z < floating) {
            p.z = floating;
            if (loot.first_bounce) {
                loot.z_velocity = -loot.z_velocity * loot__first_bounce_factor;
                loot.first_bounce = 0;
            } else {
                loot.z_velocity = 0.0f;
            }
        }
    }
    // The shadow is hidden while the loot is delayed. Otherwise it is the sprite scale times one
    // minus the clamped height above ground: 0.75 at a height of 0.25, and zero at a height of 1
    // or more.
    Set_Shadow(simulation, entity,
               loot.state == LOOT_DELAYED ? 0.0f : Sprite_Scale(sprite) * (1.0f - std::clamp(p.z - ground, 0.0f, 1.0f)));
    // The light is placed at the loot every step, using the behaviour's current target when there
    // is one.
    if (!Entity_Is_None(loot.light) && simulation.entities->Is_Valid(loot.light)) {
        const Component_Prop_Light_Behaviour* behaviour =
            simulation.components.Get<Component_Prop_Light_Behaviour>().Find_Component(loot.light);
        // Most loot lights have no behaviour: they keep the configuration they were made with.
        Component_Light::Place_Entity(simulation, p, behaviour ? behaviour->target : loot.light_config, loot.light);
    }
}

void Loot_Processor::Update_Loot_Boxes(float dt) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Loot_Box>& pool = simulation.components.Get<Component_Loot_Box>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Loot_Box& box = pool.Record_At(i);
        Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        if (!place) continue;
        glm::vec3& p = place->position;
        // A timer of exactly zero marks the first step: spawn effects fire once and the starting
        // height is recorded.
        if (box.timer == 0.0f) {
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::loot_box_spawn);
            Spawn_Light_Column(simulation, p, Light_Column_Config_Id::loot_box_spawn);
            Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::loot_box_spawn);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::loot_box_spawn);
            box.start_height = p.z;
        }
        // Scale-in runs over half a second, since the curve input is twice the timer.
        Set_Scale(simulation.components.Get<Component_Sprite>().Find_Component(entity),
                  Catmull_Rom(loot__scale_in__catmul_factor, 0.0f, 1.0f, 1.0f, std::clamp(2.0f * box.timer, 0.0f, 1.0f)));
        const float ground = Level_Manager::Get_Ground_Height(simulation, p.x, p.y);
        // The box drops in a straight line from half a unit above its start down to the ground
        // over 0.8 s. With start 2, ground 0 and timer 0.4 the height is 2.5 - 2.5 * 0.5 = 1.25.
        p.z = box.start_height + 0.5f + (ground - box.start_height - 0.5f) * std::clamp(box.timer / 0.8f, 0.0f, 1.0f);
        box.timer += dt;
        const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
        // A box opens only once its health reaches zero or below, and one with no health component
        // never opens. Its loot drops at the box's position.
        if (health && health->health <= 0.0f) {
            Drop_Loot_Box_Loot(simulation, random, p);
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
}

// ---- Spirits

Spirit_Processor::Spirit_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random ? simulation.random->Next() : 0u) {}

namespace {

// Squared distance to the hero and pool index, sorted so spirits are visited nearest first.
struct Spirit_Order {
    float distance;
    uint32_t index;
};

// Ribbons outlive the spirit. A negative fade is raised to zero, which the Ribbon code reads as
// the start of a fade-out, and the trail count is cleared so the record no longer points at them.
void Destroy_Spirit(Game_Simulation& simulation, Entity_Handle entity, Component_Spirit& spirit) {
    for (uint32_t t = 0; t < spirit.trails.count; ++t) {
        const Entity_Handle ribbon = spirit.trails[t].ribbon;
        if (Entity_Is_None(ribbon) || !simulation.entities->Is_Valid(ribbon)) continue;
        // Let go: the ribbon fades out on its own.
        if (Component_Ribbon* record = simulation.components.Get<Component_Ribbon>().Find_Component(ribbon))
            if (record->fade < 0.0f) record->fade = 0.0f;
    }
    spirit.trails.count = 0;
    simulation.spawn_queue->Post_Destroy(entity);
}

// Towards the target; a negative speed backs away over the ground only.
void Move_Spirit(glm::vec3& p, glm::vec3 target, float speed, float dt) {
    const glm::vec3 to = target - p;
    const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // Inside 0.01 the spirit stays put, which also keeps the division away from zero.
    if (d < 0.01f) return;
    // The step is capped at the distance. With a negative speed the step is negative, so the
    // spirit moves |speed| * dt away in x and y while z is held.
    const float step = std::min(d, speed * dt);
    p.x += to.x / d * step;
    p.y += to.y / d * step;
    if (speed >= 0.0f) p.z += to.z / d * step;
}

}  // namespace

// Nearest spirits are offered the hero's spare capacity first, then each one is moved, raised,
// scaled, lit and has its ribbons extended.
void Spirit_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Spirit>& pool = simulation.components.Get<Component_Spirit>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Game_Statistics* stats = Stats_Of(simulation);
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    const glm::vec3 target = hero + glm::vec3(0.0f, 0.0f, spirit__collect__target_z_offset);

    if (spirit__debug_spawn) {
        spirit__debug_spawn = false;
        const float angle = random.Next_Float() * TWO_PI;
        Spawn_Spirit(simulation, hero + glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * spirit__debug_spawn_distance);
    }

    // Spare capacity is max minus current spirit, taken in int64 so the subtraction cannot
    // overflow. Without stats it is zero, so every spirit with a positive value is refused.
    int64_t room = stats ? int64_t(stats->hero_max_spirit) - stats->current_spirit : 0;
    Spirit_Order order[Component_Pool_Of<Component_Spirit>::CAPACITY];
    uint32_t count = 0;
    // The order array lives on the stack and holds at most the pool capacity. Values of spirits
    // already collecting are taken from room first because they are already promised.
    for (uint32_t i = 0; i < pool.Count() && count < Component_Pool_Of<Component_Spirit>::CAPACITY; ++i) {
        if (pool.Record_At(i).state == SPIRIT_COLLECTING) room -= pool.Record_At(i).value;
        const Component_Position* place = positions.Find_Component(pool.Handle_At(i));
        const glm::vec3 to = place ? place->position - hero : glm::vec3(0.0f);
        // Squared 3D distance to the hero. Squaring keeps the order of plain distances, so no
        // square root is needed.
        order[count++] = {to.x * to.x + to.y * to.y + to.z * to.z, i};
    }
    // Nearest first, so the nearest spirits take the room the hero has; equal
    // distances keep storage order. (A stable sort would borrow a heap buffer
    // in the middle of the step.)
    std::sort(order, order + count, [](const Spirit_Order& a, const Spirit_Order& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });

    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = order[k].index;
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Spirit& spirit = pool.Record_At(i);
        Component_Position* place = positions.Find_Component(entity);
        if (!place) continue;
        glm::vec3& p = place->position;
        const float t = spirit.timer;
        bool gone = false;
        switch (spirit.state) {
        // Spawn effects play once. The timer is not reset, so hover time counts from spawn.
        case SPIRIT_SPAWN:
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::spirit_spawn);
            Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::spirit_spawn);
            Spawn_Light_Column(simulation, p, Light_Column_Config_Id::spirit_spawn);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_spirit_spawn_sfx), p, 1.0f);
            spirit.state = SPIRIT_HOVER;
            break;
        case SPIRIT_HOVER: {
            // Horizontal distance to the target; the target's height offset does not count.
            const float d2 = Distance_2D(p, target);
            // Whether the spirit's value fits picks the speed curve. A negative speed from the
            // reject curve makes Move_Spirit back away from the hero.
            const bool fits = room >= spirit.value;
            const float speed =
                fits ? Remap_Clamped(d2, spirit__hover__player_distance_to_speed__from_a,
                                     spirit__hover__player_distance_to_speed__from_b,
                                     spirit__hover__player_distance_to_speed__to_a,
                                     spirit__hover__player_distance_to_speed__to_b)
                     : Remap_Clamped(d2, spirit__hover__player_distance_to_speed_reject__from_a,
                                     spirit__hover__player_distance_to_speed_reject__from_b,
                                     spirit__hover__player_distance_to_speed_reject__to_a,
                                     spirit__hover__player_distance_to_speed_reject__to_b);
            Move_Spirit(p, target, speed, dt);
            // Past max_hover_time a spirit always expires. Between min and max hover, a fitting
            // spirit within trigger range commits its value and starts collecting. A refused one
            // expires once min_expire_time has also passed.
            bool expire = t > spirit__hover__max_hover_time;
            if (!expire && t > spirit__hover__min_hover_time) {
                if (fits && d2 < spirit__collect__trigger_distance) {
                    room -= spirit.value;
                    spirit.collect_speed = speed;
                    spirit.state = SPIRIT_COLLECTING;
                    spirit.timer = 0.0f;
                } else if (!fits && t > spirit__hover__min_expire_time) {
                    expire = true;
                }
            }
            if (expire) {
                Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::spirit_collect);
                Destroy_Spirit(simulation, entity, spirit);
                gone = true;
            }
            break;
        }
        case SPIRIT_COLLECTING: {
            // Speed ramps linearly from the hover speed at commit to fly_speed_max over the
            // acceleration time: collect 2, max 10, acceleration 0.5 s and t 0.25 give 6.
            const float speed =
                spirit.collect_speed + std::clamp(spirit__collect__fly_acceleration_time > 0.0f
                                              ? t / spirit__collect__fly_acceleration_time
                                              : 1.0f,
                                          0.0f, 1.0f) *
                                   (spirit__collect__fly_speed_max - spirit.collect_speed);
            Move_Spirit(p, target, speed, dt);
            // Arrival uses the full 3D distance, and the value reaches the stats only here.
            if (glm::length(target - p) < spirit__collect__done_distance) {
                Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::spirit_collect);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_spirit_collect_sfx), p, 1.0f);
                if (stats) Game_Statistics::Add_Spirit(*stats, spirit.value);
                Destroy_Spirit(simulation, entity, spirit);
                gone = true;
            }
            break;
        }
        default:
            break;
        }
        if (gone) continue;

        // age is never reset, unlike timer, so the rise, scale, light and ribbon curves run from
        // spawn regardless of state changes.
        spirit.timer += dt;
        p.z += dt * Remap_Clamped(spirit.age, spirit__time_to_raise_speed__from_a, spirit__time_to_raise_speed__from_b,
                                  spirit__time_to_raise_speed__to_a, spirit__time_to_raise_speed__to_b);
        if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity)) {
            Set_Scale(sprite, Remap_Clamped(spirit.age, spirit__sprite__time_to_scale__from_a,
                                            spirit__sprite__time_to_scale__from_b, spirit__sprite__time_to_scale__to_a,
                                            spirit__sprite__time_to_scale__to_b));
            // fmod keeps the sign of its input, so a negative rotation speed needs the extra wrap
            // to stay within 0 to two pi.
            sprite->rotation = std::fmod(sprite->rotation + dt * spirit__sprite__rot_speed, TWO_PI);
            if (sprite->rotation < 0.0f) sprite->rotation += TWO_PI;
        }
        if (Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(entity)) {
            light->colour = spirit__light__color;
            light->radius = Remap_Clamped(spirit.age, spirit__light__time_to_radius__from_a,
                                          spirit__light__time_to_radius__from_b, spirit__light__time_to_radius__to_a,
                                          spirit__light__time_to_radius__to_b);
            light->flare_scale = Remap_Clamped(spirit.age, spirit__light__time_to_flare_scale__from_a,
                                               spirit__light__time_to_flare_scale__from_b,
                                               spirit__light__time_to_flare_scale__to_a,
                                               spirit__light__time_to_flare_scale__to_b);
        }
        for (uint32_t r = 0; r < spirit.trails.count; ++r) {
            const Spirit_Trail& trail = spirit.trails[r];
            if (Entity_Is_None(trail.ribbon) || !simulation.entities->Is_Valid(trail.ribbon)) continue;
            Component_Ribbon* ribbon = simulation.components.Get<Component_Ribbon>().Find_Component(trail.ribbon);
            if (!ribbon) continue;
            // Trails are spread evenly around the circle: three trails start at 0, 2.09 and 4.19
            // radians. Each stored phase from 0..1 is mapped by k into the rot_factor_scale range
            // to set that trail's orbit speed.
            const float base = float(r) / float(spirit.trails.count) * TWO_PI;
            const glm::vec2 s = spirit__ribbon__rot_factor_scale;
            const auto k = [&s](float x) { return s.x + (s.y - s.x) * x; };
            const float age = spirit.age;
            const glm::vec3 point =
                p + spirit__ribbon__rot_distance * glm::vec3(std::sin(k(trail.phases[0]) * age + base),
                                                             std::cos(base - k(trail.phases[1]) * age),
                                                             std::sin(k(trail.phases[2]) * age + base));
            // The ring index masks assume RIBBON_RING_SIZE is a power of two. When head catches
            // tail the oldest point is dropped, so at most size minus one points are kept.
            ribbon->points[ribbon->head & (RIBBON_RING_SIZE - 1)] = point;
            ribbon->head = (ribbon->head + 1) & (RIBBON_RING_SIZE - 1);
            if (ribbon->head == ribbon->tail) ribbon->tail = (ribbon->tail + 1) & (RIBBON_RING_SIZE - 1);
        }
        spirit.age += dt;
    }
}

// ---- Gifts

void Gift_Processor::Process(Game_Task*) {
    // Gifts grow in, wait with a periodic shake, blink before expiring and fly to the hero to
    // grant their power-up.
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    const bool has_hero = !Entity_Is_None(Level_Manager::Get_Hero_Handle(simulation));
    Component_Pool_Of<Component_Gift>& pool = simulation.components.Get<Component_Gift>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Gift& gift = pool.Record_At(i);
        Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        if (!place) continue;
        glm::vec3& p = place->position;
        Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity);
        // Expiry and blinking are measured on the waiting state's timer, which starts at zero on
        // entry.
        const float expire = gift__collect__expiration_time;
        const float blink_from = expire - gift__collect__blink_time;
        bool gone = false;
        switch (gift.state) {
        case GIFT_INTRO: {
            // The scale grows linearly from 0 to 1 over intro_time and is full at once if that
            // time is not positive.
            const float s = gift__intro_time > 0.0f ? std::min(gift.timer / gift__intro_time, 1.0f) : 1.0f;
            Set_Scale(sprite, s);
            if (s >= 1.0f) {
                gift.state = GIFT_WAITING;
                gift.timer = 0.0f;
            }
            break;
        }
        case GIFT_WAITING:
            if (sprite) {
                // In each 5 s cycle the shake input climbs from 0 to 1 between 2.5 s and 2.75 s,
                // so the gift wobbles for a quarter second and rests otherwise.
                sprite->rotation = Loot_Shake(std::clamp((std::fmod(gift.timer, 5.0f) - 2.5f) * 4.0f, 0.0f, 1.0f));
                if (gift.timer >= blink_from && gift__collect__blink_interval > 0.0f)
                    sprite->visible = std::fmod(gift.timer - blink_from, gift__collect__blink_interval) >
                                              gift__collect__blink_interval * 0.5f
                                          ? 1
                                          : 0;
            }
            // Collection is checked before expiry, so a hero in range at the last moment still
            // gets the gift.
            if (has_hero && Distance_2D(p, hero) < gift__collect__distance) {
                if (sprite) sprite->visible = 1;
                gift.state = GIFT_COLLECTING;
                gift.timer = 0.0f;
            } else if (gift.timer >= expire) {
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_gift_not_collected_timeout_sfx), p,
                                       1.0f);
                simulation.spawn_queue->Post_Destroy(entity);
                gone = true;
            }
            break;
        case GIFT_COLLECTING:
            if (Loot_Collect_Flight(simulation, gift.timer, dt, p, sprite)) {
                // The power-up is given at the hero's position once the flight time is over.
                Activate_Power_Up(simulation, gift.config, hero);
                simulation.spawn_queue->Post_Destroy(entity);
                gone = true;
            }
            break;
        default:
            break;
        }
        if (gone) continue;
        gift.timer += dt;
        gift.age += dt;
        const Power_Up_Config& config = *simulation.configuration->Get_Power_Up_Config(gift.config);
        // Idle particles are emitted every step using the power-up's particle sprite.
        Spawn_Particle_Emitter_Ex(simulation, p, Particle_Emission_Config_Id::powerup_idle,
                                  int32_t(config.particle_sprite));
        const float ground = Level_Manager::Get_Ground_Height(simulation, p.x, p.y);
        const float floating = ground + gift__floating_height +
                               std::sin(gift.age * gift__floating_sin_speed) * gift__floating_sin_factor;
        // The drop follows age rather than the state timer, so it continues across state changes.
        // Height blends from spawning height to a floating height that bobs on a sine.
        const float drop = gift__drop_time > 0.0f ? std::min(gift.age / gift__drop_time, 1.0f) : 1.0f;
        p.z = glm::mix(ground + gift__spawning_height, floating, drop);
        Set_Shadow(simulation, entity, 1.0f - std::clamp(p.z - ground, 0.0f, 1.0f));
    }
}

// ---- Weapon pick-ups

void Weapon_Pickup_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    const Entity_Handle hero_entity = Level_Manager::Get_Hero_Handle(simulation);
    const bool has_hero = !Entity_Is_None(hero_entity);
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    // A current or pending secondary weapon (index 0 or more) selects the with-weapon pick-up
    // distance.
    const Hero_Secondary_Weapon_State carried = Hero_Secondary_Weapon(simulation, hero_entity);
    const float reach = carried.current >= 0 || carried.pending >= 0 ? weapon_pickup__pickup_distance_with_weapon
                                                                      : weapon_pickup__pickup_distance_without_weapon;
    // One-shot debug spawn: weapon ids 0 to 8 set evenly on a circle of radius 2 around the hero.
    if (weapon_pickup__debug_spawn_all) {
        weapon_pickup__debug_spawn_all = false;
        for (int32_t i = 0; i < 9; ++i) {
            const float angle = float(i) / 9.0f * TWO_PI;
            Spawn_Weapon_Pickup(simulation, glm::vec2(hero) + glm::vec2(std::cos(angle), std::sin(angle)) * 2.0f,
                                Hero_Secondary_Weapon_Config_Id(i));
        }
    }
    Component_Pool_Of<Component_Weapon_Pickup>& pool = simulation.components.Get<Component_Weapon_Pickup>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Weapon_Pickup& pickup = pool.Record_At(i);
        const Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        if (!place) continue;
        const glm::vec3 p = place->position;
        if (pickup.state == PICKUP_DROPPED) {
            // The spawn sound plays on the first step only, while the timer is still exactly zero.
            // The pick-up cannot be taken until no_pickup_delay has passed.
            if (pickup.timer == 0.0f)
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_weapon_generic_spawn_sfx), p, 1.0f);
            if (pickup.timer >= weapon_pickup__no_pickup_delay) pickup.state = PICKUP_READY;
        } else if (pickup.state == PICKUP_READY) {
            if (pickup.timer >= weapon_pickup__expiration_blink_start_time && weapon_pickup__expiration_blink_count > 0) {
                // The blink period splits the time from blink start to expiry into blink_count
                // parts: start 10, done 15 and count 5 give 1 s, shown in the first half. A
                // non-positive period keeps it shown.
                const float period = (weapon_pickup__expiration_done_time - weapon_pickup__expiration_blink_start_time) /
                                     weapon_pickup__expiration_blink_count;
                const bool shown = period <= 0.0f || std::fmod(pickup.timer, period) < period * 0.5f;
                Component_Spine_Instance* visual =
                    simulation.components.Get<Component_Spine_Instance>().Find_Component(entity);
                if (visual) visual->visible = shown ? 1 : 0;
            }
            // Taking the weapon is checked before expiry. Either way the state becomes -1 so no
            // later branch acts on it.
            if (has_hero && Distance_2D(p, hero) < reach) {
                Hero_Weapon_Picked(simulation, int32_t(pickup.weapon), glm::vec2(hero));
                if (Game_Statistics* stats = Stats_Of(simulation)) stats->stat_secondary_weapon_collected += 1;
                simulation.spawn_queue->Post_Destroy(entity);
                pickup.state = -1;
            } else if (pickup.timer >= weapon_pickup__expiration_done_time) {
                Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::weapon_pickup_collect);
                Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::weapon_pickup_collect);
                simulation.spawn_queue->Post_Destroy(entity);
                pickup.state = -1;
            }
        } else if (pickup.state == WEAPON_PICKUP_BOUGHT) {
            // A gun bought in a shop shows itself there, then goes to the hero's hand.
            const Component_Spine_Instance* visual =
                simulation.components.Get<Component_Spine_Instance>().Find_Component(entity);
            // The handover happens once track 0 finishes, at once when there is no visual or
            // skeleton, or after the show's time cap. The weapon is given at the hero, or at the
            // pick-up's own position when there is no hero.
            const bool shown = !visual || !visual->instance || visual->instance->Track_Finished(0) ||
                               pickup.timer >= BOUGHT_WEAPON_LONGEST_SHOW;
            if (shown) {
                Hero_Weapon_Picked(simulation, int32_t(pickup.weapon), glm::vec2(has_hero ? hero : p));
                simulation.spawn_queue->Post_Destroy(entity);
                pickup.state = -1;
            }
        }
        // The timer advances in every state, so the first-step sound check is true only once.
        pickup.timer += dt;
    }
}

// Each factory builds its processor bound to the given simulation.
std::unique_ptr<Game_Processor> Create_Loot_Processor(Game_Simulation& simulation) {
    return std::make_unique<Loot_Processor>(simulation);
}
std::unique_ptr<Game_Processor> Create_Spirit_Processor(Game_Simulation& simulation) {
    return std::make_unique<Spirit_Processor>(simulation);
}
std::unique_ptr<Game_Processor> Create_Gift_Processor(Game_Simulation& simulation) {
    return std::make_unique<Gift_Processor>(simulation);
}
std::unique_ptr<Game_Processor> Create_Weapon_Pickup_Processor(Game_Simulation& simulation) {
    return std::make_unique<Weapon_Pickup_Processor>(simulation);
}
