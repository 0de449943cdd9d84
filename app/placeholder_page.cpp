/*
 * Draws a menu page from lists of sprites and texts, each placed by the id of an item in the main
 * menu layout, and supplies simple menu pages for several screens. Build makes a sprite batch from
 * the boot bundle's sprite shader. Each Render finds the layout page and places every entry at its
 * item's idle box, one layer at a time from lowest to highest. It then counts the quads and draws
 * the whole view. Update hands on tracked pointers and confirms on any new key or button press.
 * The other pages only log their opening, except that level start moves to the game screen and
 * pause can abandon the level.
 */
#include "app/placeholder_page.h"

#include "app/app_interfaces.h"
#include "app/game_screen.h"
#include "app/main_game_context.h"
#include "engine/core/hash.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resource_bundle.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/text_font.h"
#include "game/schema/enums_assets.h"
#include "game/ui/menu_page.h"
#include "game/ui/sprite_batch_2d.h"

#include <algorithm>

namespace {

// Computed at compile time and compared with each layout animation's hashed id to find the resting
// pose.
constexpr uint32_t IDLE_ANIMATION_HASH = Djb2_Hash("idle");
// For example, a box 0.1 high gives text 0.08 high.
constexpr float TEXT_LINE_FRACTION = 0.8f;  // of the layout box's height

// Defaults used when the layout has no item of the id: a 0.5 by 0.1 box at the centre.
struct Layout_Box {
    glm::vec2 position{0.0f, 0.0f};  // view units, y down
    glm::vec2 size{0.5f, 0.1f};
};

// A 1920 by 1080 framebuffer gives 1.777…; with no graphics layer it is 16/9, and with a zero
// height it is 1.
float Aspect_Of(const Main_Game_Context& context) {
    if (!context.app || !context.app->graphics) return 16.0f / 9.0f;
    const glm::vec2 resolution = context.app->graphics->Get_Resolution();
    return resolution.y > 0.0f ? resolution.x / resolution.y : 1.0f;
}

// x runs from -aspect to aspect and y from -1 to 1, matching the view space the layout boxes are
// scaled into.
Rect2D Full_View(float aspect) { return Rect2D{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)}; }

// The resting (idle) place of a layout item; the centre of the view when the
// layout has no item of that id.
Layout_Box Find_Box(const Menu_Layout::Page* page, uint32_t element_id) {
    // Only the first item with the id is used (the break), and within it only the first key of
    // each idle position and size. A missing key keeps the default.
    Layout_Box box;
    // A zero or negative layout height would make to_view divide by zero, so the defaults are
    // returned.
    if (!page || page->layout_size.y <= 0.0f) return box;
    // The layout's height maps to 2 view units: a layout 1080 high scales a position of (540, 270)
    // to (1.0, 0.5).
    const float to_view = 2.0f / page->layout_size.y;
    for (const Menu_Layout::Item& item : page->layout_items) {
        if (item.hashed_id != element_id) continue;
        for (const Menu_Layout::Item_Animation& animation : item.animations) {
            if (animation.hashed_id != IDLE_ANIMATION_HASH) continue;
            if (!animation.properties.pos.empty()) box.position = animation.properties.pos[0].val * to_view;
            if (!animation.properties.size.empty()) box.size = animation.properties.size[0].val * to_view;
        }
        break;
    }
    return box;
}

// True on any nonzero word of the keyboard's pressed bits, or on a pad button that is down now and
// was not down the frame before; a button held since then does not count.
bool Any_Press(const App_Interfaces* app) {
    if (!app) return false;
    if (app->keyboard) {
        for (uint32_t word : app->keyboard->pressed)
            if (word) return true;
    }
    if (app->gamepads) {
        for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad) {
            const Gamepad_Pad& now = app->gamepads->Current(pad);
            const Gamepad_Pad& before = app->gamepads->Previous(pad);
            for (int32_t b = 0; b < GAMEPAD_BUTTON_COUNT; ++b)
                if (now.buttons[b] && !before.buttons[b]) return true;
        }
    }
    return false;
}

}  // namespace

Placeholder_Page::Placeholder_Page() = default;
Placeholder_Page::~Placeholder_Page() = default;

// Without a context or a boot bundle no batch is made, and Render then draws nothing.
void Placeholder_Page::Build() {
    if (context && context->boot_bundle)
        batch = std::make_unique<Sprite_Batch_2D>(context->boot_bundle->Get_Shader_Program(Assets::shaders_sprite_shader));
}

void Placeholder_Page::Release() {
    sprites.clear();
    texts.clear();
    batch.reset();
}

void Placeholder_Page::Update(float) {
    // Every tracked pointer of the frame goes to On_Pointer; any fresh press calls On_Confirm with
    // true.
    for (int32_t i = 0; i < pointer_count; ++i) On_Pointer(pointers[i]);
    if (context && Any_Press(context->app)) On_Confirm(true);
}

void Placeholder_Page::Render(Screen_Compositor*) {
    // Reset first, so it reads 0 on a frame that draws nothing.
    drawn_quads = 0;
    if (!batch || !context) return;
    const Resource_Handle layout_handle = context->main_bundle
                                              ? context->main_bundle->Get_Menu_Layout_Page(Assets::menu_main_menu_menu_layout)
                                              : Resource_Handle();
    const auto* page = layout_handle ? static_cast<const Menu_Layout::Page*>(layout_handle->data) : nullptr;
    Text_Font* font = context->font_set ? context->font_set->active[font_slot_menu] : nullptr;

    Frame_Node_Lists lists;
    lists.Init(&batch->tree);
    // Lower layers first, so higher ones draw over them.
    int32_t lowest = 0x7FFFFFFF, highest = -0x7FFFFFFF;
    for (const Placeholder_Sprite& s : sprites) lowest = std::min(lowest, s.layer), highest = std::max(highest, s.layer);
    for (const Placeholder_Text& t : texts) lowest = std::min(lowest, t.layer), highest = std::max(highest, t.layer);
    for (int32_t layer = lowest; layer <= highest; ++layer) {
        for (const Placeholder_Sprite& sprite : sprites) {
            // A frame with no width or height is skipped, since its size divides the box size
            // below.
            if (sprite.layer != layer || sprite.frame.width <= 0.0f || sprite.frame.height <= 0.0f) continue;
            const Layout_Box box = Find_Box(page, sprite.element_id);
            Node_2D* node = lists.Add_Sprite_Node(sprite.frame);
            if (!node) continue;
            // Layout positions are the centres of the boxes.
            node->pivot_x = 0.5f;
            node->pivot_y = 0.5f;
            node->x = box.position.x;
            node->y = box.position.y;
            // fit_mode 1 keeps the frame's shape with one scale, the smaller of the two. A 100 by
            // 50 frame in a 0.5 by 0.1 box gets 0.002 both ways; any other mode stretches it to
            // 0.005 by 0.002.
            const float fit = std::min(box.size.x / sprite.frame.width, box.size.y / sprite.frame.height);
            node->scale_x = sprite.fit_mode == 1 ? fit : box.size.x / sprite.frame.width;
            node->scale_y = sprite.fit_mode == 1 ? fit : box.size.y / sprite.frame.height;
            node->blend_mode = uint8_t(sprite.blend_mode);
        }
        for (const Placeholder_Text& text : texts) {
            if (text.layer != layer || !font || text.text.empty()) continue;
            const Layout_Box box = Find_Box(page, text.element_id);
            // Text is sized to the box height times TEXT_LINE_FRACTION, and the box width is
            // handed along with it.
            Node_2D* node = lists.Add_Text_Node(*font, text.text.c_str(), box.size.y * TEXT_LINE_FRACTION, 0, 0,
                                                bm_alpha_premult, box.size.x, nullptr);
            if (!node) continue;
            node->x = box.position.x;
            node->y = box.position.y;
        }
    }
    const float aspect = Aspect_Of(*context);
    batch->Update_Transforms(nullptr, true);
    // Counted after Update_Transforms, from the batch's commands, so drawn_quads holds this
    // frame's total.
    for (int32_t i = 0; i < batch->batch.command_count; ++i) drawn_quads += batch->batch.commands[i].quad_count;
    batch->Draw_View(Full_View(aspect));
    // The frame's nodes are cleared after drawing, so the next Render builds them afresh.
    lists.Clear();
}

Placeholder_Sprite& Placeholder_Page::Add_Sprite(const Placeholder_Sprite& sprite) {
    sprites.push_back(sprite);
    return sprites.back();
}

Placeholder_Text& Placeholder_Page::Add_Text(int32_t style) {
    // The new text gets only its style; the caller fills in the rest through the returned
    // reference.
    texts.push_back(Placeholder_Text{});
    texts.back().style = style;
    return texts.back();
}

bool Placeholder_Page::On_Pointer(const Tracked_Pointer&) { return false; }
void Placeholder_Page::On_Confirm(bool) {}

namespace {

// The menu pages not written yet: each an empty menu page meanwhile.
class Empty_Page final : public Menu_Page {
public:
    // The name pointer is kept, not copied, so it must outlive the page; every caller here passes
    // a string literal.
    Empty_Page(const char* name, int32_t background_mode) : name(name), background_mode(background_mode) {}
    void Build() override {
        Menu_Page::Build();
        Log_Message("Menu page '%s' opened.", name);
    }
    int32_t Get_Background_Mode() const override { return background_mode; }

private:
    const char* name;
    int32_t background_mode;
};

}  // namespace

// Each of these pages only logs its opening, over the menu-world background.
std::shared_ptr<Screen> Create_Main_Menu_Screen() { return std::make_shared<Empty_Page>("main menu", SCREEN_BACKGROUND_MENU_WORLD); }
std::shared_ptr<Screen> Create_Options_Screen() { return std::make_shared<Empty_Page>("options", SCREEN_BACKGROUND_MENU_WORLD); }
std::shared_ptr<Screen> Create_Display_Options_Screen() {
    return std::make_shared<Empty_Page>("display options", SCREEN_BACKGROUND_MENU_WORLD);
}
namespace {

// Stands in for the level-start page: generates the slot's level and hands over
// to the game screen at once.
class Level_Start_Page final : public Menu_Page {
public:
    explicit Level_Start_Page(int32_t save_slot_) : save_slot(save_slot_) {}
    void Build() override {
        Menu_Page::Build();
        Log_Message("Menu page 'level start' opened.");
    }
    // Acts only on the first update: it asks to be replaced by a game screen for the slot's level,
    // and started stops a repeat request on later updates.
    void Update(float dt) override {
        Menu_Page::Update(dt);
        if (started) return;
        started = true;
        Screen_Request request = Screen_Request::Make_Replace(
            Create_Game_Screen(Make_Level_Start_Params(*context, save_slot)), SCREEN_TRANSITION_SWITCH_FADE_IN);
        request.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(request);
    }
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }

private:
    int32_t save_slot;
    bool started = false;
};

class Pause_Page final : public Menu_Page {
public:
    // The flag belongs to whoever opened the pause page; holding it weakly means that owner may go
    // first.
    Pause_Page(int32_t variant_, std::weak_ptr<bool> abandon_) : variant(variant_), abandon(std::move(abandon_)) {}
    void Build() override {
        Menu_Page::Build();
        Log_Message("Menu page 'pause %d' opened.", int(variant));
    }
    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OVERLAY; }
    // Sets the flag only if its owner still exists, then asks to pop this one page with a fade out
    // over black.
    void Abandon() {
        if (const std::shared_ptr<bool> flag = abandon.lock()) *flag = true;
        Screen_Request request = Screen_Request::Make_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY);
        request.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(request);
    }

private:
    int32_t variant;
    std::weak_ptr<bool> abandon;
};

}  // namespace

std::shared_ptr<Screen> Create_Level_Start_Screen(int32_t save_slot) {
    return std::make_shared<Level_Start_Page>(save_slot);
}

// Only the variant and the abandon flag are used; the level parameters and status are ignored.
std::shared_ptr<Screen> Create_Pause_Screen(int32_t variant, const Level_Start_Params&,
                                            const Game_Results_Persistent_Status&, std::weak_ptr<bool> abandon_requested) {
    return std::make_shared<Pause_Page>(variant, std::move(abandon_requested));
}

// The button tip is an overlay, while the memory stone and ending pages below are opaque.
std::shared_ptr<Screen> Create_Button_Tip_Screen(int32_t) {
    return std::make_shared<Empty_Page>("button tip", SCREEN_BACKGROUND_OVERLAY);
}

std::shared_ptr<Screen> Create_Memory_Stone_Screen(int32_t) {
    return std::make_shared<Empty_Page>("memory stone", SCREEN_BACKGROUND_OPAQUE);
}

std::shared_ptr<Screen> Create_Ending_Screen(int32_t) {
    return std::make_shared<Empty_Page>("ending", SCREEN_BACKGROUND_OPAQUE);
}

// Acts only when the screen is a pause page; any other screen is left alone.
void Abandon_Level(Screen& pause_page) {
    if (Pause_Page* page = dynamic_cast<Pause_Page*>(&pause_page)) page->Abandon();
}
