/*
 * Runs the simple particle system as its own simulation task, turning emitters, emitter sets and
 * shockwave rings into spawn requests, requests into particles, and particles into sprite
 * instances in the frame output. Update_Emitters only queues requests into a fixed array. Execute
 * first waits for the prepare task, then spawns the queued requests and moves and ages the
 * particles. Only after waiting for the render-prepare and lighting-output tasks does it copy the
 * camera and write sprites. Requests and particles live in fixed arrays with a count. An unknown
 * emission id is logged through the bad_ids counter and skipped.
 */
#include "game/gameplay/particle_manager.h"

#include "game/gameplay/effect_checks.h"

#include "engine/core/log.h"
#include "engine/scene2d/sprite_database.h"
#include "game/render/lighting_tasks.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_table_list.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/frame_output.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/terrain.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// FRAME_TIME paces animated particles at 30 frames per second of scaled time.
constexpr float TWO_PI = 6.2831853f;
constexpr float FRAME_TIME = 1.0f / 30.0f;

// Expands the config table list into one TABLE_SIZE_ constant per table. Only the emission table's
// size is checked here.
#define HM_TABLE_SIZE(index, type, id_enum, count, list) constexpr int32_t TABLE_SIZE_##type = count;
HM_CONFIG_TABLES(HM_TABLE_SIZE)
#undef HM_TABLE_SIZE
// A particle keeps its emission configuration in one byte.
static_assert(TABLE_SIZE_Particle_Emission_Config <= 256, "particle emission ids must fit a byte");

// lo + r * (hi - lo) over the smaller and larger end of a range.
float Draw_In(Random_Generator& random, glm::vec2 range) {
    // A reversed range works too: (5, 2) draws between 2 and 5.
    const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return lo + random.Next_Float() * (hi - lo);
}

// The shortest-arc turn of +Z onto `d`, as (w, x, y, z); identity for a zero
// direction, the half turn about Y for one straight down.
glm::vec4 Turn_From_Up(const glm::vec3& d) {
    // For a direction d, q = (|d| + d.z, cross(+Z, d)) = (w, -d.y, d.x, 0), normalised, turns +Z
    // onto d. For example, d = (1, 0, 0) gives (1, 0, 1, 0) / sqrt(2), a quarter turn about Y.
    const float length = glm::length(d);
    if (!(length > 0.0f)) return glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    const float w = d.z + length;
    // Near straight down, both w and the axis shrink towards zero and the normalisation would blow
    // up, so the fixed half turn is used instead.
    if (w < length * 1e-6f) return glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    const glm::vec4 q(w, -d.y, d.x, 0.0f);
    return q / glm::length(q);
}

// Rotates v by the unit quaternion q stored as (w, x, y, z) in glm's x, y, z, w slots: v + w t + u
// x t, with t = 2 u x v.
glm::vec3 Rotate(const glm::vec4& q, const glm::vec3& v) {
    const glm::vec3 u(q.y, q.z, q.w);
    const glm::vec3 t = 2.0f * glm::cross(u, v);
    return v + q.x * t + glm::cross(u, t);
}

// The screen delta of a world vector under the view (no offset).
glm::vec2 Screen_Delta(const Camera_View& view, const glm::vec3& v) {
    const float* k = view.screen_factors;
    // The isometric mapping also used for culling. World y - x runs across the screen, and x + y
    // plus height runs up it, each scaled by the view's factors.
    return glm::vec2((v.y - v.x) * k[0], (v.x + v.y) * k[1] + v.z * k[2]);
}

// Only emitter entities end by their emitters' lifetimes. The idle emitters of
// props, loot and fires live as long as their owner, which ends them.
bool Ends_By_Lifetime(Game_Simulation& simulation, Entity_Handle entity, int32_t emitter_type) {
    // An entity without a type record never ends by lifetime.
    const Component_Entity_Type* type = simulation.components.Get<Component_Entity_Type>().Find_Component(entity);
    return type && type->type == emitter_type;
}

float Life_Fraction(float age, float lifetime) {
    // A zero lifetime is over at once.
    return lifetime > 0.0f ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
}

// The light at `point` from the lights filed in its cell that light sprites:
// colour * (1 - d^2 / R^2)^2 each.
glm::vec3 Point_Light_At(const Game_Simulation& simulation, const Spatial_Id_Grid& grid, const glm::vec3& point) {
    glm::vec3 sum(0.0f);
    // A non-finite point reads no light. Otherwise it is clamped into the grid, so points off the
    // level read the nearest edge cell.
    if (!std::isfinite(point.x + point.y)) return sum;
    const int32_t x = std::clamp(int32_t(std::floor(point.x)), 0, grid.width - 1);
    const int32_t y = std::clamp(int32_t(std::floor(point.y)), 0, grid.height - 1);
    const int32_t cell = x + y * grid.width;
    const auto& lights = simulation.components.Get<Component_Light>();
    const auto& positions = simulation.components.Get<Component_Position>();
    // Only lights filed in the point's own cell count. At d = R/2, f = 0.75 and the light adds
    // 0.5625 of its colour; at d >= R it adds nothing.
    for (int32_t i = 0; i < grid.counts[cell]; ++i) {
        const Entity_Handle handle = Entity_Handle(grid.ids[cell * SPATIAL_CELL_CAPACITY + i]);
        const Component_Light* light = lights.Find_Component(handle);
        const Component_Position* at = positions.Find_Component(handle);
        if (!light || !at || light->light_sprite_id == 0xFFFF || !light->illuminate_sprites || !(light->radius > 0.0f))
            continue;
        const glm::vec3 d = point - at->position;
        const float f = std::max(0.0f, 1.0f - glm::dot(d, d) / (light->radius * light->radius));
        sum += light->colour * (f * f);
    }
    return sum;
}

}  // namespace

// Both the manager's generator and the disc point set are seeded by draws from the simulation's
// generator. The camera is initialised so that spawns before the first render-prepare step have a
// view to cull against.
Simple_Particle_Manager::Simple_Particle_Manager(Game_Simulation& simulation)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_SIMPLE_PARTICLE_MANAGER].name, false,
                SIM_TASK_SLOTS[SIM_TASK_SIMPLE_PARTICLE_MANAGER].stack_size),
      owner(&simulation),
      random(simulation.random->Next()),
      disc_points(PARTICLE_DISC_POINTS, int32_t(simulation.random->Next())) {
    Init_Camera_View(camera);
}

bool Simple_Particle_Manager::Check_Emission(int32_t id) {
    if (Is_Valid_Particle_Emission_Config_Id(Particle_Emission_Config_Id(id))) return true;
    // bad_ids.Report() limits how often this is logged. Count gives the total number of misses so
    // far.
    if (bad_ids.Report())
        Log_Message("Simple_Particle_Manager: Particle_Emission_Config %d does not exist; its particles are skipped (%u times)",
                    int(id), unsigned(bad_ids.Count()));
    return false;
}

void Simple_Particle_Manager::Add_Spawn_Request(const Particle_Spawn_Request& request) {
    // Requests beyond PARTICLE_REQUEST_CAPACITY are dropped without notice until
    // Spawn_Requested_Particles empties the array.
    if (request_count < PARTICLE_REQUEST_CAPACITY) requests[request_count++] = request;
}

void Simple_Particle_Manager::Queue_Emission(const Particle_Emission_Config& config, int32_t id,
                                             int32_t sprite_override, const glm::vec3& position,
                                             const glm::vec3& direction, float dt) {
    int32_t n = 0;
    if (config.spawn_method == Particle_Spawn_Method::particles_per_second) {
        // The fraction becomes one more particle with that probability. For example, 25 per second
        // over 1/30 s gives 0.83: no whole particle, and one 83% of the time.
        const float w = config.count_per_second * dt;
        const float whole = std::floor(w);
        n = int32_t(whole) + (w - whole > random.Next_Float() ? 1 : 0);
    } else {
        // A uniform count between the two ends inclusive, in either order. For example, (3, 5)
        // gives 3 + Next_Below(3), which is 3 to 5.
        const int32_t a = config.count_per_frame.x, b = config.count_per_frame.y;
        n = std::min(a, b) + int32_t(random.Next_Below(uint32_t(std::abs(b - a) + 1)));
    }
    Add_Spawn_Request(Particle_Spawn_Request{id, sprite_override, position, direction, n});
}

void Simple_Particle_Manager::Update_Emitters(Game_Task*) {
    const Tweak_DB* configuration = owner->configuration;
    if (!configuration) return;
    const float dt = owner->Time().scaled_dt;
    Update_Shockwaves(*configuration, dt);
    Update_Single_Emitters(*configuration, dt);
    Update_Multi_Emitters(*configuration, dt);
}

void Simple_Particle_Manager::Update_Shockwaves(const Tweak_DB& configuration, float dt) {
    Component_Pool_Of<Component_Shockwave>& pool = owner->components.Get<Component_Shockwave>();
    Component_Pool_Of<Component_Position>& positions = owner->components.Get<Component_Position>();
    // Posted destructions take effect later, so a ring keeps updating until the queue acts on it.
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Shockwave& wave = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        if (!Keep_Effect(*owner, bad_ids, Is_Valid_Particle_Shockwave_Config_Id(wave.config), entity,
                         "Simple_Particle_Manager", "Particle_Shockwave_Config", int32_t(wave.config)))
            continue;
        const Particle_Shockwave_Config& s = *configuration.Get_Particle_Shockwave_Config(wave.config);
        // The timer resets to the interval after each burst and counts down by scaled dt. With a 0
        // interval the ring bursts every step.
        if (wave.emission_timer <= 0.0f) {
            // A ring left without an emission (the -1 default) still ages and ends.
            const int32_t emission = int32_t(s.particle_emission);
            if (s.particle_emission != Particle_Emission_Config_Id::NONE && Check_Emission(emission)) {
                const Particle_Emission_Config& c = *configuration.Get_Particle_Emission_Config(s.particle_emission);
                const Component_Position* position = positions.Find_Component(entity);
                const glm::vec3 centre = position ? position->position : glm::vec3(0.0f);
                const float radius = s.radius_envelope.Evaluate(Life_Fraction(wave.elapsed, s.lifetime));
                // The points are evenly spaced round the ring, for example 90 degrees apart for n
                // = 4. Each point queues its own upward request, and n <= 0 queues none.
                const int32_t n = s.particle_emitter_count;
                for (int32_t k = 0; k < n; ++k) {
                    const float angle = float(k) * TWO_PI / float(n);
                    const glm::vec3 point = centre + glm::vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
                    Queue_Emission(c, emission, -1, point, glm::vec3(0.0f, 0.0f, 1.0f), dt);
                }
            }
            wave.emission_timer = s.emission_interval;
        }
        wave.emission_timer -= dt;
        wave.elapsed += dt;
        if (wave.elapsed >= s.lifetime) owner->spawn_queue->Post_Destroy(entity);
    }
}

void Simple_Particle_Manager::Update_Single_Emitters(const Tweak_DB& configuration, float dt) {
    Component_Pool_Of<Component_Particle_Emitter>& pool = owner->components.Get<Component_Particle_Emitter>();
    Component_Pool_Of<Component_Position>& positions = owner->components.Get<Component_Position>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Particle_Emitter& emitter = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        // An emitter with an unknown emission is destroyed rather than retried.
        if (!Check_Emission(emitter.config)) {
            owner->spawn_queue->Post_Destroy(entity);
            continue;
        }
        const Particle_Emission_Config& c = *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(emitter.config));
        const Component_Position* position = positions.Find_Component(entity);
        Queue_Emission(c, emitter.config, emitter.sprite_override, position ? position->position : glm::vec3(0.0f),
                       emitter.direction, dt);
        emitter.age += dt;
        // Emitters that are parts of other entities, such as those with any other entity type,
        // keep emitting past their lifetime until their owner ends them.
        if (emitter.age >= c.lifetime && !c.external_lifetime_control &&
            Ends_By_Lifetime(*owner, entity, Entity_Type::et_particle_emitter))
            owner->spawn_queue->Post_Destroy(entity);
    }
}

void Simple_Particle_Manager::Update_Multi_Emitters(const Tweak_DB& configuration, float dt) {
    Component_Pool_Of<Component_Particle_Emitter_Set>& pool = owner->components.Get<Component_Particle_Emitter_Set>();
    Component_Pool_Of<Component_Position>& positions = owner->components.Get<Component_Position>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Inner_List<Component_Particle_Emitter, 4>& list = pool.Record_At(i).emitters;
        const Entity_Handle entity = pool.Handle_At(i);
        // An empty set is destroyed at once only if its entity is a multi-emitter.
        if (list.count == 0 && Ends_By_Lifetime(*owner, entity, Entity_Type::et_particle_emitter_multi)) {
            owner->spawn_queue->Post_Destroy(entity);
            continue;
        }
        const Component_Position* position = positions.Find_Component(entity);
        const glm::vec3 at = position ? position->position : glm::vec3(0.0f);
        const bool ends = Ends_By_Lifetime(*owner, entity, Entity_Type::et_particle_emitter_multi);
        for (uint32_t k = 0; k < list.count;) {
            Component_Particle_Emitter& emitter = list.items[k];
            bool expired = true;
            // An emitter with an unknown emission counts as expired and leaves the list, whatever
            // the owner's type.
            if (Check_Emission(emitter.config)) {
                const Particle_Emission_Config& c =
                    *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(emitter.config));
                Queue_Emission(c, emitter.config, emitter.sprite_override, at, emitter.direction, dt);
                emitter.age += dt;
                expired = ends && emitter.age >= c.lifetime && !c.external_lifetime_control;
            }
            if (!expired) {
                ++k;
                continue;
            }
            // The later records move down one place; the one now at k is next.
            for (uint32_t m = k + 1; m < list.count; ++m) list.items[m - 1] = list.items[m];
            --list.count;
        }
        // The set ends on the step its last emitter expires.
        if (list.count == 0 && ends) owner->spawn_queue->Post_Destroy(entity);
    }
}

void Simple_Particle_Manager::Spawn_Requested_Particles(const Tweak_DB& configuration) {
    const float margin = particle__cull_screen_space_margin;
    const float* k = camera.screen_factors;
    // Requests left unread once the particle array fills are still cleared at the end of the
    // function.
    for (int32_t r = 0; r < request_count && particle_count < PARTICLE_CAPACITY; ++r) {
        const Particle_Spawn_Request& request = requests[r];
        if (!Check_Emission(request.emission_config)) continue;
        const Particle_Emission_Config& c =
            *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(request.emission_config));
        const glm::vec4 turn = Turn_From_Up(request.direction);
        const Sprite_Animation* animation =
            c.sprite_anim != Sprite_Assets::list_id_NONE && owner->sprites ? owner->sprites->Get_Animation(c.sprite_anim)
                                                                           : nullptr;
        // request.count is an upper bound. Culled attempts use up an attempt and their random
        // draws.
        const int32_t attempts = std::min(request.count, int32_t(PARTICLE_REQUEST_ATTEMPT_CAP));
        for (int32_t attempt = 0; attempt < attempts; ++attempt) {
            if (particle_count >= PARTICLE_CAPACITY) break;
            // A uniform z in [-1, 1] and angle phi give a uniform direction on the sphere, scaled
            // by the drawn radius and then shifted by the config's fixed offsets.
            const float phi = TWO_PI * random.Next_Float();
            const float z = 2.0f * random.Next_Float() - 1.0f;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const float radius = Draw_In(random, c.emit_offset_range);
            const glm::vec3 p = request.position + glm::vec3(std::cos(phi) * s * radius + c.emit_pos_xy_offset.x,
                                                             std::sin(phi) * s * radius + c.emit_pos_xy_offset.y,
                                                             z * radius + c.emit_pos_z_offset);
            // Screen coordinates relative to the current camera: positions within the aspect plus
            // the margin across, and within 1 plus the margin up, are kept.
            const float sx = (p.y - p.x - camera.diagonal[0]) * k[0];
            const float sy = (p.x + p.y - camera.diagonal[1]) * k[1] + (p.z - camera.target_z) * k[2];
            if (!(std::abs(sx) <= camera.aspect + margin && std::abs(sy) <= 1.0f + margin)) continue;

            Simple_Particle& particle = particles[particle_count++];
            particle.position = p;
            particle.emission_config = uint8_t(request.emission_config);
            // An override of -1 means the config's own sprite is used.
            particle.sprite = uint16_t(request.sprite_override != -1 ? request.sprite_override : int32_t(c.sprite_id));
            const glm::vec2 axis = disc_points.Next_Direction();
            const float cone = std::abs(c.particle_direction_cone_angle);
            // Tilts +Z by theta, within plus or minus the cone, about the horizontal axis drawn
            // from the disc points. The turn then carries the result onto the request direction,
            // so a zero cone fires exactly along it.
            const float theta = -cone + random.Next_Float() * 2.0f * cone;
            glm::vec3 direction =
                Rotate(turn, glm::vec3(axis.y * std::sin(theta), -axis.x * std::sin(theta), std::cos(theta)));
            if (c.emit_dir_towards_camera_only) {
                const float along = glm::dot(direction, camera.view_direction);
                // A direction with a component along the view direction is mirrored across the
                // plane facing the camera.
                if (along > 0.0f) direction -= 2.0f * along * camera.view_direction;
            }
            particle.velocity = Draw_In(random, c.emit_speed_range) * direction;
            particle.rotation = c.emit_randomize_initial_rot ? TWO_PI * random.Next_Float() : 0.0f;
            particle.rotation_speed = Draw_In(random, c.emit_rot_speed_range);
            // Half of the particles spin the other way.
            if (!(random.Next_Float() > 0.5f)) particle.rotation_speed = -particle.rotation_speed;
            particle.age = 0.0f;
            particle.frame_timer = 0.0f;
            particle.frame = 0;
            if (animation && c.select_randomized_frame_from_anim) {
                const uint32_t bits = random.Next();
                // An animation without frames has nothing to pick from.
                particle.frame = animation->count > 0 ? uint8_t(bits % uint32_t(animation->count)) : 0;
            }
        }
    }
    request_count = 0;
}

void Simple_Particle_Manager::Update_Particles(const Tweak_DB& configuration, float dt) {
    const Level_Manager* level = owner->level_manager;
    for (int32_t i = 0; i < particle_count;) {
        Simple_Particle& particle = particles[i];
        const Particle_Emission_Config& c =
            *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(particle.emission_config));
        // Death is judged on the age before this step's increment. For example, with lifetime 1.0
        // and dt 0.4 the ages are 0, 0.4, 0.8 and 1.2, and the particle goes on the step it starts
        // at 1.2.
        bool dead = particle.age > c.particle_lifetime;
        particle.age += dt;
        // The position moves with the old velocity, and the force below only affects the next
        // step.
        particle.position += dt * particle.velocity;
        if (c.directed) {
            const glm::vec3 v = particle.velocity;
            if (glm::dot(v, v) > 0.0001f) {
                const glm::vec2 delta = Screen_Delta(camera, v);
                // The rotation follows the velocity's direction on screen. Near-zero velocities
                // keep the last rotation.
                if (glm::dot(delta, delta) > 0.0001f) particle.rotation = std::atan2(delta.y, delta.x);
            }
        } else {
            particle.rotation += particle.rotation_speed * dt;
        }
        if (c.physical) {
            particle.velocity += dt * c.physics_force;
            float height = 0.0f;
            glm::vec3 normal(0.0f, 0.0f, 1.0f);
            // Without a level manager, the ground is flat at height 0 with an upward normal.
            if (level)
                Terrain_Sample(level->terrain_cells, glm::vec2(particle.position.x, particle.position.y), &height,
                               nullptr, &normal);
            const float o = c.physics_collision_z_offset;
            // Negative terrain heights do not drop the floor below the collision offset.
            const float floor = std::max(o, o + height);
            if (floor > particle.position.z) {
                // Ground at the level's base swallows what falls on it.
                if (c.physics_bounce_from_ground && height >= 0.0001f) {
                    const glm::vec3 v = particle.velocity;
                    // Reflects the velocity about the terrain normal, then damps speed and spin by
                    // the bounce factors.
                    particle.velocity = (v - 2.0f * glm::dot(v, normal) * normal) * particle__bounce_speed_factor;
                    particle.rotation_speed *= particle__bounce_rot_speed_factor;
                } else {
                    dead = true;
                }
            }
        }
        if (c.sprite_anim != Sprite_Assets::list_id_NONE && owner->sprites) {
            const Sprite_Animation* animation = owner->sprites->Get_Animation(c.sprite_anim);
            if (animation && animation->count > 0) {
                if (!c.select_randomized_frame_from_anim) {
                    particle.frame_timer += dt;
                    // The timer resets to zero rather than carrying the remainder. A looping
                    // 4-frame animation goes 3 to 0, and a clamped one stays at 3.
                    if (particle.frame_timer >= FRAME_TIME) {
                        particle.frame_timer = 0.0f;
                        const int32_t next = particle.frame + 1;
                        particle.frame = uint8_t(c.loop_anim ? next % animation->count : std::min(next, animation->count - 1));
                    }
                }
                particle.sprite = uint16_t(animation->first + particle.frame);
            } else if (bad_ids.Report()) {
                Log_Message("Simple_Particle_Manager: sprite animation %d has no frames; the particle keeps its sprite",
                            int(c.sprite_anim));
            }
        }
        if (dead)
            particles[i] = particles[--particle_count];
        else
            ++i;
    }
}

void Simple_Particle_Manager::Output_Sprites(const Tweak_DB& configuration, Simulator_Frame_Output& output,
                                             const Spatial_Id_Grid* lights) {
    const Ambient_Light_State& lighting = output.ambient_light;
    // Directional light counts only as far as it points downward, through -dir.z.
    const glm::vec3 base_light =
        lighting.ambient_color + lighting.directional_color * std::max(0.0f, -lighting.directional_dir.z);
    for (int32_t i = 0; i < particle_count; ++i) {
        const Simple_Particle& particle = particles[i];
        const Particle_Emission_Config& c =
            *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(particle.emission_config));
        const float t = Life_Fraction(particle.age, c.particle_lifetime);
        const float scale = c.particle_scale_envelope.Evaluate(t);
        const float m = c.particle_color_multiplier;
        const float a = c.particle_color.a * c.particle_alpha_envelope.Evaluate(t);
        // The colour is premultiplied by the multiplier and the enveloped alpha. Additive sprites
        // carry zero alpha with the colour already scaled.
        glm::vec3 rgb = glm::vec3(c.particle_color) * (m * a);
        float alpha = a;
        if (c.render_type == Particle_Render_Type::additive)
            alpha = 0.0f;
        else if (c.render_type == Particle_Render_Type::alpha_lit)
            rgb *= base_light + (lights ? Point_Light_At(*owner, *lights, particle.position) : glm::vec3(0.0f));
        Sprite_Instance* sprite = output.sprites.Append();
        // A full sprite output stops the loop, and the remaining particles are not drawn this
        // step.
        if (!sprite) return;
        *sprite = Sprite_Instance{};
        sprite->position = particle.position;
        sprite->colour = glm::vec4(rgb, alpha);
        sprite->scale = glm::vec2(scale, scale);
        sprite->rotation = particle.rotation;
        sprite->ground_multiply = c.particle_ground_color_strength;
        sprite->sprite_id = int16_t(particle.sprite);
    }
}

void Simple_Particle_Manager::Execute() {
    Game_Simulation& simulation = *owner;
    // Spawning and updating wait for the prepare task. Culling uses the camera copied on the
    // previous call, because the copy happens below.
    simulation.Wait(this, SIM_TASK_PREPARE);
    const Tweak_DB* configuration = simulation.configuration;
    const float dt = simulation.Time().scaled_dt;
    if (configuration) {
        Spawn_Requested_Particles(*configuration);
        Update_Particles(*configuration, dt);
    }
    simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
    if (simulation.output) camera = simulation.output->camera_view;
    // The lit particles read the step's ambient light, which the lighting output
    // sets after the visibility pass: wait for it, not only for the visibility.
    simulation.Wait(this, SIM_TASK_LIGHTING_FRAME_OUTPUT);
    if (configuration && simulation.output) {
        const auto* visibility = dynamic_cast<const Visibility_Task*>(simulation.Task(SIM_TASK_VISIBILITY));
        Output_Sprites(*configuration, *simulation.output, visibility ? &visibility->lights : nullptr);
    }
    if (particle__debug__fire_debug_particle) {
        // The flag is cleared first, so each setting spawns one emitter just off the hero's
        // position.
        particle__debug__fire_debug_particle = false;
        Spawn_Particle_Emitter(simulation, Level_Manager::Get_Hero_Position(simulation) + glm::vec3(0.5f, 0.5f, 0.0f),
                               Particle_Emission_Config_Id::shop_purchase_generic);
    }
}

std::shared_ptr<Game_Task> Create_Simple_Particle_Manager(Game_Simulation& simulation) {
    std::shared_ptr<Simple_Particle_Manager> manager = std::make_shared<Simple_Particle_Manager>(simulation);
    // The simulation keeps a raw pointer, which stays valid while the returned shared pointer or a
    // copy of it lives.
    simulation.particle_emitters = manager.get();
    return manager;
}
