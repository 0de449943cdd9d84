/*
 * Turns a save slot into a started game on the page's first update. It resolves the slot's level
 * after the developer level jump and the optional override service. If the tweak database lacks
 * that level, it falls back to level 0 of the meta sequence. It then plays the level's music,
 * generates the level through the services, fills Level_Start_Params and replaces itself by the
 * game screen. A missing service, slot, level or generated level sends the player to the title
 * instead, with a log line.
 */
#include "game/ui/level_start_page.h"

#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/level_music.h"
#include "game/schema/tweak_db.h"
#include "game/sim/level_start.h"
#include "game/sim/save_data.h"
#include "game/ui/menu_services.h"
#include "game/ui/title_page.h"

namespace {

// Highest sequence id the level jump accepts, and the numbers of level goals and game modes the
// checks below treat as valid.
enum { LAST_LEVEL_SEQUENCE = 42, LEVEL_GOAL_COUNT = 3, GAME_MODE_COUNT = 3 };

const Level_Sequence_Config* Find_Sequence(const Tweak_DB& db, Level_Sequence_Config_Id id) {
    // An invalid id gives null instead of a lookup.
    return Is_Valid_Level_Sequence_Config_Id(id) ? db.Get_Level_Sequence_Config(id) : nullptr;
}

// The developer tools' level jump, taken once: both tweaks go back to -1.
void Apply_Level_Jump(const Tweak_DB& db, Level_Id& level, Player_Save_Slot& slot) {
    if (debug__jump_to_this_level_idx < 0) return;
    int32_t sequence = debug__jump_to_this_level_seq;
    // Clamped into 0..42: -5 becomes 0 and 50 becomes 42.
    sequence = sequence < 0 ? 0 : (sequence > LAST_LEVEL_SEQUENCE ? LAST_LEVEL_SEQUENCE : sequence);
    const Level_Sequence_Config* config = Find_Sequence(db, Level_Sequence_Config_Id(sequence));
    const int32_t level_count = config ? int32_t(config->levels.size()) : 0;
    int32_t index = debug__jump_to_this_level_idx;
    // Only the upper end is clamped: index 7 in a sequence of 5 levels becomes 4. A sequence with
    // no levels or no config gives -1.
    index = index > level_count - 1 ? level_count - 1 : index;
    // The tweaks are reset before the check, so even an ignored jump is not tried again.
    debug__jump_to_this_level_idx = -1;
    debug__jump_to_this_level_seq = -1;
    if (index < 0) {
        Log_Message("Level_Start_Screen: level jump to sequence %d ignored, it has no levels.", int(sequence));
        return;
    }
    level = Level_Id{Level_Sequence_Config_Id(sequence), index};
    // The jump is written into the save slot too, so the slot goes on from the jumped-to level.
    slot.m_level = level;
}

}  // namespace

Level_Start_Screen::Level_Start_Screen(int32_t save_slot_index_, const Menu_Services* services_)
    : Menu_Page(services_), save_slot_index(save_slot_index_) {}

void Level_Start_Screen::Go_To_Title() {
    Request_Replace(Create_Screen_Title(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

void Level_Start_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    if (!request.Is_Empty()) return;  // one level start per page
    const Menu_Services* services = Get_Services();
    const Tweak_DB* db = Get_Tweak_DB();
    if (!services || !db || !services->get_slot) {
        Log_Message("Level_Start_Screen: no configuration or save data, no game starts.");
        Go_To_Title();
        return;
    }
    // The index is checked before get_slot is called with it.
    if (save_slot_index < 0 || save_slot_index >= SAVE_SLOT_COUNT) {
        Log_Message("Level_Start_Screen: save slot %d does not exist, no game starts.", int(save_slot_index));
        Go_To_Title();
        return;
    }
    Player_Save_Slot& slot = services->get_slot(save_slot_index);
    Level_Id level = slot.m_level;
    Apply_Level_Jump(*db, level, slot);
    // The override runs after the jump, so it has the last word, and its result is checked below
    // like any saved level.
    if (services->override_level) services->override_level(&level);

    // A hand-edited or foreign save may name a level that is not there: the
    // slot starts over in the first level rather than reading past a table.
    const Level_Sequence_Config* sequence = Find_Sequence(*db, level.m_sequence_id);
    // Catches a negative index, an index past the sequence's end, and a sequence id the database
    // lacks.
    if (!sequence || level.m_level_idx < 0 || size_t(level.m_level_idx) >= sequence->levels.size()) {
        Log_Message("Level_Start_Screen: level %d:%d of save slot %d does not exist, the slot starts at 'meta' 0.",
                    int(level.m_sequence_id), int(level.m_level_idx), int(save_slot_index));
        level = Level_Id{Level_Sequence_Config_Id::meta, 0};
        sequence = Find_Sequence(*db, level.m_sequence_id);
        if (!sequence || sequence->levels.empty()) {
            Log_Message("Level_Start_Screen: the first level is missing too, no game starts.");
            Go_To_Title();
            return;
        }
    }

    Play_Music(int32_t(Get_Level_Music_Track(*db, level)));
    std::shared_ptr<Generated_Level> generated =
        services->generate_level ? services->generate_level(level, slot.m_game_status) : nullptr;
    if (!generated) {
        Log_Message("Level_Start_Screen: level %d:%d was not generated, back to the title.", int(level.m_sequence_id),
                    int(level.m_level_idx));
        Go_To_Title();
        return;
    }

    Level_Start_Params params;
    params.game_mode = GAME_MODE_BASIC;
    const World_Config_Id world = sequence->world_config_id;
    const World_Config* world_config = Is_Valid_World_Config_Id(world) ? db->Get_World_Config(world) : nullptr;
    // The unsigned compare also rejects negative modes, since -1 becomes a value far above
    // GAME_MODE_COUNT.
    if (world_config && uint32_t(world_config->game_mode) < uint32_t(GAME_MODE_COUNT))
        params.game_mode = int32_t(world_config->game_mode);
    else
        Log_Message("Level_Start_Screen: sequence %d names no usable world, the level plays in the basic mode.",
                    int(level.m_sequence_id));
    params.level = level;
    // The index was checked against this sequence above, or is 0 in the fallback sequence, which
    // has at least one level.
    const Level_Config& level_config = sequence->levels[size_t(level.m_level_idx)];
    params.level_goal = int32_t(level_config.level_goal);
    // Unsigned again, so a negative goal fails here as well.
    if (uint32_t(params.level_goal) >= uint32_t(LEVEL_GOAL_COUNT)) {
        Log_Message("Level_Start_Screen: level %d:%d has goal %d, which does not exist; it plays without one.",
                    int(level.m_sequence_id), int(level.m_level_idx), int(params.level_goal));
        // An out-of-range goal is replaced by 2, the last of the three valid values.
        params.level_goal = 2;
    }
    params.generated_level = std::move(generated);
    // The params get the slot's persistent game status through Assign.
    Game_Results_Persistent_Status::Assign(params.game_status, slot.m_game_status);
    params.save_slot_index = save_slot_index;

    // This is checked only after generation, so without the service a level is generated and then
    // dropped.
    if (!services->create_game_screen) {
        Go_To_Title();
        return;
    }
    Request_Replace(services->create_game_screen(params), SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_BLACK_FADE);
}

std::shared_ptr<Screen> Create_Level_Start_Screen(int32_t save_slot_index) {
    return std::make_shared<Level_Start_Screen>(save_slot_index);
}
