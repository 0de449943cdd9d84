#pragma once
// The program-wide localisation: the loaded strings and the language chosen at
// start-up, looked up by L10n::Id value from anywhere on the main thread.
// Lookups read the data through the resource handle each time, so a reloaded
// strings file shows at once. Before L10n_Init, after L10n_Shutdown, or for
// anything outside the loaded data, lookups answer "" (or 0).
#include <cstdint>
#include <memory>

#include "engine/resources/resource_types.h"
#include "engine/text/localization.h"

class Font_Set;

// The L10n::Id values the text tags use (the enumeration lives above this layer).
enum : int32_t {
    L10N_ID_KEYBOARD_KEY_LEFT = 121,
    L10N_ID_KEYBOARD_KEY_RIGHT = 122,
    L10N_ID_KEYBOARD_KEY_UP = 123,
    L10N_ID_KEYBOARD_KEY_DOWN = 124,
};

// The "Localization_Data" resource handler. Set the name tables before the
// manager starts loading.
class Localization_Data_Handler : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;

    void Set_Name_Tables(const char* const* string_names, int string_count, const char* const* group_names,
                         int group_count);

private:
    Localization_Name_Tables names;
};

// Replaces the global localisation with one over `strings`, chooses the
// language and gives the font set its font group. `language` -1 follows the
// platform's language, whose code the caller passes in `system_language_code`;
// other values are held to 0 .. 9. The font set may be null.
void L10n_Init(const Resource_Handle& strings, Font_Set* font_set, int32_t language, int32_t system_language_code);
void L10n_Shutdown();

const char* L10n_Get_String(int32_t id);
const char* L10n_Get_Group_String(int32_t group, int32_t index);
int32_t L10n_Get_Group_Size(int32_t group);
// The nine selectable languages in menu order.
std::unique_ptr<int32_t[]> L10n_Get_Language_List();
enum { L10N_LANGUAGE_LIST_COUNT = 9 };
int32_t L10n_Get_Current_Language();
