#pragma once
// The open screens, bottom to top. Only the top screen is updated; screens are
// drawn bottom to top where the one above lets them show through. Screens change
// the stack only by leaving a Screen_Request, which the stack carries out after
// the top screen's update, with a black fade or the strip effect between the old
// and the new picture. Also keeps the menu background world behind the screens
// that want it, and draws the game's own cursor over everything. Main thread only.
#include "game/ui/screen.h"
#include "game/ui/screen_fade.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Main_Game_Context;
class Menu_Background_World;
class Menu_Transition_Effect;
class Sprite_Batch_2D;
struct Node_2D;

enum { SCREEN_STACK_CAPACITY = 16 };
enum : int32_t { CURSOR_KIND_MENU = 0, CURSOR_KIND_GAME = 1 };

struct Input_Idle_Times {
    float keys;
    float pointer;
    float gamepad;
};

class Screen_Stack {
public:
    explicit Screen_Stack(Main_Game_Context* context);
    virtual ~Screen_Stack();
    Screen_Stack(const Screen_Stack&) = delete;
    Screen_Stack& operator=(const Screen_Stack&) = delete;

    // Applies at once without a fade-out; the new screen fades in.
    virtual void Push(std::shared_ptr<Screen> screen);
    // The effects, once the boot group is loaded.
    virtual void Init();
    virtual void Update(float dt);
    virtual void Render();
    // Deactivates the top screen, then releases every screen, top first.
    virtual void Clear();
    virtual void Set_Cursor_Kind(int32_t kind);
    virtual Input_Idle_Times Get_Input_Idle_Times() const;

    int32_t Get_Screen_Count() const { return screen_count; }
    Screen* Get_Screen(int32_t index) const { return screens[index].get(); }
    Screen* Get_Top() const { return screen_count > 0 ? screens[screen_count - 1].get() : nullptr; }
    int32_t Get_Phase() const { return fade.phase; }
    float Get_Fade_Value() const { return fade_value; }
    bool Has_Background_World() const { return background_world != nullptr; }
    Menu_Background_World* Get_Background_World() const { return background_world.get(); }
    const Screen_Request& Get_Pending() const { return pending; }
    const Node_2D* Get_Cursor_Node() const { return cursor_node; }
    // The in-game effect weight of the screen at `index` in this frame.
    float Get_Composite_Weight(int32_t index) const;

private:
    void Apply_Request(const Screen_Request& request);
    void Apply_Pending();
    void Set_Fade_Visuals(float value);
    void Update_Cursor(float dt);
    void Render_Screens(bool capture);
    void Render_Screen(int32_t index, bool capture);
    void Draw_Batch(Sprite_Batch_2D& batch);
    void Set_Sprite_Batch(std::unique_ptr<Sprite_Batch_2D> batch);

    Main_Game_Context* context;
    std::shared_ptr<Screen> screens[SCREEN_STACK_CAPACITY];
    int32_t screen_count = 0;
    Screen_Request pending;
    std::unique_ptr<Menu_Background_World> background_world;
    std::unique_ptr<Menu_Transition_Effect> transition_effect;
    std::unique_ptr<Sprite_Batch_2D> fade_batch;
    Node_2D* fade_node = nullptr;
    Screen_Fade fade;
    int32_t visual = SCREEN_VISUAL_BLACK_FADE;
    int32_t pushed_count = 0;
    float fade_value = 0.0f;
    float idle_keys = 9999.0f;
    float idle_pointer = 9999.0f;
    float idle_gamepad = 9999.0f;
    std::unique_ptr<Sprite_Batch_2D> cursor_batch;
    Node_2D* cursor_node = nullptr;
    int32_t cursor_kind = CURSOR_KIND_MENU;
    float cursor_still_time = 999.0f;
    glm::vec2 cursor_last_position{-200000.0f, -200000.0f};
};
