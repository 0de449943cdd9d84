/*
 * Runs every storyteller component each step. A hit opens a conversation with a newly selected
 * dialogue, or closes the balloon and shows the next line. Walking away cancels the conversation,
 * a light marker fades towards whether Select_Dialogue would bring news, and the NPC turns to a
 * close hero. End_Dialogue runs a dialogue's end effects when its last line is shown and counts
 * them in the tally, which Report_Storytellers writes out with each teller's state. A test hook,
 * read atomically, runs before each step.
 */
#include "game/bosses/storyteller_processor.h"

#include "game/bosses/dialogue_selection.h"
#include "engine/text/localization.h"
#include "game/gameplay/speech_balloons.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/sim_report.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_units.h"

#include <atomic>
#include <cmath>

namespace {

// Atomic, so a test can set it from another thread; relaxed ordering is enough because only the
// pointer itself is exchanged.
std::atomic<Storyteller_Step_Hook> step_hook{nullptr};

// The marker closes a third of its remaining gap per second of retargeting.
constexpr float MARKER_FADE_SECONDS = 0.33333334f;
// The talk animation of a storyteller's skeleton.
constexpr int32_t TALK_ANIMATION = 1;

// The storyteller's balloon through the shared handle; the record keeps its
// parts, since the simulation's records know nothing of gameplay types.
Speech_Balloon_Handle Balloon_Of(const Component_Storyteller& teller) {
    // Show and Close may replace the balloon entity, so each caller writes handle.balloon back
    // into the record.
    Speech_Balloon_Handle handle;
    handle.balloon = teller.balloon;
    // A storyteller configured without a style speaks in the plain one.
    const auto style = Speech_Balloon_Style_Config_Id(teller.balloon_style);
    handle.style = Is_Valid_Speech_Balloon_Style_Config_Id(style) ? style : Speech_Balloon_Style_Config_Id::basic;
    return handle;
}

void Show_Balloon(Game_Simulation& simulation, Component_Storyteller& teller, glm::vec3 position,
                  const char* text) {
    Speech_Balloon_Handle handle = Balloon_Of(teller);
    handle.Show(simulation, position, text);
    // Without this write-back the record would keep the old entity, and Balloon_Open would go
    // wrong.
    teller.balloon = handle.balloon;
}

void Close_Balloon(Game_Simulation& simulation, Component_Storyteller& teller) {
    Speech_Balloon_Handle handle = Balloon_Of(teller);
    handle.Close(simulation);
    teller.balloon = handle.balloon;
}

// Both the hit branch and the cancel check decide by whether the record holds a balloon entity.
bool Balloon_Open(const Component_Storyteller& teller) { return !Entity_Is_None(teller.balloon); }

// Drops the dialogue without calling On_End, so no end effect runs; ending a conversation this way
// only undoes it before its last line is shown.
void End_Conversation(Component_Storyteller& teller) {
    teller.talking = false;
    teller.dialogue = Dialogue();
}

}  // namespace

Storyteller_Processor::Storyteller_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_ && owner_->random ? owner_->random->Make_Child() : Random_Generator()) {}

void Storyteller_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    const Tweak_DB& db = *simulation.configuration;
    const float dt = simulation.Time().scaled_dt;
    // Runs before any teller is processed, with the same scaled time step.
    if (const Storyteller_Step_Hook hook = step_hook.load(std::memory_order_relaxed)) hook(simulation, dt);
    Game_Status& status = simulation.Status();
    Component_Pool_Of<Component_Storyteller>& tellers = simulation.components.Get<Component_Storyteller>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Hit_Flag>& hits = simulation.components.Get<Component_Hit_Flag>();
    Component_Pool_Of<Component_Prop_Light_Behaviour>& lights =
        simulation.components.Get<Component_Prop_Light_Behaviour>();
    Component_Pool_Of<Component_Animation_State_Machine>& machines =
        simulation.components.Get<Component_Animation_State_Machine>();
    Component_Pool_Of<Component_Spine_Instance>& skeletons = simulation.components.Get<Component_Spine_Instance>();

    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    // Without a valid hero, neither the distance cancel nor the facing runs.
    const bool has_hero = !Entity_Is_None(hero) && simulation.entities->Is_Valid(hero);
    const glm::vec3 hero_position = has_hero ? Level_Manager::Get_Hero_Position(simulation) : glm::vec3(0.0f);

    for (uint32_t p = 0; p < tellers.Count(); ++p) {
        Component_Storyteller& teller = tellers.Record_At(p);
        const Entity_Handle entity = tellers.Handle_At(p);
        const Component_Position* placed = positions.Find_Component(entity);
        if (!placed || !Is_Valid_Storyteller_Config_Id(Storyteller_Config_Id(teller.config))) continue;
        const glm::vec3 position = placed->position;
        const Storyteller_Config& config = *db.Get_Storyteller_Config(Storyteller_Config_Id(teller.config));

        // A fresh context is built for each teller; a null stats pointer makes Select_Dialogue
        // read the save's own statistics.
        Dialogue_Context context;
        context.simulation = &simulation;
        context.random = &random;
        context.storyteller = Storyteller_Config_Id(teller.config);
        if (simulation.parameters) context.level = simulation.parameters->level;
        context.master = simulation.master_configuration;
        context.persistent = &status.persistent;
        context.statistics = status.stats;
        context.speaker = glm::vec2(position.x, position.y);

        auto show_line = [&] {
            // Counted even for a dialogue with no lines, which shows no balloon.
            ++tally.lines_shown;
            Dialogue_Text text;
            if (status.stats) teller.dialogue.Get_Line_Text(*status.stats, text);
            // A dialogue without lines says nothing: no balloon.
            if (teller.dialogue.Line_Count() <= 0) return;
            Show_Balloon(simulation, teller, position + config.speech_balloon_offset, text.C_Str());
            if (config.speech_sound != Assets::Asset_Id::asset_id_NONE)
                Queue_Positional_Sound(simulation, int32_t(config.speech_sound), position, 1.0f);
            // Only an entity with a skeleton that has an instance gets the talk animation.
            if (Component_Spine_Instance* skeleton = skeletons.Find_Component(entity); skeleton && skeleton->instance) {
                skeleton->instance->Set_Animation_On_Track(TALK_ANIMATION, true, 0, nullptr);
                skeleton->instance->Add_Animation(-1, true, 0);
            }
        };

        // Talk: each hit opens the conversation or moves it on by a line.
        const Component_Hit_Flag* hit = hits.Find_Component(entity);
        // The area damage step clears these flags every step and sets them on targets of
        // interacting actions, so a set flag means this step's hit.
        if (hit && hit->hit) {
            if (!Balloon_Open(teller)) {
                teller.dialogue = Select_Dialogue(context);
                teller.talking = true;
                ++tally.conversations;
                show_line();
                // A one-line dialogue runs its end effects at once, while its balloon is still up;
                // the next hit then closes the balloon and ends the conversation.
                if (teller.dialogue.Is_Last_Line()) End_Dialogue(teller);
            } else {
                // The open balloon is closed first; after the last line, whose end effects already
                // ran when it was shown, the hit only ends the conversation.
                Close_Balloon(simulation, teller);
                if (teller.talking && !teller.dialogue.Is_Last_Line()) {
                    teller.dialogue.Next_Line();
                    show_line();
                    if (teller.dialogue.Is_Last_Line()) End_Dialogue(teller);
                } else {
                    End_Conversation(teller);
                }
            }
        }

        // Cancel: the hero walked away; what the conversation would change stays undone.
        if (Balloon_Open(teller) && has_hero) {
            const float dx = hero_position.x - position.x;
            const float dy = hero_position.y - position.y;
            if (std::sqrt(dx * dx + dy * dy) > units__storyteller__dialogue_cancel_distance) {
                Close_Balloon(simulation, teller);
                End_Conversation(teller);
                ++tally.cancels;
            }
        }

        // Marker: glows while the NPC would start something new.
        if (!Entity_Is_None(teller.light) && simulation.entities->Is_Valid(teller.light)) {
            if (Component_Prop_Light_Behaviour* light = lights.Find_Component(teller.light)) {
                // The probe runs every step, so the taxman and Frogsy button flags that selection
                // can set are set as soon as their case holds, without any talk.
                context.log_warnings = false;
                const bool news = Select_Dialogue(context).Has_News();
                light->intensity.Retarget(news ? 1.0f : 0.0f, MARKER_FADE_SECONDS);
            }
        }

        // Facing: towards a hero close by, not more often than the delay allows.
        if (config.face_player && has_hero) {
            const glm::vec2 d(hero_position.x - position.x, hero_position.y - position.y);
            const float length_squared = d.x * d.x + d.y * d.y;
            const float length = std::sqrt(length_squared);
            if (length < units__storyteller__facing_change_min_distance &&
                teller.timer > units__storyteller__facing_change_delay) {
                // A hero standing almost on the NPC gives the +x direction instead of a division
                // by near zero.
                const glm::vec2 direction = length_squared < 0.001f ? glm::vec2(1.0f, 0.0f) : d / length;
                if (Component_Animation_State_Machine* machine = machines.Find_Component(entity))
                    Update_Facing_With_Hysteresis(*machine, direction, true);
                teller.timer = 0.0f;
            }
        }
        // The timer grows every step and is reset only when the facing changes, which spaces the
        // turns by the facing delay.
        teller.timer += dt;
    }
}

void Set_Storyteller_Step_Hook(Storyteller_Step_Hook hook) { step_hook.store(hook, std::memory_order_relaxed); }

// Only groups inside the id range are counted, so an empty dialogue with group -1 is skipped;
// On_End runs its effects.
void Storyteller_Processor::End_Dialogue(Component_Storyteller& teller) {
    const Dialogue_Group_Id group = teller.dialogue.group;
    if (group >= 0 && group < DIALOGUE_GROUP_ID_COUNT) ++tally.ends[group];
    teller.dialogue.On_End();
}

std::unique_ptr<Game_Processor> Create_Storyteller_Processor(Game_Simulation& simulation) {
    return std::make_unique<Storyteller_Processor>(&simulation);
}

// Config ids 0 to 5 are named in the storyteller enum's order; the marker value is -1 when the
// light entity is not valid.
void Report_Storytellers(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    static const char* const NAMES[] = {"story_meta_god", "story_moolama", "story_shady_bird",
                                        "story_frogsy",   "story_taxman",  "story_weaponsmith"};
    const Component_Pool_Of<Component_Storyteller>& tellers = simulation.components.Get<Component_Storyteller>();
    const Component_Pool_Of<Component_Prop_Light_Behaviour>& lights =
        simulation.components.Get<Component_Prop_Light_Behaviour>();
    for (uint32_t p = 0; p < tellers.Count(); ++p) {
        const Component_Storyteller& teller = tellers.Record_At(p);
        const Component_Prop_Light_Behaviour* light =
            simulation.entities && simulation.entities->Is_Valid(teller.light) ? lights.Find_Component(teller.light)
                                                                               : nullptr;
        writer.Line("storyteller %s group %d line %d lines %d talking %d balloon %d marker %.3f",
                    teller.config >= 0 && teller.config < 6 ? NAMES[teller.config] : "unknown",
                    int(teller.dialogue.group), int(teller.dialogue.line), int(teller.dialogue.Line_Count()),
                    teller.talking ? 1 : 0, Entity_Is_None(teller.balloon) ? 0 : 1,
                    light ? double(light->intensity.Value()) : -1.0);
    }
    // The tally is written only when the storyteller slot holds this processor type.
    const auto* processor =
        dynamic_cast<const Storyteller_Processor*>(simulation.processors[SIM_PROCESSOR_STORYTELLER].get());
    if (!processor) return;
    const Storyteller_Tally& tally = processor->tally;
    writer.Line("conversations %d lines_shown %d cancels %d", int(tally.conversations), int(tally.lines_shown),
                int(tally.cancels));
    const Game_Statistics* statistics = simulation.Status().stats;
    // Each ended group is listed with whether its shown flag is set now.
    for (int32_t group = 0; group < DIALOGUE_GROUP_ID_COUNT; ++group)
        if (tally.ends[group] > 0)
            writer.Line("ended %s %d shown %d", L10N_GROUP_NAMES[group], int(tally.ends[group]),
                        statistics && statistics->Dialogue_Shown_Flags()[group] ? 1 : 0);
}
