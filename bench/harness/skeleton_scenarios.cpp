/*
 * Supplies the one skeleton set the harness gives the game, and the scenario that fills a level
 * with skeleton units. Harness_Skeletons points both frame atlases at a single texture record,
 * reads each table row's generated file from the build folder and parses it into a record, then
 * serves instances from a pool. Populate_Skeleton_Units creates 64 entities, sets each one up from
 * HARNESS_SKELETON_ROWS, and varies flags, tint, health and shield by the unit's index.
 */
#include "bench/harness/skeleton_scenarios.h"

#include "bench/harness/sim_harness.h"
#include "datagen/skel/frame_atlas.h"
#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "game/assets/asset_manifest.h"
#include "game/sim/entity_manager.h"
#include "game/sim/animators.h"
#include "game/sim/generated_level.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_set.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class Harness_Skeletons final : public Spine_Skeleton_Set {
public:
    // The texture is described only by these fields; texture_handle points at the member without
    // owning it.
    Harness_Skeletons() {
        texture.name = 1;
        texture.width = texture.height = 1024.0f;
        texture.channels = 4;
        texture_handle->data = &texture;
        // Every page renders through the same handle, so all regions share the one texture.
        for (Frame_Atlas& atlas : atlases) atlas.page.renderer_object = &texture_handle;
        for (int32_t row = 0; row < SPINE_SKELETON_COUNT; ++row) {
            // Backslashes in the asset path become forward slashes before the file is opened.
            std::string path = std::string(HM_BUILD_DIR_PATH) + "/" + Get_Asset_Path(SPINE_SKELETON_TABLE[row].asset_id);
            for (char& c : path)
                if (c == '\\') c = '/';
            std::ifstream in(path, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // An empty or missing file is logged and skipped, leaving that row's record as
            // constructed.
            if (bytes.empty()) {
                Log_Message("Harness_Skeletons: cannot read '%s'", path.c_str());
                continue;
            }
            // The table's atlas index picks one of the two frame atlases.
            Read_Spine_Skeleton_Record(row, reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()),
                                       atlases[SPINE_SKELETON_TABLE[row].atlas].atlas, records[row]);
        }
    }
    ~Harness_Skeletons() override {
        // Pooled instances are released while the texture is still attached; the handle is then
        // detached from the member it points at.
        instances.Clear();
        texture_handle->data = nullptr;
    }

    // Rows outside 0 to SPINE_SKELETON_COUNT - 1 yield null.
    std::shared_ptr<Spine_Skeleton_Instance> Create_Instance(int32_t row) const override {
        const Spine_Skeleton_Record* record = Get_Record(row);
        return record ? instances.Take(*record) : nullptr;
    }
    const Spine_Skeleton_Record* Get_Record(int32_t row) const override {
        return row >= 0 && row < SPINE_SKELETON_COUNT ? &records[row] : nullptr;
    }
    // Every index answers with the same empty atlas.
    const Spine_Atlas& Get_Atlas(int32_t) const override { return no_atlas; }

private:
    Texture_Data texture;
    Resource_Handle texture_handle = std::make_shared<Resource_Entry>();
    Frame_Atlas atlases[2] = {Frame_Atlas(Spine_Atlas_Prefix(0)), Frame_Atlas(Spine_Atlas_Prefix(1))};
    Spine_Skeleton_Record records[SPINE_SKELETON_COUNT];
    Spine_Atlas no_atlas;  // the set's atlases are the frame atlases above
    // Mutable so the const Create_Instance can take from the pool.
    mutable Spine_Instance_Pool instances;  // as the game's set keeps them
};

}  // namespace

// Each entry is a row index into SPINE_SKELETON_TABLE, and rows may repeat.
const int32_t HARNESS_SKELETON_ROWS[HARNESS_SKELETON_UNIT_COUNT] = {
    0,  10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10,
    11, 12, 13, 14, 15, 16, 17, 18, 19, 1,  15, 16, 17, 18, 19, 1,  2,  3,  4,  5,  6,  7,
    8,  4,  5,  20, 21, 22, 23, 24, 25, 20, 21, 22, 23, 24, 25, 9,  26, 27, 28, 29};

const Spine_Skeleton_Set& Harness_Skeleton_Set() {
    // A function-local static, so it is built on the first call and shared after that.
    static const Harness_Skeletons set;
    return set;
}

void Populate_Skeleton_Units(Sim_Harness& harness) {
    Game_Simulation& simulation = harness.Simulation();
    Random_Generator& random = *simulation.random;
    const float size = float(simulation.parameters->generated_level->width);
    Component_Manager& components = simulation.components;
    for (int32_t i = 0; i < HARNESS_SKELETON_UNIT_COUNT; ++i) {
        const Entity_Handle unit = simulation.entities->Create();
        const glm::vec3 position(random.Range(1.0f, size - 1.0f), random.Range(1.0f, size - 1.0f), 0.0f);
        // Null when the row has no animation state machine; the spine instance is still read.
        Component_Animation_State_Machine* record = Set_Up_Skeleton_Unit(simulation, unit, HARNESS_SKELETON_ROWS[i], position);
        const Component_Spine_Instance& spine = components.Get<Component_Spine_Instance>().Get_Component(unit);
        // Odd-numbered units that have an instance mix over 0.15. For example, unit 3 mixes, stays
        // still, faces 1, plays its action once (3 % 7 == 3) with action 0, and gets no tint,
        // health or shield.
        if (spine.instance && i % 2 == 1) spine.instance->Set_Default_Mix(0.15f);
        if (!record) continue;
        if (i % 2 == 0) record->flags |= Anim_Flag_Moving;
        // Facing is 1 for every third unit (0, 3, 6, ...) and 0 otherwise.
        record->facing = int8_t(i % 3 == 0);
        // Every fifth holds an action; every seventh plays one through once.
        if (i % 5 == 2) record->flags |= Anim_Flag_Trigger_Action | Anim_Flag_Hold_Action;
        if (i % 7 == 3) record->flags |= Anim_Flag_Trigger_Action;
        // Actions cycle 0, 1, 2 by index.
        record->action = int8_t(i % 3);
        if (i % 6 == 1) components.Get<Component_Sprite_Tint>().Add_Component(unit)->colour = glm::vec3(0.8f, 0.7f, 1.0f);
        if (i % 8 == 4) components.Get<Component_Health>().Add_Component(unit)->time_since_hit = 0.1f;
        if (i % 9 == 5) components.Get<Component_Shield>().Add_Component(unit)->flash_countdown = 0.05f;
    }
}
