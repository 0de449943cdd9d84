/*
 * Posts a speech balloon as a spawn request through the simulation's spawn queue: the text is
 * copied into the queue and the request refers to it by offset. A speech sound plays only when the
 * spawn returns a real handle. Closing posts a destroy and clears the caller's handle.
 */
#include "game/gameplay/balloon_posts.h"

#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"

Entity_Handle Post_Speech_Balloon(Game_Simulation& simulation, glm::vec3 position, Speech_Balloon_Style_Config_Id style,
                                  const char* text, float lifetime) {
    if (!simulation.spawn_queue || !simulation.entities) return ENTITY_NONE;
    // A null text is stored as an empty string, so a balloon can still be posted without words.
    const char* stored = simulation.spawn_queue->Store_Text(text ? text : "");
    if (!stored) return ENTITY_NONE;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_speech_balloon);
    request.position = position;
    request.Set_Speech_Balloon_Params({style, simulation.spawn_queue->Text_Offset(stored), lifetime});
    const Entity_Handle balloon = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    if (!Entity_Is_None(balloon))
        Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_generic_speech_bubble_1_sfx), position, 1.0f);
    return balloon;
}

void Close_Speech_Balloon(Game_Simulation& simulation, Entity_Handle& balloon) {
    if (Entity_Is_None(balloon)) return;
    // The handle is cleared even when the entity is already gone, so calling this twice does
    // nothing the second time.
    if (simulation.entities && simulation.entities->Is_Valid(balloon)) simulation.spawn_queue->Post_Destroy(balloon);
    balloon = ENTITY_NONE;
}
