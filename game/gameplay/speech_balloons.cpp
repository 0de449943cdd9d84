#include "game/gameplay/speech_balloons.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/text/l10n.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

#include <atomic>
#include <cmath>

namespace {

float Auto_Show_Distance(const Game_Simulation& simulation) {
    static const Master_Game_Config defaults{};
    return (simulation.master_configuration ? *simulation.master_configuration : defaults)
        .speech_balloon_auto_show_distance;
}

// Ground distance from the hero to `position`; false without a hero (the menu
// world). A hero between lives is where it was last seen.
bool Hero_Ground_Distance(const Game_Simulation& simulation, glm::vec3 position, float* distance) {
    if (Entity_Is_None(Level_Manager::Get_Hero_Handle(simulation))) return false;
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    const float dx = hero.x - position.x, dy = hero.y - position.y;
    *distance = std::sqrt(dx * dx + dy * dy);
    return true;
}

}  // namespace

Entity_Handle Spawn_Speech_Balloon(Game_Simulation& simulation, glm::vec3 position,
                                   Speech_Balloon_Style_Config_Id style, const char* text, float lifetime) {
    // The store copies the text for the flush that builds the balloon; a store
    // without room answers null (and logs), and then there is no balloon at all
    // rather than one that reads a text that is not there.
    const char* stored = simulation.spawn_queue->Store_Text(text ? text : "");
    if (!stored) return ENTITY_NONE;
    Spawn_Request request;
    request.type = Entity_Type::et_speech_balloon;
    request.position = position;
    request.Set_Speech_Balloon_Params({style, simulation.spawn_queue->Text_Offset(stored), lifetime});
    const Entity_Handle balloon = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    if (Entity_Is_None(balloon)) return ENTITY_NONE;
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_speech_bubble_1_sfx), position, 1.0f);
    return balloon;
}

Entity_Handle Spawn_Speech_Balloon_L10n(Game_Simulation& simulation, glm::vec3 position,
                                        Speech_Balloon_Style_Config_Id style, int32_t string_id, float lifetime) {
    return Spawn_Speech_Balloon(simulation, position, style, L10n_Get_String(string_id), lifetime);
}

Entity_Handle Spawn_Speech_Balloon_Random_Line(Game_Simulation& simulation, Random_Generator& random,
                                               glm::vec3 position, Speech_Balloon_Style_Config_Id style,
                                               int32_t text_group, float lifetime) {
    const int32_t lines = L10n_Get_Group_Size(text_group);
    // One step whatever the group holds, so what the generator gives later does
    // not hang on the strings file.
    const uint32_t pick = random.Next();
    if (lines <= 0) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true))
            Log_Message("Spawn_Speech_Balloon_Random_Line: text group %d has no lines; no balloon", int(text_group));
        return ENTITY_NONE;
    }
    return Spawn_Speech_Balloon(simulation, position, style,
                                L10n_Get_Group_String(text_group, int32_t(pick % uint32_t(lines))), lifetime);
}

void Speech_Balloon_Handle::Show(Game_Simulation& simulation, glm::vec3 position, const char* text) {
    if (!Entity_Is_None(balloon)) Close(simulation);
    balloon = Spawn_Speech_Balloon(simulation, position, style, text, 0.0f);
}

void Speech_Balloon_Handle::Show_L10n(Game_Simulation& simulation, glm::vec3 position, int32_t string_id) {
    Show(simulation, position, L10n_Get_String(string_id));
}

void Speech_Balloon_Handle::Close(Game_Simulation& simulation) {
    const Entity_Handle closing = balloon;
    balloon = ENTITY_NONE;
    // A balloon gone already (ended by itself) and an index since given to
    // another entity both fail this test: nothing of theirs is touched.
    if (Entity_Is_None(closing) || !simulation.entities->Is_Valid(closing)) return;
    Component_Speech_Balloon* record = simulation.components.Get<Component_Speech_Balloon>().Find_Component(closing);
    if (!record) {
        // Posted but not built yet: it never shows.
        simulation.spawn_queue->Post_Destroy(closing);
        return;
    }
    if (record->close_timer < 0.0f) record->close_timer = 0.0f;
}

bool Speech_Balloon_Handle::Is_Open(const Game_Simulation& simulation) const {
    if (Entity_Is_None(balloon) || !simulation.entities->Is_Valid(balloon)) return false;
    const Component_Speech_Balloon* record =
        simulation.components.Get<Component_Speech_Balloon>().Find_Component(balloon);
    return !record || record->close_timer < 0.0f;
}

void Update_Proximity_Speech_Balloon(Game_Simulation& simulation, Speech_Balloon_Handle& handle, glm::vec3 position,
                                     float height, const char* text) {
    float distance = 0.0f;
    const bool near = Hero_Ground_Distance(simulation, position, &distance) && distance < Auto_Show_Distance(simulation);
    if (!near) {
        handle.Close(simulation);
        return;
    }
    if (handle.Is_Open(simulation)) return;
    // Ended without us (its lifetime, a level clean-up): forget it and open anew.
    handle.balloon = ENTITY_NONE;
    handle.Show(simulation, glm::vec3(position.x, position.y, position.z + height), text);
}
