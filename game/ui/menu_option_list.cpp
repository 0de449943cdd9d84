/*
 * Builds and updates one option row: a label and a value text placed in the page's layout, and up
 * to two arrow buttons that are its only children. The setting itself stays outside the row,
 * behind the range, current and apply callbacks. End_Frame turns arrow flags set earlier in the
 * same navigation frame into a step, applies the clamped index, then shows or hides each arrow
 * from the stored value. Add_Value_Option_List builds these callbacks over a table of float
 * entries and appends the row to the page's root.
 */
#include "game/ui/menu_option_list.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_page.h"
#include "game/ui/text_appear_effect.h"

namespace {

String_Fixed<64> Suffixed(const char* base, const char* suffix) { return String_Fixed<64>("%s%s", base, suffix); }

}  // namespace

Menu_Option_List::Menu_Option_List(Menu_Page* page_, const char* id_, int32_t label_id_,
                                   Option_Range_Callback range_, Option_Current_Callback current_,
                                   Option_Apply_Callback apply_)
    : page(page_),
      id("%s", id_ ? id_ : ""),
      range(std::move(range_)),
      apply(std::move(apply_)),
      current(std::move(current_)),
      label_id(label_id_) {
    // The texts are placed only through the layout and are not children, so the row's bounds are
    // the union of its arrows.
    label_text = page->Add_Text_Item(Suffixed(id.C_Str(), "_text").C_Str(), L10n_Get_String(label_id), 1);
    value_text = page->Add_Text(2);
    value_text->Set_Item_Id(Suffixed(id.C_Str(), "_option_value").C_Str());
    if (Menu_Layout_Instance* layout = page->Get_Layout_Instance()) {
        layout->Add(label_text);
        layout->Add(value_text);
    }
}

bool Menu_Option_List::Is_Selectable() const {
    // No range callback, or a range of a single value, keeps the row out of navigation.
    if (!range) return false;
    const Option_Range r = range();
    return r.first < r.last;
}

void Menu_Option_List::On_Input(bool, int32_t direction) {
    // Pressing the arrow sets its activated flag, which this frame's End_Frame turns into a step;
    // a hidden arrow makes the direction do nothing.
    if (direction < 0 && arrows[OPTION_ARROW_LEFT]) arrows[OPTION_ARROW_LEFT]->On_Input(true, 0);
    if (direction > 0 && arrows[OPTION_ARROW_RIGHT]) arrows[OPTION_ARROW_RIGHT]->On_Input(true, 0);
}

void Menu_Option_List::End_Frame(float elapsed) {
    Menu_Element_Group::End_Frame(elapsed);
    if (!range || !current || !apply) return;
    int32_t step = 0;
    // Left wins when both arrows fired in one frame.
    if (arrows[OPTION_ARROW_LEFT] && arrows[OPTION_ARROW_LEFT]->activated)
        step = -1;
    else if (arrows[OPTION_ARROW_RIGHT] && arrows[OPTION_ARROW_RIGHT]->activated)
        step = 1;

    Option_Range r = range();
    // The index is clamped, not wrapped: with range 0..4, current 4 and a right step, 5 becomes 4.
    int32_t index = current() + step;
    if (index > r.last) index = r.last;
    if (index < r.first) index = r.first;
    // Every frame, so the value text follows a language change.
    apply(*value_text, index);

    // Current is read again after apply, so the arrows and effect follow the stored value, not the
    // requested one.
    const int32_t now = current();
    r = range();
    for (int32_t side = 0; side < 2; ++side) {
        // The left arrow hides at r.first and the right at r.last.
        const bool at_end = now == (side == OPTION_ARROW_LEFT ? r.first : r.last);
        if (at_end && arrows[side]) {
            // The arrow is removed by identity, and the other children keep their order and
            // captures.
            Remove_Child(Find_Child(arrows[side].get()));
            arrows[side].reset();
        } else if (!at_end && !arrows[side]) {
            Add_Arrow(side);
        }
    }
    label_text->text = L10n_Get_String(label_id);
    // shown_index starts at OPTION_NEVER_SHOWN, so the first frame plays the effect; after that,
    // only a change does.
    if (now != shown_index) {
        value_text->Set_Effect(Create_Item_Appear_Effect(TEXT_EFFECT_SWEEP));
        shown_index = now;
    }
}

void Menu_Option_List::Add_Arrow(int32_t side) {
    const String_Fixed<64> arrow_id = Suffixed(id.C_Str(), side == OPTION_ARROW_LEFT ? "_option_left" : "_option_right");
    auto list = std::make_shared<Menu_Draw_List>();
    auto touch_area = std::make_shared<Menu_Touch_Area>();
    touch_area->Set_Item_Id(String_Fixed<128>("%s_touch_area", arrow_id.C_Str()).C_Str());
    list->Add(touch_area);
    std::shared_ptr<Menu_Sprite> sprite = page->Make_Asset_Sprite(
        side == OPTION_ARROW_LEFT ? Assets::gfx_ui_menu_option_arrow_left_tex : Assets::gfx_ui_menu_option_arrow_right_tex,
        MENU_FIT_BY_WIDTH);
    sprite->Set_Item_Id(arrow_id.C_Str());
    sprite->order = 99;
    list->Add(sprite);
    if (Menu_Layout_Instance* layout = page->Get_Layout_Instance()) layout->Add(list);
    arrows[side] = std::make_shared<Menu_Button>(list, page->Make_Select_Sound());
    // As a child it gets pointer dispatch and counts toward the row's bounds.
    Add_Child(arrows[side]);
}

int32_t Find_Nearest_Option_Value(const Option_Value_Entry* entries, int32_t entry_count, float value) {
    int32_t best = -1;
    float best_distance = 0.0f;
    for (int32_t i = 0; i < entry_count; ++i) {
        const float distance = std::fabs(entries[i].value - value);
        // A strict less-than keeps the first of equally near entries: 0.5 and 1.0 against 0.75
        // both give 0.25, so 0 is returned.
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

std::shared_ptr<Menu_Option_List> Add_Value_Option_List(Menu_Page* page, const char* id, int32_t label_id,
                                                         const Option_Value_Entry* entries, int32_t entry_count,
                                                         float* setting, float default_value) {
    // With entry_count 0 the range is {0, -1}, which is not selectable; End_Frame clamps to 0 and
    // apply refuses it.
    auto range = [entry_count]() { return Option_Range{0, entry_count - 1}; };
    // reported is a mutable capture, so each row logs a non-number once and not every frame.
    auto current = [entries, entry_count, setting, default_value, reported = false]() mutable {
        const float value = setting ? *setting : default_value;
        if (std::isfinite(value)) return Find_Nearest_Option_Value(entries, entry_count, value);
        // Nothing is near a value that is no number: the default entry, written back by the apply.
        if (!reported) {
            reported = true;
            Log_Message("Add_Value_Option_List: stored value %f is not a number, the default %f is shown.",
                        double(value), double(default_value));
        }
        return Find_Nearest_Option_Value(entries, entry_count, default_value);
    };
    auto apply = [entries, entry_count, setting, default_value](Menu_Text& text, int32_t index) {
        if (index < 0 || index >= entry_count) return;
        const Option_Value_Entry& entry = entries[index];
        if (setting) *setting = entry.value;
        // Exact float equality: only an entry equal to default_value gets the suffix.
        if (entry.value == default_value)
            text.text = String_Fixed<256>("%s (%s)", entry.label, L10n_Get_String(L10n::id_menu_default)).C_Str();
        else
            text.text = entry.label;
    };
    // The callbacks hold raw entries and setting pointers, valid only while the caller keeps them
    // alive.
    auto list = std::make_shared<Menu_Option_List>(page, id, label_id, range, current, apply);
    page->root.Add_Child(list);
    return list;
}
