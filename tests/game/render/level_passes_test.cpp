// The lit level on a real context, read back from its targets: the lightmap is
// the ground's tiles times the light, darker only under a blob shadow (the
// shipped shadow pictures' too); water takes its gradient by its depth in height
// units and foams only in the shallows; a point light's shadow-map row holds its
// occluder's distance and the light's disc stays dark behind it.
#include "engine/core/files.h"
#include "engine/core/hash.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/render/level_targets.h"
#include "game/render/quality_preset.h"
#include "game/render/render_buffers.h"
#include "game/render/render_gl_fixture.h"
#include "game/render/render_passes.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/terrain_tile_set.h"
#include "game/sim/terrain_types.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using render_test::Render_GL_Fixture;

enum { CELLS = 16, TARGET = 1024 };  // the "min" preset's full-size targets

class Level_Pass_Test : public Render_GL_Fixture {
protected:
    void SetUp() override {
        Select_Quality_Preset("min");
        Open(128, 96);
        if (HasFatalFailure()) return;
        Build_Program(Assets::shaders_level_to_diffuse_rt_shader, "level_to_diffuse_rt.vert", "level_to_diffuse_rt.frag");
        Build_Program(Assets::shaders_level_to_lightmap_shader, "level_to_lightmap.vert", "level_to_lightmap.frag");
        Build_Program(Assets::shaders_ambient_shadow_shader, "ambient_shadow.vert", "ambient_shadow.frag");
        Build_Program(Assets::shaders_water_depth_shader, "water_depth.vert", "water_depth.frag");
        Build_Program(Assets::shaders_point_light_with_shadows_shader, "point_light_with_shadows.vert",
                      "point_light_with_shadows.frag");
        Build_Program(Assets::shaders_shadow_map_shader, "shadow_map.vert", "shadow_map.frag");
        if (HasFatalFailure()) return;

        // The shadow and light sprites are white squares of the one atlas.
        atlases = std::make_unique<render_test::White_Atlases>(
            white, std::vector<Sprite_Assets::Sprite_Id>{render_test::DRAWN_SPRITE, Sprite_Assets::id_shadow_proto,
                                                         Sprite_Assets::id_point_light_ground_tiny});
        sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);
        services.sprite_database = sprites.get();

        // Every tile is mid grey.
        glGenTextures(1, &grey);
        glBindTexture(GL_TEXTURE_2D, grey);
        const std::vector<unsigned char> pixels(8 * 8 * 4, 128);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        grey_data = Texture_Data{grey, 8.0f, 8.0f, 4};
        grey_handle = std::make_shared<Resource_Entry>();
        grey_handle->data = &grey_data;
        services.find_texture = [this](int32_t id) {
            return id == Assets::gfx_tiles_tiles_default_tex ? grey_handle : Resource_Handle();
        };
        tiles.tile_uvs_fixed.resize(1);
        const uint16_t corners[4][2] = {{0, 0}, {65535, 0}, {0, 65535}, {65535, 65535}};
        std::memcpy(tiles.tile_uvs_fixed[0].corners, corners, sizeof corners);
        tile_handle = std::make_shared<Resource_Entry>();
        tile_handle->data = &tiles;
        services.tile_set = tile_handle;
        loader = Create_Game_Tweak_DB_Loader();
        db = loader->Load("{}", 2, "empty.tweak.json");
        db_handle = std::make_shared<Resource_Entry>();
        db_handle->data = db.get();
        services.tweak_db = db_handle;

        glEnable(GL_BLEND);  // as the game's graphics set up leaves it
        Flat_Level();
        Ambient_Light_State& light = output->ambient_light;
        light.ambient_shadow_strength = 0.5f;
        light.ambient_color = glm::vec3(0.2f);
        light.directional_color = glm::vec3(0.6f);
        light.directional_dir = glm::vec3(0.0f, 0.0f, -1.0f);  // straight down on flat ground
    }
    void TearDown() override {
        manager.reset();
        grey_handle->data = tile_handle->data = db_handle->data = nullptr;
        if (grey) glDeleteTextures(1, &grey);
        Select_Quality_Preset("");
        Render_GL_Fixture::TearDown();
    }

    // A flat, dry 16 x 16 level of one tile a cell, every cell new.
    void Flat_Level() {
        Level_Frame_Block& level = output->level;
        level.cell_width = level.cell_height = level.tile_width = level.tile_height = CELLS;
        level.corner_width = level.corner_height = CELLS + 1;
        level.terrain_cells = std::make_unique<Terrain_Cell[]>(CELLS * CELLS);
        level.tile_stacks = std::make_unique<Tile_Stack[]>(CELLS * CELLS);
        level.corner_heights = std::make_unique<int8_t[]>((CELLS + 1) * (CELLS + 1));
        for (int y = 0; y < CELLS; ++y)
            for (int x = 0; x < CELLS; ++x) {
                Terrain_Cell& cell = level.terrain_cells[x + y * CELLS];
                cell = Terrain_Cell{};
                cell.origin_x = float(x);
                cell.origin_y = float(y);
                cell.dry_corners = 15;
                cell.flags = TERRAIN_CELL_FLAT;
                level.tile_stacks[x + y * CELLS].Push(0);
                const uint16_t code = uint16_t(x | (y << 8));
                level.height_dirty_cells.Push(code);
                level.tile_dirty_cells.Push(code);
                level.dirty_cells.Push(code);
            }
        const int32_t range[4] = {0, 0, CELLS - 1, CELLS - 1};
        std::memcpy(output->camera_view.cell_range, range, sizeof range);
    }

    // The texel of a level target under map point (x, y).
    void Target_Texel(Level_Target which, float x, float y, unsigned char out[4]) {
        const Render_Target* target = manager->level_lighting->Get_Target(which);
        ASSERT_NE(target, nullptr);
        const GL_Render_Target* gl = target->Get_Target();
        const int px = int(x / 64.0f * float(gl->width)), py = int(y / 64.0f * float(gl->height));
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
        glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    uint32_t grey = 0;
    Texture_Data grey_data;
    Resource_Handle grey_handle, tile_handle, db_handle;
    Terrain_Tile_Set tiles;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
};

TEST_F(Level_Pass_Test, TheTargetsTakeTheMinPresetsSizes) {
    Make_Manager();
    const struct {
        Level_Target which;
        int size;
    } cases[] = {{LEVEL_TARGET_DIFFUSE, 1024}, {LEVEL_TARGET_LIGHTMAP, 1024}, {LEVEL_TARGET_AMBIENT_SHADOW, 512},
                 {LEVEL_TARGET_WATER_DEPTH, 128}};
    for (const auto& c : cases) {
        const GL_Render_Target* target = manager->level_lighting->Get_Target(c.which)->Get_Target();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->width, c.size);
        EXPECT_EQ(target->height, c.size);
    }
    const GL_Render_Target* shadow_map = manager->level_lighting->Get_Target(LEVEL_TARGET_SHADOW_MAP)->Get_Target();
    EXPECT_EQ(shadow_map->width, 1024);
    EXPECT_EQ(shadow_map->height, 256);
}

TEST_F(Level_Pass_Test, AViewThatAsksForSmallerTargetsGetsThemAndStillLightsTheGround) {
    // A view shown only blurred (the menus' backdrop) asks for its own size;
    // 0 keeps the preset's. Either way the ground comes out the same.
    const struct {
        int32_t asked, full, half;
    } cases[] = {{0, TARGET, TARGET / 2}, {256, 256, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        services.level_target_size = c.asked;
        manager.reset();
        Make_Manager();
        const struct {
            Level_Target which;
            int size;
        } targets[] = {{LEVEL_TARGET_DIFFUSE, c.full}, {LEVEL_TARGET_LIGHTMAP, c.full},
                       {LEVEL_TARGET_AMBIENT_SHADOW, c.half}, {LEVEL_TARGET_WATER_DEPTH, 128}};
        for (const auto& t : targets) {
            const GL_Render_Target* target = manager->level_lighting->Get_Target(t.which)->Get_Target();
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->width, t.size);
            EXPECT_EQ(target->height, t.size);
        }
        // The fixture's level is new to every manager: each paints all of it.
        Draw_Frame();
        unsigned char open[4];
        Target_Texel(LEVEL_TARGET_LIGHTMAP, 10.5f, 10.5f, open);
        EXPECT_TRUE(render_test::Near_Colour(open, 0.4f, 0.4f, 0.4f, 8));
    }
}

TEST_F(Level_Pass_Test, TheLightmapIsTheTilesTimesTheLightDarkerOnlyUnderABlob) {
    output->ambient_shadows.Push(Ambient_Shadow_Instance{0, 4.5f, 4.5f, 1.0f});
    Make_Manager();
    Draw_Frame();
    unsigned char open[4], shaded[4], unpainted[4];
    // Grey 0.5 x (ambient 0.2 + sun 0.6) = 0.4; under the blob the sun drops by half: 0.5 x 0.5 = 0.25.
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 10.5f, 10.5f, open);
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 4.5f, 4.5f, shaded);
    EXPECT_TRUE(render_test::Near_Colour(open, 0.4f, 0.4f, 0.4f, 8));
    EXPECT_TRUE(render_test::Near_Colour(shaded, 0.25f, 0.25f, 0.25f, 8));
    // The diffuse target holds the tiles of the level's cells, black past them.
    Target_Texel(LEVEL_TARGET_DIFFUSE, 10.5f, 10.5f, open);
    Target_Texel(LEVEL_TARGET_DIFFUSE, 40.5f, 40.5f, unpainted);
    EXPECT_TRUE(render_test::Near_Colour(open, 0.5f, 0.5f, 0.5f, 4));
    EXPECT_TRUE(render_test::Near_Colour(unpainted, 0.0f, 0.0f, 0.0f, 0));
}

// The build's loose file of an asset of the data set.
std::string Build_File(int32_t asset_id) {
    std::string path = Get_Asset_Path(asset_id) ? Get_Asset_Path(asset_id) : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::string(HM_BUILD_DIR_PATH) + "/" + path;
}

// An atlas as the data set ships it: its picture (a new texture, the caller's
// to destroy) and its layout. False when either does not read.
bool Load_Shipped_Atlas(int32_t atlas, Texture_Data& texture, TexturePacker::Sprite_Layout& layout) {
    const Sprite_Atlas_Def& def = SPRITE_ATLAS_TABLE[atlas];
    File_Buffer buffer = Read_Whole_File(Build_File(def.layout_asset_id).c_str(), false);
    Type_Registry registry;
    Register_Engine_Data_Types(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("TexturePacker::Sprite_Layout"));
    const bool read = buffer.begin && type &&
                      Deserialize_Instance_Json(reinterpret_cast<const char*>(buffer.begin), buffer.Size(), type, &layout,
                                                true);
    Free_File_Buffer(buffer);
    if (!read) return false;
    texture = Texture_Data::Create_From_File(Build_File(def.texture_asset_id).c_str(), false);
    return texture.name != 0 && texture.width > 0.0f;
}

TEST_F(Level_Pass_Test, TheShippedShadowPicturesDarkenTheGroundUnderTheirBlob) {
    // The data set's shadow atlas (dark pictures with soft alpha) in place of the
    // white squares: the blob's coverage takes the sun away.
    Texture_Data shipped;
    TexturePacker::Sprite_Layout layout;
    ASSERT_TRUE(Load_Shipped_Atlas(int32_t(Sprite_Atlas::shadows), shipped, layout));
    atlases->Use_Atlas(int32_t(Sprite_Atlas::shadows), shipped, layout);
    sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);
    services.sprite_database = sprites.get();
    // The proto shadow: 64 x 32 pixels at 32 a unit, so 2 x 1 units round (4.5, 4.5).
    output->ambient_shadows.Push(Ambient_Shadow_Instance{0, 4.5f, 4.5f, 1.0f});
    Make_Manager();
    Draw_Frame();
    unsigned char blob[4], beside[4], shaded[4], open[4];
    Target_Texel(LEVEL_TARGET_AMBIENT_SHADOW, 4.5f, 4.5f, blob);
    Target_Texel(LEVEL_TARGET_AMBIENT_SHADOW, 6.5f, 4.5f, beside);
    EXPECT_NEAR(int(blob[0]), 204, 12) << "the picture's alpha of 0.8 at its middle";
    EXPECT_EQ(int(beside[0]), 0);
    // Under the middle the sun drops by 0.8 x 0.5: 0.5 x (0.2 + 0.6 x 0.6) = 0.28.
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 4.5f, 4.5f, shaded);
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 6.5f, 4.5f, open);
    EXPECT_TRUE(render_test::Near_Colour(shaded, 0.28f, 0.28f, 0.28f, 8));
    EXPECT_TRUE(render_test::Near_Colour(open, 0.4f, 0.4f, 0.4f, 8));
    manager.reset();
    Texture_Data::Destroy(shipped);
}

// A texture of `w` x `h` RGBA texels, linear and clamped.
uint32_t Make_Texture(int w, int h, const std::vector<unsigned char>& texels) {
    uint32_t name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

TEST_F(Level_Pass_Test, WaterTakesItsGradientByDepthInHeightUnitsAndFoamsOnlyInTheShallows) {
    // Two lakes of 7 x 7 cells: one at the deepest floor (7 steps, 1.75 down),
    // one an eighth of a unit deep, inside the foam band.
    const struct {
        int x0, y0;
        float depth;
    } lakes[] = {{1, 4, 1.75f}, {8, 4, 0.125f}};
    for (const auto& lake : lakes)
        for (int y = lake.y0; y < lake.y0 + 7; ++y)
            for (int x = lake.x0; x < lake.x0 + 7; ++x) {
                Terrain_Cell& cell = output->level.terrain_cells[x + y * CELLS];
                for (float& h : cell.corner_heights) h = -lake.depth;
                cell.dry_corners = 0;
            }
    // The gradient runs from red (shallow) to blue (deep); flat normals, white foam.
    const uint32_t gradient = Make_Texture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    const uint32_t normals = Make_Texture(1, 1, {128, 128, 255, 255});
    const uint32_t foam = Make_Texture(1, 1, {255, 255, 255, 255});
    Texture_Data records[3] = {{gradient, 2.0f, 1.0f, 4}, {normals, 1.0f, 1.0f, 4}, {foam, 1.0f, 1.0f, 4}};
    const int32_t ids[3] = {Assets::gfx_game_water_depth_gradient_1_tex, Assets::gfx_game_water_normal_map_1_tex,
                            Assets::gfx_game_water_foam_1_tex};
    std::map<int32_t, Resource_Handle> textures = {{Assets::gfx_tiles_tiles_default_tex, grey_handle}};
    for (int i = 0; i < 3; ++i) {
        textures[ids[i]] = std::make_shared<Resource_Entry>();
        textures[ids[i]]->data = &records[i];
    }
    services.find_texture = [&textures](int32_t id) {
        const auto found = textures.find(id);
        return found == textures.end() ? Resource_Handle() : found->second;
    };
    Build_Program(Assets::shaders_water_shader, "water.vert", "water.frag");
    Water_Rendering_Config& water = output->level_look.water.config;
    water = Water_Rendering_Config{};
    water.depth_gradient_scaler = 1.0f;  // the whole gradient over one unit of depth
    water.fake_refraction_distance = 0.0f;
    water.specular_factor = 0.0f;
    water.max_foam_depth = 0.25f;
    water.foam_strength = 1.0f;
    water.shore_fade_depth = 0.1f;
    water.water_gradient_brightness = 1.0f;
    water.water_bottom_brightness = 0.0f;
    water.water_depth_gradient_texture_row = 0;
    Make_Manager();
    Draw_Frame();

    unsigned char deep[4], shallow[4];
    for (const auto& lake : lakes) {
        // Where the camera sees the middle of the lake's floor through the water.
        const glm::vec3 floor(float(lake.x0) + 3.5f, float(lake.y0) + 3.5f, -lake.depth);
        const glm::vec2 s = Project_To_Screen(output->camera_view, floor);
        const glm::ivec2 at = Pixel_Of(s.x, s.y, width, height);
        ASSERT_TRUE(at.x >= 0 && at.x < width && at.y >= 0 && at.y < height) << "the lake is on the screen";
        Pixel(at.x, at.y, lake.depth > 1.0f ? deep : shallow);
    }
    // Past one unit of depth: the gradient's deep end, no foam.
    EXPECT_TRUE(render_test::Near_Colour(deep, 0.0f, 0.0f, 1.0f, 12));
    // An eighth deep: the gradient's shallow (red) end, mixed in by an eighth over
    // the black bottom, plus half the foam's strength (0.125 is half the band).
    EXPECT_TRUE(render_test::Near_Colour(shallow, 0.625f, 0.5f, 0.5f, 12));
    manager.reset();
    for (const int32_t id : ids) textures[id]->data = nullptr;
    glDeleteTextures(1, &gradient);
    glDeleteTextures(1, &normals);
    glDeleteTextures(1, &foam);
}

TEST_F(Level_Pass_Test, ALightsShadowRowHoldsItsOccludersDistanceAndItsDiscIsDarkBehindIt) {
    Light_Instance& light = *output->lights.Push();
    light = Light_Instance{};
    light.position = glm::vec3(8.0f, 8.0f, 0.0f);
    light.radius = 4.0f;
    light.colour = glm::vec3(1.0f);
    light.light_sprite_id = int16_t(Sprite_Assets::id_point_light_ground_tiny);
    // An occluder of radius 0.5 two units along +x: its diameter side-on, in light space.
    light.occluders[0] = Light_Occluder{{0.25f, -0.0625f, 0.25f, 0.0625f}};
    light.occluder_count = 1;
    Make_Manager();
    Draw_Frame();

    const GL_Render_Target* map = manager->level_lighting->Get_Target(LEVEL_TARGET_SHADOW_MAP)->Get_Target();
    unsigned char ahead[4], elsewhere[4], other_row[4];
    glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer);
    glReadPixels(512, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, ahead);       // angle 0 on row 0
    glReadPixels(100, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, elsewhere);   // another direction
    glReadPixels(512, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, other_row);  // a row no light uses
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_NEAR(int(ahead[0]), 64, 4) << "a quarter of the disc's width";
    EXPECT_EQ(int(elsewhere[0]), 255);
    EXPECT_EQ(int(other_row[0]), 255);

    unsigned char behind[4], before[4], beside[4];
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 11.0f, 8.0f, behind);
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 5.0f, 8.0f, before);
    Target_Texel(LEVEL_TARGET_LIGHTMAP, 8.0f, 11.0f, beside);
    EXPECT_TRUE(render_test::Near_Colour(behind, 0.4f, 0.4f, 0.4f, 8)) << "only the ground's own light";
    EXPECT_GT(int(before[0]), int(behind[0]) + 60);
    EXPECT_GT(int(beside[0]), int(behind[0]) + 60);
}

TEST_F(Level_Pass_Test, ACellListedAsChangedIsPaintedAgainAndOthersAreKept) {
    Make_Manager();
    Draw_Frame();
    // The tile turns red; only the cell listed again shows it.
    const std::vector<unsigned char> red = {255, 0, 0, 255};
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 64; ++i) pixels.insert(pixels.end(), red.begin(), red.end());
    glBindTexture(GL_TEXTURE_2D, grey);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    output->level.tile_dirty_cells.Clear();
    output->level.height_dirty_cells.Clear();
    output->level.tile_dirty_cells.Push(uint16_t(3 | (2 << 8)));
    Draw_Frame();
    unsigned char changed[4], kept[4];
    Target_Texel(LEVEL_TARGET_DIFFUSE, 3.5f, 2.5f, changed);
    Target_Texel(LEVEL_TARGET_DIFFUSE, 4.5f, 2.5f, kept);
    EXPECT_TRUE(render_test::Near_Colour(changed, 1.0f, 0.0f, 0.0f, 4));
    EXPECT_TRUE(render_test::Near_Colour(kept, 0.5f, 0.5f, 0.5f, 4));
}

}  // namespace
