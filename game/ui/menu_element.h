#pragma once
// What the player can touch, click or select on a menu page: element groups,
// buttons and option lists. Each page has one root group whose direct children
// are its elements; Menu_Navigation turns one frame of keyboard, mouse, gamepad
// and pointer input into selection changes and activations, and pages read
// their buttons' activated flags afterwards. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reflection/engine_data_types.h"

struct Tracked_Pointer;
struct Keyboard_State;
struct Gamepad_State;
struct Mouse_State;
class Menu_Drawable;

class Menu_Element {
public:
    virtual ~Menu_Element() = default;
    virtual bool Handle_Pointer(const Tracked_Pointer& pointer) = 0;
    // Direction -1, 0 or 1.
    virtual void On_Input(bool confirm, int32_t direction) = 0;
    virtual bool Is_Selectable() const = 0;
    virtual void Begin_Frame(float elapsed) = 0;
    virtual void End_Frame(float elapsed) = 0;
    virtual Rect2D Get_Bounds() const = 0;
};

enum { MENU_GROUP_CAPACITY = 32, MENU_NO_CAPTURE = -1 };

class Menu_Element_Group : public Menu_Element {
public:
    Menu_Element_Group() = default;
    explicit Menu_Element_Group(std::shared_ptr<Menu_Drawable> bound_drawable);

    // Offered to the child that captured this pointer alone, else to each child
    // until one takes it; the taker captures the pointer until it is released.
    bool Handle_Pointer(const Tracked_Pointer& pointer) override;
    void On_Input(bool, int32_t) override {}
    bool Is_Selectable() const override { return false; }
    void Begin_Frame(float elapsed) override;
    void End_Frame(float elapsed) override;
    // The bound drawable's, else the union of the children's, else empty at 0.
    Rect2D Get_Bounds() const override;

    // Refused (logged) beyond 32 children.
    bool Add_Child(std::shared_ptr<Menu_Element> child, int32_t captured_pointer = MENU_NO_CAPTURE);
    // The others close up, keeping their pointer captures.
    void Remove_Child(int32_t index);
    int32_t Find_Child(const Menu_Element* child) const;
    void Clear_Children();

    std::shared_ptr<Menu_Drawable> bound;
    std::shared_ptr<Menu_Element> children[MENU_GROUP_CAPACITY];
    int32_t child_count = 0;
    int32_t captured_ids[MENU_GROUP_CAPACITY];
    int32_t captured_count = 0;
};

// A page's root group. A page with nothing to select (the title, the intro,
// the endings, the gallery) takes presses through these two handlers instead;
// unset, the root behaves as any group.
class Menu_Root_Group : public Menu_Element_Group {
public:
    bool Handle_Pointer(const Tracked_Pointer& pointer) override;
    void On_Input(bool confirm, int32_t direction) override;
    // What the root would do without a handler of its own.
    bool Handle_Pointer_As_Group(const Tracked_Pointer& pointer) { return Menu_Element_Group::Handle_Pointer(pointer); }

    std::function<bool(const Tracked_Pointer&)> pointer_handler;
    std::function<void(bool confirm, int32_t direction)> input_handler;
};

class Menu_Button : public Menu_Element_Group {
public:
    // `on_activate` (may be empty) is the first callback, the select sound.
    Menu_Button(std::shared_ptr<Menu_Drawable> bound_drawable, std::function<void()> on_activate);

    // Inside the bounds (edges included): touched, and activated by a pointer
    // that went down this frame.
    bool Handle_Pointer(const Tracked_Pointer& pointer) override;
    void On_Input(bool confirm, int32_t direction) override;
    bool Is_Selectable() const override { return selectable != 0; }
    void Begin_Frame(float elapsed) override;
    Rect2D Get_Bounds() const override;

    void Activate();

    std::vector<std::function<void()>> callbacks;
    uint8_t selectable = 1;
    uint8_t touched = 0;    // a pointer was on the button this frame
    uint8_t activated = 0;  // the button fired this frame
};

struct Menu_Input {
    float elapsed = 0.0f;
    const Keyboard_State* keyboard = nullptr;
    const Gamepad_State* gamepads = nullptr;
    const Mouse_State* mouse = nullptr;  // positions in view units
    const Tracked_Pointer* pointers = nullptr;
    int32_t pointer_count = 0;
    Menu_Element_Group* root = nullptr;
    Menu_Element* back_button = nullptr;
};

// Gamepad stick deflection that counts as a direction.
constexpr float MENU_STICK_THRESHOLD = 0.4f;

struct Menu_Navigation {
    float highlight_x = 0.0f;
    float highlight_y = 0.0f;
    uint8_t highlight_visible = 0;
    uint8_t selection_changed = 0;
    uint8_t stick_latch = 0;      // a held stick moves the selection once
    int32_t selected_index = 0;   // into the selectable children

    void Update(const Menu_Input& input);
};

struct Menu_Directions {
    int32_t dx = 0;
    int32_t dy = 0;
    bool confirm = false;
    bool back = false;
};

// Gamepads first, then the keyboard, whose directions override theirs per axis.
// Updates the stick latch.
Menu_Directions Read_Menu_Directions(const Keyboard_State* keyboard, const Gamepad_State* gamepads,
                                     uint8_t& stick_latch);
