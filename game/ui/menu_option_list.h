#pragma once
// The line of an option page: a label, a value and arrows that step through a
// range of values. It knows nothing of the setting it edits: the page's
// callbacks report the range and the current index and apply a new one
// (storing the setting and writing the value text). An arrow disappears at
// the end of the range it points past. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/string_fixed.h"
#include "game/ui/menu_element.h"

class Menu_Page;
class Menu_Text;

struct Option_Range {
    int32_t first = 0;
    int32_t last = 0;  // both inclusive
};

using Option_Range_Callback = std::function<Option_Range()>;
using Option_Current_Callback = std::function<int32_t()>;
using Option_Apply_Callback = std::function<void(Menu_Text& value_text, int32_t index)>;

enum { OPTION_ARROW_LEFT = 0, OPTION_ARROW_RIGHT = 1, OPTION_NEVER_SHOWN = -999999 };

class Menu_Option_List : public Menu_Element_Group {
public:
    // Adds the label and value texts to the page's layout; the page then
    // appends the list to its root group. The arrows come in the first End_Frame.
    Menu_Option_List(Menu_Page* page, const char* id, int32_t label_id, Option_Range_Callback range,
                     Option_Current_Callback current, Option_Apply_Callback apply);

    // Selectable with at least two values.
    bool Is_Selectable() const override;
    // A direction presses that side's arrow, when it is shown.
    void On_Input(bool confirm, int32_t direction) override;
    void End_Frame(float elapsed) override;

    void Add_Arrow(int32_t side);

    Menu_Page* page;
    String_Fixed<64> id;
    Option_Range_Callback range;
    Option_Apply_Callback apply;
    Option_Current_Callback current;
    std::shared_ptr<Menu_Button> arrows[2];  // empty while hidden
    int32_t label_id;
    std::shared_ptr<Menu_Text> label_text;
    std::shared_ptr<Menu_Text> value_text;
    int32_t shown_index = OPTION_NEVER_SHOWN;
};

struct Option_Value_Entry {
    const char* label;  // UTF-8
    float value;
};

// A line over a table of values for a float setting. The table and the setting
// must outlive the page. The entry equal to `default_value` reads
// "<label> (<localised default>)".
std::shared_ptr<Menu_Option_List> Add_Value_Option_List(Menu_Page* page, const char* id, int32_t label_id,
                                                         const Option_Value_Entry* entries, int32_t entry_count,
                                                         float* setting, float default_value);

// The entry whose value is nearest to `value` (the first of equally near ones); -1 for none.
int32_t Find_Nearest_Option_Value(const Option_Value_Entry* entries, int32_t entry_count, float value);
