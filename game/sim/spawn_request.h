#pragma once
// The whole description of an entity to be made: its Entity_Type::Id, where it
// stands, and up to 32 bytes of parameters whose layout depends on the type.
// Code that wants an entity fills one and hands it to Spawn_Queue::Post_Spawn, or
// during level set-up to Create_Entity_Immediately; the factory reads it back.
//
// Only the payloads the level set-up and the ground use are here so far; the
// other kinds join as their archetypes are written.
#include "game/sim/entity_handle.h"
#include "game/sim/terrain_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <cstring>

enum { SPAWN_PAYLOAD_BYTES = 32 };

// Where a request has no place (time delays, camera shakes).
inline constexpr float SPAWN_NO_PLACE = 999999.0f;

// et_hero_bear .. et_unit_ghost_berserker (83 to 120).
struct Unit_Spawn_Params {
    float facing = 0.0f;   // radians; the unit faces (cos, sin)
    int32_t owner = 1;     // Owner_Type
    uint8_t ai_flag = 0;
    uint8_t drop_flag = 1;  // 0: the unit leaves no death drop
    uint8_t pad[2] = {};
};

// et_group_spawn (160).
struct Group_Spawn_Params {
    int32_t group_config = -1;  // Group_Spawn_Config_Id
    float facing = 0.0f;        // the group's facing, radians
    uint8_t ai_flag = 0;        // handed to every member
    uint8_t fit_flag = 0;       // 1: members are pulled onto walkable cells
    uint8_t pad[2] = {};
    int32_t owner = 1;  // Owner_Type of the members
};

// et_damage_area (210).
struct Damage_Area_Params {
    Entity_Handle source = ENTITY_NONE;
    int32_t owner = 5;   // Owner_Type
    int32_t action = -2;  // Damage_Action_Config_Id
    int32_t value = -1;
    glm::vec2 direction{0.0f, 0.0f};
    uint8_t flag = 0;
    uint8_t keep_hit_list = 0;
    uint8_t pad[2] = {};
};

struct Spawn_Request {
    int32_t type = -1;  // Entity_Type::Id
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    uint8_t payload[SPAWN_PAYLOAD_BYTES] = {};

    void Set_Unit_Params(const Unit_Spawn_Params& params) { Set_Payload(params); }
    void Set_Group_Spawn_Params(const Group_Spawn_Params& params) { Set_Payload(params); }
    void Set_Damage_Area_Params(const Damage_Area_Params& params) { Set_Payload(params); }
    Unit_Spawn_Params Get_Unit_Params() const { return Get_Payload<Unit_Spawn_Params>(); }
    Group_Spawn_Params Get_Group_Spawn_Params() const { return Get_Payload<Group_Spawn_Params>(); }
    Damage_Area_Params Get_Damage_Area_Params() const { return Get_Payload<Damage_Area_Params>(); }

    // x and y of the point; z the ground height there, never below the water line.
    void Place_On_Terrain(const Terrain_Cell_Grid& terrain, glm::vec2 point);

private:
    template <typename Params>
    void Set_Payload(const Params& params) {
        static_assert(sizeof(Params) <= SPAWN_PAYLOAD_BYTES, "a payload holds 32 bytes");
        std::memset(payload, 0, sizeof(payload));
        std::memcpy(payload, &params, sizeof(Params));
    }
    template <typename Params>
    Params Get_Payload() const {
        Params params;
        std::memcpy(&params, payload, sizeof(Params));
        return params;
    }
};
