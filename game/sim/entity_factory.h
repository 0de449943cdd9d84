#pragma once
// Turns a spawn request and its already allocated handle into a complete entity:
// the type component first, then the components the type calls for, with their
// first values from the request, from constants and from the configuration
// records. Runs inside the spawn queue's flush, or at once while a level is set
// up; one thread at a time, no lock, no allocation but skeleton instances.
//
// Types without an archetype get only their type component. A request or a
// configuration record that names a configuration, an animation machine or a
// skeleton that does not exist refuses the part it names (a light, an emitter)
// or, when the entity cannot be built without it, the entity: the entity keeps
// what it had and is posted for destruction. Each refusal is logged. A storage
// that refuses a record (full) leaves that record out, and the set-up goes on
// with the rest; but an entity that only a record of its own can end (an
// effect, a pickup, a fire, a damage area) is refused whole, before anything
// of it is built, when that record's storage is full.
//
// Children made here (extra sensors, lights, cube pieces) are parented to the
// entity, so destroying it destroys them; the few separate entities a set-up
// makes (a meteorite's ribbon, the exit portal's lights) are looked after by
// their processors.
#include "game/schema/enums_gameplay.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"
#include "game/sim/spawn_request.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Tweak_DB;

// Builds the entity of `handle` from the request. A handle that is not alive is
// left alone.
void Create_Entity_From_Request(Game_Simulation& simulation, Entity_Handle handle, const Spawn_Request& request);
// A new handle, built at once without the queue: for level set-up and group
// members. None (logged) when every entity is alive, or when the request's
// place is refused as the queue refuses it.
Entity_Handle Create_Entity_Immediately(Game_Simulation& simulation, const Spawn_Request& request);
// A still body of `size` at (x, y): kind byte (kind AND 15) OR 16.
Entity_Handle Create_Static_Collider_Immediately(Game_Simulation& simulation, glm::vec2 point, float size,
                                                 int32_t kind);

// ---- Shared set-up operations of every archetype

// {position, rotation}.
Component_Position* Add_Position(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                                 float rotation = 0.0f);

// {sprite, visible 1, 1.0, horizontal scale 1.0, 1.0, 0}, then the extras.
void Add_Sprite(Game_Simulation& simulation, Entity_Handle entity, int32_t sprite_id, bool highlight,
                Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size);
// The tint; an ambient shadow unless the id is -1; a point-light shadow when the
// size is above 0.
void Add_Sprite_Extras(Game_Simulation& simulation, Entity_Handle entity, bool highlight,
                       Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size);
// A sprite with no picture yet (0xFFFF).
Component_Sprite* Add_Blank_Sprite(Game_Simulation& simulation, Entity_Handle entity);
// A new instance of the skeleton row (null when the set makes none), then the
// extras. Returns the instance record, null when refused.
Component_Spine_Instance* Add_Spine_Visual(Game_Simulation& simulation, Entity_Handle entity, int32_t skeleton_row,
                                           bool highlight, Ambient_Shadow_Config_Id ambient_shadow,
                                           float point_light_shadow_size);
// The machine's record and its drawing: a sprite the sprite animator fills in,
// or the machine's skeleton. False (logged) for a machine outside the table.
bool Add_Animated_Visual(Game_Simulation& simulation, Entity_Handle entity, Animation_SM machine, bool highlight,
                         Ambient_Shadow_Config_Id ambient_shadow, float point_light_shadow_size);
// The entity that carries the sensor: the entity itself, or a new child when it
// has a sensor already. None when no entity or sensor could be had.
Entity_Handle Add_Sensor(Game_Simulation& simulation, Entity_Handle entity, int32_t sensor_type, uint8_t shape,
                         float size);
// A new entity at the position (rotation 0), made a child of the parent.
Entity_Handle Create_Child_Entity_At(Game_Simulation& simulation, Entity_Handle parent, glm::vec3 position);
// A new entity holding an empty entity list owned by `value`.
Entity_Handle Create_List_Entity(Game_Simulation& simulation, int32_t value);
// A new prop-light entity; none (logged) for an id outside the table.
Entity_Handle Create_Prop_Light_Entity(Game_Simulation& simulation, Prop_Light_Config_Id id, glm::vec3 position);
// The same, made a child of the parent, its intensity blend settled at once.
Entity_Handle Create_Prop_Light_Child(Game_Simulation& simulation, Prop_Light_Config_Id id, glm::vec3 position,
                                      Entity_Handle parent);
// A damage area: its sensor or sensors (one on the entity, or a fan of child
// entities) and its record. False (logged) when the payload's action or its
// sensor does not exist.
bool Setup_Damage_Area(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                       const Damage_Area_Payload& payload);

// The default light: light sprite 780, shadows and sprite lighting on, white,
// radius 0, flare 776 at scale 1. The light processors fill it in later.
Component_Light* Add_Light(Game_Simulation& simulation, Entity_Handle entity);
// A body of kind byte `kind` (kind and shape) and radius `radius`.
Component_Physics_Body* Add_Physics_Body(Game_Simulation& simulation, Entity_Handle entity, uint8_t kind,
                                         float radius);
// {health, health, 1000}.
void Add_Health(Game_Simulation& simulation, Entity_Handle entity, float health);
// An empty emitter set; Add_Emitter appends {id, -1, 0, 0, 1.0, 0}.
Component_Particle_Emitter_Set* Add_Particle_Emitter_Set(Game_Simulation& simulation, Entity_Handle entity);
void Add_Emitter(Component_Particle_Emitter_Set& set, Particle_Emission_Config_Id id);
// A ribbon record with an empty ring.
Component_Ribbon* Add_Ribbon(Game_Simulation& simulation, Entity_Handle entity, Ribbon_Config_Id id);
// A new entity holding a ribbon record, not parented: the trail of a spirit or a
// meteorite, which their processors end. None when every ribbon record is in use
// (asked before the entity is made, so none is left without the record that
// ends it) or no entity is free.
Entity_Handle Create_Ribbon_Entity(Game_Simulation& simulation, Ribbon_Config_Id id);

// ---- Archetype set-ups, by family

// Props 0..82; the configuration id equals the type.
void Setup_Prop(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request,
                Prop_Entity_Config_Id id);
// False (logged) for an id outside the table; the entity then has nothing.
bool Setup_Prop_Light(Game_Simulation& simulation, Entity_Handle entity, Prop_Light_Config_Id id, glm::vec3 position);
// Effects 213..216, 218..227, butterflies, corpses, meteorites, speech balloons
// and the test objects 232..234.
void Setup_Effect(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);
// Loot and pickups, the exit portal and its chunks, signs, the ball of death,
// damage areas and fires.
void Setup_Pickup_Or_Hazard(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);

// A full store (the entity table, a record storage) logs the first refusal of a
// run in full, whether the store itself refused or the factory did for want of
// it, and counts the rest: this logs those counts since the last report, a line
// per store that refused any. The spawn queue calls it about once a second of
// play, the simulation once more as the level ends.
void Report_Refusals(Game_Simulation& simulation);

// For the set-ups: true when `valid`; otherwise logs which configuration `what`
// names no record and refuses the entity (posted for destruction).
bool Factory_Check_Entity(Game_Simulation& simulation, Entity_Handle entity, bool valid, const char* what,
                          int32_t id);
// The same for an optional part: logs that the part is left out.
bool Factory_Check_Part(Entity_Handle entity, bool valid, const char* what, int32_t id);
// True when the storage of `Record` can take `count` more records; otherwise
// names the storage in `*full` for Factory_Check_Room.
bool Factory_Storage_Room(Game_Simulation& simulation, int32_t component_type, uint32_t count, const char** full);
template <typename Record>
bool Factory_Room(Game_Simulation& simulation, const char** full, uint32_t count = 1) {
    return Factory_Storage_Room(simulation, Component_Type_Info<Record>::INDEX, count, full);
}
// True when `room` holds and `entities` more entities are free; otherwise logs
// what is full (the storage named in `*full`, read only after `room` was worked
// out; only the first of a run, see Report_Refusals) and refuses the entity
// (posted for destruction), before anything of it was built.
bool Factory_Check_Room(Game_Simulation& simulation, Entity_Handle entity, bool room, const char* const* full,
                        int32_t entities);

