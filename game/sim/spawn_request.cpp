#include "game/sim/spawn_request.h"

#include "game/sim/terrain.h"

#include <algorithm>

void Spawn_Request::Place_On_Terrain(const Terrain_Cell_Grid& terrain, glm::vec2 point) {
    position = glm::vec3(point, std::max(0.0f, Terrain_Get_Height(terrain, point)));
}
