#pragma once
// The gallery of memory pictures: the picture's own load group loads while its
// title shows, then the picture fades in inside a tinted frame and slowly zooms
// in. The player scrolls it with a stick, the arrow keys, the d-pad or by
// dragging, and goes back with the back button; the title leaves after a while.
#include <memory>

#include "engine/scene2d/sprite_database.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_page.h"

class Load_Group_Holder;

enum { MEMORY_PICTURE_COUNT = 5 };
enum Memory_Stone_State : int32_t { MEMORY_LOADING = 0, MEMORY_SHOWING = 1 };

// A picture drawn at its own place and scale, whatever the layout says: at
// scale 1 it is 2 x full_zoomed_aspect view units wide, centred on (x, y).
class Memory_Picture final : public Menu_Drawable {
public:
    explicit Memory_Picture(const Sprite_Frame& frame_) : frame(frame_) {}
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* transform) override;
    Sprite_Frame frame;
};

// The scroll after one step: slows towards the nearer limit over its last
// `smooth_dist`, never past `clamp_y` (a negative limit counts as 0).
float Memory_Scroll_Step(float scroll, float input, float elapsed, float drag_delta, float speed, float clamp_y,
                         float smooth_dist);
// The zoom's scale and the fade's alpha at `t` seconds after the picture appeared.
float Memory_Zoom_Scale(float t, float zoom_time, float start_scale);
float Memory_Fade_Alpha(float t, float fade_time);

class Memory_Stone_Screen final : public Menu_Page {
public:
    explicit Memory_Stone_Screen(int32_t picture_index, const Menu_Services* services = nullptr);
    ~Memory_Stone_Screen() override;
    void Build() override;
    void Release() override;
    void Update(float dt) override;
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }
    const char* Get_Name() const override { return "memory"; }

    int32_t picture_index;
    std::shared_ptr<Load_Group_Holder> load_group;
    std::shared_ptr<Memory_Picture> picture, frame;
    std::shared_ptr<Menu_Text> title_text;
    std::shared_ptr<Menu_Sprite> title_highlight;
    float scroll = 0.0f;
    int32_t tracked_pointer_id = -1;  // no pointer has this id
    float drag_delta = 0.0f;
    int32_t state = MEMORY_LOADING;
    float state_time = 0.0f;
    bool picture_missing = false;  // the group loaded without the picture: title and back only
    glm::vec4 bg_color{1.0f};
    int32_t picture_asset = -1;

    // Adds the frame and the picture, still invisible, and starts showing them.
    void Show_Picture_From(const Resource_Handle& picture_texture, const Resource_Handle& frame_texture);

private:
    void Show_Picture();
    float Read_Scroll_Input() const;
};

std::shared_ptr<Screen> Create_Memory_Stone_Screen(int32_t picture_index);
