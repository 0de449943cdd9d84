/*
 * Runs the per-step behaviour of building entities: portal and boss-portal buttons as timed state
 * machines, shield generators that link to the nearest unit holding shield links, spirit
 * dispensers, golem statues, orbiting star-system planets, god holograms and memory stones.
 * Process advances the processor's own random generator, reads the scaled step time once and calls
 * each updater in a fixed order. Each updater walks its component pools and reads or changes
 * sibling components of the same entity through Find. Spawns and destroys go through the spawn
 * queue rather than acting at once. A separate processor posts a destroy for every zero-health
 * entity that carries the destroy-at-zero-health component.
 */
#include "game/gameplay/buildings_processor.h"

#include "game/gameplay/speech_balloons.h"
#include "game/gameplay/unit_operations.h"

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;
// Seconds a pressed portal button waits before it requests the level transition.
constexpr float BUTTON_PRESS_WAIT = 0.2f;
// The portal button config whose press adds to the normal-ending statistic.
constexpr int32_t ENDING_BUTTON = 15;
// Line groups handed to Spawn_Crow_Line: the first while the boss button is locked, the next when
// it opens.
constexpr int32_t CROW_NO_EGG_LINES = 78;
constexpr int32_t CROW_EGG_ENTRY_LINES = 79;
constexpr int32_t BOSS_BUTTON_OPEN_ANIMATION = 3;
// Event id posted with the stone's config each step a memory stone is hit.
constexpr int32_t GAME_EVENT_MEMORY_STONE_HIT = 12;

// Values of Component_Boss_Portal_Button::state. This file moves AVAILABLE to PRESSED to DONE; in
// LOCKED it only shouts.
enum Boss_Button_State : int32_t { BOSS_BUTTON_LOCKED, BOSS_BUTTON_AVAILABLE, BOSS_BUTTON_PRESSED, BOSS_BUTTON_DONE };

// Null when the game-status processor slot is empty, so every caller must cope with a missing
// status.
Game_Status* Status_Of(const Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
}

// Null when the entity has no record of that type; every helper below checks for it.
template <typename Record>
Record* Find(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}

// An entity without a hit-flag component never counts as hit.
bool Was_Hit(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Hit_Flag* flag = Find<Component_Hit_Flag>(simulation, entity);
    return flag && flag->hit;
}

// An entity without health never counts as dead; health of exactly zero does.
bool Health_Gone(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Health* health = Find<Component_Health>(simulation, entity);
    return health && health->health <= 0.0f;
}

// Falls back to the origin when there is no position component, so effects of such an entity land
// at the origin.
glm::vec3 Position_Of(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Position* place = Find<Component_Position>(simulation, entity);
    return place ? place->position : glm::vec3(0.0f);
}

void Set_Sprite(Game_Simulation& simulation, Entity_Handle entity, Sprite_Assets::Sprite_Id id) {
    if (Component_Sprite* sprite = Find<Component_Sprite>(simulation, entity)) sprite->sprite_id = uint16_t(id);
}

// Does nothing for an empty or stale handle, or for a light without the light-behaviour component.
void Retarget_Light(Game_Simulation& simulation, Entity_Handle light, float target, float duration) {
    if (Entity_Is_None(light) || !simulation.entities->Is_Valid(light)) return;
    if (Component_Prop_Light_Behaviour* record = Find<Component_Prop_Light_Behaviour>(simulation, light))
        record->intensity.Retarget(target, duration);
}

bool Link_Holds(const Game_Simulation& simulation, Entity_Handle unit) {
    return !Entity_Is_None(unit) && simulation.entities->Is_Valid(unit);
}

// Picks a random line from the group with the processor's generator and shows it in style 1 at the
// shout offset above the button. The balloon lives for the shout lifetime, the same value that
// throttles shouts below.
void Spawn_Crow_Line(Game_Simulation& simulation, Random_Generator& random, glm::vec3 button, int32_t group) {
    Spawn_Speech_Balloon_Random_Line(simulation, random, button + buildings__boss_portal__shout_offset,
                                     Speech_Balloon_Style_Config_Id(1), group, buildings__boss_portal__shout_lifetime);
}

// The god hologram's row: shown once the save has seen the god's talk after
// its boss fell.
struct God_Row {
    bool shown;
    int32_t track_0;
    int32_t track_1;
    int32_t text;
};
// The index is clamped to 0..3, so -1 reads boss 1's flag with text 303 and 5 reads boss 4's flag
// with text 306. Without statistics the row stays hidden unless the debug tweak forces every row
// on.
God_Row God_Hologram_Row(const Game_Statistics* stats, int32_t index) {
    God_Row row{false, 1, 0, 303 + std::clamp(index, 0, 3)};
    if (stats) {
        const bool flags[4] = {stats->dialogue_group_meta_god_boss_1_completed_shown,
                               stats->dialogue_group_meta_god_boss_2_completed_shown,
                               stats->dialogue_group_meta_god_boss_3_completed_shown,
                               stats->dialogue_group_meta_god_boss_4_completed_shown};
        row.shown = flags[std::clamp(index, 0, 3)];
    }
    row.shown = row.shown || buildings__god_hologram__debug_enable_all;
    return row;
}

}  // namespace

// Scans every entity that has shield links and compares squared 2D distance, ignoring z; entities
// without a position are skipped. Ties keep the first found, and the result is none when no entity
// has shield links. For example, from (0,0) a candidate at (3,4) scores 25 and one at (1,1) scores
// 2, so the second wins.
Entity_Handle Find_Nearest_Shieldable(const Game_Simulation& simulation, glm::vec2 point) {
    const Component_Pool_Of<Component_Shield_Links>& links = simulation.components.Get<Component_Shield_Links>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Entity_Handle best = ENTITY_NONE;
    float best_distance = 0.0f;
    for (uint32_t i = 0; i < links.Count(); ++i) {
        const Component_Position* place = positions.Find_Component(links.Handle_At(i));
        if (!place) continue;
        const glm::vec2 d = glm::vec2(place->position) - point;
        const float distance = d.x * d.x + d.y * d.y;
        if (Entity_Is_None(best) || distance < best_distance) {
            best = links.Handle_At(i);
            best_distance = distance;
        }
    }
    return best;
}

// Seeding draws one value from the simulation's generator, or uses 0 when the simulation has none.
Buildings_Processor::Buildings_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random ? simulation.random->Next() : 0u) {}

std::unique_ptr<Game_Processor> Buildings_Processor::Create(Game_Simulation& simulation) {
    return std::make_unique<Buildings_Processor>(simulation);
}

void Buildings_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // The generator is advanced once every step, whether or not any updater draws from it.
    random.Next();
    const float dt = simulation.Time().scaled_dt;
    Update_Portal_Buttons(dt);
    Update_Boss_Button(dt);
    Update_Shield_Generators(dt);
    Update_Dispensers_And_Statues();
    Update_Star_Systems(dt);
    Update_God_Holograms(dt);
    Update_Memory_Stones();
}

void Buildings_Processor::Update_Portal_Buttons(float dt) {
    Game_Simulation& simulation = *owner;
    Game_Status* status = Status_Of(simulation);
    Component_Pool_Of<Component_Portal_Button>& pool = simulation.components.Get<Component_Portal_Button>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Portal_Button& button = pool.Record_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        // Kept so the timer rule after the switch can tell whether the state changed this step.
        const int32_t previous = button.state;
        switch (button.state) {
        case PORTAL_BUTTON_LOCKED:
            // Checked every step while locked; without a game status the button stays locked.
            if (status && Check_Unlock_Condition(status->persistent, Portal_Button_Config_Id(button.config))) {
                // A button open from the level's start switches silently.
                if (button.timer != 0.0f)
                    Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::portal_button_activate);
                Set_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_portal_button_up);
                if (Component_Sprite_Tint* tint = Find<Component_Sprite_Tint>(simulation, entity)) tint->highlight = 1;
                button.state = PORTAL_BUTTON_AVAILABLE;
            }
            break;
        case PORTAL_BUTTON_AVAILABLE:
            if (Was_Hit(simulation, entity)) {
                Set_Sprite(simulation, entity, Sprite_Assets::id_game_uniques_portal_button_down);
                Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::portal_button_hit);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_button_hit_sfx), p, 1.0f);
                button.state = PORTAL_BUTTON_PRESSED;
            }
            break;
        case PORTAL_BUTTON_PRESSED:
        case PORTAL_BUTTON_REQUESTED:
            // A pressed button waits until its timer passes BUTTON_PRESS_WAIT. Once requested, the
            // transition request is repeated every step.
            if (button.state == PORTAL_BUTTON_REQUESTED || button.timer > BUTTON_PRESS_WAIT) {
                if (status) status->Request_Level_Transition(TRANSITION_PORTAL_BUTTON, button.config, glm::vec2(p));
                // The ending button counts its press once, not every step the
                // request repeats.
                if (button.state == PORTAL_BUTTON_PRESSED) {
                    if (button.config == ENDING_BUTTON && status && status->stats)
                        status->stats->game_normal_ending_button_hit += 1;
                    button.state = PORTAL_BUTTON_REQUESTED;
                }
            }
            break;
        default:
            break;
        }
        // Any state change resets the timer except the move into REQUESTED, which keeps counting
        // from the press.
        if (button.state != previous && button.state != PORTAL_BUTTON_REQUESTED) button.timer = 0.0f;
        else button.timer += dt;
    }
}

void Buildings_Processor::Update_Boss_Button(float dt) {
    Game_Simulation& simulation = *owner;
    Game_Status* status = Status_Of(simulation);
    Component_Pool_Of<Component_Boss_Portal_Button>& pool = simulation.components.Get<Component_Boss_Portal_Button>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Boss_Portal_Button& button = pool.Record_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        const int32_t previous = button.state;
        switch (button.state) {
        case BOSS_BUTTON_LOCKED:
            // A locked button shouts only after the previous line's lifetime has run out, so
            // repeated hits do not stack balloons; since_shout grows every locked step, hit or
            // not.
            if (Was_Hit(simulation, entity) && button.since_shout > buildings__boss_portal__shout_lifetime) {
                Spawn_Crow_Line(simulation, random, p, CROW_NO_EGG_LINES);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_boss_tree_raven_speech_sfx), p, 1.0f);
                button.since_shout = 0.0f;
            }
            button.since_shout += dt;
            break;
        case BOSS_BUTTON_AVAILABLE:
            if (Was_Hit(simulation, entity)) {
                if (Component_Spine_Instance* spine = Find<Component_Spine_Instance>(simulation, entity))
                    if (spine->instance)
                        spine->instance->Set_Animation_On_Track(BOSS_BUTTON_OPEN_ANIMATION, false, 1, nullptr);
                Spawn_Crow_Line(simulation, random, p, CROW_EGG_ENTRY_LINES);
                Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::portal_boss_button_hit);
                Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::boss_portal_opening);
                Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::portal_boss_button_hit);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_boss_tree_open_sfx), p, 1.0f);
                button.state = BOSS_BUTTON_PRESSED;
            }
            break;
        case BOSS_BUTTON_PRESSED:
            // The transition is requested once and the state becomes DONE, which has no further
            // behaviour.
            if (button.timer > buildings__boss_portal__after_press_wait_time) {
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_magic_activate_sfx), p, 1.0f);
                if (status) status->Request_Level_Transition(TRANSITION_BOSS, 0, glm::vec2(p));
                button.state = BOSS_BUTTON_DONE;
            }
            break;
        default:
            break;
        }
        // Unlike portal buttons, every state change here resets the timer, including the change
        // into PRESSED that starts the wait.
        if (button.state != previous) button.timer = 0.0f;
        else button.timer += dt;
    }
}

void Buildings_Processor::Update_Shield_Generators(float dt) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Shield_Generator>& pool = simulation.components.Get<Component_Shield_Generator>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Shield_Generator& generator = pool.Record_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        // value: seconds until the next charge bolt.
        if (generator.state == 0) {
            generator.target = Find_Nearest_Shieldable(simulation, glm::vec2(p));
            if (!Entity_Is_None(generator.target)) {
                Component_Shield_Links* links = Find<Component_Shield_Links>(simulation, generator.target);
                if (links && links->links.count < 8) {
                    links->links.Push(entity);
                } else {
                    // A unit holds eight links at most: this generator stays
                    // unlinked and never touches the others' links.
                    if (full_links.Report())
                        Log_Message("Buildings_Processor: unit %08x already holds 8 shield generators; generator %08x "
                                    "stays unlinked (%u such)",
                                    generator.target, entity, full_links.Count());
                    generator.target = ENTITY_NONE;
                }
            }
            // The first bolt comes within a tenth of the draw range, so generators set up in the
            // same step do not fire together.
            generator.lightning_timer = random.Next_Float() * 0.1f;
            generator.state = 1;
            generator.timer = 0.0f;
        }
        // A dead or destroyed target stops the bolts, but the generator keeps emitting idle
        // particles and can still be destroyed.
        const bool holds = Link_Holds(simulation, generator.target);
        if (holds) {
            generator.lightning_timer -= dt;
            if (generator.lightning_timer < 0.0f) {
                // min and max keep the interval valid if the two tweaks are swapped; with bounds 1
                // and 3, a draw of 0.5 gives 2 seconds.
                const float lo = std::min(buildings__shield_generator__lightning_interval_min,
                                          buildings__shield_generator__lightning_interval_max);
                const float hi = std::max(buildings__shield_generator__lightning_interval_min,
                                          buildings__shield_generator__lightning_interval_max);
                generator.lightning_timer = lo + random.Next_Float() * (hi - lo);
                Spawn_Lightning_Effect_Between(simulation, p, Position_Of(simulation, generator.target),
                                               Lightning_Effect_Config_Id::shield_generator_charge);
            }
        }
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::shield_generator_idle);
        // On death the generator removes its own handle from the target's links by swapping in the
        // last entry, which does not keep link order. It then discharges, drops three spirits and
        // posts its destroy.
        if (Health_Gone(simulation, entity)) {
            if (holds)
                if (Component_Shield_Links* links = Find<Component_Shield_Links>(simulation, generator.target))
                    for (uint32_t k = 0; k < links->links.count; ++k)
                        if (links->links[k] == entity) {
                            links->links[k] = links->links[links->links.count - 1];
                            links->links.count -= 1;
                            break;
                        }
            generator.target = ENTITY_NONE;
            Spawn_Lightning_Effect(simulation, p, Lightning_Effect_Config_Id::electric_discharge_large);
            Drop_Three_Spirits(simulation, p);
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
}

void Buildings_Processor::Update_Dispensers_And_Statues() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Spirit_Dispenser>& dispensers = simulation.components.Get<Component_Spirit_Dispenser>();
    for (uint32_t i = 0; i < dispensers.Count(); ++i) {
        const Entity_Handle entity = dispensers.Handle_At(i);
        const glm::vec3 p = Position_Of(simulation, entity);
        // Idle particles are emitted every step; on death the dispenser drops five spirits and is
        // posted for destroy.
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::spirit_dispenser_idle);
        if (Health_Gone(simulation, entity)) {
            Drop_Five_Spirits(simulation, p);
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
    Component_Pool_Of<Component_Golem_Statue>& statues = simulation.components.Get<Component_Golem_Statue>();
    for (uint32_t i = 0; i < statues.Count(); ++i) {
        const Entity_Handle entity = statues.Handle_At(i);
        if (!Health_Gone(simulation, entity)) continue;
        // A dead statue is replaced by a tracked solo golem group recorded in the statue's list,
        // spawned at the statue's 2D position, and the statue is posted for destroy.
        Spawn_Tracked_Group_Spawn(simulation, Group_Spawn_Config_Id::solo_golem, statues.Record_At(i).list,
                                  glm::vec2(Position_Of(simulation, entity)), 0.0f, false, false);
        simulation.spawn_queue->Post_Destroy(entity);
    }
}

void Buildings_Processor::Update_Star_Systems(float dt) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    Component_Pool_Of<Component_Star_System>& pool = simulation.components.Get<Component_Star_System>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Star_System& system = pool.Record_At(i);
        const glm::vec3 centre = Position_Of(simulation, pool.Handle_At(i));
        const Meta_Star_System_Config& config =
            *simulation.configuration->Get_Meta_Star_System_Config(Meta_Star_System_Config_Id(system.index));
        // Only planets present both in the component and in the config are moved; extra entries on
        // either side are ignored.
        const uint32_t planets = std::min(system.planets.count, uint32_t(config.planets.count));
        for (uint32_t k = 0; k < planets; ++k) {
            Star_System_Planet& planet = system.planets[k];
            const Meta_Star_System_Config_Planet_Params& params = config.planets[k];
            // A planet without an orbit time stands still at the start of its orbit.
            float angle = 0.0f;
            if (params.rotation_time > 0.0f && std::isfinite(params.rotation_time)) {
                const float t = planet.phase + dt;
                // The phase wraps modulo the orbit time. With rotation time 4, phase 3.9 and dt
                // 0.2, t is 4.1, the phase becomes 0.1 and the angle is 0.1/4·2π ≈ 0.157 rad. Any
                // result outside [0, rotation time), such as NaN, is reset to 0.
                planet.phase = t - std::floor(t / params.rotation_time) * params.rotation_time;
                if (!(planet.phase >= 0.0f && planet.phase < params.rotation_time)) planet.phase = 0.0f;
                angle = planet.phase / params.rotation_time * TWO_PI;
            }
            // The phase advances even when the planet entity is gone, so a respawned planet keeps
            // its place in the orbit.
            if (Entity_Is_None(planet.entity) || !simulation.entities->Is_Valid(planet.entity)) continue;
            // Planets circle in the xy plane around the system's centre, raised by the config's z
            // offset. The light is rewritten from the config every step.
            if (Component_Position* place = Find<Component_Position>(simulation, planet.entity))
                place->position = glm::vec3(centre.x + params.rotation_radius * std::cos(angle),
                                            centre.y + params.rotation_radius * std::sin(angle), centre.z + config.z_offset);
            if (Component_Light* light = Find<Component_Light>(simulation, planet.entity)) {
                light->colour = params.light_color;
                light->radius = params.light_radius;
                light->flare_scale = params.light_flare_scale;
            }
        }
    }
}

void Buildings_Processor::Update_God_Holograms(float dt) {
    Game_Simulation& simulation = *owner;
    const Game_Status* status = Status_Of(simulation);
    const Game_Statistics* stats = status ? status->stats : nullptr;
    Component_Pool_Of<Component_Cosmos_God>& pool = simulation.components.Get<Component_Cosmos_God>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        Component_Cosmos_God& god = pool.Record_At(i);
        // The god's number comes from its entity type's offset from the first cosmos god type;
        // God_Hologram_Row clamps it.
        const int32_t index = god.entity_type - int32_t(Entity_Type::et_meta_cosmos_god_1);
        const God_Row row = God_Hologram_Row(stats, index);
        const glm::vec3 p = Position_Of(simulation, entity);
        // State 0 waits until the row is shown, then reveals the skeleton, starts both animation
        // tracks, fades the light to 1 over 3.0 and moves to state 1 for good.
        if (god.state == 0) {
            if (row.shown) {
                if (Component_Spine_Instance* spine = Find<Component_Spine_Instance>(simulation, entity)) {
                    spine->visible = true;
                    if (spine->instance) {
                        spine->instance->Set_Animation_On_Track(row.track_0, true, 0, nullptr);
                        spine->instance->Set_Animation_On_Track(row.track_1, false, 1, nullptr);
                    }
                }
                if (Component_Spine_Free_Animation* flag = Find<Component_Spine_Free_Animation>(simulation, entity))
                    flag->value = 1;
                Retarget_Light(simulation, god.light, 1.0f, 3.0f);
                god.state = 1;
                god.timer = 0.0f;
            }
        } else if (god.state == 1) {
            // In state 1 the stored balloon handle goes through the proximity update each step and
            // is written back. The balloon therefore persists across steps in god.handle, and its
            // style comes from god.value.
            Speech_Balloon_Handle handle;
            handle.balloon = god.handle;
            handle.style = Speech_Balloon_Style_Config_Id(god.value);
            Update_Proximity_Speech_Balloon(simulation, handle, p + buildings__god_hologram__speech_bubble_offset, 0.0f,
                                            L10n_Get_String(row.text));
            god.handle = handle.balloon;
        }
        // The timer counts in every state and is reset only on entering state 1.
        god.timer += dt;
    }
}

void Buildings_Processor::Update_Memory_Stones() {
    Game_Simulation& simulation = *owner;
    Game_Status* status = Status_Of(simulation);
    Component_Pool_Of<Component_Memory_Stone>& stones = simulation.components.Get<Component_Memory_Stone>();
    for (uint32_t i = 0; i < stones.Count(); ++i) {
        const Entity_Handle entity = stones.Handle_At(i);
        const Component_Memory_Stone& stone = stones.Record_At(i);
        // Stones count only while the statistics mark them active; with no status or statistics
        // every stone is skipped.
        if (!status || !status->stats || !Is_Memory_Stone_Active(*status->stats, stone.config)) continue;
        const Component_Prop_Light_Behaviour* light =
            Entity_Is_None(stone.light) || !simulation.entities->Is_Valid(stone.light)
                ? nullptr
                : Find<Component_Prop_Light_Behaviour>(simulation, stone.light);
        // A light that has faded to zero is relit, ramping to full over 0.25.
        if (light && light->intensity.Value() <= 0.0f) Retarget_Light(simulation, stone.light, 1.0f, 0.25f);
        const glm::vec3 p = Position_Of(simulation, entity);
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::memory_stone_idle);
        // The event is posted on each step the stone is flagged as hit.
        if (Was_Hit(simulation, entity)) status->Post_Event(GAME_EVENT_MEMORY_STONE_HIT, stone.config);
    }
    Component_Pool_Of<Component_Memory_Trigger>& triggers = simulation.components.Get<Component_Memory_Trigger>();
    for (uint32_t i = 0; i < triggers.Count(); ++i) {
        const Entity_Handle entity = triggers.Handle_At(i);
        // A dead trigger activates its memory stone, leaves a tree stump at the same position and
        // is posted for destroy.
        if (!Health_Gone(simulation, entity)) continue;
        if (status) status->Activate_Memory_Stone(triggers.Record_At(i).config);
        Spawn_Request stump;
        stump.type = int32_t(Entity_Type::et_tree_stump);
        stump.position = Position_Of(simulation, entity);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, stump);
        simulation.spawn_queue->Post_Destroy(entity);
    }
}

// Posts a destroy for each entity in the pool whose health is zero or below; an entity with no
// health component is never destroyed here.
void Zero_Health_Destroy_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Destroy_At_Zero_Health>& pool = simulation.components.Get<Component_Destroy_At_Zero_Health>();
    for (uint32_t i = 0; i < pool.Count(); ++i)
        if (Health_Gone(simulation, pool.Handle_At(i))) simulation.spawn_queue->Post_Destroy(pool.Handle_At(i));
}

std::unique_ptr<Game_Processor> Create_Zero_Health_Destroy_Processor(Game_Simulation& simulation) {
    return std::make_unique<Zero_Health_Destroy_Processor>(simulation);
}
