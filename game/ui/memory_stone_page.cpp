/*
 * Shows one memory picture, chosen by index, inside a tinted frame. Build looks up its
 * Memory_Stone_Config, starts loading its load group and shows its title. Update waits in
 * MEMORY_LOADING until the bundle is ready, then Show_Picture creates the frame and picture
 * drawables, and the page zooms, fades and scrolls the picture in MEMORY_SHOWING. Every update the
 * frame takes the picture's position, its scale times a framing tweak, and its colour times the
 * config's background colour. Release restores the overworld music and drops the drawables and the
 * load group.
 */
#include "game/ui/memory_stone_page.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/resources/resource_bundle.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/l10n.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/load_group_holder.h"
#include "game/ui/menu_services.h"
#include "game/ui/sprite_batch_2d.h"

namespace {

// A quarter turn in radians, for the sine and cosine easing below.
constexpr float HALF_PI = 1.57079632679f;
// Stick deflections at or below this size are read as zero.
constexpr float STICK_DEAD_ZONE = 0.2f;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Zero has sign 0, which matches only another zero in the scroll step's check.
int32_t Sign(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

}  // namespace

void Memory_Picture::Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform*) {
    // A missing context or an empty frame draws nothing, and bounds keeps its old value.
    if (!params.context || frame.width <= 0.0f || frame.height <= 0.0f) return;  // nothing to scale by
    Node_2D* node = params.context->Get_Node_Lists(item ? item->layer : 0).Add_Sprite_Node(frame);
    if (!node) return;
    // At scale 1 the sprite spans twice the full_zoomed_aspect tweak in width: with tweak 1 and a
    // frame 512 wide, unit is 2/512 and the sprite is 2 wide.
    const float unit = 2.0f * menu__screen_memory_stone__full_zoomed_aspect / frame.width;
    node->scale_x = unit * scale_x;
    node->scale_y = unit * scale_y;
    // The pivot's distance from the centre is added, so x and y place the sprite's centre. A pivot
    // of 0.5 adds nothing; pivot_x 0 with a scaled width of 2 moves the node by -1.
    node->x = x + node->scale_x * frame.width * (frame.pivot_x - 0.5f);
    node->y = y + node->scale_y * frame.height * (frame.pivot_y - 0.5f);
    node->rotation = rotation;
    node->r = r;
    node->g = g;
    node->b = b;
    node->a = a;
    node->blend_mode = uint8_t(bm_menu_item_alpha_kludge);
    // The drawn node's world bounds are kept on the drawable.
    bounds = node->Get_World_Bounds();
}

float Memory_Scroll_Step(float scroll, float input, float elapsed, float drag_delta, float speed, float clamp_y,
                         float smooth_dist) {
    // A negative clamp counts as 0, which pins the scroll at 0.
    const float c = clamp_y < 0.0f ? 0.0f : clamp_y;
    const float d = c - smooth_dist;
    float k = 1.0f;
    // Within smooth_dist of the clamp, k falls from 1 at |scroll| = d to 0 at |scroll| = c. With c
    // 10, smooth 4 and scroll 8: (8 - 6) / 4 = 0.5, so k = cos(π/4) ≈ 0.71. With smooth_dist 0, d
    // equals c and k stays 1.
    if (d != c) k = std::cos(Clamp01((std::fabs(scroll) - d) / (c - d)) * HALF_PI);
    // The slowdown applies only when the input pushes further the way the scroll already lies from
    // 0. Pushing back towards 0 runs at full speed, and the drag is added unscaled.
    const float factor = Sign(input) == Sign(scroll) ? k : 1.0f;
    scroll = scroll + factor * input * elapsed * speed + drag_delta;
    return scroll < -c ? -c : (scroll > c ? c : scroll);
}

float Memory_Zoom_Scale(float t, float zoom_time, float start_scale) {
    // Eases out with a sine: half the zoom time gives sin(π/4) ≈ 0.71 of the way. A zoom time of 0
    // or less gives full zoom at once.
    const float z = zoom_time > 0.0f ? Clamp01(std::sin(Clamp01(t / zoom_time) * HALF_PI)) : 1.0f;
    // The result goes from start_scale at t 0 to 1 at zoom_time: start 0.5 at half time gives 0.5
    // + 0.5 × 0.71 ≈ 0.85.
    return start_scale + (1.0f - start_scale) * z;
}

// Linear: fade time 2 at t 0.5 gives 0.25, and no fade time gives 1.
float Memory_Fade_Alpha(float t, float fade_time) { return fade_time > 0.0f ? Clamp01(t / fade_time) : 1.0f; }

Memory_Stone_Screen::Memory_Stone_Screen(int32_t picture_index_, const Menu_Services* services_)
    : Menu_Page(services_), picture_index(picture_index_) {}

Memory_Stone_Screen::~Memory_Stone_Screen() {
    // The drawables go before the load group, which frees the group's unused resources when
    // destroyed.
    picture.reset();
    frame.reset();
    load_group.reset();
}

void Memory_Stone_Screen::Build() {
    Menu_Page::Build();
    if (menu__screen_memory_stone__debug_show_image_index != -1) {
        const int32_t forced = menu__screen_memory_stone__debug_show_image_index;
        // The debug tweak replaces the index, clamped into 0..MEMORY_PICTURE_COUNT-1; -1 leaves it
        // alone.
        picture_index = forced < 0 ? 0 : (forced > MEMORY_PICTURE_COUNT - 1 ? MEMORY_PICTURE_COUNT - 1 : forced);
    }
    const Menu_Services* services = Get_Services();
    const Tweak_DB* db = Get_Tweak_DB();
    const Memory_Stone_Config_Id id = Memory_Stone_Config_Id(picture_index);
    const Memory_Stone_Config* config = db && Is_Valid_Memory_Stone_Config_Id(id) ? db->Get_Memory_Stone_Config(id) : nullptr;
    // On this path load_group stays null, which Update reads as the page closing.
    if (picture_index < 0 || picture_index >= MEMORY_PICTURE_COUNT || !config) {
        Log_Message("Memory_Stone_Screen: picture %d does not exist, the page closes.", int(picture_index));
        Request_Pop(1, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_BLACK_FADE);
        return;
    }
    bg_color = config->bg_color;
    picture_asset = int32_t(config->asset_id);
    // Without services the holder gets no manager and loads nothing, so Update stays in
    // MEMORY_LOADING and back is the way out.
    load_group = std::make_shared<Load_Group_Holder>(services ? services->resource_manager : nullptr,
                                                     config->asset_bundle_id);
    if (!load_group->Get_Bundle())
        Log_Message("Memory_Stone_Screen: load group %d of picture %d cannot load, only its title shows.",
                    int(config->asset_bundle_id), int(picture_index));

    title_highlight = Add_Asset_Sprite("memory_picture_title_highlight", Assets::gfx_ui_menu_large_text_background_tex,
                                       MENU_FIT_BY_HEIGHT);
    title_text = Add_Text_Element("memory_picture_title", L10n_Get_String(int32_t(config->image_title)), 4);
    title_text->Set_Effect(nullptr);
    back_button = Add_Button("memory_picture_back", L10n_Get_String(L10n::id_menu_back), 4);
    selection_sprite_id = "memory_picture_active_selection";
    Play_Music(int32_t(Music_Track::ambient_memory));

    // A press the page's elements do not take becomes the tracked pointer. While it is held, each
    // move in y is stored negated as drag_delta, so the picture, placed at -scroll, follows the
    // pointer.
    root.pointer_handler = [this](const Tracked_Pointer& pointer) {
        if (pointer.state == POINTER_HELD && pointer.id == tracked_pointer_id) {
            drag_delta = -(pointer.position.y - pointer.previous.y);
        } else if (!root.Handle_Pointer_As_Group(pointer) && pointer.state == POINTER_NEW) {
            tracked_pointer_id = pointer.id;
        }
        return true;
    };
}

void Memory_Stone_Screen::Show_Picture() {
    const Menu_Services* services = Get_Services();
    const std::shared_ptr<Resource_Bundle>& bundle = load_group->Get_Bundle();
    // An asset missing from the bundle gives an empty handle, handled below like a texture without
    // data.
    const Resource_Handle picture_texture =
        bundle->Contains(picture_asset) ? bundle->Get_Texture_Data(picture_asset) : Resource_Handle();
    const Resource_Handle frame_texture =
        services && services->find_texture ? services->find_texture(Assets::gfx_memories_memory_frame_tex) : Resource_Handle();
    if (!picture_texture || !picture_texture->data) {
        Log_Message("Memory_Stone_Screen: picture %d (asset %d) is not in its load group, only its title shows.",
                    int(picture_index), int(picture_asset));
        // picture_missing keeps Update from calling Show_Picture again.
        picture_missing = true;
        return;
    }
    Show_Picture_From(picture_texture, frame_texture);
}

void Memory_Stone_Screen::Show_Picture_From(const Resource_Handle& picture_texture, const Resource_Handle& frame_texture) {
    frame = std::make_shared<Memory_Picture>(Sprite_Frame::From_Texture(frame_texture, glm::vec2(0.0f)));
    picture = std::make_shared<Memory_Picture>(Sprite_Frame::From_Texture(picture_texture, glm::vec2(0.0f)));
    int32_t order = 0;
    for (Memory_Picture* drawable : {frame.get(), picture.get()}) {
        drawable->Set_Item_Id("menu_background");
        // Both start at scale 0 and fully transparent; the same Update that called Show_Picture
        // then sets them in the MEMORY_SHOWING step.
        drawable->scale_x = drawable->scale_y = 0.0f;
        drawable->r = drawable->g = drawable->b = drawable->a = 0.0f;
        drawable->order = order++;  // the frame behind the picture
    }
    Add_Group(frame);
    Add_Group(picture);
    state = MEMORY_SHOWING;
    state_time = 0.0f;
}

float Memory_Stone_Screen::Read_Scroll_Input() const {
    const Menu_Services* services = Get_Services();
    const Gamepad_State* pads = services ? services->gamepads : nullptr;
    // The keyboard is ignored while input_captured reports true.
    const Keyboard_State* keys = services && !(services->input_captured && services->input_captured()) ? services->keyboard
                                                                                                       : nullptr;
    float left = 0.0f, right = 0.0f, key = 0.0f;
    const Gamepad_Pad* pad = pads ? &pads->Current(0) : nullptr;
    if (pad) {
        if (std::fabs(pad->left_stick_y) > STICK_DEAD_ZONE) left = pad->left_stick_y;
        if (std::fabs(pad->right_stick_y) > STICK_DEAD_ZONE) right = pad->right_stick_y;
    }
    // Down wins over up, and keys win over the d-pad. Whichever is chosen is then scaled by the
    // key speed tweak.
    if (keys && keys->Is_Down(KEY_DOWN)) key = 1.0f;
    else if (keys && keys->Is_Down(KEY_UP)) key = -1.0f;
    else if (pad && pad->buttons[GAMEPAD_DPAD_DOWN]) key = 1.0f;
    else if (pad && pad->buttons[GAMEPAD_DPAD_UP]) key = -1.0f;
    key *= menu__screen_memory_stone__key_scroll_speed_factor;
    // Only one source counts per update: the left stick, else the right stick, else the keys or
    // d-pad.
    if (left != 0.0f) return left;
    if (right != 0.0f) return right;
    return key;
}

void Memory_Stone_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    if (!load_group) return;  // closing: the picture did not exist
    const std::shared_ptr<Resource_Bundle>& bundle = load_group->Get_Bundle();
    const Menu_Services* services = Get_Services();
    if (state == MEMORY_LOADING && bundle && !picture && !picture_missing) {
        // A bundle_ready service decides readiness when given; otherwise the bundle's own
        // Is_Loaded does.
        const bool ready = services && services->bundle_ready ? services->bundle_ready(*bundle) : bundle->Is_Loaded();
        if (ready) Show_Picture();
    }
    if (state == MEMORY_SHOWING) {
        // state_time was reset by Show_Picture, so t is the time since the picture appeared.
        const float t = state_time;
        const float scale = Memory_Zoom_Scale(t, menu__screen_memory_stone__zoom_in_time,
                                              menu__screen_memory_stone__zoom_in_relative_start_scale);
        picture->scale_x = picture->scale_y = scale;
        const float alpha = Memory_Fade_Alpha(t, menu__screen_memory_stone__fade_in_time);
        picture->r = picture->g = picture->b = 1.0f;
        picture->a = alpha;
        scroll = Memory_Scroll_Step(scroll, Read_Scroll_Input(), dt, drag_delta, menu__screen_memory_stone__scroll_speed,
                                    menu__screen_memory_stone__scroll_clamp_y, menu__screen_memory_stone__scroll_smooth_dist);
        // Reset after use, so each pointer move scrolls once.
        drag_delta = 0.0f;
        picture->y = -scroll;
        // Runs once: resetting title_highlight makes the condition fail on later updates.
        if (t > menu__screen_memory_stone__title_disappear_time && title_highlight) {
            Remove_Drawable(title_highlight.get());
            Remove_Drawable(title_text.get());
            title_highlight.reset();
            title_text.reset();
        }
    }
    // Back is read while loading too: a group that never loads must not trap the player.
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
    // Runs after all of the picture's changes this update, so the two stay in step. A bg_color
    // alpha of 0.5 with picture alpha 0.4 gives frame alpha 0.2.
    if (frame && picture) {
        frame->scale_x = picture->scale_x * menu__screen_memory_stone__framing_scale;
        frame->scale_y = picture->scale_y * menu__screen_memory_stone__framing_scale;
        frame->r = bg_color.x * picture->r;
        frame->g = bg_color.y * picture->g;
        frame->b = bg_color.z * picture->b;
        frame->a = bg_color.w * picture->a;
        frame->x = picture->x;
        frame->y = picture->y;
    }
    // Advances in every state, loading included; Show_Picture resets it.
    state_time += dt;
}

void Memory_Stone_Screen::Release() {
    // Leaving restores the overworld music in place of the memory track that Build started.
    Play_Music(int32_t(Music_Track::music_overworld));
    picture.reset();
    Menu_Page::Release();
    frame.reset();
    title_text.reset();
    title_highlight.reset();
    // The holder goes last, after every drawable is dropped.
    load_group.reset();
}

std::shared_ptr<Screen> Create_Memory_Stone_Screen(int32_t picture_index) {
    return std::make_shared<Memory_Stone_Screen>(picture_index);
}
