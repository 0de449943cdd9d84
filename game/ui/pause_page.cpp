/*
 * Builds the pause page opened during play and turns its button presses into screen requests. The
 * constructor keeps its own progress record and level start, from which Build shows the level's
 * name and the completion percent. A variant out of range falls back to 0, variant 1 offers ending
 * the quest in place of quitting, and variant 2 shows only three quit buttons, each of which just
 * closes the page. Quitting sets a flag the page holds weakly, so the flag's owner learns of it
 * only if the flag still exists.
 */
#include "game/ui/pause_page.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/progress_queries.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/options_pages.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

bool Any_Start_Pressed(const Gamepad_State* pads) {
    if (!pads) return false;
    for (int32_t pad = 0; pad < GAMEPAD_COUNT; ++pad)
        if (pads->Current(pad).buttons[GAMEPAD_START] && !pads->Previous(pad).buttons[GAMEPAD_START]) return true;
    return false;
}

}  // namespace

Pause_Screen::Pause_Screen(int32_t variant_, const Level_Start_Params& start, const Game_Results_Persistent_Status& progress,
                           std::weak_ptr<bool> quit_flag_, const Menu_Services* services_)
    : Menu_Page(services_), variant(variant_), start_record(start), quit_flag(std::move(quit_flag_)) {
    if (variant < 0 || variant >= PAUSE_VARIANT_COUNT) {
        Log_Message("Pause_Screen: variant %d does not exist, the plain pause page opens.", int(variant));
        variant = 0;
    }
    // slot_progress is initialised and then given the caller's progress; the destructor clears its
    // lists.
    Game_Results_Persistent_Status::Init(slot_progress);
    Game_Results_Persistent_Status::Assign(slot_progress, progress);
}

Pause_Screen::~Pause_Screen() { Game_Results_Persistent_Status::Clear_Lists(slot_progress); }

void Pause_Screen::Build() {
    Menu_Page::Build();
    Play_Sound(Assets::audio_menu_select_sfx);
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_pause_title), 0);

    const Tweak_DB* db = Get_Tweak_DB();
    Level_Display_Name name;
    // Without the database the name stays default, and a title of id_NONE shows as an empty text.
    if (db) name = Get_Level_Display_Name(*db, start_record.level.m_sequence_id, start_record.level.m_level_idx);
    level_title = Add_Text_Element("menu_pause_current_level_1", name.title == L10n::id_NONE ? "" : Text(name.title), 2);
    level_number = Add_Text_Element("menu_pause_current_level_2", name.suffix.C_Str(), 2);

    if (variant == 2) {
        static const char* const IDS[3] = {"menu_general_line_2", "menu_general_line_3", "menu_general_back"};
        // All three buttons carry the quit caption; the early return leaves out completion,
        // options, quit and back_button.
        for (int32_t i = 0; i < 3; ++i) variant_buttons[i] = Add_Button(IDS[i], Text(L10n::id_menu_quit_caps), 1);
        return;
    }
    // Completion reads 0% when the database is not loaded.
    const int32_t percent = db ? Get_Completion_Percent(*db, slot_progress) : 0;
    completion = Add_Text_Element("menu_pause_game_completion",
                                  String_Fixed<256>("%s: %d%%", Text(L10n::id_menu_game_completion), int(percent)).C_Str(), 2);
    options_button = Add_Button("menu_general_line_2", Text(L10n::id_menu_main_options), 1);
    quit_button = Add_Button("menu_general_line_3", Text(variant == 1 ? L10n::id_menu_pause_end_quest : L10n::id_menu_quit), 1);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Pause_Screen::Leave_Level() {
    // The flag is set only while its owner still holds it; the pop then fades to black.
    if (const std::shared_ptr<bool> flag = quit_flag.lock()) *flag = true;
    Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_BLACK_FADE);
}

void Pause_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    if (variant == 2) {
        // In variant 2 every button only pops the page; none of them sets the quit flag.
        for (const std::shared_ptr<Menu_Button>& button : variant_buttons)
            if (button && button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_STRIPS);
        return;
    }
    if (options_button && options_button->activated)
        Request_Push(Create_Options_Screen(1), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (quit_button && quit_button->activated) Leave_Level();
    const Menu_Services* services = Get_Services();
    // Start on a gamepad closes the page just as back does, with the same strips pop.
    if ((back_button && back_button->activated) || Any_Start_Pressed(services ? services->gamepads : nullptr))
        Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Screen> Create_Pause_Screen(int32_t variant, const Level_Start_Params& start,
                                            const Game_Results_Persistent_Status& progress,
                                            std::weak_ptr<bool> quit_flag) {
    return std::make_shared<Pause_Screen>(variant, start, progress, std::move(quit_flag));
}
