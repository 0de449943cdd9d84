/*
 * Keeps the open screens as a fixed-capacity stack and drives them. Update advances the fade,
 * applies the pending request when the fade says so, gives pointers and Update only to the top
 * screen while the others just animate, and turns a request from the top screen into the pending
 * one, restarting the fade. Apply_Request pops screens, decides from background modes whether the
 * menu background world should exist, builds and pushes the new screens and activates the new top.
 * Render draws the background world through the compositor, then the visible screens, the
 * transition visuals and the cursor, and Update also tracks how long each input device has been
 * idle.
 */
#include "app/screen_stack.h"

#include "app/app_interfaces.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/screen_compositor.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/core/string_fixed.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resource_bundle.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "game/schema/enums_assets.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/screen_change_effect.h"
#include "game/ui/sprite_batch_2d.h"

#include <GL/glew.h>

#include <cmath>

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Zero when any link is missing; Draw_Batch then falls back to an aspect of 1.
glm::vec2 Resolution_Of(const Main_Game_Context* context) {
    if (!context || !context->app || !context->app->graphics) return glm::vec2(0.0f);
    return context->app->graphics->Get_Resolution();
}

}  // namespace

Screen_Stack::Screen_Stack(Main_Game_Context* context) : context(context) {}

Screen_Stack::~Screen_Stack() {
    // Screens are released before the background world is destroyed.
    Clear();
    background_world.reset();
}

void Screen_Stack::Push(std::shared_ptr<Screen> screen) {
    // Applied at once rather than through the pending request; the fade then restarts from zero in
    // its fade-in phase.
    Apply_Request(Screen_Request::Make_Push(std::move(screen), SCREEN_TRANSITION_FADE_OUT_AND_IN));
    fade.phase = SCREEN_FADE_IN;
    fade.timer = 0.0f;
}

void Screen_Stack::Init() {
    // The boot bundle must exist here: it is dereferenced without a check.
    const Resource_Handle shader = context->boot_bundle->Get_Shader_Program(Assets::shaders_sprite_shader);
    transition_effect = Create_Menu_Transition_Effect(shader, Resolution_Of(context));
    Set_Sprite_Batch(std::make_unique<Sprite_Batch_2D>(shader));
    const Sprite_Frame black =
        Sprite_Frame::From_Texture(context->boot_bundle->Get_Texture_Data(Assets::gfx_black_tex), glm::vec2(0.5f, 0.5f));
    // The node starts hidden; Set_Fade_Visuals shows it whenever the fade value is above zero.
    fade_node = fade_batch->tree.Alloc_Node(&black, true);
    if (fade_node) fade_node->visible = 0;
    cursor_batch = std::make_unique<Sprite_Batch_2D>(shader);
    cursor_node = nullptr;
    Set_Cursor_Kind(CURSOR_KIND_MENU);
}

void Screen_Stack::Set_Sprite_Batch(std::unique_ptr<Sprite_Batch_2D> batch) {
    // The node belongs to the old batch's tree, so it is dropped along with that batch; Init
    // allocates a new one afterwards.
    fade_node = nullptr;
    fade_batch = std::move(batch);
}

void Screen_Stack::Clear() {
    // The game ends (or restarts) with these pages open. The top one is left as
    // a screen change would leave it, so what a page keeps on leaving (a settings
    // page has the save written) is kept now too; the pages below were left when
    // they were covered. A request made meanwhile goes with its screen.
    if (screen_count > 0) screens[screen_count - 1]->Deactivate();
    // Screens are popped top first, each released before the stack's reference to it is dropped.
    while (screen_count > 0) {
        std::shared_ptr<Screen>& top = screens[screen_count - 1];
        top->Release();
        top.reset();
        --screen_count;
    }
}

void Screen_Stack::Apply_Request(const Screen_Request& request) {
    // The old top is deactivated even on a pure push, because it is about to be covered.
    if (screen_count > 0) screens[screen_count - 1]->Deactivate();
    // A pop count larger than the stack simply empties it.
    for (int32_t i = 0; i < request.pop_count && screen_count > 0; ++i) {
        std::shared_ptr<Screen>& top = screens[screen_count - 1];
        top->Release();
        top.reset();
        --screen_count;
    }

    // The mode is that of the coming top: the last pushed screen if it is non-null, otherwise the
    // top left after popping, and -1 when there is neither.
    int32_t mode = -1;
    if (request.count > 0 && request.screens[request.count - 1]) mode = request.screens[request.count - 1]->Get_Background_Mode();
    else if (screen_count > 0) mode = screens[screen_count - 1]->Get_Background_Mode();
    bool overlay_open = false;
    for (int32_t i = 0; i < screen_count; ++i) overlay_open = overlay_open || screens[i]->Get_Background_Mode() == SCREEN_BACKGROUND_OVERLAY;
    // The world is dropped when an overlay remains among the kept screens or the coming top is
    // opaque or an overlay. It is built once when the top wants the menu world and none exists;
    // any other mode keeps what exists.
    if (overlay_open || mode == SCREEN_BACKGROUND_OPAQUE || mode == SCREEN_BACKGROUND_OVERLAY) {
        background_world.reset();
    } else if (mode == SCREEN_BACKGROUND_MENU_WORLD && !background_world) {
        background_world = std::make_unique<Menu_Background_World>(*context);
        background_world->Build();
    }

    for (int32_t i = 0; i < request.count; ++i) {
        const std::shared_ptr<Screen>& screen = request.screens[i];
        if (!screen) continue;
        // Past SCREEN_STACK_CAPACITY each remaining push is logged and dropped.
        if (screen_count >= SCREEN_STACK_CAPACITY) {
            Log_Message("Screen_Stack: %d screens are open already; a pushed screen is dropped.",
                        int(SCREEN_STACK_CAPACITY));
            continue;
        }
        // The context is set before Build so that Build can use it.
        screen->context = context;
        screen->Build();
        screens[screen_count++] = screen;
    }
    if (request.count > 1) {
        // A restart reopens several pages at once: the log names the whole pile, bottom first.
        String_Fixed<256> names;
        for (int32_t i = 0; i < request.count; ++i)
            if (request.screens[i]) names.Append_Format("%s'%s'", names.Empty() ? "" : ", ", request.screens[i]->Get_Name());
        Log_Message("Screen_Stack: pages opened together: %s.", names.C_Str());
    }
    // Only the final top is activated, after every push.
    if (screen_count > 0) {
        Screen* top = screens[screen_count - 1].get();
        top->Activate();
        Log_Message("Screen_Stack: top page is '%s'.", top->Get_Name());
    }
    // Includes null and dropped entries; Get_Composite_Weight reads it to fade in the page below
    // after a push.
    pushed_count = request.count;
}

void Screen_Stack::Apply_Pending() {
    // The request is copied first: applying it may destroy the screen that made it.
    const Screen_Request request = pending;
    Apply_Request(request);
    pending = Screen_Request();
}

// One value drives both visuals: the black node's alpha, and the strips' progress as its
// complement.
void Screen_Stack::Set_Fade_Visuals(float value) {
    fade_value = value;
    if (fade_node) {
        fade_node->a = value;
        fade_node->visible = value > 0.0f ? 1 : 0;
    }
    if (transition_effect) transition_effect->Set_Progress(1.0f - value);
}

void Screen_Stack::Update(float dt) {
    // Reset every frame so that Get_Scene_Target, called outside a Draw_Scene, reports the
    // framebuffer.
    if (context->compositor) context->compositor->state = COMPOSITOR_IDLE;

    // Captured before Advance, so the screens act on the phase the frame started in.
    const int32_t start_phase = fade.phase;
    // Read before Apply_Pending clears the pending request.
    const int32_t transition = pending.transition;
    const Screen_Fade_Step step = fade.Advance(dt, transition, menu__transition_effect__time);
    if (step.apply) Apply_Pending();
    if (transition != SCREEN_TRANSITION_NONE) Set_Fade_Visuals(step.visuals ? step.fade : 0.0f);

    // The loop stops at the smaller of the count at its start and the live count.
    const int32_t n = screen_count;
    const Tracked_Pointer_List tracked =
        context->app && context->app->pointer_tracker ? context->app->pointer_tracker->Get_Entries()
                                                      : Tracked_Pointer_List{nullptr, 0};
    for (int32_t i = 0; i < n && i < screen_count; ++i) {
        // Hold a reference: a screen's request may drop it from the stack.
        const std::shared_ptr<Screen> screen = screens[i];
        // During fade-out every screen only animates with the flag set; none gets input or Update,
        // so none can make a new request.
        if (start_phase == SCREEN_FADE_OUT) {
            screen->Animate(dt, true);
            continue;
        }
        if (i != n - 1) {
            // Covered screens see no pointers.
            screen->pointers = nullptr;
            screen->pointer_count = 0;
            screen->Animate(dt, false);
            continue;
        }
        screen->pointers = tracked.entries;
        screen->pointer_count = tracked.count;
        screen->Update(dt);
        screen->Animate(dt, false);
        if (!screen->request.Is_Empty()) {
            // The request moves to pending and the screen's copy is cleared, so it is taken only
            // once; the visual is fixed at this moment.
            pending = screen->request;
            screen->request = Screen_Request();
            fade.Start();
            visual = pending.visual;
        }
    }

    if (background_world) background_world->Update(dt);
    Update_Cursor(dt);

    // Each idle timer is zeroed on input and then advanced, so after an active frame it holds just
    // dt.
    if (tracked.count > 0) idle_pointer = 0.0f;
    idle_pointer += dt;
    bool key_down = false;
    if (context->app && context->app->keyboard)
        for (uint32_t word : context->app->keyboard->down) key_down = key_down || word != 0;
    if (key_down) idle_keys = 0.0f;
    idle_keys += dt;
    if (context->app && context->app->gamepads && context->app->gamepads->any_input) idle_gamepad = 0.0f;
    idle_gamepad += dt;
}

void Screen_Stack::Set_Cursor_Kind(int32_t kind) {
    if (!cursor_batch || !context->boot_bundle) return;
    const Sprite_Frame frame =
        Sprite_Frame::From_Texture(context->boot_bundle->Get_Texture_Data(Assets::gfx_ui_cursor_menu_tex), glm::vec2(0.0f, 0.0f));
    // The new node is allocated before the old one is freed, so the cursor's current alpha carries
    // over; every kind uses the same texture and differs only in rotation.
    Node_2D* node = cursor_batch->tree.Alloc_Node(&frame, true);
    if (cursor_node) {
        if (node) node->a = cursor_node->a;
        cursor_batch->tree.Free_Node(cursor_node, true);
    }
    cursor_node = node;
    cursor_kind = kind;
    Update_Cursor(0.0f);
}

void Screen_Stack::Update_Cursor(float dt) {
    if (!cursor_node) return;
    if (cursor_kind == CURSOR_KIND_GAME) {
        const float two_pi = 6.28318530718f;
        // Wrapped into [0, 2π): fmod keeps the sign of a negative speed, so a negative result gets
        // one turn added.
        cursor_node->rotation = std::fmod(cursor_node->rotation + menu__cursor__ingame_rotation_speed * dt, two_pi);
        if (cursor_node->rotation < 0.0f) cursor_node->rotation += two_pi;
    } else {
        cursor_node->rotation = 0.0f;
    }
    const Mouse_State* mouse = context->app ? context->app->mouse : nullptr;
    const glm::vec2 position = Map_Window_To_View(mouse ? glm::vec2(mouse->x, mouse->y) : glm::vec2(0.0f), Resolution_Of(context));
    cursor_node->x = position.x;
    cursor_node->y = position.y;
    const float s = menu__cursor__scale;
    // Each axis is scaled to `s` view units whatever the texture's size; a texture of zero size
    // gets zero scale.
    cursor_node->scale_x = cursor_node->width > 0.0f ? s / cursor_node->width : 0.0f;
    cursor_node->scale_y = cursor_node->height > 0.0f ? s / cursor_node->height : 0.0f;

    // A last position below -100000 means none was recorded yet: the still time starts high, so
    // the cursor stays faded until the mouse first moves.
    if (cursor_last_position.x < -100000.0f) {
        cursor_still_time = 9999.0f;
        cursor_last_position = position;
    }
    cursor_still_time += dt;
    if (position != cursor_last_position) {
        cursor_still_time = 0.0f;
        cursor_last_position = position;
    }
    const float target = cursor_still_time >= menu__cursor__fade_out_timer ? 0.0f : 1.0f;
    // Eases a tenth of the remaining way per call, so the speed depends on the frame rate: from 0
    // towards 1 it reaches 1 - 0.9^10 ≈ 0.65 after ten calls.
    cursor_node->a += (target - cursor_node->a) * 0.1f;
}

Input_Idle_Times Screen_Stack::Get_Input_Idle_Times() const { return Input_Idle_Times{idle_keys, idle_pointer, idle_gamepad}; }

void Screen_Stack::Draw_Batch(Sprite_Batch_2D& batch) {
    const glm::vec2 resolution = Resolution_Of(context);
    const float aspect = resolution.y > 0.0f ? resolution.x / resolution.y : 1.0f;
    batch.Update_Transforms(nullptr, true);
    // The view is 2 units high and 2·aspect wide: at 1920 x 1080 it spans x from -1.778 to 1.778.
    batch.Draw_View(Rect2D{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)});
}

void Screen_Stack::Render() {
    if (background_world && context->compositor) {
        Menu_Background_World* world = background_world.get();
        context->compositor->Draw_Scene(BACKGROUND_EFFECT_MENU, 1.0f, [world] { world->Render(); });
    }
    if (fade.phase != SCREEN_FADE_IDLE && pending.transition != SCREEN_TRANSITION_NONE && transition_effect) {
        if (visual == SCREEN_VISUAL_STRIPS) {
            // With strips, the screens are drawn into the transition target, and the effect then
            // draws that target.
            Render_Screens(true);
            transition_effect->Render();
        } else if (visual == SCREEN_VISUAL_BLACK_FADE) {
            Render_Screens(false);
            if (fade_batch) Draw_Batch(*fade_batch);
        }
    } else {
        Render_Screens(false);
    }
    if (cursor_batch) Draw_Batch(*cursor_batch);
}

void Screen_Stack::Render_Screens(bool capture) {
    for (int32_t i = 0; i < screen_count; ++i) {
        const bool is_top = i == screen_count - 1;
        // A screen is drawn when it is the top or when the one directly above it is an overlay;
        // only that one neighbour is checked.
        if (is_top || screens[i + 1]->Get_Background_Mode() == SCREEN_BACKGROUND_OVERLAY) Render_Screen(i, capture);
    }
}

// The top screen gets 0 and is drawn directly. The one below it ramps in during fade-in after a
// push and out during fade-out before a pop: with a fade time of 0.5 and a timer of 0.25, t = 0.5.
float Screen_Stack::Get_Composite_Weight(int32_t index) const {
    if (index == screen_count - 1) return 0.0f;
    if (index == screen_count - 2) {
        const float fade_time = menu__transition_effect__time;
        const float t = fade_time > 0.0f ? Clamp01(fade.timer / fade_time) : 1.0f;
        if (fade.phase == SCREEN_FADE_IN && pushed_count > 0) return t;
        if (fade.phase == SCREEN_FADE_OUT && pending.pop_count > 0) return 1.0f - t;
        return 1.0f;
    }
    return 1.0f;
}

void Screen_Stack::Render_Screen(int32_t index, bool capture) {
    Screen& screen = *screens[index];
    GLint bound = 0;
    // A screen that is not composited draws itself, into the transition target when capturing,
    // with the framebuffer binding and viewport restored afterwards.
    if (!screen.Is_Composited()) {
        if (capture && transition_effect) {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            transition_effect->Bind_Target();
            screen.Render(nullptr);
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        } else {
            screen.Render(nullptr);
        }
        return;
    }
    if (capture && transition_effect) {
        // The game picture is never captured.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        transition_effect->Bind_Target();
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    const float weight = Get_Composite_Weight(index);
    Screen* target = &screen;
    Screen_Compositor* compositor = context->compositor.get();
    // A positive weight draws the screen through the in-game effect at that strength; a zero
    // weight draws it straight to the framebuffer.
    if (weight > 0.0f && context->compositor) {
        context->compositor->Draw_Scene(BACKGROUND_EFFECT_INGAME, weight, [target, compositor] { target->Render(compositor); });
    } else if (context->compositor) {
        context->compositor->Draw_Direct([target, compositor] { target->Render(compositor); });
    } else {
        screen.Render(nullptr);
    }
}
