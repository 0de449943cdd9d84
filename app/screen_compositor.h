#pragma once
// The level picture behind the menus: the scene draws into a half-resolution
// render target, which is then drawn to the screen through a full-screen shader
// that colourises and brightens it. Also the menu background world, a game
// instance on the menu level, stepped and drawn while a menu wants it.
#include "engine/graphics/render_target.h"
#include "engine/graphics/vertex_input.h"
#include "game/render/render_services.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>

class Game_Instance;
class Main_Game_Context;
class Sprite_Batch_2D;

enum : int32_t { COMPOSITOR_IDLE = 0, COMPOSITOR_DIRECT = 1, COMPOSITOR_TARGET = 2 };

// The menu background world is only ever seen through the compositor: at half
// the screen's resolution, blurred and tinted by its luminance. Its level targets
// (the whole 64 x 64-cell map) need no more texels a side than that picture has
// pixels along its longer side, rounded up to whole texels a cell: 640 for a
// 640 x 360 picture. A level cell covers some 20 to 30 pixels of the picture, so
// the ground is magnified either way; the highest preset's 4096 would cost the
// software renderer a large part of every title frame for nothing.
enum : int32_t { MENU_BACKGROUND_LEVEL_TARGET_SIZE = 1024 };
// The edge of the menu background world's full-size level targets for a
// compositor picture of `picture_width` x `picture_height`: the quality preset's,
// at most MENU_BACKGROUND_LEVEL_TARGET_SIZE and at most the picture's longer side
// rounded up to a multiple of 64; never below 64.
int32_t Menu_Background_Level_Target_Size(int32_t picture_width, int32_t picture_height);

class Compositor_Effect {
public:
    // Over the boot bundle's menu background shader.
    explicit Compositor_Effect(Main_Game_Context& context);
    // `shader`'s data is the shader program.
    explicit Compositor_Effect(const Resource_Handle& shader);
    ~Compositor_Effect();
    Compositor_Effect(const Compositor_Effect&) = delete;
    Compositor_Effect& operator=(const Compositor_Effect&) = delete;

    void Draw(const Render_Target& target, int32_t framebuffer_width, int32_t framebuffer_height);
    bool Has_Uniform(int32_t index) const;

    std::unique_ptr<Sprite_Batch_2D> batch;
    Uniform_Entry uniform_entries[6];
    Uniform_Table uniforms;
    glm::vec3 colorize_color{0.33f, 2.97f, 3.135f};
    float extra_brightness = 0.03f;
    float strength = 1.0f;
};

enum : int32_t { BACKGROUND_EFFECT_MENU = 0, BACKGROUND_EFFECT_INGAME = 1 };

class Screen_Compositor {
public:
    // Over the framebuffer bound now, at `width` x `height`.
    Screen_Compositor(Main_Game_Context& context, uint32_t target_framebuffer, int32_t width, int32_t height);
    ~Screen_Compositor();

    // Draws a scene through the effect with the chosen parameters at `strength`.
    void Draw_Scene(int32_t params_kind, float strength, const std::function<void()>& render_scene);
    // The scene straight to the framebuffer.
    void Draw_Direct(const std::function<void()>& render_scene);
    // Where the level's passes draw: the capture target while state is 2, else
    // the framebuffer at full size.
    Render_Screen_Target Get_Scene_Target() const;
    // The size of the capture target: half the screen's on each axis.
    glm::ivec2 Capture_Size() const { return glm::ivec2(width / 2, height / 2); }

    Main_Game_Context* context;
    uint32_t target_framebuffer;
    int32_t width;
    int32_t height;
    Render_Target render_target;
    int32_t state = COMPOSITOR_IDLE;
    std::unique_ptr<Compositor_Effect> effect;
};

// The effect parameters of the configuration (menu or in-game); false when the
// configuration does not carry them.
bool Read_Background_Effect_Params(const Main_Game_Context& context, int32_t params_kind, glm::vec3& colorize_color,
                                   float& extra_brightness);

class Menu_Background_World {
public:
    explicit Menu_Background_World(Main_Game_Context& context);
    ~Menu_Background_World();
    void Build();
    void Update(float dt);
    void Render();

    Main_Game_Context* context;
    std::unique_ptr<Game_Instance> instance;
    int32_t build_count = 0;
};
