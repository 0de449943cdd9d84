/*
 * A single X-macro list drives every per-type table, and each of its entries gives an index, a
 * record type and a capacity. HM_COMPONENT_INFO expands the list into compile-time
 * Component_Type_Info specialisations, which Component_Pool_Of uses to map a record type to its
 * Component_Pool. component_manager.cpp expands the same list again into the runtime
 * COMPONENT_TYPES array of type-erased storage functions. That array takes entries by position
 * while INDEX takes the written index, so the indices must run from 0 to 160 in listed order, or
 * compile-time and runtime lookups name different types.
 */
#pragma once
// The 161 component types of the simulation: index (the storage's slot in the
// component manager, also the order in which storages are built, visited and
// destroyed), record type and capacity (the most records that may exist at once).
#include "game/sim/component_pool.h"
#include "game/sim/component_types.h"

// A new type goes at the end with the next index, and COMPONENT_TYPE_COUNT must rise to match. A
// type listed twice fails to compile, since its Component_Type_Info would be specialised twice.
// The capacity becomes the pool's template argument, so changing it changes the pool type and the
// storage size that the manager adds to its total.
#define HM_COMPONENT_TYPES(X)                          \
    X(0, Component_Position, 8192)                     \
    X(1, Component_Physics_Body, 8192)                 \
    X(2, Component_Physics_Polygons, 128)              \
    X(3, Component_Sensor, 8192)                       \
    X(4, Component_Entity_Type, 8192)                  \
    X(5, Component_Owner, 8192)                        \
    X(6, Component_Captain_Marker, 128)                \
    X(7, Component_Wave_Tally, 8192)                   \
    X(8, Component_Sprite, 8192)                       \
    X(9, Component_Shield_Piece, 1024)                 \
    X(10, Component_Wind_Sway, 4096)                   \
    X(11, Component_Ground_Sprite, 512)                \
    X(12, Component_Splat_Circle, 256)                 \
    X(13, Component_Overlay_Sprite, 1024)              \
    X(14, Component_Animation_State_Machine, 4096)     \
    X(15, Component_Spine_Instance, 64)                \
    X(16, Component_Spine_Animation, 64)               \
    X(17, Component_Spine_Free_Animation, 64)          \
    X(18, Component_Sprite_Animation, 4096)            \
    X(19, Component_Sprite_Frame_Loop, 1024)           \
    X(20, Component_Light, 8192)                       \
    X(21, Component_Sprite_Tint, 8192)                 \
    X(22, Component_Point_Light_Shadow, 8192)          \
    X(23, Component_Ambient_Shadow, 8192)              \
    X(24, Component_Particle_Emitter, 1024)            \
    X(25, Component_Particle_Emitter_Set, 1024)        \
    X(26, Component_Light_Effect, 1024)                \
    X(27, Component_Light_Column, 512)                 \
    X(28, Component_Lightning_Effect, 256)             \
    X(29, Component_Ambient_Lighting_Effect, 64)       \
    X(30, Component_Impact_Warning, 256)               \
    X(31, Component_Area_Warning, 256)                 \
    X(32, Component_Direction_Warning, 1024)           \
    X(33, Component_Shockwave, 128)                    \
    X(34, Component_Ground_Splat_Circle_Effect, 128)   \
    X(35, Component_Swipe_Animation, 64)               \
    X(36, Component_Ribbon, 128)                       \
    X(37, Component_Tiny_Trail, 2048)                  \
    X(38, Component_Beam_Trail, 128)                   \
    X(39, Component_Butterfly, 256)                    \
    X(40, Component_Corpse, 4096)                      \
    X(41, Component_Health_Bar, 128)                   \
    X(42, Component_Value_Bar, 128)                    \
    X(43, Component_Boss_Bar, 1)                       \
    X(44, Component_Speech_Balloon, 64)                \
    X(45, Component_Audio_Listener, 1)                 \
    X(46, Component_Looping_Sound, 256)                \
    X(47, Component_Time_Delay, 16)                    \
    X(48, Component_Camera_Shake, 512)                 \
    X(49, Component_Tile_Collider, 1024)               \
    X(50, Component_Ground_Snap, 4096)                 \
    X(51, Component_Hit_Flag, 512)                     \
    X(52, Component_Entity_List, 1024)                 \
    X(53, Component_Entity_List_Link, 1024)            \
    X(54, Unit_Group, 512)                             \
    X(55, Unit_Group_Target, 512)                      \
    X(56, Unit_Group_Targeting, 512)                   \
    X(57, Unit_Group_Member, 4096)                     \
    X(58, Unit_Group_Attacker_Tracking, 512)           \
    X(59, Component_Status_Byte, 512)                  \
    X(60, Group_Tracker, 128)                          \
    X(61, Component_Enemy_Army_Tag, 128)               \
    X(62, Component_Hero_Army_Anchor, 2)               \
    X(63, Unit_AI_State, 6144)                         \
    X(64, Component_Unit_Flags, 6144)                  \
    X(65, Component_Unit_Timers, 6144)                 \
    X(66, Component_Unit_AI_Basic_Melee, 4096)         \
    X(67, Component_Unit_AI_Basic_Archer, 2048)        \
    X(68, Component_Unit_AI_Captain_Melee, 64)         \
    X(69, Component_Unit_AI_Captain_Melee_Turbo, 32)   \
    X(70, Component_Unit_AI_Captain_Shooter, 32)       \
    X(71, Component_Unit_AI_Captain_Bomber, 32)        \
    X(72, Component_Unit_AI_Ninja, 32)                 \
    X(73, Component_Unit_AI_Witch, 32)                 \
    X(74, Component_Unit_AI_Bombshroom, 512)           \
    X(75, Component_Unit_AI_Rollerball, 512)           \
    X(76, Component_Unit_AI_Bulletorama, 512)          \
    X(77, Component_Unit_AI_Robo_Electro, 256)         \
    X(78, Component_Unit_AI_Robo_Bomber, 256)          \
    X(79, Component_Unit_AI_Robo_Chaser, 512)          \
    X(80, Component_Unit_AI_Escaper, 4)                \
    X(81, Component_Unit_AI_Skellington_Dog, 1024)     \
    X(82, Component_Unit_AI_Skellington_King, 16)      \
    X(83, Component_Unit_AI_Skellington_Emperor, 16)   \
    X(84, Component_Unit_AI_Skellington_Mage, 128)     \
    X(85, Component_Unit_AI_Berserker, 4)              \
    X(86, Component_Unit_AI_Soldier_Melee_Rage, 256)   \
    X(87, Component_Unit_AI_Golem, 32)                 \
    X(88, Component_Unit_AI_Animal_Melee, 512)         \
    X(89, Component_Unit_AI_Animal_Idler, 512)         \
    X(90, Component_Boss_1_Skull, 1)                   \
    X(91, Component_Boss_1_Meteorite, 128)             \
    X(92, Component_Boss_2, 1)                         \
    X(93, Component_Boss_3, 1)                         \
    X(94, Component_Boss_4, 1)                         \
    X(95, Component_Boss_5, 1)                         \
    X(96, Component_Boss_5_Generator, 8)               \
    X(97, Component_Boss_5_Shooter, 32)                \
    X(98, Component_Boss_6, 1)                         \
    X(99, Component_Boss_Sheep, 1)                     \
    X(100, Component_Boss_Director, 1)                 \
    X(101, Component_Storyteller, 16)                  \
    X(102, Component_Star_System, 4)                   \
    X(103, Component_Cosmos_God, 4)                    \
    X(104, Component_Hero, 2)                          \
    X(105, Component_Hero_Ball_Of_Death, 2)            \
    X(106, Component_Hero_Power_Up, 2)                 \
    X(107, Component_Hero_Secondary_Weapon, 2)         \
    X(108, Component_Prop, 4096)                       \
    X(109, Component_Sign, 16)                         \
    X(110, Component_Meteorite, 2048)                  \
    X(111, Component_Grass_Fire, 4096)                 \
    X(112, Component_Prop_Light_Behaviour, 1024)       \
    X(113, Component_Loot, 2048)                       \
    X(114, Component_Loot_Box, 64)                     \
    X(115, Component_Spirit, 128)                      \
    X(116, Component_Gift, 64)                         \
    X(117, Component_Weapon_Pickup, 128)               \
    X(118, Component_Weapon_Tower, 128)                \
    X(119, Component_Tower_Target, 128)                \
    X(120, Component_Electricity_Tower, 64)            \
    X(121, Component_Shop, 32)                         \
    X(122, Component_Spawner, 256)                     \
    X(123, Component_Destroy_At_Zero_Health, 1024)     \
    X(124, Component_Prisoner, 1)                      \
    X(125, Component_Portal_Button, 8)                 \
    X(126, Component_Boss_Portal_Button, 1)            \
    X(127, Component_Quest_Portal_Marker, 8)           \
    X(128, Component_Weaponsmith_Portal, 16)           \
    X(129, Component_Master_Quest_Portal, 4)           \
    X(130, Component_Final_Boss_Portal, 1)             \
    X(131, Component_Portal_Level_Exit, 1)             \
    X(132, Component_Shield_Generator, 16)             \
    X(133, Component_Spirit_Dispenser, 16)             \
    X(134, Component_Golem_Statue, 16)                 \
    X(135, Component_Memory_Stone, 8)                  \
    X(136, Component_Memory_Trigger, 8)                \
    X(137, Component_Projectile_Air, 1024)             \
    X(138, Component_Projectile_Ground, 256)           \
    X(139, Component_Projectile_Beam, 128)             \
    X(140, Component_Projectile_Orbital, 32)           \
    X(141, Component_Projectile_Flame, 512)            \
    X(142, Component_Projectile_Bullet, 1024)          \
    X(143, Component_Boss_6_Marker, 4)                 \
    X(144, Component_Missile_Barrage, 512)             \
    X(145, Component_Mine, 256)                        \
    X(146, Component_Grenade, 64)                      \
    X(147, Component_Vortex, 16)                       \
    X(148, Component_Health, 8192)                     \
    X(149, Component_Damage_Resistance, 8192)          \
    X(150, Component_Boss_Damage_Factors, 32)          \
    X(151, Component_Stun, 8192)                       \
    X(152, Component_Shock, 8192)                      \
    X(153, Component_Rage_State, 8192)                 \
    X(154, Component_Shield, 8192)                     \
    X(155, Component_Shield_Links, 64)                 \
    X(156, Component_Frame_Hits, 8192)                 \
    X(157, Component_Damage_Area, 512)                 \
    X(158, Component_Damage_Hit_List, 128)             \
    X(159, Component_Damage_Audiovisual, 8192)         \
    X(160, Component_Spread_Fire_Area, 512)

// This sizes COMPONENT_TYPES and bounds the manager's loops. More entries than this fail to
// compile as excess initialisers. Fewer entries leave trailing array elements zero-initialised,
// with null function pointers that the manager's constructor would call.
enum { COMPONENT_TYPE_COUNT = 161 };

// Per record type: its index, capacity, name and storage type.
template <typename Record>
struct Component_Type_Info;

// The primary template is only declared, so Component_Type_Info or Component_Pool_Of on a record
// type absent from the list fails to compile. NAME stringifies the type token, giving for example
// "Component_Position".
#define HM_COMPONENT_INFO(index_, type, capacity_)            \
    template <>                                               \
    struct Component_Type_Info<type> {                        \
        static constexpr int INDEX = index_;                  \
        static constexpr int CAPACITY = capacity_;            \
        static constexpr const char* NAME = #type;            \
        using Pool = Component_Pool<type, capacity_>;         \
    };
// This expands once per entry at namespace scope, giving 161 specialisations; the #undef frees the
// helper name for the other expansion of the list.
HM_COMPONENT_TYPES(HM_COMPONENT_INFO)
#undef HM_COMPONENT_INFO

template <typename Record>
using Component_Pool_Of = typename Component_Type_Info<Record>::Pool;

// What the component manager knows of every type without its record: index order.
struct Component_Type_Entry {
    // This is the type's name as spelled in the list, and the manager passes it to create as the
    // new storage's name.
    const char* name;
    // This is the same number the pool type takes as its template argument.
    int32_t capacity;
    // This is sizeof the pool type, summed by Component_Manager::Total_Storage_Size for the memory
    // log.
    size_t storage_size;  // bytes of the whole storage
    // Allocates the pool with new and returns it untyped; the manager holds it until destroy.
    void* (*create)(const char* name);
    // The pointer must come from the same entry's create, because this casts it back to that pool
    // type before delete.
    void (*destroy)(void* storage);
    // Remove_Entity calls this on every storage for one handle, and Remove_Entities calls it only
    // on storages that were non-empty when that call began.
    void (*remove_if_present)(void* storage, Entity_Handle handle);
    // Where the storage keeps its record count (read through Component_Manager::Count).
    const uint32_t* (*count_address)(const void* storage);
    // Returns the handle of the record at a dense position; Hash_Records walks positions 0 to
    // count - 1 and reads the handle and record at each.
    Entity_Handle (*handle_at)(const void* storage, uint32_t position);
    uint16_t (*sparse_entry)(const void* storage, uint32_t index);
    // The stored records' bytes as the determinism hash reads them; owning records
    // give only their plain fields' worth (their owned objects differ per run).
    uint64_t (*hash_records)(const void* storage, uint64_t seed);
    // The storage's refusals for want of room.
    Store_Refusals& (*refusals)(const void* storage);
};
// This is defined in component_manager.cpp from the same list in listed order, so
// COMPONENT_TYPES[Component_Type_Info<T>::INDEX] is T's entry when the indices are in order.
extern const Component_Type_Entry COMPONENT_TYPES[COMPONENT_TYPE_COUNT];
