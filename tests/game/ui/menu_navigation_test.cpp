// Navigation by keys, d-pad, stick, mouse and pointers over a root group of
// buttons with known bounds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_element.h"
#include "game/ui/menu_test_support.h"

namespace {

using menu_test::Press;
using menu_test::Release_Keys;

// Five children go into the root in order: three buttons, a plain group and the back button. The
// tests expect key, pad and stick moves to cycle through the three buttons only, so selected_index
// stays within 0 to 2.
class Menu_Navigation_Test : public ::testing::Test {
protected:
    // Three buttons stacked at y -0.5, 0, 0.5 (0.4 high, 1 wide), a static text group, a back button.
    void SetUp() override {
        // Button i is centred at y = -0.5 + 0.5·i, so the centres are -0.5, 0 and 0.5. With areas
        // 0.4 high the spans are -0.7..-0.3, -0.2..0.2 and 0.3..0.7, which leaves 0.1 gaps between
        // them.
        for (int i = 0; i < 3; ++i) buttons[i] = Add_Button(-0.5f + 0.5f * float(i), &presses[i]);
        root.Add_Child(std::make_shared<Menu_Element_Group>(Area(0.9f)));
        // The back button sits at y 2.0, away from the stack. selectable = 0 keeps it out of the
        // move cycle, so it is reached only through input.back_button.
        back = std::make_shared<Menu_Button>(Area(2.0f), [this] { ++back_presses; });
        back->selectable = 0;
        root.Add_Child(back);
        input.root = &root;
        input.back_button = back.get();
    }
    // Area(0.5) gives x -0.5..0.5 and y 0.3..0.7; the tests choose their mouse and pointer
    // positions against these bounds.
    static std::shared_ptr<Menu_Drawable> Area(float y) {
        auto area = std::make_shared<Menu_Touch_Area>();
        area->bounds = Rect2D{glm::vec2(-0.5f, y - 0.2f), glm::vec2(0.5f, y + 0.2f)};
        return area;
    }
    std::shared_ptr<Menu_Button> Add_Button(float y, int* counter) {
        auto button = std::make_shared<Menu_Button>(Area(y), [counter] { ++*counter; });
        root.Add_Child(button);
        return button;
    }
    // Presses are cleared after each update, so a Press counts for exactly one Frame. The pad
    // state has two buffers: after the update the index flips and the new current pad copies the
    // old one. A button left set therefore stays set in both buffers, and the next Frame sees it
    // held rather than newly pressed.
    void Frame() {
        input.keyboard = &keyboard;
        input.gamepads = &pads;
        navigation.Update(input);
        Release_Keys(keyboard);
        pads.current = 1 - pads.current;
        pads.pads[pads.current][0] = pads.pads[1 - pads.current][0];
    }
    // Writes go to the buffer that the next Frame reads as current.
    Gamepad_Pad& Pad() { return pads.pads[pads.current][0]; }

    Menu_Element_Group root;
    std::shared_ptr<Menu_Button> buttons[3];
    std::shared_ptr<Menu_Button> back;
    int presses[3] = {};
    int back_presses = 0;
    Keyboard_State keyboard;
    Gamepad_State pads;
    Menu_Input input;
    Menu_Navigation navigation;
};

// Up from 0 wraps to 2 and Down from 2 wraps to 0. The first step presses nothing, so the initial
// selection of 0 reports no change while the highlight already shows at y -0.5.
TEST_F(Menu_Navigation_Test, Keys_Wrap_Around) {
    struct Step {
        int key;
        int selected;
        bool changed;
    };
    const Step steps[] = {{-1, 0, false},     {KEY_DOWN, 1, true}, {KEY_DOWN, 2, true},
                          {KEY_DOWN, 0, true}, {KEY_UP, 2, true},   {KEY_UP, 1, true}};
    for (const Step& s : steps) {
        if (s.key >= 0) Press(keyboard, s.key);
        Frame();
        EXPECT_EQ(navigation.selected_index, s.selected);
        EXPECT_EQ(navigation.selection_changed != 0, s.changed);
        EXPECT_TRUE(navigation.highlight_visible);
        EXPECT_NEAR(navigation.highlight_y, -0.5f + 0.5f * float(s.selected), 1e-5f);
    }
}

// Down alone from 0 would give 1, so a result of 2 shows that Up won and wrapped. With Enter and
// Right pressed together, the third button is pressed once, and its activated flag lasts only for
// the frame of the press.
TEST_F(Menu_Navigation_Test, Up_Beats_Down_And_Confirm_Beats_A_Direction) {
    Press(keyboard, KEY_DOWN);
    Press(keyboard, KEY_UP);
    Frame();
    EXPECT_EQ(navigation.selected_index, 2);
    Press(keyboard, KEY_ENTER);
    Press(keyboard, KEY_RIGHT);
    Frame();
    EXPECT_EQ(presses[2], 1);
    EXPECT_TRUE(buttons[2]->activated);
    Frame();
    EXPECT_FALSE(buttons[2]->activated);  // a new frame clears it
}

// Escape goes to the back button, not to the selected first button. The pad needs connected set
// before B counts. On the third frame B is still set in both buffers, so there is no new edge and
// no third press.
TEST_F(Menu_Navigation_Test, Back_Presses_The_Back_Button) {
    Press(keyboard, KEY_ESCAPE);
    Frame();
    EXPECT_EQ(back_presses, 1);
    EXPECT_EQ(presses[0], 0);
    Pad().connected = true;
    Pad().buttons[GAMEPAD_B] = true;
    Frame();
    EXPECT_EQ(back_presses, 2);
    Frame();  // still held: no new press
    EXPECT_EQ(back_presses, 2);
}

// Positive stick y moves down here. Deflections of 0.5 and 0.9 count as past the threshold, and
// 0.3 counts as inside it. The latch clears only inside the threshold, so swinging from 0.5 to
// -0.5 does not move the selection again.
TEST_F(Menu_Navigation_Test, D_Pad_And_Stick_With_Latch) {
    Pad().connected = true;
    struct Step {
        float stick_y;
        bool dpad_down;
        int selected;
    };
    const Step steps[] = {
        {0.0f, true, 1},   // d-pad goes down once
        {0.0f, true, 1},   // held: nothing
        {0.9f, false, 2},  // stick deflected: one move
        {0.9f, false, 2},  // held: latched
        {0.3f, false, 2},  // back inside the threshold: latch clears
        {0.5f, false, 0},  // moves again, wrapping
        {-0.5f, false, 0}, // still deflected (other way): latched
    };
    for (const Step& s : steps) {
        Pad().left_stick_y = s.stick_y;
        Pad().buttons[GAMEPAD_DPAD_DOWN] = s.dpad_down;
        Frame();
        EXPECT_EQ(navigation.selected_index, s.selected) << "stick " << s.stick_y;
    }
}

TEST_F(Menu_Navigation_Test, Mouse_Selects_Then_Keys_Move_On) {
    Mouse_State mouse;
    mouse.moved = true;
    mouse.x = 0.1f;
    // The point (0.1, 0.45) lies within x -0.5..0.5 and y 0.3..0.7, the third button's area.
    mouse.y = 0.45f;  // inside the third button
    input.mouse = &mouse;
    Frame();
    EXPECT_EQ(navigation.selected_index, 2);
    Press(keyboard, KEY_UP);
    Frame();  // the mouse still reports the move: it selects the third again, then Up
    EXPECT_EQ(navigation.selected_index, 1);
}

// The press happens on POINTER_NEW, not on release. The capture slot then holds the pointer id
// until release, and while the pointer is captured a move onto another button neither touches nor
// presses that button.
TEST_F(Menu_Navigation_Test, Pointer_Activates_On_Press_Only_And_Stays_Captured) {
    Tracked_Pointer pointer;
    pointer.id = 3;
    input.pointers = &pointer;
    input.pointer_count = 1;

    pointer.state = POINTER_NEW;
    pointer.position = glm::vec2(0.0f, -0.5f);
    Frame();
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(root.captured_ids[0], 3);

    // Held and moved onto the second button: the first keeps the pointer.
    pointer.state = POINTER_HELD;
    pointer.position = glm::vec2(0.0f, 0.0f);
    Frame();
    EXPECT_FALSE(buttons[1]->touched);
    EXPECT_EQ(presses[1], 0);
    EXPECT_EQ(root.captured_ids[0], 3);

    pointer.state = POINTER_RELEASED;
    Frame();
    EXPECT_EQ(root.captured_ids[0], MENU_NO_CAPTURE);
    EXPECT_EQ(presses[0], 1);

    // A new pointer sliding onto a button while held only touches it.
    pointer.id = 4;
    pointer.state = POINTER_HELD;
    // (0.5, 0.7) is the exact top-right corner of the third button's area, so the test expects
    // edges to count as inside. A HELD state that never passed through NEW only touches the
    // button.
    pointer.position = glm::vec2(0.5f, 0.7f);  // on the edge of the third
    Frame();
    EXPECT_TRUE(buttons[2]->touched);
    EXPECT_EQ(presses[2], 0);
}

// The root's only child is a plain group, so there is nothing to select. Escape with no
// back_button set reaches no confirm. Enter is passed to the root's On_Input as a confirm, and no
// highlight shows.
TEST(Menu_Navigation_Empty_Test, Without_Candidates_Confirm_Goes_To_The_Root) {
    class Counting_Group : public Menu_Element_Group {
    public:
        // Counts only the calls with confirm set; the second argument is ignored.
        void On_Input(bool confirm, int32_t) override { confirms += confirm ? 1 : 0; }
        int confirms = 0;
    };
    Counting_Group root;
    root.Add_Child(std::make_shared<Menu_Element_Group>());
    Keyboard_State keyboard;
    Menu_Input input;
    input.root = &root;
    input.keyboard = &keyboard;
    Menu_Navigation navigation;
    Press(keyboard, KEY_ESCAPE);
    navigation.Update(input);
    EXPECT_EQ(root.confirms, 0);
    Press(keyboard, KEY_ENTER);
    navigation.Update(input);
    EXPECT_EQ(root.confirms, 1);
    EXPECT_FALSE(navigation.highlight_visible);
}

// Add_Child accepts children up to MENU_GROUP_CAPACITY and returns false for the one after,
// leaving child_count at the capacity.
TEST(Menu_Element_Group_Test, Thirty_Three_Children_Are_Refused) {
    Menu_Element_Group group;
    for (int i = 0; i < MENU_GROUP_CAPACITY; ++i) EXPECT_TRUE(group.Add_Child(std::make_shared<Menu_Element_Group>()));
    EXPECT_FALSE(group.Add_Child(std::make_shared<Menu_Element_Group>()));
    EXPECT_EQ(group.child_count, MENU_GROUP_CAPACITY);
}

}  // namespace
