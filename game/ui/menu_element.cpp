/*
 * Dispatches one frame of menu input through a tree of elements. Groups keep up to
 * MENU_GROUP_CAPACITY children in a fixed array, with a parallel array of captured pointer ids
 * that Add_Child, Remove_Child and Clear_Children keep in step. Buttons are groups that take
 * pointers inside their own bounds and raise touched and activated flags for the frame.
 * Menu_Navigation::Update runs a frame in a fixed order. Begin_Frame clears the flags, then
 * pointers are dispatched, then directions move the selection among the root's selectable direct
 * children, and End_Frame runs last so elements see flags set this frame.
 */
#include "game/ui/menu_element.h"

#include <glm/common.hpp>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "game/ui/menu_drawables.h"

namespace {

// Edges count as inside, so a point on the shared edge of two touching rectangles hits both.
bool Contains(const Rect2D& r, float x, float y) {
    return x >= r.min.x && x <= r.max.x && y >= r.min.y && y <= r.max.y;
}

// True only on the frame the button goes from up to down, so a held button acts once.
bool Went_Down(const Gamepad_State& pads, int32_t pad, int32_t button) {
    return pads.Current(pad).buttons[button] && !pads.Previous(pad).buttons[button];
}

}  // namespace

Menu_Element_Group::Menu_Element_Group(std::shared_ptr<Menu_Drawable> bound_drawable)
    : bound(std::move(bound_drawable)) {}

bool Menu_Element_Group::Add_Child(std::shared_ptr<Menu_Element> child, int32_t captured_pointer) {
    if (!child) return false;
    if (child_count >= MENU_GROUP_CAPACITY) {
        Log_Message("Menu_Element_Group: More than %d elements, element left out.", MENU_GROUP_CAPACITY);
        return false;
    }
    children[child_count] = std::move(child);
    captured_ids[child_count] = captured_pointer;
    ++child_count;
    // captured_count is kept equal to child_count by every add, remove and clear.
    captured_count = child_count;
    return true;
}

void Menu_Element_Group::Remove_Child(int32_t index) {
    if (index < 0 || index >= child_count) return;
    // Later children and their captures shift down together, so pointer ownership stays with the
    // right child; removing index 1 of 3 moves child 2 into slot 1.
    for (int32_t i = index; i + 1 < child_count; ++i) {
        children[i] = std::move(children[i + 1]);
        captured_ids[i] = captured_ids[i + 1];
    }
    --child_count;
    // This releases the removed child when it was last; otherwise the slot already holds a
    // moved-from pointer.
    children[child_count].reset();
    captured_count = child_count;
}

int32_t Menu_Element_Group::Find_Child(const Menu_Element* child) const {
    for (int32_t i = 0; i < child_count; ++i)
        if (children[i].get() == child) return i;
    return -1;
}

void Menu_Element_Group::Clear_Children() {
    for (int32_t i = child_count - 1; i >= 0; --i) children[i].reset();
    child_count = 0;
    captured_count = 0;
}

bool Menu_Element_Group::Handle_Pointer(const Tracked_Pointer& pointer) {
    int32_t capturer = -1;
    for (int32_t i = 0; i < child_count; ++i) {
        // A child already holding this pointer id gets it alone, even if it declines it now;
        // otherwise the first child that accepts it becomes the taker.
        if (captured_ids[i] != MENU_NO_CAPTURE && captured_ids[i] == pointer.id) {
            capturer = i;
            break;
        }
    }
    int32_t taker = -1;
    if (capturer >= 0) {
        if (children[capturer]->Handle_Pointer(pointer)) taker = capturer;
    } else {
        for (int32_t i = 0; i < child_count; ++i) {
            if (children[i]->Handle_Pointer(pointer)) {
                taker = i;
                break;
            }
        }
    }
    if (taker >= 0) captured_ids[taker] = pointer.id;
    // When a capturer declines, the pointer still counts as handled, so its siblings never see it;
    // false only when no child wanted it.
    if (taker < 0 && capturer < 0) return false;
    // On release every capture of this id is cleared, so the next press is offered to all children
    // again.
    if (pointer.state == POINTER_RELEASED) {
        for (int32_t i = 0; i < child_count; ++i)
            if (captured_ids[i] == pointer.id) captured_ids[i] = MENU_NO_CAPTURE;
    }
    return true;
}

void Menu_Element_Group::Begin_Frame(float elapsed) {
    for (int32_t i = 0; i < child_count; ++i) children[i]->Begin_Frame(elapsed);
}

void Menu_Element_Group::End_Frame(float elapsed) {
    for (int32_t i = 0; i < child_count; ++i) children[i]->End_Frame(elapsed);
}

Rect2D Menu_Element_Group::Get_Bounds() const {
    if (bound) return bound->bounds;
    if (child_count == 0) return Rect2D{glm::vec2(0.0f), glm::vec2(0.0f)};
    // The union starts from the first child rather than from zero, so the origin is not pulled in.
    Rect2D all = children[0]->Get_Bounds();
    for (int32_t i = 1; i < child_count; ++i) {
        const Rect2D r = children[i]->Get_Bounds();
        all.min = glm::min(all.min, r.min);
        all.max = glm::max(all.max, r.max);
    }
    return all;
}

Menu_Button::Menu_Button(std::shared_ptr<Menu_Drawable> bound_drawable, std::function<void()> on_activate)
    : Menu_Element_Group(std::move(bound_drawable)) {
    if (on_activate) callbacks.push_back(std::move(on_activate));
}

void Menu_Button::Activate() {
    for (const std::function<void()>& callback : callbacks) callback();
    activated = 1;
}

bool Menu_Button::Handle_Pointer(const Tracked_Pointer& pointer) {
    // The button keeps the pointer itself while inside its bounds; only POINTER_NEW activates, so
    // a held or moving pointer just marks touched.
    if (Contains(Get_Bounds(), pointer.position.x, pointer.position.y)) {
        touched = 1;
        if (pointer.state == POINTER_NEW) Activate();
        return true;
    }
    return Menu_Element_Group::Handle_Pointer(pointer);
}

void Menu_Button::On_Input(bool confirm, int32_t) {
    if (confirm) Activate();
}

void Menu_Button::Begin_Frame(float elapsed) {
    // Children reset first, then this button; the flags stay set from the event until the next
    // Begin_Frame, which is when pages read them.
    Menu_Element_Group::Begin_Frame(elapsed);
    touched = 0;
    activated = 0;
}

Rect2D Menu_Button::Get_Bounds() const {
    // Children are ignored here; an unbound button has empty bounds at the origin.
    return bound ? bound->bounds : Rect2D{glm::vec2(0.0f), glm::vec2(0.0f)};
}

Menu_Directions Read_Menu_Directions(const Keyboard_State* keyboard, const Gamepad_State* gamepads,
                                     uint8_t& stick_latch) {
    Menu_Directions d;
    if (gamepads) {
        bool any_deflected = false;
        // Pads are read in index order, so for each field a later pad's press overwrites an
        // earlier one's, and within a pad DOWN beats UP and RIGHT beats LEFT.
        for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad) {
            if (!gamepads->Is_Connected(pad)) continue;
            if (Went_Down(*gamepads, pad, GAMEPAD_DPAD_UP)) d.dy = -1;
            if (Went_Down(*gamepads, pad, GAMEPAD_DPAD_DOWN)) d.dy = 1;
            if (Went_Down(*gamepads, pad, GAMEPAD_DPAD_LEFT)) d.dx = -1;
            if (Went_Down(*gamepads, pad, GAMEPAD_DPAD_RIGHT)) d.dx = 1;
            if (Went_Down(*gamepads, pad, GAMEPAD_A)) d.confirm = true;
            if (Went_Down(*gamepads, pad, GAMEPAD_B) || Went_Down(*gamepads, pad, GAMEPAD_BACK)) d.back = true;

            const Gamepad_Pad& p = gamepads->Current(pad);
            const float axes[4] = {p.left_stick_x, p.left_stick_y, p.right_stick_x, p.right_stick_y};
            for (int32_t axis = 0; axis < 4; ++axis) {
                const float v = axes[axis];
                // The threshold is inclusive: 0.4 counts as centred, 0.41 as deflected.
                if (v >= -MENU_STICK_THRESHOLD && v <= MENU_STICK_THRESHOLD) continue;
                any_deflected = true;
                // Once latched, deflection only keeps the latch; so the first deflected axis moves
                // the selection, e.g. left_stick_y = -0.7 gives dy = -1 and latches.
                if (stick_latch) continue;
                const int32_t sign = v < 0.0f ? -1 : 1;
                if (axis % 2 == 0)
                    d.dx = sign;
                else
                    d.dy = sign;
                stick_latch = 1;
            }
        }
        // The latch clears only when every axis of every connected pad is centred, so a stick must
        // return before it moves the selection again.
        if (!any_deflected) stick_latch = 0;
    }
    if (keyboard) {
        // Keys are read after the pads and override them; UP is tested after DOWN, so both keys
        // give dy = -1.
        if (keyboard->Is_Pressed(KEY_DOWN)) d.dy = 1;
        if (keyboard->Is_Pressed(KEY_UP)) d.dy = -1;
        if (keyboard->Is_Pressed(KEY_LEFT)) d.dx = -1;
        if (keyboard->Is_Pressed(KEY_RIGHT)) d.dx = 1;
        if (keyboard->Is_Pressed(KEY_SPACE) || keyboard->Is_Pressed(KEY_ENTER)) d.confirm = true;
        if (keyboard->Is_Pressed(KEY_ESCAPE) || keyboard->Is_Pressed(KEY_BACKSPACE)) d.back = true;
    }
    return d;
}

bool Menu_Root_Group::Handle_Pointer(const Tracked_Pointer& pointer) {
    return pointer_handler ? pointer_handler(pointer) : Menu_Element_Group::Handle_Pointer(pointer);
}

void Menu_Root_Group::On_Input(bool confirm, int32_t direction) {
    if (input_handler) input_handler(confirm, direction);
    else Menu_Element_Group::On_Input(confirm, direction);
}

void Menu_Navigation::Update(const Menu_Input& input) {
    Menu_Element_Group* root = input.root;
    if (!root) return;
    const int32_t selected_before = selected_index;
    // Last frame's flags must be cleared before any pointer can set new ones.
    root->Begin_Frame(input.elapsed);
    for (int32_t i = 0; i < input.pointer_count; ++i) root->Handle_Pointer(input.pointers[i]);
    const Menu_Directions d = Read_Menu_Directions(input.keyboard, input.gamepads, stick_latch);

    // selected_index indexes this list of the root's selectable direct children, not
    // root->children; nested elements are never navigated.
    Menu_Element* candidates[MENU_GROUP_CAPACITY];
    int32_t n = 0;
    for (int32_t i = 0; i < root->child_count; ++i)
        if (root->children[i]->Is_Selectable()) candidates[n++] = root->children[i].get();

    // Hover selects only when the mouse moved, so a still cursor does not undo keyboard moves.
    if (input.mouse && input.mouse->moved) {
        for (int32_t i = 0; i < n; ++i) {
            if (i == selected_index) continue;
            if (Contains(candidates[i]->Get_Bounds(), input.mouse->x, input.mouse->y)) {
                selected_index = i;
                break;
            }
        }
    }

    if (n > 0) {
        // Wraps both ways and folds an index left from a longer list: with n = 3, 0 - 1 gives 2,
        // and a stale 4 with dy 0 gives 1.
        selected_index = ((selected_index + d.dy) % n + n) % n;
        Menu_Element* selected = candidates[selected_index];
        const Rect2D bounds = selected->Get_Bounds();
        highlight_x = 0.0f;
        highlight_y = (bounds.min.y + bounds.max.y) * 0.5f;
        // One action a frame: confirm comes before a sideways direction, which comes before back.
        if (d.confirm)
            selected->On_Input(true, 0);
        else if (d.dx != 0)
            selected->On_Input(false, d.dx);
        else if (d.back && input.back_button)
            input.back_button->On_Input(true, 0);
    } else if (d.confirm) {
        // With nothing selectable, confirm reaches the root, where a Menu_Root_Group input_handler
        // can take it.
        root->On_Input(true, 0);
    }

    highlight_visible = n > 0 ? 1 : 0;
    selection_changed = selected_index != selected_before ? 1 : 0;
    // End_Frame comes after all input so option lists can step on arrows activated this frame.
    root->End_Frame(input.elapsed);
}
