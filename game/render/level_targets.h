#pragma once
// The level's render targets and the GL objects the level, light and ground
// passes share, owned by the render manager through its Level_Lighting:
//   diffuse     RGBA8 S x S   the terrain tiles of every painted cell (kept across frames)
//   lightmap    RGBA8 S x S   the lit ground: lighting, point lights, ground decals
//   ambient     R8 S/2 x S/2  soft blob shadows under units and props
//   water depth R8 128 x 128  the ground's height under the camera, for the water
//   shadow map  R8 1024 x 256 per light a row of its nearest occluders around it
// S is the quality preset's render-target size. Main thread only.
#include "engine/graphics/render_target.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"

#include <glm/mat3x3.hpp>

#include <cstdint>

class Render_Manager_Impl;

enum { WATER_DEPTH_TARGET_SIZE = 128, SHADOW_MAP_WIDTH = 1024, SHADOW_MAP_HEIGHT = 256 };

class Level_Targets final : public Level_Lighting {
public:
    explicit Level_Targets(Render_Manager_Impl& manager);
    ~Level_Targets() override;
    Level_Targets(const Level_Targets&) = delete;
    Level_Targets& operator=(const Level_Targets&) = delete;

    const Render_Target* Get_Target(Level_Target which) const override;
    void Wait_For_Lights(Game_Task* waiter) override;
    void Draw_Point_Lights(const glm::mat3& view) override;  // light_passes.cpp

    Render_Manager_Impl& manager;
    Render_Target targets[LEVEL_TARGET_COUNT];
    uint32_t light_mesh_buffer = 0;   // the 192-vertex disc
    uint32_t circle_mesh_buffer = 0;  // the 384-vertex soft ring
    Resource_Handle circle_program;
    Pass_Uniforms circle_uniforms;
};

// The view of the whole 64 x 64-cell map the level targets are drawn with.
glm::mat3 Level_Map_View();

// The ground decals and the splat rings of the frame into the bound target
// (the lightmap), under the 2D view (ground_passes.cpp). With `draw` false the
// buffers are only let go of for the frame.
void Draw_Ground_Sprites(Render_Manager_Impl& manager, const glm::mat3& view, bool draw = true);

// The manager's Level_Targets; null when its lighting is another kind (tests).
Level_Targets* Level_Targets_Of(const Render_Manager_Impl& manager);
