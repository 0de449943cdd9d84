/*
 * Captures the screens into an off-screen image and draws it back as horizontal strips whose
 * height and opacity follow the progress. The constructor makes the image and the strips once. The
 * caller binds the image with Bind_Target, draws the screens, binds its own framebuffer again,
 * sets the progress and calls Render. A debug tweak draws the whole image as one sprite instead.
 */
#include "game/ui/screen_change_effect.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/view_matrix.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/sprite_batch_2d.h"

Menu_Transition_Effect::Menu_Transition_Effect(const Resource_Handle& sprite_shader, glm::ivec2 resolution)
    : strip_batch(std::make_unique<Sprite_Batch_2D>(sprite_shader)),
      debug_batch(std::make_unique<Sprite_Batch_2D>(sprite_shader)),
      target_texture(std::make_shared<Resource_Entry>()) {
    // An empty size gives no usable image, so it falls back to 1 x 1 and the rest of the code
    // always has a target.
    if (resolution.x < 1 || resolution.y < 1) {
        Log_Message("Menu_Transition_Effect: Framebuffer size %d x %d is empty, nothing will be captured.",
                    resolution.x, resolution.y);
        resolution = glm::ivec2(1);
    }
    target.Create_RGBA8(resolution);
    // The view lives inside the target and keeps its address.
    target_texture->data = const_cast<Texture_Data*>(&target.Get_View());
    Build_Strips();
}

Menu_Transition_Effect::~Menu_Transition_Effect() {
    // The handle is a shared pointer, so its data is cleared here and it never points into the
    // target once this object is gone.
    target_texture->data = nullptr;
}

void Menu_Transition_Effect::Build_Strips() {
    // Frees the strips from an earlier call, last first, so this can run again when the debug
    // tweak asks.
    for (int32_t i = strip_count - 1; i >= 0; --i) strip_batch->tree.Free_Node(strips[i], true);
    strip_count = 0;

    const float w = target.Get_View().width;
    const float h = target.Get_View().height;
    // Each strip is one twelfth of the height. For a 720-pixel image a = 60: strip 0 takes rows 0
    // to 60 and is centred at y = 720 - 30 = 690, and strip 11 is centred at y = 30.
    const float a = h / float(MENU_TRANSITION_STRIP_COUNT);
    for (int32_t i = 0; i < MENU_TRANSITION_STRIP_COUNT; ++i) {
        const Rect2D rect{glm::vec2(0.0f, float(i) * a), glm::vec2(w, float(i + 1) * a)};
        const Sprite_Frame frame = Sprite_Frame::From_Rect(target_texture, rect, glm::vec2(0.5f));
        Node_2D* node = strip_batch->tree.Alloc_Node(&frame, true);
        // If the tree runs out of nodes, the strips made so far stay and strip_count says how many
        // there are.
        if (!node) break;
        node->x = w * 0.5f;
        node->y = h - (a * 0.5f + float(i) * a);
        node->blend_mode = bm_alpha_premult;
        // The image is stored bottom-up and the view has y downward.
        node->scale_x = 1.0f;
        node->scale_y = -1.0f;
        strips[strip_count++] = node;
    }
}

void Menu_Transition_Effect::Set_Progress(float p) {
    if (menu__transition_effect__DEBUG__recreate_tiles) Build_Strips();
    progress = p;
    for (int32_t i = 0; i < strip_count; ++i) {
        Node_2D* node = strips[i];
        // The negative sign keeps the flip, and with pivot 0.5 each strip closes toward its own
        // middle line. Colour and alpha all take p because the blend is premultiplied: at p = 0.5
        // a strip is half height and half transparent.
        node->scale_y = -p;
        node->r = p;
        node->g = p;
        node->b = p;
        node->a = p;
    }
}

void Menu_Transition_Effect::Bind_Target() {
    const GL_Render_Target* gl_target = target.Get_Target();
    if (!gl_target) return;
    GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, gl_target->framebuffer);
    glViewport(0, 0, gl_target->width, gl_target->height);
    Clear_Color_Buffer(glm::vec4(0.0f));
}

void Menu_Transition_Effect::Render() {
    const float w = target.Get_View().width;
    const float h = target.Get_View().height;
    if (!menu__transition_effect__DEBUG__render_full_texture) {
        strip_batch->Update_Transforms(nullptr, true);
        const glm::mat3 view = Make_View_Matrix_2D(glm::vec4(0.0f, 0.0f, w, h), 0.0f, -1.0f);
        strip_batch->Draw(glm::value_ptr(view));
        return;
    }
    // The debug path makes a node each frame and frees it after drawing. Scales 1/w and -1/h fit
    // the image, flipped, into the unit view from -0.5 to 0.5.
    const Sprite_Frame frame = Sprite_Frame::From_Texture(target_texture, glm::vec2(0.5f));
    Node_2D* node = debug_batch->tree.Alloc_Node(&frame, true);
    if (!node) return;
    node->scale_x = 1.0f / w;
    node->scale_y = -1.0f / h;
    node->r = progress;
    node->g = progress;
    node->b = progress;
    node->a = progress;
    node->blend_mode = bm_alpha_premult;
    debug_batch->Update_Transforms(nullptr, true);
    debug_batch->Draw_View(Rect2D{glm::vec2(-0.5f), glm::vec2(0.5f)});
    debug_batch->tree.Free_Node(node, true);
}

std::unique_ptr<Menu_Transition_Effect> Create_Menu_Transition_Effect(const Resource_Handle& sprite_shader,
                                                                      glm::vec2 framebuffer_size) {
    return std::make_unique<Menu_Transition_Effect>(sprite_shader, glm::ivec2(framebuffer_size));
}
