#pragma once
// Turns every visible skeleton instance into its record of the frame output
// (spine_output_record.h), once per step after the Spine animator has posed
// them and the sprite lighting has tinted the entities.
#include <memory>

#include "engine/tasks/game_task.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/spine_output_record.h"

class Game_Simulation;
class Sim_Report_Writer;
class Spine_Skeleton_Instance;

// Zero counts, texture {-1, -1, -1, 0}: what a record is before it is built.
void Clear_Spine_Output_Record(Spine_Output_Record& record);

// Appends the instance's visible attachments in draw order (regions and
// meshes) to a cleared record; the record takes the texture of its first drawn
// attachment. An attachment that does not fit the record's budgets is left
// out, logged once per skeleton.
void Build_Spine_Vertices(const Spine_Skeleton_Instance& instance, Spine_Output_Record& record);

// An entity's sprite colour from what it has of: its lighting tint, the time
// since it was last hit (its health record) and its shield flash countdown.
// rgb is the colour to tint with, w the additive strength of the flash. A hit
// flashes fully for a moment and fades out; a shield flash replaces it.
glm::vec4 Compute_Sprite_Color(const glm::vec3* lighting, const float* time_since_hit, const float* shield_countdown);
// The same, read from the entity's records in the three storages (any may be
// missing). The sprite output colours its sprites with it too.
glm::vec4 Compute_Sprite_Color(const Component_Pool_Of<Component_Sprite_Tint>& tints,
                               const Component_Pool_Of<Component_Health>& healths,
                               const Component_Pool_Of<Component_Shield>& shields, Entity_Handle entity);

// "Spine_Output_Task": waits for the Spine animator and the sprite lighting,
// then fills the frame output's Spine list, one record per visible instance in
// the storage's order. Instances that could not be made have no record.
class Spine_Output_Task final : public Game_Task {
public:
    explicit Spine_Output_Task(Game_Simulation* owner);
    void Execute() override;
    // The step's work without the waits, for a caller that keeps the other
    // tasks still. Returns the number of records written.
    int32_t Run_Step();

    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
};

// The simulation report's skeleton section: how many skeleton units there are,
// how many have an instance and are visible, the last frame output's records
// (vertices, indices, texture), and for each unit in the storage's order its
// row, its machine's state, the animation it plays and how long track 0 has
// played it.
void Report_Skeletons(const Game_Simulation& simulation, Sim_Report_Writer& writer);
