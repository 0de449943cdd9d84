/*
 * Runs the key-binding pages. A shared base keeps a per-row snapshot of the last confirmed
 * bindings, draws each row from the live save, and during Remap asks for one row at a time,
 * writing each choice straight into the save's settings. Each subclass supplies its storage
 * through member pointers into the key or controller settings, along with its row and header text
 * and how a choice is read from input each frame. Escape, a pad change, or deactivating mid-remap
 * writes the snapshot back into the save, and Reset writes defaults to both. Deactivate saves only
 * after that restore.
 */
#include "game/ui/binding_pages.h"

#include "engine/core/input.h"
#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/save_data.h"
#include "game/ui/button_tip_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/touch_controls.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

// Layout ids of the rows, one per row index; the controller page shows rows 0 to 4 only.
const char* const ROW_IDS[KEY_BINDING_COUNT] = {
    "menu_controls_kb_movement_value_1", "menu_controls_kb_movement_value_2", "menu_controls_kb_movement_value_3",
    "menu_controls_kb_movement_value_4", "menu_controls_kb_movement_value_5", "menu_controls_kb_movement_value_6",
    "menu_controls_kb_movement_value_7", "menu_controls_kb_movement_value_8", "menu_controls_kb_movement_value_9",
};

// Keyboard rows in remap order.
int32_t Key_Settings::*const KEY_FIELDS[KEY_BINDING_COUNT] = {
    &Key_Settings::key_left,          &Key_Settings::key_right,         &Key_Settings::key_up,
    &Key_Settings::key_down,          &Key_Settings::key_action_quick,  &Key_Settings::key_action_boost,
    &Key_Settings::key_action_weapon, &Key_Settings::key_action_minion, &Key_Settings::key_action_rage,
};
// Action names, index-aligned with KEY_FIELDS so row i takes its label and its setting from the
// same position.
const int32_t KEY_NAMES[KEY_BINDING_COUNT] = {
    L10n::id_menu_controls_kb_left,    L10n::id_menu_controls_kb_right,   L10n::id_menu_controls_kb_up,
    L10n::id_menu_controls_kb_down,    L10n::id_control_quick_attack,     L10n::id_control_boost,
    L10n::id_control_secondary_weapon, L10n::id_control_minion,           L10n::id_control_rage,
};

// Pad fields in remap order; PAD_NAMES uses the same order, which matches the last five entries of
// KEY_NAMES.
Controller_Button::Id Controller_Settings::*const PAD_FIELDS[PAD_BINDING_COUNT] = {
    &Controller_Settings::button_quick, &Controller_Settings::button_boost, &Controller_Settings::button_weapon,
    &Controller_Settings::button_minion, &Controller_Settings::button_rage,
};
const int32_t PAD_NAMES[PAD_BINDING_COUNT] = {L10n::id_control_quick_attack, L10n::id_control_boost,
                                              L10n::id_control_secondary_weapon, L10n::id_control_minion,
                                              L10n::id_control_rage};

// Text styles for Add_Text_Element: a row showing its binding, and the row now waiting for input.
enum { TEXT_STYLE_BOUND = 11, TEXT_STYLE_ASKED = 12 };

}  // namespace

Binding_Screen::Binding_Screen(int32_t row_count_, const Menu_Services* services)
    : Menu_Page(services), row_count(row_count_) {
    // Every slot starts at -1, including those past row_count. The subclass constructors then fill
    // their rows with defaults, and Build replaces those with the saved values.
    for (int32_t& binding : Confirmed_Bindings) binding = -1;
}

int32_t Binding_Screen::Get_Binding(int32_t row) const {
    const Menu_Services* services = Get_Services();
    // A missing save or an out-of-range row gives -1 rather than indexing the subclass field
    // tables.
    if (!services || !services->save_data || row < 0 || row >= row_count) return -1;
    return Read_Setting(services->save_data->m_global_settings, row);
}

void Binding_Screen::Set_Binding(int32_t row, int32_t value) {
    const Menu_Services* services = Get_Services();
    // Does nothing without a save or for an out-of-range row.
    if (services && services->save_data && row >= 0 && row < row_count)
        Write_Setting(services->save_data->m_global_settings, row, value);
}

void Binding_Screen::Build() {
    Menu_Page::Build();
    // Prepare runs before the snapshot and the first rebuild, so the controller page has its
    // connection flags set before Offers_Remap is asked.
    Prepare();
    // Snapshot of the save as the page opens; Cancel_Remap restores exactly this.
    for (int32_t row = 0; row < row_count; ++row) Confirmed_Bindings[row] = Get_Binding(row);
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(Header()), 0);
    Rebuild_Bindings();
}

void Binding_Screen::Rebuild_Bindings() {
    // Every row text and button is removed and recreated, so this can run after each state change
    // without duplicating elements.
    for (const std::shared_ptr<Menu_Text>& line : lines) Remove_Drawable(line.get());
    lines.clear();
    std::shared_ptr<Menu_Button>* const buttons[3] = {&reset_button, &remap_button, &back_button};
    for (std::shared_ptr<Menu_Button>* button : buttons) {
        if (*button) Remove_Element(button->get());
        button->reset();
    }
    // During a remap, only rows up to the one being asked are shown. For example, with Remap_Row
    // 2, rows 0 and 1 show their new bindings and row 2 shows an empty value in the asked style.
    const int32_t shown = state == BINDINGS_REMAP ? Remap_Row + 1 : row_count;
    for (int32_t row = 0; row < shown && row < row_count; ++row) {
        const bool asked = state == BINDINGS_REMAP && row == Remap_Row;
        String_Fixed<256> value;
        if (!asked) Append_Binding_Name(Get_Binding(row), value);
        const String_Fixed<512> line("%s: %s\n", Text(Action_Name(row)), value.C_Str());
        lines.push_back(Add_Text_Element(ROW_IDS[row], line.C_Str(), asked ? TEXT_STYLE_ASKED : TEXT_STYLE_BOUND));
    }
    Add_After_Rows();
    // A running remap offers nothing to select, so Escape reaches it as the cancel key.
    if (state == BINDINGS_REMAP) return;
    // Remap appears only when Offers_Remap allows it; on the controller page that needs at least
    // one connected pad.
    if (Offers_Remap()) remap_button = Add_Button("menu_general_line_4", Text(Remap_Text()), 1);
    reset_button = Add_Button("menu_general_line_5", Text(L10n::id_menu_controls_reset), 1);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Binding_Screen::Cancel_Remap() {
    // Writes the snapshot back row by row, undoing every choice stored so far in this remap.
    for (int32_t row = 0; row < row_count; ++row) Set_Binding(row, Confirmed_Bindings[row]);
    state = BINDINGS_IDLE;
    Rebuild_Bindings();
}

void Binding_Screen::Store_Choice(int32_t value) {
    // Only earlier rows are checked, so a value may equal a later row's current binding, since
    // that row is asked for afterwards.
    for (int32_t row = 0; row < Remap_Row; ++row)
        if (Get_Binding(row) == value) return;  // taken by an earlier row: keep waiting for this one
    Play_Sound(Assets::audio_menu_select_sfx);
    Set_Binding(Remap_Row, value);
    // After the last row, the new bindings become the snapshot. On the keyboard page, for example,
    // the ninth choice moves Remap_Row to 9 and ends the remap.
    if (++Remap_Row >= row_count) {
        for (int32_t row = 0; row < row_count; ++row) Confirmed_Bindings[row] = Get_Binding(row);
        state = BINDINGS_IDLE;
    }
    Rebuild_Bindings();
}

void Binding_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // The controller page uses up the frame here when a pad change cancels a remap.
    if (Before_Input()) return;
    if (state == BINDINGS_IDLE) {
        if (reset_button && reset_button->activated) {
            for (int32_t row = 0; row < row_count; ++row) {
                // Defaults go to both the save and the snapshot, so a later cancelled remap
                // returns to the defaults.
                Set_Binding(row, Default_Binding(row));
                Confirmed_Bindings[row] = Default_Binding(row);
            }
            Rebuild_Bindings();
        } else if (remap_button && remap_button->activated) {
            state = BINDINGS_REMAP;
            Remap_Row = 0;
            Rebuild_Bindings();
        } else if (back_button && back_button->activated) {
            Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
        }
        return;
    }
    const Menu_Services* services = Get_Services();
    const Keyboard_State* keyboard = services ? services->keyboard : nullptr;
    // Escape is checked before Read_Choice, so on the keyboard page it cancels the remap instead
    // of being stored as a binding.
    if (keyboard && keyboard->Is_Pressed(KEY_ESCAPE)) {
        Cancel_Remap();
        return;
    }
    const int32_t choice = Read_Choice();
    // A negative choice means nothing was pressed this frame, and the same row keeps waiting.
    if (choice >= 0) Store_Choice(choice);
}

void Binding_Screen::Deactivate() {
    // A remap the player has not finished (the game ending in the middle of it)
    // is not their choice: what was confirmed is what gets stored.
    if (state == BINDINGS_REMAP) Cancel_Remap();
    // The save callback runs after any cancel, so what it writes holds the confirmed bindings.
    const Menu_Services* services = Get_Services();
    if (services && services->save) services->save();
}

// Keyboard --------------------------------------------------------------

Keyboard_Bindings_Screen::Keyboard_Bindings_Screen(const Menu_Services* services)
    : Binding_Screen(KEY_BINDING_COUNT, services) {
    // Defaults fill the snapshot until Build reads the save; a freshly constructed Key_Settings
    // supplies them.
    for (int32_t row = 0; row < KEY_BINDING_COUNT; ++row) Confirmed_Bindings[row] = Default_Binding(row);
}

int32_t Keyboard_Bindings_Screen::Read_Setting(const Global_Settings& settings, int32_t row) const {
    // Reads through the row's member pointer; the row must already be in range, which Get_Binding
    // and Set_Binding check.
    return settings.m_control_settings.m_key_settings.*KEY_FIELDS[row];
}

void Keyboard_Bindings_Screen::Write_Setting(Global_Settings& settings, int32_t row, int32_t value) const {
    settings.m_control_settings.m_key_settings.*KEY_FIELDS[row] = value;
}

int32_t Keyboard_Bindings_Screen::Default_Binding(int32_t row) const { return Key_Settings().*KEY_FIELDS[row]; }
int32_t Keyboard_Bindings_Screen::Header() const { return L10n::id_menu_controls_kb_title; }
int32_t Keyboard_Bindings_Screen::Remap_Text() const { return L10n::id_menu_controls_kb_remap; }
int32_t Keyboard_Bindings_Screen::Action_Name(int32_t row) const { return KEY_NAMES[row]; }

void Keyboard_Bindings_Screen::Append_Binding_Name(int32_t value, String_Fixed<256>& out) const {
    Append_Key_Name(value, out);
}

int32_t Keyboard_Bindings_Screen::Read_Choice() const {
    const Menu_Services* services = Get_Services();
    const Keyboard_State* keyboard = services ? services->keyboard : nullptr;
    if (!keyboard) return -1;
    // Scans codes upward and returns the first one pressed, so with two keys pressed together the
    // lower code is taken.
    for (int32_t code = 0; code < KEY_CODE_COUNT; ++code)
        if (keyboard->Is_Pressed(code)) return code;  // the lowest code of keys pressed together
    return -1;
}

// Controller ------------------------------------------------------------

Controller_Bindings_Screen::Controller_Bindings_Screen(const Menu_Services* services)
    : Binding_Screen(PAD_BINDING_COUNT, services) {
    for (int32_t row = 0; row < PAD_BINDING_COUNT; ++row) Confirmed_Bindings[row] = Default_Binding(row);
}

void Controller_Bindings_Screen::Prepare() {
    // Clearing the flags first means this read reports a change whenever any pad is connected; the
    // result is not used here.
    for (bool& flag : connected) flag = false;
    Read_Gamepad_Connections();
}

bool Controller_Bindings_Screen::Read_Gamepad_Connections() {
    const Menu_Services* services = Get_Services();
    const Gamepad_State* pads = services ? services->gamepads : nullptr;
    bool changed = false;
    for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad) {
        // Without a gamepad service, every pad counts as disconnected.
        const bool now = pads && pads->Is_Connected(pad);
        // Accumulates whether any pad differs from the previous look.
        changed |= now != connected[pad];
        connected[pad] = now;
    }
    return changed;
}

bool Controller_Bindings_Screen::Any_Connected() const {
    for (bool flag : connected)
        if (flag) return true;
    return false;
}

bool Controller_Bindings_Screen::Before_Input() {
    // With no pad change, the frame goes on to normal handling.
    if (!Read_Gamepad_Connections()) return false;
    if (state == BINDINGS_REMAP) {
        Cancel_Remap();  // a pad came or went: what it pressed cannot be trusted
        return true;
    }
    // When idle, rebuilding makes the Remap button and the connection line follow the new pad
    // state; the frame still continues to button handling.
    Rebuild_Bindings();
    return false;
}

int32_t Controller_Bindings_Screen::Read_Setting(const Global_Settings& settings, int32_t row) const {
    // Pad bindings are stored as Controller_Button::Id and passed to the base class as int32_t.
    return int32_t(settings.m_control_settings.m_controller_settings.*PAD_FIELDS[row]);
}

void Controller_Bindings_Screen::Write_Setting(Global_Settings& settings, int32_t row, int32_t value) const {
    settings.m_control_settings.m_controller_settings.*PAD_FIELDS[row] = Controller_Button::Id(value);
}

int32_t Controller_Bindings_Screen::Default_Binding(int32_t row) const {
    return int32_t(Controller_Settings().*PAD_FIELDS[row]);
}

int32_t Controller_Bindings_Screen::Header() const { return L10n::id_menu_controls_controller_title; }
int32_t Controller_Bindings_Screen::Remap_Text() const { return L10n::id_menu_controls_controller_remap; }
int32_t Controller_Bindings_Screen::Action_Name(int32_t row) const { return PAD_NAMES[row]; }

void Controller_Bindings_Screen::Append_Binding_Name(int32_t value, String_Fixed<256>& out) const {
    Text_Tag_Controller_Button(value, out);
}

void Controller_Bindings_Screen::Add_After_Rows() {
    if (connection_line) Remove_Drawable(connection_line.get());
    // Recreated on every rebuild in the slot of the eighth keyboard row, which the five-row
    // controller page never fills. Style 11 equals TEXT_STYLE_BOUND.
    connection_line = Add_Text_Element("menu_controls_kb_movement_value_8",
                                       Text(Any_Connected() ? L10n::id_menu_controls_controller_connected
                                                            : L10n::id_menu_controls_controller_connected_none),
                                       11);
}

int32_t Controller_Bindings_Screen::Read_Choice() const {
    const Menu_Services* services = Get_Services();
    if (!services || !services->gamepads) return -1;
    const int32_t button = Gamepad_Button_Pressed(*services->gamepads);
    // Maps the service's no-button value to -1, the base class's "nothing chosen".
    return button == GAMEPAD_BUTTON_PRESSED_NONE ? -1 : button;
}

// Both pages are made with the constructors' default null services argument.
std::shared_ptr<Screen> Create_Keyboard_Bindings_Screen() { return std::make_shared<Keyboard_Bindings_Screen>(); }
std::shared_ptr<Screen> Create_Controller_Bindings_Screen() { return std::make_shared<Controller_Bindings_Screen>(); }
