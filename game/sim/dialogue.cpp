/*
 * Runs one NPC conversation. Line_Count and Get_Line_Text read the localized group, Next_Line
 * steps through it, and On_End applies the end effect once, writing through the context's
 * pointers. When the dialogue has a tag kind, text formatting gets Fill_Tag as a fallback, and
 * Fill_Tag forwards to Dialogue_Fill_Tag with the dialogue as context. The weaponsmith end drops
 * up to two bananas, at named level areas or beside the speaker, and records the reward entry.
 */
#include "game/sim/dialogue.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_variables.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Guards every group-indexed lookup and shown-flag write; -1, meaning no group, fails it.
bool Is_Group(Dialogue_Group_Id group) { return group >= 0 && group < DIALOGUE_GROUP_ID_COUNT; }

// Frogsy's gift tags name the power-ups his gifts hold.
struct Gift_Tag {
    const char* name;
    Power_Up_Config_Id power_up;
};
constexpr Gift_Tag GIFT_TAG_TABLE[] = {
    {"gift_ball", Power_Up_Config_Id::ball_of_death}, {"gift_boost", Power_Up_Config_Id::boost},
    {"gift_ghost", Power_Up_Config_Id::ghost},        {"gift_shield", Power_Up_Config_Id::shield},
    {"gift_speed", Power_Up_Config_Id::speed_up},
};

// Adapter with the callback signature the text fallback expects; context must point at a Dialogue.
void Fill_Tag(void* context, const char* name, String_Fixed<256>& output) {
    Dialogue_Fill_Tag(*static_cast<const Dialogue*>(context), name, output);
}

// Only two names exist, so the reward loop caps its count at 2.
const char* const REWARD_SPOTS[2] = {"Reward Spot 1", "Reward Spot 2"};

// One banana dropped at the point, ready to collect at once.
void Spawn_Reward_Banana(Game_Simulation& simulation, Random_Generator& random, glm::vec3 point) {
    // Without a queue or entity manager the banana is skipped silently.
    if (!simulation.spawn_queue || !simulation.entities) return;
    Spawn_Request request;
    request.type = int32_t(Entity_Type::et_loot);
    request.position = point;
    Loot_Params params;
    params.config = Loot_Config_Id::loot_banana;
    params.upward_speed = random.Range(3.0f, 5.0f);
    request.Set_Loot_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

void Give_Weaponsmith_Reward(const Dialogue& dialogue) {
    const Dialogue_Context& context = dialogue.context;
    if (context.simulation && context.random) {
        Game_Simulation& simulation = *context.simulation;
        const Generated_Level* level =
            simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
        // For example, a count of 5 drops two bananas, and a count of 0 or less drops none.
        const int32_t count = std::min(dialogue.count, 2);
        for (int32_t i = 0; i < count; ++i) {
            glm::vec2 spot;
            if (!level || !level->Get_Named_Area_Center(REWARD_SPOTS[i], &spot)) {
                // A level without the spot still pays: beside the weaponsmith.
                spot = context.speaker + glm::vec2(1.0f, 0.5f + float(i));
                Log_Message("Dialogue: the level has no '%s'; the banana drops beside the speaker", REWARD_SPOTS[i]);
            }
            const float ground = Level_Manager::Get_Ground_Height(simulation, spot.x, spot.y);
            Spawn_Reward_Banana(simulation, *context.random, glm::vec3(spot.x, spot.y, ground));
        }
    }
    // The reward flag is recorded even when no simulation or random generator was there to drop
    // bananas.
    if (context.statistics && dialogue.entry >= 0 && dialogue.entry < WEAPONSMITH_REWARD_COUNT)
        context.statistics->Weaponsmith_Rewards()[dialogue.entry] = true;
}

}  // namespace

// A negative group size from localization reads as 0 lines.
int32_t Dialogue::Line_Count() const { return Is_Group(group) ? std::max(L10n_Get_Group_Size(group), 0) : 0; }

void Dialogue::Get_Line_Text(const Game_Statistics& statistics, Dialogue_Text& text) const {
    // An out-of-range line, which includes every line of a zero-line group, appends nothing.
    if (line < 0 || line >= Line_Count()) return;
    const char* source = L10n_Get_Group_String(group, line);
    Text_Tag_Fallback fallback;
    if (tags != Dialogue_Tags::none) {
        fallback.fill = &Fill_Tag;
        // The cast only fits the void* context; Fill_Tag casts it back to const Dialogue.
        fallback.context = const_cast<Dialogue*>(this);
    }
    const std::string filled = Format_Text_Tags(statistics, tags != Dialogue_Tags::none ? &fallback : nullptr,
                                                source ? source : "");
    // Passing the text through "%s" keeps any percent sign in the filled line from being read as a
    // format directive.
    text.Append_Format("%s", filled.c_str());
}

int32_t Dialogue::Next_Line() {
    // Stays on the last line; with zero lines, line stays where it is.
    if (line < Line_Count() - 1) ++line;
    return line;
}

void Dialogue::On_End() {
    Game_Statistics* statistics = context.statistics;
    switch (end) {
    case Dialogue_End::none: return;
    case Dialogue_End::mark_shown:
        if (statistics && Is_Group(flag)) statistics->Dialogue_Shown_Flags()[flag] = true;
        return;
    case Dialogue_End::taxman:
        if (!statistics) return;
        statistics->taxman_button_available = true;
        // The loot may have changed since the taxman named his price: he never
        // takes more than the hero carries, nor pays out.
        statistics->current_loot -= std::clamp(amount, 0, std::max(statistics->current_loot, 0));
        if (Is_Group(flag)) statistics->Dialogue_Shown_Flags()[flag] = true;
        return;
    case Dialogue_End::frogsy_gift:
        if (!statistics) return;
        statistics->frogsy_button_available = true;
        // Frogsy marks the dialogue's own group, not flag.
        if (Is_Group(group)) statistics->Dialogue_Shown_Flags()[group] = true;
        return;
    case Dialogue_End::shady_bird_default:
        if (statistics) ++statistics->shady_bird_default_dialogue_idx;
        return;
    case Dialogue_End::weaponsmith_reward: Give_Weaponsmith_Reward(*this); return;
    }
}

// Any name returns true once the tag kind is taxman or frogsy_gift; an unknown Frogsy tag appends
// nothing.
bool Dialogue_Fill_Tag(const Dialogue& dialogue, const char* name, Dialogue_Text& out) {
    switch (dialogue.tags) {
    case Dialogue_Tags::none: return false;
    case Dialogue_Tags::taxman:
        if (std::strcmp(name, "tax_percent") == 0)
            out.Append_Format("%d", dialogue.tax_percent);
        else if (std::strcmp(name, "tax_amount") == 0)
            Text_Tag_Coin_Number(dialogue.amount, out);
        else
            out.Append_Format("%s", "<TAXMAN-TAG-ERROR>");
        return true;
    case Dialogue_Tags::frogsy_gift:
        for (const Gift_Tag& tag : GIFT_TAG_TABLE)
            if (std::strcmp(name, tag.name) == 0) Text_Tag_Resource_Icon(int32_t(tag.power_up), out);
        return true;
    }
    return false;
}
