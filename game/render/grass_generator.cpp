// The grass task of the render group: feeds the grass field (grass_field.h)
// from the frame output and the resources each frame, and hands the sprite pass
// the blades under the screen.
#include "engine/core/log.h"
#include "engine/graphics/image.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/game_task.h"
#include "game/assets/sprite_tables.h"
#include "game/render/grass_field.h"
#include "game/render/render_manager.h"
#include "game/render/render_passes.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/sim/terrain_tile_set.h"
#include "game/tweaks/tweaks_simulation.h"

namespace {

// Blade sizes come from the first base picture: 768 atlas pixels to a map unit.
glm::vec2 Blade_Size(const Sprite_Database* sprites) {
    // With no sprite database or no such frame the size is zero on both axes; a 1536 by 768 pixel
    // frame gives a blade of 2 by 1 map units.
    const Sprite_Frame* frame = sprites ? sprites->Get_Frame(Sprite_Assets::id_grass_base_grass_1) : nullptr;
    return frame ? glm::vec2(frame->width / 768.0f, frame->height / 768.0f) : glm::vec2(0.0f);
}

// Owns one Grass_Field for the task's whole life: the constructor registers the blade pictures and
// looks up the two images once, and each Execute rebuilds the field from that frame's output and
// hands the visible blades to the manager.
class Grass_Generator final : public Game_Task {
public:
    // The field gets the blade width, the blade height and a third value of half the default ortho
    // view height times the blade width; all three are zero when the base picture is not found.
    explicit Grass_Generator(Render_Manager_Impl& manager_)
        : Game_Task("Grass_Generator"),
          manager(manager_),
          field(Blade_Size(manager_.sprite_database).x, Blade_Size(manager_.sprite_database).y,
                camera__default_ortho_view_height * 0.5f * Blade_Size(manager_.sprite_database).x) {
        const Sprite_Database* sprites = manager.sprite_database;
        // Registers count consecutive sprite ids under one swapped flag and kind, skipping every
        // id past the packed UV table, so a missing sprite database adds no records at all.
        auto add = [&](int32_t first, int32_t count, bool swapped, int32_t kind) {
            for (int32_t i = 0; i < count; ++i) {
                const int32_t id = first + i;
                if (!sprites || id >= sprites->uv_corners_packed.count) continue;
                field.Add_Record(int16_t(id), sprites->uv_corners_packed[id], swapped, kind);
            }
        };
        const int32_t base = int32_t(Sprite_Assets::id_grass_base_grass_1);
        // Each of the ten base pictures is registered twice, plain and swapped, all as kind 0,
        // giving up to twenty records.
        for (int32_t i = 0; i < 10; ++i) {
            add(base + i, 1, false, 0);
            add(base + i, 1, true, 0);
        }
        // Five endpoints and then five half endpoints, each set once plain and once swapped, fill
        // kinds 1 to 4 with up to twenty more records.
        add(int32_t(Sprite_Assets::id_grass_endpoint_1), 5, false, 1);
        add(int32_t(Sprite_Assets::id_grass_endpoint_1), 5, true, 2);
        add(int32_t(Sprite_Assets::id_grass_endpoint_half_1), 5, false, 3);
        add(int32_t(Sprite_Assets::id_grass_endpoint_half_1), 5, true, 4);
        // Without the find_image service both handles stay empty and Execute passes null images to
        // the field.
        if (manager.services.find_image) {
            meta_image = manager.services.find_image(Assets::gfx_tiles_tiles_default_meta_image);
            noise_image = manager.services.find_image(Assets::gfx_game_grass_noise_image);
        }
        Log_Message("Grass_Generator: sizeof(*this) == %dkb", int(Storage_Bytes() / 1024));
    }

    // With no frame output the field and the manager's grass keep the previous frame's state.
    void Execute() override {
        const Simulator_Frame_Output* output = manager.output;
        if (!output) return;
        const Level_Frame_Block& level = output->level;
        Grass_Inputs inputs;
        inputs.stacks = level.tile_stacks.get();
        inputs.width = level.tile_width;
        inputs.height = level.tile_height;
        inputs.cells = level.terrain_cells.get();
        inputs.cell_width = level.cell_width;
        inputs.cell_height = level.cell_height;
        inputs.changed_cells = level.dirty_cells.items;
        inputs.changed_count = level.dirty_cells.count;
        inputs.view = &output->camera_view;
        // Each resource handle's data is cast only when the handle is set, so an absent tile set
        // or image reaches the field as null.
        inputs.tile_set = manager.tile_set ? static_cast<const Terrain_Tile_Set*>(manager.tile_set->data) : nullptr;
        inputs.meta_image = meta_image ? static_cast<const Image*>(meta_image->data) : nullptr;
        inputs.noise_image = noise_image ? static_cast<const Image*>(noise_image->data) : nullptr;
        // The config keeps its default value unless the tweak database exists and holds config 0.
        if (const Tweak_DB* db = manager.tweak_db ? static_cast<const Tweak_DB*>(manager.tweak_db->data) : nullptr)
            if (const Grass_Generator_Config* config = db->Get_Grass_Generator_Config(Grass_Generator_Config_Id(0)))
                inputs.config = *config;
        inputs.force_full = grass_generator__debug__force_full_regeneration;
        inputs.no_grass = grass_generator__debug__no_grass;
        inputs.reverse_flip = grass_generator__debug__reverse_triangle_flip;
        inputs.cull_shrink = grass_generator__debug__screen_space_cull_rectangle_shrink;
        field.Generate(inputs);
        // The visible blades are copied into the manager's grass only when its external flag is
        // clear.
        if (!manager.grass->external) *manager.grass = field.Visible();
        const bool meta = grass_generator__debug__meta_tile_sampling__show;
        const bool heights = grass_generator__debug__height_data_sampling__show;
        // Debug drawing runs only when one of the three switches is on, and it must wait for the
        // debug vectors task before writing into that task's lists.
        if (!grass_generator__debug__vis_grass_points && !meta && !heights) return;
        manager.Wait(this, RENDER_TASK_DEBUG_VECTORS);
        Debug_Vectors_Task& lists = manager.Debug_Vectors();
        if (grass_generator__debug__vis_grass_points) field.Draw_Points(lists.world_vectors);
        if (meta)
            Grass_Field::Draw_Meta_Samples(inputs, grass_generator__debug__meta_tile_sampling__tile,
                                           lists.world_vectors);
        if (heights)
            Grass_Field::Draw_Height_Samples(inputs, grass_generator__debug__height_data_sampling__tile,
                                             lists.screen_vectors);
    }

    // An estimate for the constructor's log line: the task's own size, plus point capacity times a
    // point and a blade, every cell of the level grid and of the diagonal grid, and blade capacity
    // times a blade.
    size_t Storage_Bytes() const {
        return sizeof(*this) + size_t(GRASS_POINT_CAPACITY) * (sizeof(Grass_Point) + sizeof(Grass_Blade)) +
               size_t(GRASS_LEVEL_GRID * GRASS_LEVEL_GRID + GRASS_DIAGONAL_GRID * GRASS_DIAGONAL_GRID) *
                   sizeof(Grass_Cell) +
               size_t(GRASS_BLADE_CAPACITY) * sizeof(Grass_Blade);
    }

    Render_Manager_Impl& manager;
    Grass_Field field;
    Resource_Handle meta_image, noise_image;
};

}  // namespace

std::shared_ptr<Game_Task> Create_Grass_Generator(Render_Manager_Impl& manager) {
    return std::make_shared<Grass_Generator>(manager);
}
