/*
 * Builds two menu pages that read and write the save's control settings: a touch-controls page and
 * a layout editor it pushes. On the touch-controls page, option-list lambdas write the preset and
 * HUD choice straight into the settings. Each Update redraws a preview of the layout in force into
 * a vector list; Render draws that list inside a scissor box, clears it, and Deactivate asks the
 * services to save. The editor's Build installs Handle_Pointer as the root's pointer handler, and
 * pointer events then drag controls of the player's own layout. Each Update fills the editor list
 * with the grid and rings, and Render draws it under the menu widgets and then clears it.
 */
#include "game/ui/touch_control_pages.h"

#include <GL/glew.h>

#include <cfloat>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/core/string_fixed.h"
#include "engine/core/view_matrix.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/vector_list.h"
#include "engine/graphics/vector_renderer.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/l10n.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_services.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/touch_controls.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

// A zero, negative or NaN height gives 1 instead of a division; 1920 by 1080 gives about 1.778.
float Aspect(glm::vec2 screen) { return screen.y > 0.0f ? screen.x / screen.y : 1.0f; }

// The full view in view units: x from -aspect to aspect, y from -1 to 1, the same rectangle
// View_Matrix maps.
Rect2D Whole_View(float aspect) { return Rect2D{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)}; }

glm::mat3 View_Matrix(float aspect) { return Make_View_Matrix_2D(glm::vec4(-aspect, -1.0f, aspect, 1.0f), 0.0f, -1.0f); }

// Null when there are no services or no save data; every page path goes through this, so without a
// save no option list is made and nothing is edited.
Control_Settings* Controls_Of(const Menu_Services* services) {
    return services && services->save_data ? &services->save_data->m_global_settings.m_control_settings : nullptr;
}

// What the shared drawing reads of the window: its size, as the page knows it.
class Page_Resolution final : public Graphics {
public:
    explicit Page_Resolution(glm::vec2 size_) : size(size_) {}
    // The frame overrides do nothing: Draw_Touch_Controls reads only Get_Resolution, to work out
    // the aspect.
    void Begin_Frame() override {}
    void Swap() override {}
    void Set_Clear(bool, const glm::vec4&) override {}
    glm::vec2 Get_Resolution() const override { return size; }
    glm::vec2 size;
};

// The mode flag is dropped, so a control with an unknown anchor mode lands at (0, 0), the view's
// centre.
glm::vec2 Anchor(const Touch_Control_Config& control, float aspect) {
    glm::vec2 at;
    Touch_Control_Position(control, aspect, &at);
    return at;
}

// Quads a preview or editor list may need: rings are many quads each.
constexpr int32_t TOUCH_RENDERER_QUADS = TOUCH_PREVIEW_PRIMITIVES * 4;

// Expects low <= high; the scissor code passes x0 and y0 as the lower bound so widths never go
// negative.
int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : (v > high ? high : v); }

}  // namespace

bool Get_Preview_Rect(glm::vec2 screen_size, Rect2D& rect) {
    const float w = screen_size.x, h = screen_size.y;
    // The negated tests also turn away NaN sizes.
    if (!(h > 0.0f) || !(w > 0.0f)) return false;
    const float aspect = w / h;
    const glm::vec2 pos = menu__screen_controls__layout_pos;
    const float width = menu__screen_controls__layout_width;
    // The centre is cut to a whole pixel row: h 1080, pos.y 0.301 gives 162.54 pixels, truncated
    // to 162, so cy is 0.3.
    const float cy = 2.0f * std::trunc(pos.y * 0.5f * h) / h;
    // The height follows from the width and the screen's shape: width 1 at aspect 16/9 gives half
    // height 0.28125, a 1 by 0.5625 rectangle with the screen's proportions.
    const float half_height = width / aspect / 2.0f;
    rect.min = glm::vec2(pos.x - width / 2.0f, cy - half_height);
    rect.max = glm::vec2(pos.x + width / 2.0f, cy + half_height);
    return true;
}

Scissor_Box Preview_Scissor_Box(glm::vec2 screen_size, const Rect2D& rect) {
    const float w = screen_size.x, h = screen_size.y;
    const float aspect = Aspect(screen_size);
    // px maps -aspect..aspect to 0..w pixels, and py maps -1..1 to 0..h.
    auto px = [&](float x) { return (x + aspect) / (2.0f * aspect) * w; };
    auto py = [&](float y) { return (y + 1.0f) / 2.0f * h; };
    const int32_t width_px = int32_t(w), height_px = int32_t(h);
    // The rectangle's top (its minimum y) is the higher edge on screen.
    int32_t x0 = int32_t(px(rect.min.x)), x1 = int32_t(px(rect.max.x));
    // Subtracting from h makes y count from the bottom edge, as glScissor expects: h 1080 with y
    // from -0.5 to 0.5 gives y0 270 and y1 810, a height of 540.
    int32_t y0 = int32_t(h - py(rect.max.y)), y1 = int32_t(h - py(rect.min.y));
    // Each end is held inside the framebuffer, and the far end is held no lower than the near one,
    // so a rectangle fully off screen gives a zero-size box.
    x0 = Clamp(x0, 0, width_px);
    x1 = Clamp(x1, x0, width_px);
    y0 = Clamp(y0, 0, height_px);
    y1 = Clamp(y1, y0, height_px);
    return Scissor_Box{x0, y0, x1 - x0, y1 - y0};
}

// Touch controls page ---------------------------------------------------

Touch_Controls_Screen::Touch_Controls_Screen(const Menu_Services* services) : Menu_Page(services) {}
Touch_Controls_Screen::~Touch_Controls_Screen() = default;

// Element names come from the suffix, so "a" names menu_controls_legend_a and
// menu_controls_legend_a_color. The swatch is the white texture tinted with the circle colour at
// full brightness, or plain white without a tweak database.
void Touch_Controls_Screen::Add_Legend_Entry(const char* suffix, int32_t action_name, int32_t colour_id) {
    Add_Text_Element(String_Fixed<64>("menu_controls_legend_%s", suffix).C_Str(), Text(action_name), 3);
    std::shared_ptr<Menu_Sprite> swatch = Add_Asset_Sprite(String_Fixed<64>("menu_controls_legend_%s_color", suffix).C_Str(),
                                                           Assets::gfx_white_tex, MENU_FIT_STRETCH);
    const Tweak_DB* db = Get_Tweak_DB();
    // colour_id is cast to HUD_Control_Circle_Config_Id, so the numbers passed in Build must
    // follow that enum's numbering.
    const glm::vec4 colour = db ? Normalize_Colour_Max(db->Get_HUD_Control_Circle_Config(HUD_Control_Circle_Config_Id(colour_id))->color)
                                : glm::vec4(1.0f);
    swatch->r = colour.x;
    swatch->g = colour.y;
    swatch->b = colour.z;
    swatch->a = colour.w;
}

void Touch_Controls_Screen::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    // The renderer's capacity is the same quad budget the editor uses.
    preview_renderer = std::make_unique<Vector_Renderer>(services ? services->flat_shader : Resource_Handle(),
                                                         TOUCH_RENDERER_QUADS);
    preview_list = std::make_unique<Vector_List>(0.01f);
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_controls_touch_title), 0);
    Add_Background("menu_controls_side_panel_bg");
    Add_Text_Element("menu_controls_side_panel_title", Text(L10n::id_menu_controls_touch_side_panel_title), 2);
    Add_Legend_Entry("a", L10n::id_control_move, 0);
    Add_Legend_Entry("b", L10n::id_control_quick_attack, 1);
    Add_Legend_Entry("c", L10n::id_control_boost, 4);
    Add_Legend_Entry("d", L10n::id_control_minion, 3);
    Add_Legend_Entry("e", L10n::id_control_secondary_weapon, 2);
    Add_Legend_Entry("f", L10n::id_control_rage, 5);

    // Both option lists capture this pointer into the save's settings, so a choice changes the
    // settings at once.
    Control_Settings* controls = Controls_Of(services);
    const Tweak_DB* db = Get_Tweak_DB();
    if (controls) {
        // The range is -1 to 1: -1 is the player's own layout (NONE), and 0 and 1 are the two
        // table presets.
        preset_list = std::make_shared<Menu_Option_List>(
            this, "menu_general_line_1", L10n::id_menu_controls_touch_preset, []() { return Option_Range{-1, 1}; },
            [controls]() { return int32_t(controls->m_touch_control_preset_in_use); },
            [controls, db](Menu_Text& text, int32_t index) {
                // An index outside the range changes nothing and leaves the text as it was.
                if (index < -1 || index > 1) return;
                controls->m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id(index);
                // Without a tweak database a preset still gets written, but only the custom label
                // can be shown.
                if (index == -1 || !db) text.text = Text(L10n::id_menu_controls_touch_preset_custom);
                else text.text = Text(db->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id(index))->preset_name);
            });
        root.Add_Child(preset_list);
    }
    layout_button = Add_Button("menu_general_line_2", Text(L10n::id_menu_controls_touch_customize), 1);
    if (controls) {
        hud_list = std::make_shared<Menu_Option_List>(
            this, "menu_general_line_3", L10n::id_menu_controls_touch_hud, []() { return Option_Range{0, 1}; },
            [controls]() { return controls->m_show_touch_controls_on_hud ? 0 : 1; },
            [controls](Menu_Text& text, int32_t index) {
                controls->m_show_touch_controls_on_hud = index == 0;
                text.text = Text(index == 0 ? L10n::id_menu_controls_touch_hud_show : L10n::id_menu_controls_touch_hud_hide);
            });
        root.Add_Child(hud_list);
    }
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Touch_Controls_Screen::Release() {
    preview_renderer.reset();
    preview_list.reset();
    Menu_Page::Release();
}

// preview_shown is cleared first so Render draws only a preview built this frame, for example
// never while the framebuffer has no height.
void Touch_Controls_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    const Tweak_DB* db = Get_Tweak_DB();
    Control_Settings* controls = Controls_Of(services);
    preview_shown = false;
    if (preview_list && services && db && controls && Get_Preview_Rect(services->screen_size, preview_rect)) {
        // Clearing here also drops a list left over from a frame whose Render did not run.
        preview_list->Clear();
        // The temporary Page_Resolution supplies the screen size, Get_Touch_Control_Layout chooses
        // the preset or the custom layout, and the rings are mapped into preview_rect.
        Draw_Touch_Controls(Page_Resolution(services->screen_size), *db, Get_Touch_Control_Layout(*db, *controls), preview_rect,
                            *preview_list);
        const glm::vec4 white(1.0f);
        // A white outline of the preview rectangle is added after the rings.
        preview_list->Add_Locked({VECTOR_RECTANGLE, preview_rect.min.x, preview_rect.min.y, preview_rect.max.x,
                                  preview_rect.max.y, white, white, 0.0f, preview_list->line_width, 0, {}});
        preview_shown = true;
    }
    // The layout button pushes the editor; its edits are saved when this page's Deactivate calls
    // save.
    if (layout_button && layout_button->activated)
        Request_Push(Create_Touch_Layout_Editor_Screen(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

void Touch_Controls_Screen::Render(Screen_Compositor* compositor) {
    // The menu is drawn first so the preview lies on top of it.
    Menu_Page::Render(compositor);
    const Menu_Services* services = Get_Services();
    if (!preview_shown || !preview_renderer || !preview_list || !services) return;
    const Scissor_Box box = Preview_Scissor_Box(services->screen_size, preview_rect);
    // The scissor keeps rings that reach past the preview rectangle from showing; it is turned off
    // again so later drawing is not clipped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    preview_renderer->Render(View_Matrix(Aspect(services->screen_size)), preview_list->primitives, preview_list->Size());
    glDisable(GL_SCISSOR_TEST);
    // The list is cleared and the flag dropped so nothing is drawn a second time.
    preview_list->Clear();
    preview_shown = false;
}

void Touch_Controls_Screen::Deactivate() {
    const Menu_Services* services = Get_Services();
    // Writes the settings that the lists and the editor changed in memory, but only if the
    // services provide a save callback.
    if (services && services->save) services->save();
}

// Layout editor ---------------------------------------------------------

float Snap_To_Grid_Value(float value, float spacing) {
    // A spacing below the minimum, or NaN, leaves the value as it is.
    if (!(spacing >= TOUCH_GRID_MIN_SPACING)) return value;
    // Rounds half up: spacing 0.1 turns 0.14 into 0.1 and -0.26 into -0.3.
    return spacing * std::floor(value / spacing + 0.5f);
}

Touch_Layout_Editor_Screen::Touch_Layout_Editor_Screen(const Menu_Services* services) : Menu_Page(services) {}
Touch_Layout_Editor_Screen::~Touch_Layout_Editor_Screen() = default;

// Indexes only the custom layout, so preset records are never edited. Null for an index outside
// 0..5 or when there is no save.
Touch_Control_Config* Touch_Layout_Editor_Screen::Control(int32_t index) const {
    Control_Settings* controls = Controls_Of(Get_Services());
    if (!controls || index < 0 || index >= TOUCH_EDITOR_CONTROLS) return nullptr;
    Touch_Control_Layout_Config& layout = controls->m_custom_touch_control_layout;
    Touch_Control_Config* order[TOUCH_EDITOR_CONTROLS] = {&layout.stick_move,           &layout.button_action_quick,
                                                          &layout.button_action_weapon, &layout.button_action_minion,
                                                          &layout.button_action_boost,  &layout.button_action_rage};
    return order[index];
}

void Touch_Layout_Editor_Screen::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    const Resource_Handle flat = services ? services->flat_shader : Resource_Handle();
    editor_renderer = std::make_unique<Vector_Renderer>(flat, TOUCH_RENDERER_QUADS);
    // Update sets the line width again each frame, so a changed tweak takes effect without
    // rebuilding.
    editor_list = std::make_unique<Vector_List>(menu__screen_controls_layout__grid_line_width);
    background_batch = std::make_unique<Sprite_Batch_2D>(services ? services->sprite_shader : Resource_Handle());
    Resource_Handle white;
    // The default handle is kept when the services offer no texture lookup.
    if (services && services->find_texture) white = services->find_texture(Assets::gfx_white_tex);
    const Sprite_Frame frame = Sprite_Frame::From_Texture(white, glm::vec2(0.5f));
    background_node = background_batch->tree.Alloc_Node(&frame, true);
    if (background_node && services) {
        const float aspect = Aspect(services->screen_size);
        // The scales make the sprite cover the whole view, 2*aspect by 2 units: a frame 4 wide at
        // aspect 1.5 gets scale 0.75. A zero-size frame keeps scale 1.
        background_node->scale_x = frame.width > 0.0f ? 2.0f * aspect / frame.width : 1.0f;
        background_node->scale_y = frame.height > 0.0f ? 2.0f / frame.height : 1.0f;
        const glm::vec4 c = services->style.default_bg_slab_color;
        background_node->r = c.x;
        background_node->g = c.y;
        background_node->b = c.z;
        background_node->a = c.w;
    }

    Add_Text_Element("menu_general_header", Text(L10n::id_menu_controls_touch_custom_title), 0);
    // The first call creates the labels; later calls from Update only move them.
    Place_Control_Labels();
    Add_Text_Element("menu_controls_layout_instructions", Text(L10n::id_menu_controls_touch_custom_instructions), 2);
    snap_list = std::make_shared<Menu_Option_List>(
        this, "menu_general_line_1", L10n::id_menu_controls_touch_custom_snap, []() { return Option_Range{0, 1}; },
        [this]() { return Snap_To_Grid; },
        [this](Menu_Text& text, int32_t index) {
            Snap_To_Grid = index;
            text.text = Text(index == 1 ? L10n::id_menu_enabled : L10n::id_menu_disabled);
        });
    root.Add_Child(snap_list);
    reset_button = Add_Button("menu_general_line_2", Text(L10n::id_menu_controls_touch_custom_reset), 1);
    back_button = Add_Button("menu_general_line_3", Text(L10n::id_menu_back), 1);
    // The handler captures this; Release clears it before anything it uses is freed.
    root.pointer_handler = [this](const Tracked_Pointer& pointer) { return Handle_Pointer(pointer); };
}

void Touch_Layout_Editor_Screen::Release() {
    // The handler goes first so no pointer event reaches a half-released page.
    root.pointer_handler = nullptr;
    // Emptied labels make Place_Control_Labels create new ones at the next Build.
    for (std::shared_ptr<Menu_Text>& label : control_labels) label.reset();
    // The node belongs to the batch's tree, so the pointer is dropped before the batch is freed.
    background_node = nullptr;
    background_batch.reset();
    editor_renderer.reset();
    editor_list.reset();
    Menu_Page::Release();
}

void Touch_Layout_Editor_Screen::Activate() {
    const Menu_Services* services = Get_Services();
    // Only done if the services offer clear_pointers.
    if (services && services->clear_pointers) services->clear_pointers();
}

void Touch_Layout_Editor_Screen::Place_Control_Labels() {
    const Menu_Services* services = Get_Services();
    const float aspect = services ? Aspect(services->screen_size) : 1.0f;
    // Label order; the control index is that of Control().
    const struct {
        int32_t control;
        int32_t name;
    } labels[TOUCH_EDITOR_CONTROLS] = {{0, L10n::id_control_move},  {1, L10n::id_control_quick_attack},
                                       {4, L10n::id_control_boost}, {5, L10n::id_control_rage},
                                       {3, L10n::id_control_minion}, {2, L10n::id_control_secondary_weapon}};
    // A label is moved to its control's anchor in view units; without a save the labels stay where
    // they were made.
    for (int32_t i = 0; i < TOUCH_EDITOR_CONTROLS; ++i) {
        if (!control_labels[i])
            control_labels[i] = Add_Text_Element("menu_controls_layout_control_id", Text(labels[i].name), 2);
        const Touch_Control_Config* control = Control(labels[i].control);
        if (!control) continue;
        const glm::vec2 anchor = Anchor(*control, aspect);
        control_labels[i]->x = anchor.x;
        control_labels[i]->y = anchor.y;
    }
}

bool Touch_Layout_Editor_Screen::Handle_Pointer(const Tracked_Pointer& pointer) {
    const Menu_Services* services = Get_Services();
    Control_Settings* controls = Controls_Of(services);
    const float aspect = services ? Aspect(services->screen_size) : 1.0f;
    // Drag_State 0 means no drag, and 1 means selected_control follows drag_pointer.
    if (Drag_State == 0) {
        // Menu widgets get the pointer first, and a pointer they do not take is still reported as
        // handled.
        if (root.Handle_Pointer_As_Group(pointer)) return true;
        // Only a newly pressed pointer can grab a control, so a touch sliding onto one does
        // nothing.
        if (pointer.state != POINTER_NEW) return true;
        float best = FLT_MAX;
        int32_t candidate = -1;
        for (int32_t i = 0; i < TOUCH_EDITOR_CONTROLS; ++i) {
            const Touch_Control_Config* control = Control(i);
            // Control returns null only without a save, and then it does so for every index.
            if (!control) break;
            const glm::vec2 d = pointer.start - Anchor(*control, aspect);
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            // A control can be grabbed within its touch radius plus 0.1 of its anchor: at radius
            // 0.2, a press 0.25 away still grabs it. Of overlapping controls, the closest wins.
            if (distance <= control->touch_radius + 0.1f && distance < best) {
                best = distance;
                candidate = i;
            }
        }
        if (candidate < 0) return true;
        Drag_State = 1;
        drag_pointer = pointer.id;
        selected_control = candidate;
        // The offset keeps the grabbed point under the finger, so the control does not jump to the
        // pointer.
        drag_offset = Anchor(*Control(candidate), aspect) - pointer.start;
        return true;
    }
    // From the first grab on the game uses the player's own layout.
    if (controls) controls->m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::NONE;
    // Other pointers still reach the widgets while a control is being dragged.
    if (pointer.id != drag_pointer) {
        root.Handle_Pointer_As_Group(pointer);
        return true;
    }
    Touch_Control_Config* control = Control(selected_control);
    if (control) {
        if (control->x_coord_mode != Touch_Control_X_Coord_Mode::xmode_raw) {
            // It no longer hangs off a screen edge: where it is dropped is where it stays.
            control->mode_pos = Anchor(*control, aspect);
            control->x_coord_mode = Touch_Control_X_Coord_Mode::xmode_raw;
        }
        // In raw mode the dragged position replaces mode_pos outright; the conversion above
        // matters only for the mode switch.
        control->mode_pos = pointer.position + drag_offset;
        const float spacing = menu__screen_controls_layout__grid_spacing;
        // Snapping needs both the option and a usable spacing, as for the grid.
        if (Snap_To_Grid && spacing >= TOUCH_GRID_MIN_SPACING) {
            control->mode_pos.x = Snap_To_Grid_Value(control->mode_pos.x, spacing);
            control->mode_pos.y = Snap_To_Grid_Value(control->mode_pos.y, spacing);
        }
    }
    // The release's position is applied before the drag ends, so the drop point is kept.
    if (pointer.state == POINTER_RELEASED) {
        Drag_State = 0;
        drag_pointer = -1;
    }
    return true;
}

int32_t Touch_Layout_Editor_Screen::Add_Grid(float aspect) {
    const float s = menu__screen_controls_layout__grid_spacing;
    // Below the minimum spacing there is no grid; small_spacing_reported keeps the log to one line
    // for the page's life.
    if (!(s >= TOUCH_GRID_MIN_SPACING)) {
        if (!small_spacing_reported) {
            small_spacing_reported = true;
            Log_Message("Touch_Layout_Editor_Screen: grid spacing %f is below %.2f; no grid and no snapping.", double(s),
                        double(TOUCH_GRID_MIN_SPACING));
        }
        return 0;
    }
    const glm::vec4 colour = menu__screen_controls_layout__grid_color;
    const float width = editor_list->line_width;
    int32_t added = 0;
    // With a positive s this is 1 + floor(2/s): s 0.25 gives 9 rows, y from -1 to 1 in steps of
    // 0.25.
    const int32_t rows = 1 - int32_t(std::trunc(-2.0f / s));
    // added counts rows and columns together, so the total stops at TOUCH_GRID_MAX_LINES.
    for (int32_t i = 0; i < rows && added < TOUCH_GRID_MAX_LINES; ++i, ++added) {
        const float y = float(i) * s - 1.0f;
        editor_list->Add_Locked({VECTOR_LINE, -aspect, y, aspect, y, colour, colour, 0.0f, width, 0, {}});
    }
    // The columns are centred on x = 0: aspect 1.5 and s 0.25 give 13 columns, x from -1.5 to 1.5.
    const int32_t columns = 1 - int32_t(std::trunc(-2.0f * aspect / s));
    for (int32_t i = 0; i < columns && added < TOUCH_GRID_MAX_LINES; ++i, ++added) {
        const float x = float(i) * s - float(columns - 1) * s / 2.0f;
        editor_list->Add_Locked({VECTOR_LINE, x, -1.0f, x, 1.0f, colour, colour, 0.0f, width, 0, {}});
    }
    return added;
}

void Touch_Layout_Editor_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    if (!editor_list || !services) return;
    // A drag only ends with a release event, so a pointer lost without one would otherwise leave
    // the control stuck to it.
    if (Drag_State == 1) {
        // A pointer that vanished without a release (the window lost it) ends its drag.
        bool tracked = false;
        for (int32_t i = 0; pointers && i < pointer_count; ++i) tracked |= pointers[i].id == drag_pointer;
        if (!tracked) {
            Log_Message("Touch_Layout_Editor_Screen: pointer %d is gone without a release; the drag ends.",
                        int(drag_pointer));
            Drag_State = 0;
            drag_pointer = -1;
        }
    }
    const float aspect = Aspect(services->screen_size);
    editor_list->line_width = menu__screen_controls_layout__grid_line_width;
    // The grid is added before the rings, so the rings are drawn over it.
    if (Snap_To_Grid) Add_Grid(aspect);
    const Tweak_DB* db = Get_Tweak_DB();
    Control_Settings* controls = Controls_Of(services);
    if (db && controls)
        Draw_Touch_Controls(Page_Resolution(services->screen_size), *db, controls->m_custom_touch_control_layout, Whole_View(aspect),
                            *editor_list);
    // Labels are placed after the drag has moved the controls this frame.
    Place_Control_Labels();
    // Reset copies the large-screen preset into the custom layout and leaves the preset in use as
    // it is.
    if (reset_button && reset_button->activated && db && controls)
        controls->m_custom_touch_control_layout =
            *db->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

void Touch_Layout_Editor_Screen::Render(Screen_Compositor* compositor) {
    const Menu_Services* services = Get_Services();
    if (services && background_batch && editor_renderer && editor_list) {
        const float aspect = Aspect(services->screen_size);
        // Background, grid and rings are drawn before the menu, so widgets and labels sit on top;
        // the list is then cleared for the next Update to refill.
        background_batch->Update_Transforms(nullptr, true);
        background_batch->Draw_View(Whole_View(aspect));
        editor_renderer->Render(View_Matrix(aspect), editor_list->primitives, editor_list->Size());
        editor_list->Clear();
    }
    Menu_Page::Render(compositor);
}

// Both factories build pages with the constructor's default null services.
std::shared_ptr<Screen> Create_Touch_Controls_Screen() { return std::make_shared<Touch_Controls_Screen>(); }
std::shared_ptr<Screen> Create_Touch_Layout_Editor_Screen() { return std::make_shared<Touch_Layout_Editor_Screen>(); }
