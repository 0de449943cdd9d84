#pragma once
// The touch-controls page (which layout, whether the HUD shows it, a live
// preview with a colour legend) and the layout editor it opens, where the player
// drags the six controls to new places, optionally snapped to a grid. The editor
// changes the player's own layout in the save and switches the game to it at
// the first grab; the touch-controls page has the save written when it stops
// being the top page.
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/reflection/engine_data_types.h"
#include "game/ui/menu_page.h"

class Menu_Option_List;
class Sprite_Batch_2D;
class Vector_Renderer;
struct Node_2D;
struct Tracked_Pointer;
struct Vector_List;
struct Touch_Control_Config;

enum { TOUCH_PREVIEW_PRIMITIVES = 1024 };

// The preview rectangle in view units, with the screen's proportions, centred
// on the layout tweaks (its centre moved onto a pixel row). False, and no
// preview, while the framebuffer has no height.
bool Get_Preview_Rect(glm::vec2 screen_size, Rect2D& rect);

// The scissor box (x, y from the bottom edge, width, height, in pixels) of a
// view rectangle, held to the framebuffer.
struct Scissor_Box {
    int32_t x, y, width, height;
};
Scissor_Box Preview_Scissor_Box(glm::vec2 screen_size, const Rect2D& rect);

class Touch_Controls_Screen final : public Menu_Page {
public:
    explicit Touch_Controls_Screen(const Menu_Services* services = nullptr);
    ~Touch_Controls_Screen() override;
    void Build() override;
    void Release() override;
    void Update(float dt) override;
    void Render(Screen_Compositor* compositor) override;
    void Deactivate() override;
    const char* Get_Name() const override { return "touch controls"; }

    void Add_Legend_Entry(const char* suffix, int32_t action_name, int32_t colour_id);

    std::shared_ptr<Menu_Button> layout_button;
    std::shared_ptr<Menu_Option_List> preset_list, hud_list;
    std::unique_ptr<Vector_Renderer> preview_renderer;
    std::unique_ptr<Vector_List> preview_list;
    bool preview_shown = false;  // this frame's list holds a preview
    Rect2D preview_rect{};
};

// Snaps a coordinate to the nearest multiple of the spacing, on either side of zero.
float Snap_To_Grid_Value(float value, float spacing);
// Grid spacing below this draws no grid and snaps nothing (logged once).
constexpr float TOUCH_GRID_MIN_SPACING = 0.01f;
// Lines of the grid at most, whatever the spacing and the screen's width.
enum { TOUCH_GRID_MAX_LINES = 960 };

enum { TOUCH_EDITOR_CONTROLS = 6 };

class Touch_Layout_Editor_Screen final : public Menu_Page {
public:
    explicit Touch_Layout_Editor_Screen(const Menu_Services* services = nullptr);
    ~Touch_Layout_Editor_Screen() override;
    void Build() override;
    void Release() override;
    void Activate() override;
    void Update(float dt) override;
    void Render(Screen_Compositor* compositor) override;
    const char* Get_Name() const override { return "touch layout editor"; }

    // The editor's handling of every pointer event of the page; always taken.
    bool Handle_Pointer(const Tracked_Pointer& pointer);
    void Place_Control_Labels();
    // The control in editing order (stick, quick, weapon, minion, boost, rage); null without a save.
    Touch_Control_Config* Control(int32_t index) const;
    // The grid lines of this frame into the editor list; their count.
    int32_t Add_Grid(float aspect);

    std::shared_ptr<Menu_Button> reset_button;
    std::shared_ptr<Menu_Option_List> snap_list;
    std::unique_ptr<Vector_Renderer> editor_renderer;
    std::unique_ptr<Vector_List> editor_list;
    std::unique_ptr<Sprite_Batch_2D> background_batch;
    Node_2D* background_node = nullptr;
    std::shared_ptr<Menu_Text> control_labels[TOUCH_EDITOR_CONTROLS];
    int32_t Snap_To_Grid = 0;
    int32_t Drag_State = 0;
    int32_t drag_pointer = -1;
    glm::vec2 drag_offset{0.0f};
    int32_t selected_control = -1;
    bool small_spacing_reported = false;
};

std::shared_ptr<Screen> Create_Touch_Controls_Screen();
std::shared_ptr<Screen> Create_Touch_Layout_Editor_Screen();
