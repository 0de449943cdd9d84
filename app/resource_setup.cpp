/*
 * Builds the game's resource manager: a manager over an archive with the plain format handlers,
 * onto which the game's own handlers are registered, each configured before it is handed over. It
 * also derives the localisation string names from the L10n id list through an X-macro, strips
 * their "id_" prefix once into a function-local static table, and gives that table and the group
 * names to the localisation handler.
 */
#include "app/resource_setup.h"

#include "app/tweak_db_handler.h"
#include "engine/audio/audio_config.h"
#include "engine/graphics/format_handlers.h"
#include "engine/graphics/shader_program_handler.h"
#include "engine/resources/resource_manager.h"
#include "engine/text/l10n.h"
#include "engine/text/localization.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/terrain_tile_set_handler.h"
#include "game/render/quality_preset.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"

namespace {

// Each entry of HM_L10N_ID_LIST becomes its stringified name, so index i of the array names id i
// of the enumeration.
#define HM_L10N_NAME(name, value) #name,
const char* const L10N_ID_NAMES[] = {HM_L10N_ID_LIST(HM_L10N_NAME)};
#undef HM_L10N_NAME

// The enumeration ends with its NONE value, which names no string.
constexpr int L10N_STRING_COUNT = int(sizeof(L10N_ID_NAMES) / sizeof(L10N_ID_NAMES[0])) - 1;

// Holds pointers into the stringified literals, offset past the prefix, so no string is copied;
// the literals have static storage, so the pointers never dangle.
struct L10n_Name_Table {
    const char* names[L10N_STRING_COUNT];
    L10n_Name_Table() {
        for (int i = 0; i < L10N_STRING_COUNT; ++i) names[i] = L10N_ID_NAMES[i] + 3;  // past "id_"
    }
};

}  // namespace

// `count` may be null. The table is built on the first call and the same array is returned on
// every call after it.
const char* const* Get_L10n_String_Names(int* count) {
    static const L10n_Name_Table table;
    if (count) *count = L10N_STRING_COUNT;
    return table.names;
}

std::unique_ptr<Resource_Manager> Create_Resource_Manager_With_Formats(const char* archive_name, bool watch_files) {
    std::unique_ptr<Resource_Manager> manager = Resource_Manager::Create(archive_name, watch_files);
    Register_Format_Handlers(*manager);
    return manager;
}

std::unique_ptr<Resource_Manager> Setup_Resource_Manager() {
    std::unique_ptr<Resource_Manager> manager = Create_Resource_Manager_With_Formats("data.zip", true);

    // The define line is set before the handler is registered, so it is already in place when the
    // manager can first hand the handler a program.
    auto shaders = std::make_unique<Shader_Program_Handler>();
    shaders->Set_Define_Line(Get_Quality_Preset().define_line);
    manager->Register_Handler(Type_Id_Shader_Program(), std::move(shaders));

    manager->Register_Handler(Type_Id_Tweak_DB(), std::make_unique<Tweak_DB_Handler>(Create_Game_Tweak_DB_Loader()));
    manager->Register_Handler(Type_Id_Terrain_Tile_Set(), std::make_unique<Terrain_Tile_Set_Handler>());
    manager->Register_Handler(Type_Id_Audio_Config(), Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE));

    auto strings = std::make_unique<Localization_Data_Handler>();
    int string_count = 0;
    const char* const* string_names = Get_L10n_String_Names(&string_count);
    // The handler gets pointers into the static name table, which lives until the program ends and
    // so outlasts the handler.
    strings->Set_Name_Tables(string_names, string_count, L10N_GROUP_NAMES, L10N_GROUP_COUNT);
    manager->Register_Handler(Type_Id_Localization_Data(), std::move(strings));
    return manager;
}
