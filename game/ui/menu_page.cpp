/*
 * Runs one menu page. Build creates its sprite batch, draw context, layout instance, navigation
 * and debug drawing from the menu services, and Drop_Everything tears them down on Release or
 * destruction. Each frame Update maps the mouse into view units, passes input to Menu_Navigation
 * over the root group, plays the change sound and moves the pulsing selection highlight. Animate
 * lays the drawables out, and Render draws them in a view spanning ±aspect by ±1. The Add_ helpers
 * make drawables, place them in the layout and wrap them as children of root, and the Request_
 * helpers pass screen changes to Set_Request.
 */
#include "game/ui/menu_page.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/core/view_matrix.h"
#include "engine/graphics/vector_list.h"
#include "engine/graphics/vector_renderer.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/text_font.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/enums_assets.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/text_appear_effect.h"

namespace {

constexpr float TWO_PI = 6.28318530717959f;

// Indexed by style number through Get_Menu_Text_Style; Add_Text reads the row's colour, font,
// alignment, wrap and effect.
const Menu_Text_Style_Row TEXT_STYLES[MENU_TEXT_STYLE_COUNT] = {
    {MENU_COLOUR_DEFAULT, 0, 0, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_DEFAULT, 0, 0, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_SECONDARY, 1, 0, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_SECONDARY, 1, -1, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_WHITE, 1, 0, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_DEFAULT, 0, 1, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_DEFAULT, 0, 0, 0, 1, TEXT_EFFECT_SLOW_SWEEP},
    {MENU_COLOUR_TERTIARY, 1, 0, 0, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_WHITE, 1, -1, -1, 1, TEXT_EFFECT_NONE},
    {MENU_COLOUR_SECONDARY, 1, 0, 0, 1, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_SECONDARY, 1, 0, -1, 1, TEXT_EFFECT_FAST_IN},
    {MENU_COLOUR_SECONDARY, 1, 0, -1, 0, TEXT_EFFECT_SWEEP},
    {MENU_COLOUR_SECONDARY, 1, 0, -1, 0, TEXT_EFFECT_HIGHLIGHT},
};

// Unknown colour ids, MENU_COLOUR_WHITE among them, fall back to opaque white.
glm::vec4 Style_Colour(const Menu_Style& style, int32_t colour) {
    switch (colour) {
        case MENU_COLOUR_DEFAULT: return style.default_font_color;
        case MENU_COLOUR_SECONDARY: return style.secondary_font_color;
        case MENU_COLOUR_TERTIARY: return style.tertiary_font_color;
        default: return glm::vec4(1.0f);
    }
}

void Set_Colour(Menu_Drawable& drawable, const glm::vec4& c) {
    drawable.r = c.x;
    drawable.g = c.y;
    drawable.b = c.z;
    drawable.a = c.w;
}

// One source is shared by every page; it is consulted only when a page has no services of its own.
Menu_Services_Source services_source = nullptr;

}  // namespace

Menu_Style Menu_Style_From_Config(const Menu_General_Config& config) {
    Menu_Style style;
    style.default_font_color = config.default_font_color;
    style.secondary_font_color = config.secondary_font_color;
    style.tertiary_font_color = config.tertiary_font_color;
    style.default_bg_slab_color = config.default_bg_slab_color;
    style.selector_color = config.selector_color;
    style.selector_anim_speed = config.selector_anim_speed;
    style.selector_opacity_range = config.selector_opacity_range;
    style.selector_scale_range = config.selector_scale_range;
    return style;
}

void Set_Menu_Services_Source(Menu_Services_Source source) { services_source = source; }

const Menu_Services* Find_Menu_Services(Main_Game_Context* context) {
    return services_source && context ? services_source(context) : nullptr;
}

Menu_Text_Style_Row Get_Menu_Text_Style(int32_t style) {
    // Out-of-range styles get a fallback row instead of reading past the table.
    if (style >= 0 && style < MENU_TEXT_STYLE_COUNT) return TEXT_STYLES[style];
    return Menu_Text_Style_Row{MENU_COLOUR_WHITE, 0, 0, 0, 0, TEXT_EFFECT_SWEEP};
}

Menu_Page::Menu_Page(const Menu_Services* services_) : services(services_) {}

Menu_Page::~Menu_Page() { Drop_Everything(); }

// Each object goes before what it points into: the layout holds draw_context, and draw_context
// holds sprite_batch's tree. Root children are cleared last.
void Menu_Page::Drop_Everything() {
    selection_sprite.reset();
    back_button.reset();
    layout.reset();
    draw_context.reset();
    sprite_batch.reset();
    debug_renderer.reset();
    debug_list.reset();
    navigation.reset();
    root.bound.reset();
    root.Clear_Children();
}

void Menu_Page::Build() {
    // Services given to the constructor win; otherwise they are looked up for the page's context.
    if (!services) services = Find_Menu_Services(context);
    // With no services nothing is created, so Update, Animate and Render return early and the page
    // stays blank.
    if (!services) {
        Log_Message("Menu_Page: No menu services, the page stays empty.");
        return;
    }
    debug_renderer = std::make_unique<Vector_Renderer>(services->flat_shader, MENU_DEBUG_OUTLINES * 4);  // four sides each
    debug_list = std::make_unique<Vector_List>(0.005f);
    sprite_batch = std::make_unique<Sprite_Batch_2D>(services->sprite_shader);
    draw_context = std::make_unique<Menu_Draw_Context>(&sprite_batch->tree);
    layout = std::make_unique<Menu_Layout_Instance>(services->layout, draw_context.get(), services->screen_size);
    navigation = std::make_unique<Menu_Navigation>();
    highlight_phase = 0.0f;
}

void Menu_Page::Release() { Drop_Everything(); }

void Menu_Page::Update(float dt) {
    if (!services || !navigation) return;
    const glm::vec2 screen = services->screen_size;
    // A zero height falls back to aspect 1 instead of dividing by zero.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;

    Mouse_State mouse;
    if (services->mouse) {
        mouse = *services->mouse;
        if (screen.x > 0.0f && screen.y > 0.0f) {
            // Pixels become view units, x in -aspect..aspect and y in -1..1: on 1920x1080 (aspect
            // 1.78), x = 960 maps to 0, x = 0 to -1.78, and y = 540 to 0.
            mouse.x = mouse.x / screen.x * 2.0f * aspect - aspect;
            mouse.y = mouse.y / screen.y * 2.0f - 1.0f;
            mouse.previous_x = mouse.previous_x / screen.x * 2.0f * aspect - aspect;
            mouse.previous_y = mouse.previous_y / screen.y * 2.0f - 1.0f;
        }
    }

    Menu_Input input;
    input.elapsed = dt;
    input.keyboard = services->keyboard;
    input.gamepads = services->gamepads;
    // Navigation gets the converted local copy; the services' mouse state is left as it was.
    input.mouse = services->mouse ? &mouse : nullptr;
    input.pointers = pointers;
    input.pointer_count = pointers ? pointer_count : 0;
    input.root = &root;
    input.back_button = back_button.get();
    // While something else holds input, keyboard, mouse and pointers are withheld, but gamepads
    // still navigate.
    if (services->input_captured && services->input_captured()) {
        input.keyboard = nullptr;
        input.mouse = nullptr;
        input.pointers = nullptr;
        input.pointer_count = 0;
    }

    navigation->Update(input);
    if (navigation->selection_changed) Play_Sound(Assets::audio_menu_change_selection_sfx);
    Update_Highlight(dt);
    Add_Debug_Outlines();
}

void Menu_Page::Update_Highlight(float dt) {
    // The sprite is made the first time anything is selectable and reused after, hidden rather
    // than removed when nothing is.
    if (navigation->highlight_visible && !selection_sprite) {
        const char* id = selection_sprite_id.empty() ? "menu_active_selection" : selection_sprite_id.c_str();
        // Add_Asset_Sprite also makes it a non-selectable root child.
        selection_sprite = Add_Asset_Sprite(id, Assets::gfx_white_tex, MENU_FIT_STRETCH);
        if (selection_sprite) selection_sprite->order = -99999;  // behind everything of its layer
    }
    if (!selection_sprite) return;
    const Menu_Style& style = services->style;
    selection_sprite->visible = navigation->highlight_visible;
    selection_sprite->x = navigation->highlight_x;
    selection_sprite->y = navigation->highlight_y;

    highlight_phase += style.selector_anim_speed * dt;
    // Wrapped into [0, 2π) so the phase stays bounded.
    highlight_phase -= std::floor(highlight_phase / TWO_PI) * TWO_PI;
    // e runs 0..1: phase 0 gives 0.5, π/2 gives 1, and 3π/2 gives 0.
    float e = (std::sin(highlight_phase) + 1.0f) * 0.5f;
    e = e < 0.0f ? 0.0f : (e > 1.0f ? 1.0f : e);
    // Linear from range.x at e = 0 to range.y at e = 1.
    const float opacity =
        style.selector_opacity_range.x + (style.selector_opacity_range.y - style.selector_opacity_range.x) * e;
    // All four channels are scaled, alpha included.
    Set_Colour(*selection_sprite, style.selector_color * opacity);
    selection_sprite->scale_x = 1.0f;
    // Only the height pulses; the width stays at 1.
    selection_sprite->scale_y =
        style.selector_scale_range.x + (style.selector_scale_range.y - style.selector_scale_range.x) * e;
    // The pulse keeps moving even with no speed configured.
    highlight_phase += dt;
}

void Menu_Page::Add_Debug_Outlines() {
    if (!debug_list) return;
    // Outlines are queued in debug_list; Render draws and clears it, so they last one frame.
    auto outline = [this](const Menu_Element& element, const glm::vec4& colour) {
        const Rect2D bounds = element.Get_Bounds();
        debug_list->Add_Locked({VECTOR_RECTANGLE, bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y, colour,
                                colour, 0.0f, debug_list->line_width, 0, {}});
    };
    if (menu__debug__render_button_boxes) {
        // Depth first, the root included; the tree is shallow, a small stack does.
        const Menu_Element* stack[64];
        int32_t depth = 0;
        stack[depth++] = &root;
        while (depth > 0) {
            const Menu_Element* element = stack[--depth];
            outline(*element, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
            const auto* group = dynamic_cast<const Menu_Element_Group*>(element);
            if (!group) continue;
            // Children are pushed in reverse so they pop in index order; past 64 pending entries,
            // further children are skipped.
            for (int32_t i = group->child_count - 1; i >= 0; --i)
                if (group->children[i] && depth < 64) stack[depth++] = group->children[i].get();
        }
    }
    if (menu__debug__render_top_level_elements)
        for (int32_t i = 0; i < root.child_count; ++i)
            if (root.children[i]) outline(*root.children[i], glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

void Menu_Page::Animate(float dt, bool) {
    if (!layout) return;
    // Node list 0 is emptied before the layout draws into it again, so nodes are rebuilt each
    // frame.
    draw_context->Get_Node_Lists(0).Clear();
    layout->Draw(dt);
    sprite_batch->Update_Transforms(nullptr, true);
}

void Menu_Page::Render(Screen_Compositor*) {
    if (!sprite_batch || !services) return;
    const glm::vec2 screen = services->screen_size;
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    // This is the same rectangle Update maps the mouse into, so hover tests and drawing agree.
    const Rect2D view{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)};
    sprite_batch->Draw_View(view);
    if (debug_renderer && debug_list) {
        debug_renderer->Render(Make_View_Matrix_2D(glm::vec4(view.min, view.max), 0.0f, -1.0f),
                               debug_list->primitives, debug_list->Size());
        debug_list->Clear();
    }
}

std::shared_ptr<Menu_Element_Group> Menu_Page::Add_Group(std::shared_ptr<Menu_Drawable> drawable) {
    // Without a layout the drawable is not placed, but the group is still made and added.
    if (layout) layout->Add(drawable);
    // A plain group is not selectable; it gives the drawable bounds and pointer dispatch.
    auto group = std::make_shared<Menu_Element_Group>(std::move(drawable));
    root.Add_Child(group);
    return group;
}

std::shared_ptr<Menu_Text> Menu_Page::Add_Text(int32_t style) {
    const Menu_Text_Style_Row row = Get_Menu_Text_Style(style);
    auto text = std::make_shared<Menu_Text>();
    if (services) {
        Set_Colour(*text, Style_Colour(services->style, row.colour));
        if (services->fonts) {
            // Font and scale come from the row's font slot; without a fonts service the text keeps
            // its defaults.
            text->font = services->fonts->active[row.font];
            text->scale_x = services->fonts->scales[row.font];
            text->scale_y = services->fonts->scales[row.font];
        }
    }
    text->horizontal_alignment = row.horizontal;
    text->vertical_alignment = row.vertical;
    text->wrap = row.wrap;
    text->blend_mode = bm_alpha_premult;
    text->Set_Effect(Create_Item_Appear_Effect(row.effect_kind));
    return text;
}

std::shared_ptr<Menu_Text> Menu_Page::Add_Text_Item(const char* id, const char* text, int32_t style) {
    // Not placed in the layout or root; Add_Text_Element, Add_Button and option rows place it.
    std::shared_ptr<Menu_Text> item = Add_Text(style);
    item->text = text ? text : "";
    item->Set_Item_Id(id);
    return item;
}

std::shared_ptr<Menu_Text> Menu_Page::Add_Text_Element(const char* id, const char* text, int32_t style) {
    std::shared_ptr<Menu_Text> item = Add_Text_Item(id, text, style);
    Add_Group(item);
    return item;
}

std::shared_ptr<Menu_Sprite> Menu_Page::Make_Asset_Sprite(int32_t asset_id, int32_t fit_mode) const {
    Resource_Handle texture;
    if (services && services->find_texture) texture = services->find_texture(asset_id);
    // A missing texture is logged, and the sprite is still returned, so callers need no null
    // check.
    if (!texture) Log_Message("Menu_Page: No texture asset %d in the bundles, its sprite stays empty.", asset_id);
    auto sprite = std::make_shared<Menu_Sprite>(Sprite_Frame::From_Texture(texture, glm::vec2(0.0f)), fit_mode);
    sprite->blend_mode = bm_menu_item_alpha_kludge;
    return sprite;
}

std::shared_ptr<Menu_Sprite> Menu_Page::Add_Asset_Sprite(const char* id, int32_t asset_id, int32_t fit_mode) {
    std::shared_ptr<Menu_Sprite> sprite = Make_Asset_Sprite(asset_id, fit_mode);
    sprite->Set_Item_Id(id);
    Add_Group(sprite);
    return sprite;
}

void Menu_Page::Add_Background(const char* id) {
    std::shared_ptr<Menu_Sprite> sprite =
        Add_Asset_Sprite(id ? id : "menu_background", Assets::gfx_white_tex, MENU_FIT_STRETCH);
    if (services) Set_Colour(*sprite, services->style.default_bg_slab_color);
    // -999 keeps the background behind items; the selection sprite's -99999 sits lower still.
    sprite->order = -999;
}

std::shared_ptr<Menu_Button> Menu_Page::Add_Button(const char* id, const char* text, int32_t style) {
    auto list = std::make_shared<Menu_Draw_List>();
    auto touch_area = std::make_shared<Menu_Touch_Area>();
    // The ids "<id>_touch_area" and "<id>_text" name both parts for the layout.
    touch_area->Set_Item_Id(String_Fixed<128>("%s_touch_area", id).C_Str());
    list->Add(touch_area);
    std::shared_ptr<Menu_Text> label = Add_Text_Item(String_Fixed<128>("%s_text", id).C_Str(), text, style);
    label->order = 99;
    list->Add(label);
    if (layout) layout->Add(list);
    // The button's bounds are those of the whole list, touch area included.
    auto button = std::make_shared<Menu_Button>(list, Make_Select_Sound());
    // Added to root directly, not through Add_Group, so the list is the button's own bound
    // drawable.
    root.Add_Child(button);
    return button;
}

void Menu_Page::Play_Sound(int32_t asset_id) const {
    if (services && services->play_ui_sound) services->play_ui_sound(asset_id);
}

std::function<void()> Menu_Page::Make_Select_Sound() const {
    const Menu_Services* s = services;
    // Only the services pointer is captured, and it must stay valid while the button can fire.
    return [s]() {
        if (s && s->play_ui_sound) s->play_ui_sound(Assets::audio_menu_select_sfx);
    };
}

const Tweak_DB* Menu_Page::Get_Tweak_DB() const { return services && services->tweak_db ? services->tweak_db() : nullptr; }

void Menu_Page::Request_Push(std::shared_ptr<Screen> screen, int32_t transition, int32_t visual) {
    Screen_Request next = Screen_Request::Make_Push(std::move(screen), transition);
    next.visual = visual;
    Set_Request(next);
}

void Menu_Page::Request_Replace(std::shared_ptr<Screen> screen, int32_t transition, int32_t visual) {
    Screen_Request next = Screen_Request::Make_Replace(std::move(screen), transition);
    next.visual = visual;
    Set_Request(next);
}

void Menu_Page::Request_Pop(int32_t count, int32_t transition, int32_t visual) {
    Screen_Request next = Screen_Request::Make_Pop(count, transition);
    next.visual = visual;
    Set_Request(next);
}

void Menu_Page::Play_Music(int32_t track) const {
    if (services && services->play_music) services->play_music(track);
}

void Menu_Page::Remove_Element(const Menu_Element* element) {
    // Only direct children of root are searched.
    const int32_t index = element ? root.Find_Child(element) : -1;
    if (index >= 0) root.Remove_Child(index);
}

void Menu_Page::Remove_Drawable(const Menu_Drawable* drawable) {
    if (!drawable) return;
    // Matching by bound drawable finds groups from Add_Group and buttons from Add_Button alike,
    // since buttons are groups; only the first match goes.
    for (int32_t i = 0; i < root.child_count; ++i) {
        const auto* group = dynamic_cast<const Menu_Element_Group*>(root.children[i].get());
        if (group && group->bound.get() == drawable) {
            root.Remove_Child(i);
            return;
        }
    }
}
