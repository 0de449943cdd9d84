/*
 * Plays the intro quotation as a small state machine: a first wait, the lines fading in one after
 * another, then a last wait before the level start request for the page's save slot. Build makes
 * every line invisible and routes any press or confirm to Skip, which only takes effect once
 * total_time passes the no-skip tweak. Update advances the state, sets the line colours from the
 * time spent in the current state, and requests the level start once done is set.
 */
#include "game/ui/intro_page.h"

#include "engine/core/pointer_tracker.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/title_page.h"

namespace {

// Layout item id and localisation id of one quotation line.
struct Intro_Line {
    const char* id;
    int32_t text;
};
// Three lines, within the INTRO_LINE_CAPACITY slots of quote_texts.
const Intro_Line INTRO_LINES_TABLE[] = {
    {"menu_intro_quote_line_1", L10n::id_intro_line_1},
    {"menu_intro_quote_line_2", L10n::id_intro_line_2},
    {"menu_intro_quote_author", L10n::id_intro_author},
};

}  // namespace

Intro_Screen::Intro_Screen(int32_t save_slot_index_, const Menu_Services* services_)
    : Menu_Page(services_), save_slot_index(save_slot_index_) {}

void Intro_Screen::Skip() {
    // An early press does nothing; total_time counts from the first update across all states.
    if (total_time > menu__screen_intro__no_skip_time) done = true;
}

void Intro_Screen::Build() {
    Menu_Page::Build();
    quote_count = 0;
    for (const Intro_Line& line : INTRO_LINES_TABLE) {
        std::shared_ptr<Menu_Text> text = Add_Text_Element(line.id, L10n_Get_String(line.text), 5);
        // Colour and alpha rise together, so each line fades in from black on the dark page.
        text->r = text->g = text->b = text->a = 0.0f;  // invisible until its turn
        text->Set_Effect(nullptr);
        quote_texts[quote_count++] = text;
    }
    // The handler returns true for every pointer, so any press anywhere on the page counts as a
    // skip.
    root.pointer_handler = [this](const Tracked_Pointer&) {
        Skip();
        return true;
    };
    root.input_handler = [this](bool confirm, int32_t) {
        if (confirm) Skip();
    };
}

void Intro_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const float fade_time = menu__screen_intro__line_fade_in_time;
    const float line_time = fade_time + menu__screen_intro__line_wait_time;
    switch (state) {
    case INTRO_WAIT_BEGIN:
        if (state_time > menu__screen_intro__wait_begin) {
            state = INTRO_LINES;
            state_time = 0.0f;
        }
        break;
    case INTRO_LINES:
        for (int32_t i = 0; i < quote_count; ++i) {
            float a = 0.0f;
            if (fade_time != 0.0f) {
                a = (state_time - float(i) * line_time) / fade_time;
                a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
            }
            Menu_Text& text = *quote_texts[i];
            text.r = text.g = text.b = text.a = a;
        }
        // The state ends once every line's fade and wait have passed: three lines with line_time 3
        // take 9 seconds.
        if (state_time > float(quote_count) * line_time) {
            state = INTRO_WAIT_END;
            state_time = 0.0f;
        }
        break;
    case INTRO_WAIT_END:
        if (state_time > menu__screen_intro__wait_end) done = true;
        break;
    default: break;
    }
    // The clocks advance after the switch, so a state entered this update begins with this frame's
    // dt already counted.
    state_time += dt;
    total_time += dt;
    // Both a skip and the end of the last wait lead here through done.
    if (done) Set_Request(Make_Level_Start_Request(save_slot_index));
}

std::shared_ptr<Screen> Create_Intro_Screen(int32_t save_slot_index) {
    return std::make_shared<Intro_Screen>(save_slot_index);
}
