/*
 * Serves the program-wide localisation from one context held in a function-local static. L10n_Init
 * replaces that context and L10n_Shutdown drops it. Every lookup reads the strings resource's data
 * and the effective language again on each call, and passes both to the Localization lookup
 * functions. The data handler parses the raw buffer using name tables that must be set before
 * loading, then frees the buffer.
 */
#include "engine/text/l10n.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/text_font.h"

Resource_Buffer Localization_Data_Handler::Allocate_Buffer(int32_t size) { return Allocate_Text_Buffer(size); }

// A negative buffer size is read as 0 bytes. The buffer is freed whether parsing succeeded or not,
// and a refused file comes back as null.
void* Localization_Data_Handler::Load(const Resource_Description&, Resource_Buffer buffer) {
    Localization_Data* data =
        Parse_Localization_Data(reinterpret_cast<const char*>(buffer.data), size_t(std::max(0, buffer.size)), names);
    Free_Resource_Buffer(buffer);
    return data;
}

void* Localization_Data_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) { return loaded; }

void Localization_Data_Handler::Free(void* data) { delete static_cast<Localization_Data*>(data); }

void Localization_Data_Handler::Set_Name_Tables(const char* const* string_names, int string_count,
                                                const char* const* group_names, int group_count) {
    names.Set(string_names, string_count, group_names, group_count);
}

namespace {

struct L10n_Context {
    Resource_Handle strings;
    int32_t language = L10N_NO_LANGUAGE;
};

std::unique_ptr<L10n_Context>& Context() {
    static std::unique_ptr<L10n_Context> context;
    return context;
}

const Localization_Data* Current_Data() {
    const L10n_Context* context = Context().get();
    if (!context || !context->strings) return nullptr;
    return static_cast<const Localization_Data*>(context->strings->data);
}

// With no context the answer is L10N_NO_LANGUAGE. With a context but no loaded data the loaded
// count is 0, so any language clamps to 0.
int32_t Effective_Language() {
    const L10n_Context* context = Context().get();
    const Localization_Data* data = Current_Data();
    if (!context) return L10N_NO_LANGUAGE;
    return L10n_Effective_Language(context->language, data ? int32_t(data->languages.size()) : 0);
}

}  // namespace

void L10n_Init(const Resource_Handle& strings, Font_Set* font_set, int32_t language, int32_t system_language_code) {
    Context() = std::make_unique<L10n_Context>();
    L10n_Context& context = *Context();
    context.strings = strings;
    // -1 follows the platform code, and a code that no table row has falls back to language 0.
    if (language == -1) {
        Log_Message("System language: %d", system_language_code);
        context.language = L10n_Language_From_System_Code(system_language_code);
    } else {
        // Every other value is clamped, including other negatives: -5 becomes 0 and 12 becomes 9.
        context.language = std::clamp(language, 0, int32_t(L10N_MAX_LANGUAGE));
    }
    // The font group follows the chosen language, not the override tweak or the loaded-count clamp
    // that lookups apply.
    if (font_set) font_set->Set_Language_Group(L10n_Font_Group_Of_Language(context.language));
}

void L10n_Shutdown() { Context().reset(); }

const char* L10n_Get_String(int32_t id) { return L10n_Lookup_String(Current_Data(), Effective_Language(), id); }

const char* L10n_Get_Group_String(int32_t group, int32_t index) {
    return L10n_Lookup_Group_String(Current_Data(), Effective_Language(), group, index);
}

int32_t L10n_Get_Group_Size(int32_t group) {
    return L10n_Lookup_Group_Size(Current_Data(), Effective_Language(), group);
}

// Copies the language column of the table rows in menu order into an array the caller owns.
std::unique_ptr<int32_t[]> L10n_Get_Language_List() {
    std::unique_ptr<int32_t[]> list(new int32_t[L10N_LANGUAGE_LIST_COUNT]);
    for (int i = 0; i < L10N_LANGUAGE_LIST_COUNT; ++i) list[i] = L10N_LANGUAGE_TABLE[i].language;
    return list;
}

// This is the language lookups answer in, which can differ from the one chosen at init.
int32_t L10n_Get_Current_Language() { return Effective_Language(); }
