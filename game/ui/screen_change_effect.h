#pragma once
// The picture between two screens: the screens are drawn into an off-screen
// image, which is cut into 12 horizontal strips that close like blinds (each
// shrinking toward its own middle line while fading) and open again. The
// screen stack makes one at start-up and drives it. Main thread only (GL).
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/graphics/render_target.h"

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
struct Node_2D;
class Sprite_Batch_2D;

enum { MENU_TRANSITION_STRIP_COUNT = 12, MENU_TRANSITION_STRIP_CAPACITY = 1024 };

class Menu_Transition_Effect {
public:
    Menu_Transition_Effect(const Resource_Handle& sprite_shader, glm::ivec2 resolution);
    ~Menu_Transition_Effect();
    Menu_Transition_Effect(const Menu_Transition_Effect&) = delete;
    Menu_Transition_Effect& operator=(const Menu_Transition_Effect&) = delete;

    // 1 is fully open, 0 shows nothing.
    void Set_Progress(float progress);
    // Binds the capture image (viewport to its size) and clears it to transparent.
    // The caller binds its own framebuffer again afterwards.
    void Bind_Target();
    // Draws the strips into whatever framebuffer is bound.
    void Render();

    float Get_Progress() const { return progress; }
    int32_t Get_Strip_Count() const { return strip_count; }
    const Node_2D* Get_Strip(int32_t index) const { return strips[index]; }
    const Render_Target& Get_Target() const { return target; }

private:
    void Build_Strips();

    std::unique_ptr<Sprite_Batch_2D> strip_batch;
    std::unique_ptr<Sprite_Batch_2D> debug_batch;
    Render_Target target;
    Resource_Handle target_texture;  // data: the target's colour texture view
    float progress = 1.0f;
    Node_2D* strips[MENU_TRANSITION_STRIP_CAPACITY] = {};
    int32_t strip_count = 0;
};

// Both batches draw with the sprite shader; the image has the framebuffer's size,
// kept for the whole run (a window size change goes through a restart).
std::unique_ptr<Menu_Transition_Effect> Create_Menu_Transition_Effect(const Resource_Handle& sprite_shader,
                                                                      glm::vec2 framebuffer_size);
