#pragma once
// What the render passes use of the running program. The application fills it
// from its context when a game instance is made (the simulation below never sees
// it); tests fill it with their own programs, atlases and target.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
class Sprite_Database;

// A framebuffer and its size in pixels.
struct Render_Screen_Target {
    uint32_t framebuffer = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct Render_Services {
    glm::vec2 resolution{0.0f};  // the window's framebuffer, in pixels
    const Sprite_Database* sprite_database = nullptr;
    // Shader programs by asset id (the boot group's); empty when absent.
    std::function<Resource_Handle(int32_t asset_id)> find_program;
    // Textures by asset id (the main group's, else the boot group's); empty when absent.
    std::function<Resource_Handle(int32_t asset_id)> find_texture;
    // CPU images by asset id (the main group's); empty when absent.
    std::function<Resource_Handle(int32_t asset_id)> find_image;
    // The configuration database and the terrain tile set of the main group; the
    // render manager keeps both loaded while it lives.
    Resource_Handle tweak_db;
    Resource_Handle tile_set;
    // Where the game view goes at this moment: the screen compositor's capture
    // target while it captures the level, else the screen at its full size.
    std::function<Render_Screen_Target()> screen_target;
    // Edge in pixels of the full-size level targets (diffuse and lightmap; the
    // ambient shadows get half of it); 0 takes the quality preset's. A view
    // that only ever shows the level blurred at a fraction of the screen's
    // resolution has no use for a lightmap of thousands of texels a side.
    int32_t level_target_size = 0;
};
