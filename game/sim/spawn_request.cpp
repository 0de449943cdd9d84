/*
 * Pins the byte layout of a spawn request and of every payload record at compile time, judges
 * whether a request's place is sound, and fills a request's place from terrain or level ground.
 * Check_Spawn_Place works through its tests in order: finite numbers first, then the no-place
 * mark, then a missing level size, and only then the distance from the level. Both placement
 * helpers share one routine that keeps x and y and lifts any negative ground height to 0.
 */
#include "game/sim/spawn_request.h"

#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Posting code and the set-ups agree byte for byte on these layouts.
static_assert(sizeof(Spawn_Request) == 48);
// The 4-byte type comes before three 4-byte floats, so the position starts at 4 and the payload at
// 16. Reordering fields breaks these checks at compile time.
static_assert(offsetof(Spawn_Request, position) == 4 && offsetof(Spawn_Request, payload) == 16);
static_assert(sizeof(Unit_Spawn_Params) == 12 && offsetof(Unit_Spawn_Params, ai_flag) == 8 &&
              offsetof(Unit_Spawn_Params, drop_flag) == 9);
static_assert(sizeof(Hero_Follower_Unit_Params) == 12);
static_assert(sizeof(Group_Spawn_Params) == 16 && offsetof(Group_Spawn_Params, fit_to_walkable) == 9 &&
              offsetof(Group_Spawn_Params, owner) == 12);
static_assert(sizeof(Wall_Params) == 8 && offsetof(Wall_Params, partly_under_water) == 6);
static_assert(sizeof(Boss_5_Shooter_Params) == 8);
static_assert(sizeof(Loot_Params) == 16 && offsetof(Loot_Params, flag) == 12);
static_assert(sizeof(Thrown_Weapon_Params) == 20 && sizeof(Vortex_Params) == 12);
static_assert(sizeof(Projectile_Air_Params) == 32 && offsetof(Projectile_Air_Params, attached) == 28);
static_assert(sizeof(Projectile_Ground_Params) == 24 && sizeof(Projectile_Beam_Params) == 24);
static_assert(sizeof(Projectile_Orbital_Params) == 28 && sizeof(Projectile_Flame_Params) == 24);
static_assert(sizeof(Projectile_Bullet_Params) == 32);
static_assert(sizeof(Missile_Params) == 32 && offsetof(Missile_Params, warning) == 28);
static_assert(sizeof(Damage_Area_Payload) == 28 && offsetof(Damage_Area_Payload, direction) == 16 &&
              offsetof(Damage_Area_Payload, flag) == 24 && offsetof(Damage_Area_Payload, keep_hit_list) == 25);
static_assert(sizeof(Grass_Fire_Params) == 12 && sizeof(Spread_Fire_Area_Params) == 8);
static_assert(sizeof(Particle_Emitter_Params) == 20 && sizeof(Particle_Emitter_Multi_Params) == 16);
static_assert(sizeof(Light_Effect_Params) == 8);
static_assert(sizeof(Lightning_Effect_Params) == 28 && offsetof(Lightning_Effect_Params, end) == 16);
static_assert(sizeof(Impact_Warning_Params) == 12);
static_assert(sizeof(Direction_Warning_Params) == 16 && offsetof(Direction_Warning_Params, delay) == 12);
static_assert(sizeof(Ground_Splat_Circle_Params) == 12);
static_assert(sizeof(Swipe_Animation_Params) == 16 && offsetof(Swipe_Animation_Params, mirror) == 8 &&
              offsetof(Swipe_Animation_Params, follow) == 12);
static_assert(sizeof(Corpse_Params) == 16 && offsetof(Corpse_Params, mirror) == 12);
static_assert(sizeof(Meteorite_Params) == 12);
static_assert(sizeof(Speech_Balloon_Params) == 12 && offsetof(Speech_Balloon_Params, lifetime) == 8);
// Run over every payload variant, so any layout added to the list must fit the 32 bytes and be
// trivially copyable, because Set_Payload and Read_Payload copy it with memcpy.
#define HM_SPAWN_PAYLOAD_FITS(name, layout) \
    static_assert(sizeof(layout) <= SPAWN_PAYLOAD_BYTES && std::is_trivially_copyable_v<layout>);
HM_SPAWN_PAYLOAD_VARIANTS(HM_SPAWN_PAYLOAD_FITS)
#undef HM_SPAWN_PAYLOAD_FITS

Spawn_Place_Fault Check_Spawn_Place(glm::vec3 position, glm::vec2 level_size) {
    // Runs first so that NaN or infinity never reaches the mark comparison or the margin
    // arithmetic below.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return Spawn_Place_Fault::not_finite;
    // Only x and y are compared with the mark; z just has to be finite.
    if (position.x == SPAWN_NO_PLACE && position.y == SPAWN_NO_PLACE) return Spawn_Place_Fault::none;
    // The negated test also treats negative or NaN sizes as no level, not only (0, 0).
    if (!(level_size.x > 0.0f && level_size.y > 0.0f)) return Spawn_Place_Fault::none;
    // Things thrown, pushed or flying may stand a little outside the fence; nothing
    // the game makes stands as far out as the widest level is wide.
    const float margin = std::max({level_size.x, level_size.y, float(LEVEL_MAX_SIZE)});
    // The bounds are inclusive. For a 100 by 30 level, the margin is at least 100, so x may run
    // from -margin to 100 + margin and y from -margin to 30 + margin.
    const bool inside = position.x >= -margin && position.x <= level_size.x + margin && position.y >= -margin &&
                        position.y <= level_size.y + margin;
    return inside ? Spawn_Place_Fault::none : Spawn_Place_Fault::off_level;
}

namespace {
void Place(Spawn_Request& request, glm::vec2 point, float ground) {
    // Ground below 0, under water, becomes 0. A NaN height is not below 0, so it stays and
    // Check_Spawn_Place later refuses it as not finite.
    request.position = glm::vec3(point.x, point.y, ground < 0.0f ? 0.0f : ground);
}
}  // namespace

void Spawn_Request::Place_On_Terrain(const Terrain_Cell_Grid& terrain, glm::vec2 point) {
    Place(*this, point, Terrain_Get_Height(terrain, point));
}

void Spawn_Request::Place_On_Ground(const Game_Simulation& simulation, glm::vec2 point) {
    Place(*this, point, Level_Manager::Get_Ground_Height(simulation, point.x, point.y));
}
