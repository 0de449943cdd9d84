/*
 * Tests the handlers that turn window-system callbacks into keyboard, mouse, pointer-tracker and
 * game-message changes, each reaching the devices through a Window_Context whose App_Interfaces
 * point at the fixture's own members. Tests call the handlers directly and pass explicit times, so
 * settling and write intervals are traced without waiting. Saving a moved window runs through
 * Window_Event_Moved, then Window_Settings_Update on each frame, then Window_Settings_Flush at the
 * end, against settings on disk. Pointer ids come from a counter read through
 * Window_Events_Pointer_Id, so tests read it first and compare offsets from that reading.
 */
#include "app/window_events.h"

#include "app/app_test_support.h"
#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"

#include <GLFW/glfw3.h>

namespace {

// Keeps every app message in arrival order so a test can compare the exact sequence; it never asks
// to exit.
class Message_Game final : public Game_Application {
public:
    void Update(float) override {}
    void Render() override {}
    int32_t Get_Exit_Request() const override { return EXIT_REQUEST_NONE; }
    void On_App_Message(int32_t message) override { messages.push_back(message); }
    std::vector<int32_t> messages;
};

class Window_Events_Test : public User_Data_Fixture {
protected:
    // The base set-up runs before the wiring; the bare and detached contexts in a later test show
    // the handlers also cope with these pointers left null.
    void SetUp() override {
        User_Data_Fixture::SetUp();
        app.game = &game;
        app.keyboard = &keyboard;
        app.mouse = &mouse;
        app.pointer_tracker = &tracker;
        context.app = &app;
    }
    Message_Game game;
    Keyboard_State keyboard;
    Mouse_State mouse;
    Pointer_Tracker tracker;
    App_Interfaces app;
    Window_Context context;
};

TEST_F(Window_Events_Test, A_Moved_Window_Is_Saved_Once_It_Settles_At_Most_Once_A_Second_And_At_The_End) {
    Engine_Settings on_disk;
    on_disk.dp.windowed_mode = true;
    on_disk.dp.window_resolution = {640, 360};
    on_disk.graphics_detail = "min";
    ASSERT_TRUE(Engine_Settings::Save(on_disk));
    auto saved_position = [] {
        Engine_Settings back;
        Engine_Settings::Load(back);
        return back.dp.window_position;
    };
    // on_disk never sets window_position, so its default reads back as (50, 50); finding it later
    // means no move was written.
    const glm::ivec2 untouched(50, 50);

    context.description.display.windowed_mode = false;
    Window_Event_Moved(context, 300, 200, 0.0);  // full screen: nothing to write
    // A move in full screen leaves nothing to save, so neither a late update nor a flush writes.
    Window_Settings_Update(context, 10.0);
    Window_Settings_Flush(context);
    EXPECT_EQ(saved_position(), untouched);

    // A drag: a stream of moves, a frame after each. Nothing is written while
    // the window moves, nor until it has been still for half a second.
    context.description.display.windowed_mode = true;
    context.description.display.window_resolution = {640, 360};
    double t = 20.0;
    // Thirty moves 16 ms apart take x from -10 to 19; the last comes at 20 + 29 * 0.016 = 20.464,
    // which drag_end recovers by stepping back from the final t.
    for (int i = 0; i < 30; ++i, t += 0.016) {
        Window_Event_Moved(context, -10 + i, 120, t);
        Window_Settings_Update(context, t);
    }
    const double drag_end = t - 0.016;
    // The in-memory position follows every move at once, even while the file is left alone.
    EXPECT_EQ(context.description.display.window_position, glm::ivec2(19, 120));
    Window_Settings_Update(context, drag_end + 0.4);
    EXPECT_EQ(saved_position(), untouched);
    Window_Settings_Update(context, drag_end + 0.5);
    Engine_Settings back;
    Engine_Settings::Load(back);
    // One write keeps the whole display block and the unrelated graphics_detail that on_disk held.
    EXPECT_TRUE(back.dp.windowed_mode);
    EXPECT_EQ(back.dp.window_position, glm::ivec2(19, 120));
    EXPECT_EQ(back.dp.window_resolution, glm::ivec2(640, 360));
    EXPECT_EQ(back.graphics_detail, "min");

    // A second move settles quickly, but waits for a second since the last write.
    Window_Event_Moved(context, 400, 300, drag_end + 0.55);
    // The move at +0.55 has settled by +1.2, but only 0.7 s have passed since the write at +0.5;
    // by +1.5 a full second has.
    Window_Settings_Update(context, drag_end + 1.2);
    EXPECT_EQ(saved_position(), glm::ivec2(19, 120));
    Window_Settings_Update(context, drag_end + 1.5);
    EXPECT_EQ(saved_position(), glm::ivec2(400, 300));

    // A move just before the pass ends is written at its end, and only the
    // position: display settings the game saved meanwhile stand.
    Window_Event_Moved(context, 500, 310, drag_end + 1.6);
    // The file is rewritten with another resolution between the move and the flush; the flush
    // changes only the position, so 800 x 450 stands although the context still holds 640 x 360.
    Engine_Settings::Load(back);
    back.dp.window_resolution = {800, 450};
    ASSERT_TRUE(Engine_Settings::Save(back));
    Window_Settings_Flush(context);
    Engine_Settings::Load(back);
    EXPECT_EQ(back.dp.window_position, glm::ivec2(500, 310));
    EXPECT_EQ(back.dp.window_resolution, glm::ivec2(800, 450));
    EXPECT_FALSE(context.display_save_pending);
}

// Focus loss releases held keys, and both focus changes reach the game in order.
TEST_F(Window_Events_Test, LosingTheFocusReleasesHeldKeys) {
    Window_Event_Key(context, GLFW_KEY_SPACE, true, false);
    // Key events show in Is_Down only after Begin_Frame, so each check follows one.
    keyboard.Begin_Frame();
    EXPECT_TRUE(keyboard.Is_Down(KEY_SPACE));
    Window_Event_Focus(context, false);
    Window_Event_Focus(context, true);
    keyboard.Begin_Frame();
    EXPECT_FALSE(keyboard.Is_Down(KEY_SPACE));
    EXPECT_EQ(game.messages, (std::vector<int32_t>{APP_MESSAGE_FOCUS_LOST, APP_MESSAGE_FOCUS_GAINED}));
}

TEST_F(Window_Events_Test, KeyRepeatsChangeNothingAndCharactersAreQueued) {
    Window_Event_Key(context, GLFW_KEY_A, true, false);
    keyboard.Begin_Frame();
    Window_Event_Key(context, GLFW_KEY_A, false, true);  // a repeat, whatever it says
    keyboard.Begin_Frame();
    EXPECT_TRUE(keyboard.Is_Down(KEY_A));
    // The repeat neither releases the key nor presses it again.
    EXPECT_FALSE(keyboard.Is_Pressed(KEY_A));
    Window_Event_Char(context, 'x');
    EXPECT_EQ(keyboard.typed_count, 1);
    EXPECT_EQ(keyboard.typed_characters[0], uint16_t('x'));
}

// Each left press takes the next pointer id; a second press while held, or the right button, adds
// no contact, while the cursor moves the held one. A released contact is gone after one
// Begin_Frame and two End_Frames.
TEST_F(Window_Events_Test, LeftButtonIsOnePointerContactAtATime) {
    const int32_t first_id = Window_Events_Pointer_Id();
    for (int click = 0; click < 3; ++click) {
        Window_Event_Mouse_Button(context, 0, true, {5.0f, 6.0f});
        Window_Event_Mouse_Button(context, 0, true, {5.0f, 6.0f});  // no second contact
        Window_Event_Mouse_Button(context, 1, true, {5.0f, 6.0f});
        Window_Event_Cursor(context, 7.0, 8.0);
        EXPECT_EQ(tracker.Get_Entries().count, 1);
        EXPECT_EQ(tracker.Find_Entry(first_id + click)->latest, glm::vec2(7.0f, 8.0f));
        Window_Event_Mouse_Button(context, 0, false, {9.0f, 9.0f});
        Window_Event_Mouse_Button(context, 1, false, {9.0f, 9.0f});
        tracker.Begin_Frame(0.016f);
        tracker.End_Frame(0.016f);
        tracker.End_Frame(0.016f);
        EXPECT_EQ(tracker.Get_Entries().count, 0);
    }
    EXPECT_EQ(Window_Events_Pointer_Id(), first_id + 3);
    Window_Event_Mouse_Button(context, 0, false, {0.0f, 0.0f});  // release without press
    EXPECT_EQ(Window_Events_Pointer_Id(), first_id + 3);
    // Only cursor events set mouse.x and mouse.y: the button positions (9, 9) and (0, 0) never
    // reach them.
    EXPECT_EQ(mouse.x, 7.0f);
    EXPECT_EQ(mouse.y, 8.0f);
}

TEST_F(Window_Events_Test, MouseButtonsAboveThreeAndScroll) {
    Window_Event_Mouse_Button(context, 4, true, {0.0f, 0.0f});
    Window_Event_Mouse_Button(context, 2, true, {0.0f, 0.0f});
    Window_Event_Scroll(context, -1.7);
    Window_Event_Scroll(context, 0.5);
    mouse.Begin_Frame();
    EXPECT_TRUE(mouse.buttons[2].down);
    // The scrolls sum to -1.2 and read back as -1 after Begin_Frame; buttons other than the left
    // start no contact.
    EXPECT_EQ(mouse.scroll_delta, -1);
    EXPECT_EQ(tracker.Get_Entries().count, 0);
}

// A window whose game has no input devices yet (early start-up) still tells the
// game about the focus; its clicks start no pointer contact, so none is left held
// for the devices that come later.
TEST_F(Window_Events_Test, EventsWithoutDevicesReachOnlyTheGame) {
    App_Interfaces bare_app;
    bare_app.game = &game;
    Window_Context bare;
    bare.app = &bare_app;
    const int32_t id = Window_Events_Pointer_Id();
    Window_Event_Focus(bare, false);
    Window_Event_Key(bare, GLFW_KEY_A, true, false);
    Window_Event_Char(bare, 'a');
    Window_Event_Cursor(bare, 1.0, 1.0);
    Window_Event_Mouse_Button(bare, 0, true, {1.0f, 1.0f});
    Window_Event_Scroll(bare, 1.0);
    EXPECT_EQ(game.messages, std::vector<int32_t>{APP_MESSAGE_FOCUS_LOST});
    EXPECT_EQ(Window_Events_Pointer_Id(), id);

    // The devices then in place see a fresh contact: press, move, release.
    Window_Event_Mouse_Button(context, 0, true, {2.0f, 3.0f});
    EXPECT_EQ(tracker.Get_Entries().count, 1);
    EXPECT_NE(tracker.Find_Entry(id), nullptr);
    Window_Event_Mouse_Button(context, 0, false, {2.0f, 3.0f});
    EXPECT_EQ(Window_Events_Pointer_Id(), id + 1);
    EXPECT_FALSE(keyboard.Is_Down(KEY_A));
    EXPECT_EQ(keyboard.typed_count, 0);

    // Without an application the handlers take no pointer id.
    Window_Context detached;  // no application at all
    Window_Event_Focus(detached, true);
    Window_Event_Mouse_Button(detached, 0, true, {0.0f, 0.0f});
    EXPECT_EQ(Window_Events_Pointer_Id(), id + 1);
}

}  // namespace
