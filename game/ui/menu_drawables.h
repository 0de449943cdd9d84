#pragma once
// What a menu page draws: drawables tagged with the hash of a layout item id,
// kept in draw lists and placed each frame by the item's key-framed animation
// ("in", then "idle"; "out" once their creator lets go). Positions are view
// units: 2 high (y -1 at the top), width/height x 2 wide, centred on 0.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/sprite_database.h"

class Menu_Draw_Context;
class Text_Font;
class Text_Appear_Effect;

struct Item_Transform {
    float x = 0.0f, y = 0.0f;  // centre
    float w = 1.0f, h = 1.0f;
    float rotation = 0.0f;  // radians
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct Menu_Draw_Params {
    Menu_Draw_Context* context = nullptr;
    const Menu_Layout::Page* layout = nullptr;
    float screen_width = 0.0f;  // pixels
    float screen_height = 0.0f;
    float elapsed = 0.0f;
};

// Animation ids the layout uses.
uint32_t Menu_Animation_In();
uint32_t Menu_Animation_Idle();
uint32_t Menu_Animation_Out();

// A layout whose size is missing or not positive cannot place anything: false
// (logged once per page record).
bool Menu_Layout_Is_Usable(const Menu_Layout::Page& layout);
const Menu_Layout::Item* Find_Layout_Item(const Menu_Layout::Page& layout, uint32_t hashed_id);
const Menu_Layout::Item_Animation* Find_Item_Animation(const Menu_Layout::Item& item, uint32_t hashed_id);

// Places `transform` by the animation at `time` (clamped to its length). An
// empty key list leaves its part of the transform as it was; false (transform
// untouched) without an animation or without a usable layout and screen.
bool Evaluate_Item_Animation(float time, float screen_width, float screen_height, const Menu_Layout::Page& layout,
                             const Menu_Layout::Item_Animation* animation, float stretch_x, float stretch_y,
                             Item_Transform& transform);

class Menu_Drawable {
public:
    virtual ~Menu_Drawable() = default;
    virtual bool Is_Draw_List() const { return false; }
    // The base draws nothing; its bounds are the box around the turned rectangle.
    virtual void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform);

    // Hashes the layout item id.
    void Set_Item_Id(const char* id);

    float x = 0.0f, y = 0.0f;  // added to the item position
    float scale_x = 1.0f, scale_y = 1.0f;
    float rotation = 0.0f;  // added by sprites
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    // Non-zero: the item position follows the screen's width (height) rather
    // than the layout fitted into the screen.
    float stretch_x = 0.0f, stretch_y = 0.0f;
    uint8_t visible = 1;  // 0: evaluated, not drawn
    int32_t order = 0;    // within a layer, lower first (further back)
    float speed = 1.0f;
    float time = 0.0f;
    uint32_t item_id = 0;    // 0: no item
    uint32_t animation = 0;  // 0: not chosen yet
    Rect2D bounds{glm::vec2(0.0f), glm::vec2(0.0f)};
    uint8_t missing_logged = 0;  // the item was looked for in vain and said so
};

using Menu_Drawable_Callback = std::function<void(Menu_Drawable&)>;

class Menu_Touch_Area : public Menu_Drawable {
public:
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) override;
    Menu_Drawable_Callback on_draw;
};

enum Menu_Fit_Mode : int32_t { MENU_FIT_STRETCH = 0, MENU_FIT_BY_HEIGHT = 1, MENU_FIT_BY_WIDTH = 2 };

class Menu_Sprite : public Menu_Drawable {
public:
    Menu_Sprite() = default;
    Menu_Sprite(const Sprite_Frame& frame_, int32_t fit_mode_) : fit_mode(fit_mode_), frame(frame_) {}
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) override;

    Menu_Drawable_Callback on_draw;
    int32_t blend_mode = bm_alpha_premult;
    int32_t fit_mode = MENU_FIT_STRETCH;
    float x_factor = 1.0f;
    Sprite_Frame frame;
    int32_t horizontal_alignment = 0;  // -1 left edges meet, 1 right edges meet
};

class Menu_Text : public Menu_Drawable {
public:
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) override;
    void Set_Effect(std::shared_ptr<Text_Appear_Effect> effect_) { effect = std::move(effect_); }

    Menu_Drawable_Callback on_draw;
    const Text_Font* font = nullptr;
    int32_t blend_mode = bm_alpha_premult;
    std::string text;
    uint8_t wrap = 0;
    int32_t horizontal_alignment = 0;  // -1 left, 0 centre, 1 right
    int32_t vertical_alignment = 0;    // -1 top, 0 centre, 1 bottom
    std::shared_ptr<Text_Appear_Effect> effect;
};

class Menu_Draw_List : public Menu_Drawable {
public:
    bool Is_Draw_List() const override { return true; }
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) override;
    // Resets the drawable's animation to none chosen and appends it.
    void Add(std::shared_ptr<Menu_Drawable> drawable);
    // `prune` (the root list): entries their creators let go play "out" and then
    // leave the list; a nested list keeps its entries.
    void Draw_Entries(const Menu_Draw_Params& params, bool prune);
    // Steps 1 to 6 of an entry's frame: evaluate and draw, no time, no pruning.
    void Draw_Entry_Once(const Menu_Draw_Params& params, Menu_Drawable& entry);

    std::vector<std::shared_ptr<Menu_Drawable>> entries;
    uint8_t dirty = 0;

private:
    void Sort(const Menu_Layout::Page* layout);
    // True when the entry has finished and may be pruned.
    bool Draw_Entry(const Menu_Draw_Params& params, const std::shared_ptr<Menu_Drawable>& entry, bool advance,
                    bool root_list);
};

// The page's root: the layout, its draw context and the root list.
class Menu_Layout_Instance {
public:
    // `layout`'s data is a Menu_Layout::Page (empty or unloaded: nothing is placed).
    Menu_Layout_Instance(Resource_Handle layout, Menu_Draw_Context* context, glm::vec2 screen_size);

    // Added to the root list; with an item id drawn once at once, so its bounds
    // are known before the first frame.
    void Add(std::shared_ptr<Menu_Drawable> drawable);
    void Draw(float elapsed);

    const Menu_Layout::Page* Get_Layout() const;
    Menu_Draw_Params Make_Params(float elapsed) const;

    Resource_Handle layout;
    Menu_Draw_Context* context;
    Menu_Draw_List root;
    glm::vec2 screen_size;
};
