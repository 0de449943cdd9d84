// Every level map template, built by its real script through the real Lua
// environment (the loose scripts of the data set in the build folder), checked
// against the rules its family and its name set: sizes, the player's start,
// enemy places and armies, what each name promises, boss areas, names that the
// configuration knows, and that enemies and portals can be reached.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/lua_script_environment.h"
#include "game/levelgen/terrain_tile_set_handler.h"
#include "game/levelgen/tiled_map.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/shop_queries.h"
#include "script_folder.h"
#include "support/log_capture.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Entity_Type;

// Builds every level map template once through its own script, each with a fresh zero-seeded
// generator, and keeps the maps in a function-local static that all tests read in table order.
// Each map is turned into per-cell grids of walls, lakes, entity cells and fixed areas, and a
// breadth-first flood from the player's start (or from the map border) decides what can be walked
// to. A template's family comes from its display-name prefix and sets its size rules and whether
// it must have a player start. Other tests compare maps against the configuration registry, the
// terrain tile set read from JSON, component store capacities, the tweak database and the level
// meta data. A final test rebuilds each template with twenty more seeds to check that sizes,
// counts and names stay the same.
bool Starts_With(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Pairs a row of Level_Map_Template_Table with the map its script produced; the map is null when
// the script fails, so every test asserts it before use.
struct Built_Template {
    const Level_Map_Template* row;
    std::shared_ptr<Tiled_Map> map;
};

// Builds every template once with the meta data seed; shared by the tests.
const std::vector<Built_Template>& Templates() {
    // The lambda runs once, on the first call; after that every test sees the same maps, in the
    // same order as the table, which the meta data tests rely on when they match Templates()[i]
    // against row i.
    static const std::vector<Built_Template> built = [] {
        std::vector<Built_Template> all;
        for (const Level_Map_Template& row : Level_Map_Template_Table) {
            // A new generator per template means no map's draws depend on how many numbers the
            // templates before it used, so adding or reordering templates leaves the other maps
            // unchanged.
            Random_Generator random(Random_Generator::ZERO_SEED_STATE);
            all.push_back({&row, Load_Tiled_Map(nullptr, row.map_script, random)});
        }
        return all;
    }();
    return built;
}

// Reads the whole file as bytes; paths are relative to the working directory. If the file cannot
// be opened, nothing is inserted and the result is an empty string, which callers such as the
// common.lua test check for.
std::string Read_File(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The data set's terrain tile set, as the game builds it.
const Terrain_Tile_Set& Tile_Set() {
    // Built on first use and owned by the unique_ptr, so every call returns the same set for the
    // rest of the run.
    static const std::unique_ptr<Terrain_Tile_Set> set = [] {
        Json::Value root;
        // Parsed with JsonCpp stream extraction from the text that Read_File returns.
        std::istringstream(Read_File("terrain/tiles_default.terrain.json")) >> root;
        return std::unique_ptr<Terrain_Tile_Set>(Terrain_Tile_Set_Handler::Build(root));
    }();
    return *set;
}

// The configuration registry that turns entity names into ids.
const Type_Registry& Config_Registry() {
    static const std::unique_ptr<Type_Registry> registry = [] {
        // Registers engine data types before config types, in the same order that the tweak loader
        // is set up in Configured_Levels_Name_Existing_Templates.
        auto r = std::make_unique<Type_Registry>();
        Register_Engine_Data_Types(*r);
        Register_All_Config_Types(*r);
        return r;
    }();
    return *registry;
}

// --- Cell facts ------------------------------------------------------------------------

struct Cell_Grid_Facts {
    // Copied from the map. The grids below are row-major with one byte per cell, at index y *
    // width + x, where 1 means marked.
    int width, height;
    // Only walls, lakes and entity cells block walking, through Open; fixed is kept for the player
    // start check. Gate areas are never marked, so gates count as open ground.
    std::vector<uint8_t> wall, lake, entity, fixed;

    // Members are set up in declaration order, so width and height are set before Cells() sizes
    // the four grids.
    explicit Cell_Grid_Facts(const Tiled_Map& map)
        : width(map.width), height(map.height), wall(Cells(), 0), lake(Cells(), 0), entity(Cells(), 0),
          fixed(Cells(), 0) {
        // Wall areas carry their rectangle in .area, while lake and fixed areas are bare Rect2D
        // values.
        for (const auto& a : map.wall_areas) Mark(a.area, wall);
        for (const auto& a : map.lake_areas) Mark(a, lake);
        for (const auto& a : map.fixed_areas) Mark(a, fixed);
        for (const auto& e : map.entity_spawns) {
            // Positions are cut to whole cells, so an entity at (3.7, 2.2) blocks cell (3, 2).
            // Positions off the map are dropped by the Inside check.
            const int x = int(e.pos.x), y = int(e.pos.y);
            if (Inside(x, y)) entity[size_t(y * width + x)] = 1;
        }
    }
    size_t Cells() const { return size_t(width * height); }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Marks each cell the rectangle touches, from the truncated minimum up to the ceiling of the
    // maximum, exclusive. For example, min (2, 3) and max (4.5, 5) mark x 2 to 4 and y 3 to 4, so
    // a cell that is only partly covered still counts.
    void Mark(const Rect2D& r, std::vector<uint8_t>& grid) {
        for (int y = int(r.min.y); y < int(std::ceil(r.max.y)); ++y)
            for (int x = int(r.min.x); x < int(std::ceil(r.max.x)); ++x)
                if (Inside(x, y)) grid[size_t(y * width + x)] = 1;
    }
    // Has no bounds check: callers must test Inside first, as Reach does and as the player start
    // test does with its ASSERT.
    bool Open(int x, int y) const {
        const size_t i = size_t(y * width + x);
        return !wall[i] && !lake[i] && !entity[i];
    }
    // Cells reached walking from the start cells over open cells (gates are open).
    std::vector<uint8_t> Reach(const std::vector<std::pair<int, int>>& starts) const {
        // A cell is marked as it is queued, so each cell enters the queue at most once and the
        // flood ends after at most width * height steps.
        std::vector<uint8_t> reached(Cells(), 0);
        std::vector<std::pair<int, int>> queue;
        // Starts that lie off the map, on a blocked cell or twice in the list are skipped. A start
        // on a wall therefore reaches nothing, and border corners that appear twice are queued
        // once.
        for (auto [x, y] : starts)
            if (Inside(x, y) && Open(x, y) && !reached[size_t(y * width + x)]) {
                reached[size_t(y * width + x)] = 1;
                queue.push_back({x, y});
            }
        // The vector works as a queue, read through a moving head index; nothing is erased, so
        // cells added during the loop are still visited.
        for (size_t head = 0; head < queue.size(); ++head) {
            const auto [x, y] = queue[head];
            // Only the four orthogonal steps are taken, so two walls that touch only at a corner
            // still block the way between them.
            const int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : d) {
                const int nx = x + step[0], ny = y + step[1];
                if (Inside(nx, ny) && Open(nx, ny) && !reached[size_t(ny * width + nx)]) {
                    reached[size_t(ny * width + nx)] = 1;
                    queue.push_back({nx, ny});
                }
            }
        }
        return reached;
    }
};

// A place counts as reached when one of its cells or a cell next to one is.
bool Reached(const Cell_Grid_Facts& facts, const std::vector<uint8_t>& reached, const Rect2D& r) {
    // Scans the rectangle grown by one cell on every side. For min (2, 3) and max (4, 4) that is x
    // 1 to 4 and y 2 to 4. The margin matters because an entity's own cell is blocked and can
    // never be reached itself, but a neighbour of it can, diagonals included.
    for (int y = int(r.min.y) - 1; y <= int(std::ceil(r.max.y)); ++y)
        for (int x = int(r.min.x) - 1; x <= int(std::ceil(r.max.x)); ++x)
            if (facts.Inside(x, y) && reached[size_t(y * facts.width + x)]) return true;
    return false;
}

// The unit square of the cell that holds p. Because floor is used, (5.5, 6.2) gives (5, 6) to (6,
// 7) and negative coordinates go to the lower cell.
Rect2D Cell_Rect(glm::vec2 p) {
    const float x = std::floor(p.x), y = std::floor(p.y);
    return Rect2D{{x, y}, {x + 1.0f, y + 1.0f}};
}

// Exact, case-sensitive name match; returns 0 when no area has the name.
int Count_Named(const Tiled_Map& map, const std::string& name) {
    return int(std::count_if(map.named_areas.begin(), map.named_areas.end(),
                             [&](const Tiled_Map::Named_Area& a) { return a.name == name; }));
}

// Counts spawns whose entity id equals kind; this is used both for bosses and for any other entity
// kind.
int Count_Kind(const Tiled_Map& map, int32_t kind) {
    return int(std::count_if(map.entity_spawns.begin(), map.entity_spawns.end(),
                             [&](const Tiled_Map::Entity_Spawn& e) { return e.entity_id == kind; }));
}

// Bounds are closed, so rectangles that only share an edge (a.max.x == b.min.x) count as
// overlapping.
bool Overlaps(const Rect2D& a, const Rect2D& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// For each tile id in each stack, adds every terrain whose variants under any corner mask from 1
// up list that id. Mask 0 is never looked at, and a tile listed under several terrains adds all of
// them.
std::set<int> Terrains_Shown(const Tiled_Map& map) {
    std::set<int> shown;
    for (const Tile_Stack& stack : map.tile_stacks)
        for (int i = 0; i < stack.count; ++i)
            for (int t = 0; t < TERRAIN_TILE_TYPE_COUNT; ++t)
                for (int mask = 1; mask < TERRAIN_TILE_MASK_COUNT; ++mask) {
                    const Terrain_Tile_Variants& v = Tile_Set().Get_Variants(t, mask);
                    if (std::find(v.tile_ids, v.tile_ids + v.count, stack.tiles[i]) != v.tile_ids + v.count)
                        shown.insert(t);
                }
    return shown;
}

// Grouped by display-name prefix in Family_Of; anything that matches no prefix is DEBUG.
enum Family { FIGHT, SPAWNERS, SOLO, META, WEAPONSMITH, BOSS, MYSTERY, DEBUG, ENTRY, MENU };

// The order of the checks matters: "Solo: Meta" and the exact menu name come before the general
// "Solo:", and "Boss: mystery" comes before "Boss:". For example, "Solo: Meta Hub 1" is META,
// "Boss: mystery x" is MYSTERY and "Debug Tile" is DEBUG.
Family Family_Of(const std::string& name) {
    if (Starts_With(name, "Fight:")) return FIGHT;
    if (Starts_With(name, "Spawners:")) return SPAWNERS;
    if (Starts_With(name, "Solo: Meta")) return META;
    if (name == "Solo: Menu Background") return MENU;
    if (Starts_With(name, "Solo:")) return SOLO;
    if (Starts_With(name, "Weaponsmith:")) return WEAPONSMITH;
    if (Starts_With(name, "Boss: mystery")) return MYSTERY;
    if (Starts_With(name, "Boss:")) return BOSS;
    if (name == "Level Entry") return ENTRY;
    return DEBUG;
}

// Fight and spawner maps have no Player Spawn area. Every other family, DEBUG and BOSS included,
// must have exactly one, and reachability starts there.
bool Has_Player_Spawn_Family(Family f) { return f != FIGHT && f != SPAWNERS; }

// --- Tests --------------------------------------------------------------------------------

// The size a map's family gives it, and a tile stack for every cell.
void Expect_Family_Size(const std::string& name, const Tiled_Map& map) {
    // FIGHT and SPAWNERS have only an upper bound, ENTRY an exact 9 by 9, the solo-style families
    // 24 to 64, and the rest (WEAPONSMITH, BOSS, MYSTERY, DEBUG) 16 to 64 on each side.
    switch (Family_Of(name)) {
    case FIGHT:
    case SPAWNERS: {
        // A name containing "(large)" raises the cap from 10 to 17 cells per side.
        const int side = Contains(name, "(large)") ? 17 : 10;
        EXPECT_LE(map.width, side);
        EXPECT_LE(map.height, side);
        break;
    }
    case ENTRY:
        EXPECT_EQ(map.width, 9);
        EXPECT_EQ(map.height, 9);
        break;
    case SOLO:
    case META:
    case MENU:
        EXPECT_GE(map.width, 24);
        EXPECT_GE(map.height, 24);
        EXPECT_LE(map.width, 64);
        EXPECT_LE(map.height, 64);
        break;
    default:
        EXPECT_GE(map.width, 16);
        EXPECT_GE(map.height, 16);
        EXPECT_LE(map.width, 64);
        EXPECT_LE(map.height, 64);
    }
    // Each cell must have exactly one tile stack, so a 10 by 8 map needs 80 stacks.
    EXPECT_EQ(int(map.tile_stacks.size()), map.width * map.height);
}

TEST(Map_Templates, Every_Template_Builds_A_Map_Of_Its_Family_Size) {
    // Stops at once if the built list and the template count differ, since later tests index the
    // two side by side.
    ASSERT_EQ(Templates().size(), size_t(LEVEL_MAP_TEMPLATE_COUNT));
    for (const Built_Template& t : Templates()) {
        SCOPED_TRACE(t.row->display_name);
        ASSERT_TRUE(t.map) << "no map";
        Expect_Family_Size(t.row->display_name, *t.map);
    }
}

TEST(Map_Templates, The_Player_Starts_Dry_Open_And_In_A_Fixed_Area) {
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        // Counted before the family check, so a fight map that wrongly carried a start would show
        // up here.
        const int spawns = Count_Named(*t.map, "Player Spawn");
        if (!Has_Player_Spawn_Family(Family_Of(name))) {
            EXPECT_EQ(spawns, 0);
            continue;
        }
        ASSERT_EQ(spawns, 1);
        const Cell_Grid_Facts facts(*t.map);
        for (const auto& a : t.map->named_areas) {
            if (a.name != "Player Spawn") continue;
            // Walks the cells from the truncated minimum to the truncated maximum, exclusive. Min
            // (2, 2) and max (3, 3) checks only cell (2, 2).
            for (int y = int(a.area.min.y); y < int(a.area.max.y); ++y)
                for (int x = int(a.area.min.x); x < int(a.area.max.x); ++x) {
                    // ASSERT rather than EXPECT, so a start area off the map ends this test before
                    // Open reads outside the grids.
                    ASSERT_TRUE(facts.Inside(x, y));
                    EXPECT_TRUE(facts.Open(x, y)) << x << ", " << y;
                    EXPECT_TRUE(facts.fixed[size_t(y * facts.width + x)]) << x << ", " << y;
                }
        }
    }
}

// Enemy places, spawners, towers, bosses, portals, shops and characters can be
// walked to from the start (maps without one: from their open edge, where a
// maze passage or a dungeon corridor meets them).
TEST(Map_Templates, Enemies_And_Portals_Can_Be_Reached) {
    // The entity kinds whose cells (through a neighbour) must be reachable; entities of any other
    // kind are not checked.
    const std::set<int32_t> targets = {et_spawner_generic,   et_enemy_tower_monstery_cannon, et_enemy_tower_skeleton_cannon,
                                       et_enemy_tower_electricity, et_enemy_tower_targetter, et_portal_button_1,
                                       et_portal_quest_marker, et_portal_master_quest,   et_portal_final_boss,
                                       et_portal_quest_weaponsmith, et_portal_boss_button, et_shop,
                                       et_memory_stone,       et_story_meta_god,           et_story_moolama,
                                       et_story_shady_bird,   et_story_frogsy,             et_story_taxman,
                                       et_story_weaponsmith,  et_boss_1_skull,             et_boss_2_main,
                                       et_boss_3_main,        et_boss_4_cube,              et_boss_5_main,
                                       et_boss_6_main,        et_boss_sheep,               et_boss_director};
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        const Tiled_Map& map = *t.map;
        const Cell_Grid_Facts facts(map);
        std::vector<std::pair<int, int>> starts;
        if (Has_Player_Spawn_Family(Family_Of(name))) {
            for (const auto& a : map.named_areas)
                if (a.name == "Player Spawn") starts.push_back({int(a.area.min.x), int(a.area.min.y)});
        } else {
            // Every border cell is a start. Corners are added twice, once from each loop, and
            // Reach drops the second copy.
            for (int x = 0; x < map.width; ++x) starts.insert(starts.end(), {{x, 0}, {x, map.height - 1}});
            for (int y = 0; y < map.height; ++y) starts.insert(starts.end(), {{0, y}, {map.width - 1, y}});
        }
        const std::vector<uint8_t> reached = facts.Reach(starts);
        for (const Rect2D& a : map.enemy_spawn_areas) EXPECT_TRUE(Reached(facts, reached, a)) << "enemy area";
        for (const auto& g : map.group_spawns) EXPECT_TRUE(Reached(facts, reached, g.area)) << "group " << int(g.spawn_group_id);
        for (const auto& e : map.entity_spawns)
            if (targets.count(e.entity_id)) {
                // Uses the entity's unit cell, because that cell is itself blocked and only a
                // neighbouring cell can be reached.
                EXPECT_TRUE(Reached(facts, reached, Cell_Rect(e.pos)))
                    << "entity " << int(e.entity_id) << " at " << e.pos.x << ", " << e.pos.y;
            }
    }
}

// The kinds whose entities need a configuration name, and the enumeration it names.
const char* Name_Enumeration(int32_t kind) {
    // The returned text must be the exact name of a registered enumeration type, because it is
    // hashed with Djb2 and looked up in the registry. nullptr means that kind needs no name.
    switch (kind) {
    case et_portal_button_1: return "Portal_Button_Config_Id";
    case et_portal_quest_marker:
    case et_portal_master_quest:
    case et_portal_quest_weaponsmith: return "Level_Sequence_Config_Id";
    case et_memory_stone:
    case et_memory_trigger: return "Memory_Stone_Config_Id";
    case et_shop: return "Shop_Config_Id";
    case et_sign: return "L10n::Id";
    case et_particle_emitter: return "Particle_Emission_Config_Id";
    default: return nullptr;
    }
}

// Every entity that needs a configuration name names a known one.
void Expect_Names_Resolve(const Tiled_Map& map) {
    for (const auto& e : map.entity_spawns) {
        // Completion markers carry a number rather than an enumeration name: "12" passes, while
        // "-1" or "1a" fail the digits-only check.
        if (e.entity_id == et_completion_marker) {
            EXPECT_FALSE(e.name.empty());
            EXPECT_EQ(e.name.find_first_not_of("0123456789"), std::string::npos) << e.name;
            continue;
        }
        const char* enumeration = Name_Enumeration(e.entity_id);
        if (!enumeration) continue;
        // Types are found by the Djb2 hash of their name, so the string in Name_Enumeration has to
        // match the registration exactly.
        const Type_Descriptor* type = Config_Registry().Find_Type(Djb2_Hash(enumeration));
        // A missing enumeration type stops this map's checks, since every later lookup of that
        // kind would fail the same way.
        ASSERT_NE(type, nullptr) << enumeration;
        // The entity's name is hashed the same way and looked up among the enum's values;
        // ENUM_NOT_FOUND means no value has that name.
        EXPECT_NE(type->Enum_Value_From_Name_Hash(Djb2_Hash(e.name.c_str())), int32_t(ENUM_NOT_FOUND))
            << "'" << e.name << "' is no " << enumeration;
    }
}

TEST(Map_Templates, Entity_Names_Resolve_In_The_Configuration) {
    for (const Built_Template& t : Templates()) {
        SCOPED_TRACE(t.row->display_name);
        ASSERT_TRUE(t.map);
        Expect_Names_Resolve(*t.map);
    }
}

TEST(Map_Templates, Tiles_Are_Tiles_Of_The_Terrain_Tile_Set) {
    // With an empty set every tile would fail the bound below, so the test stops at once.
    ASSERT_GT(Tile_Set().Tile_Count(), 0);
    for (const Built_Template& t : Templates()) {
        SCOPED_TRACE(t.row->display_name);
        ASSERT_TRUE(t.map);
        for (const Tile_Stack& stack : t.map->tile_stacks)
            for (int i = 0; i < stack.count; ++i) EXPECT_LT(int(stack.tiles[i]), Tile_Set().Tile_Count());
    }
}

TEST(Map_Templates, Fights_And_Spawners_Have_Places_And_Armies_For_Three_Or_Four_Groups) {
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        const Family family = Family_Of(name);
        if (family != FIGHT && family != SPAWNERS) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        const Tiled_Map& map = *t.map;
        // Each fight or spawner map needs three or four enemy places, no more and no fewer.
        EXPECT_GE(map.enemy_spawn_areas.size(), 3u);
        EXPECT_LE(map.enemy_spawn_areas.size(), 4u);
        EXPECT_FALSE(map.army_areas.empty());
        // Each enemy place must touch or overlap at least one army area; closed bounds mean a
        // shared edge is enough.
        for (const Rect2D& a : map.enemy_spawn_areas)
            EXPECT_TRUE(std::any_of(map.army_areas.begin(), map.army_areas.end(),
                                    [&](const Rect2D& army) { return Overlaps(a, army); }))
                << "an enemy place outside every army";
        if (family == SPAWNERS) {
            EXPECT_GE(Count_Kind(map, et_spawner_generic), 1);
        }
    }
}

// What each name promises, beyond its family.
TEST(Map_Templates, Each_Map_Holds_What_Its_Name_Says) {
    // One requirement tied to a substring of the display name. A template may match several
    // promises, and it must meet each one.
    struct Promise {
        const char* name_part;
        std::vector<int32_t> any_of_kinds;  // at least one entity of one of these
        int terrain;                        // shown somewhere, -1 none
        int32_t wall_kind;                  // a wall area of this kind, 0 none
    };
    // Sentinel for "no terrain to check"; wall_kind uses 0 for the same purpose.
    const int none = -1;
    // Matching is by case-sensitive substring, so "Monstery" also covers "Monstery cannon" and
    // "Monstery with towers", which must therefore show corrupt terrain as well. Repeated parts
    // such as "(magn + spawn)" and "mystery" each add one more requirement.
    const std::vector<Promise> promises = {
        {"targetter", {et_enemy_tower_targetter}, none, 0},
        {"Tower solo", {et_enemy_tower_skeleton_cannon}, none, 0},
        {"Tower fortress", {et_enemy_tower_skeleton_cannon}, none, 0},
        {"Tower magnetic", {et_enemy_tower_electricity}, none, 0},
        {"(magn + spawn)", {et_enemy_tower_electricity}, none, 0},
        {"(magn + spawn)", {et_spawner_generic}, none, 0},
        {"Fortress spawners", {et_spawner_generic}, none, 0},
        {"Fortress with towers", {et_enemy_tower_skeleton_cannon}, none, 0},
        {"Camp with towers", {et_enemy_tower_skeleton_cannon}, none, 0},
        {"Monstery cannon", {et_enemy_tower_monstery_cannon}, none, 0},
        {"Monstery with towers", {et_enemy_tower_monstery_cannon}, none, 0},
        {"Camp", {et_camp_broken_stuff, et_camp_broken_stuff_large}, none, 0},
        {"Graveyard", {et_grave}, none, 0},
        {"Cemetery", {et_grave}, none, 0},
        {"Fortress metallic", {}, none, et_wall_metal},
        {"Corrupt", {}, Terrain_Type::id_corrupt, 0},
        {"Monstery", {}, Terrain_Type::id_corrupt, 0},
        {"Desert", {}, Terrain_Type::id_sand, 0},
        {"Robot", {}, Terrain_Type::id_tech, 0},
        {"Solo: Tutorial", {et_sign}, none, 0},
        {"Castle", {}, none, et_wall_castle},
        {"Boss: 1", {et_boss_1_skull}, none, 0},
        {"Boss: 2", {et_boss_2_main}, none, 0},
        {"Boss: 3", {et_boss_3_main}, none, 0},
        {"Boss: 4", {et_boss_4_cube}, none, 0},
        {"Boss: 5", {et_boss_5_main}, none, 0},
        {"Boss: 6", {et_boss_6_main}, none, 0},
        {"Sheeeeeeeepo", {et_boss_sheep}, none, 0},
        {"mystery", {et_sign}, none, 0},
        {"mystery", {et_portal_button_1}, none, 0},
    };
    for (const Promise& promise : promises) {
        // Fails the promise at the end when its name part matches no template, so a renamed
        // template cannot silently skip its checks.
        bool any_template = false;
        for (const Built_Template& t : Templates()) {
            const std::string name = t.row->display_name;
            if (!Contains(name, promise.name_part)) continue;
            any_template = true;
            SCOPED_TRACE(name);
            ASSERT_TRUE(t.map);
            if (!promise.any_of_kinds.empty()) {
                int found = 0;
                // Counts are added up over all listed kinds, so "Camp" is met by either
                // broken-stuff kind.
                for (int32_t kind : promise.any_of_kinds) found += Count_Kind(*t.map, kind);
                // The message names only the first kind in the list.
                EXPECT_GT(found, 0) << "no entity of kind " << promise.any_of_kinds[0];
            }
            if (promise.terrain != none) {
                EXPECT_TRUE(Terrains_Shown(*t.map).count(promise.terrain)) << "no terrain " << promise.terrain;
            }
            // Checks only wall areas; gate areas of the same kind do not satisfy it.
            if (promise.wall_kind) {
                EXPECT_TRUE(std::any_of(t.map->wall_areas.begin(), t.map->wall_areas.end(),
                                        [&](const auto& w) { return w.wall_entity_id == promise.wall_kind; }))
                    << "no wall of kind " << promise.wall_kind;
            }
        }
        EXPECT_TRUE(any_template) << promise.name_part;
    }
}

TEST(Map_Templates, Solo_Maps_Are_Complete_Levels) {
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        if (Family_Of(name) != SOLO && Family_Of(name) != WEAPONSMITH) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        // Group spawns and enemy areas are added together: two groups and one area pass, two in
        // total fail.
        EXPECT_GE(t.map->group_spawns.size() + t.map->enemy_spawn_areas.size(), 3u) << "too few enemies";
        EXPECT_FALSE(t.map->fixed_areas.empty());
    }
}

// A boss arena: its template, its boss and the areas its fight asks for by name.
struct Arena {
    // Compared exactly with a template's display name.
    const char* name;
    int32_t boss;
    std::vector<std::pair<std::string, int>> areas;  // name, at least how many
};

// Every boss's arena.
std::vector<Arena> Boss_Arenas() {
    using Areas = std::vector<std::pair<std::string, int>>;
    // The named areas of a format numbered from .. to, each at least once.
    auto numbered = [](Areas areas, const char* format, int from, int to) {
        // Takes the list by value and returns it with format numbers from through to added, each
        // needed once. The calls nest, so the first one below gives the trigger, then Spawner 1 to
        // 4, then Spirit 1 to 2.
        for (int i = from; i <= to; ++i) {
            char text[64];
            // snprintf cuts a name short at 63 characters; every format here is far shorter.
            snprintf(text, sizeof(text), format, i);
            areas.push_back({text, 1});
        }
        return areas;
    };
    // Seven entries: the trigger, four spawners and two spirits.
    Areas boss_1 = numbered(numbered({{"Boss 1 Start Trigger", 1}}, "Boss 1 Spawner %d", 1, 4), "Boss 1 Spirit %d", 1, 2);
    Areas boss_2 = numbered({{"Boss 2 Start Trigger", 1}}, "Boss 2 Spirit %d", 1, 6);
    Areas boss_3 = {{"Boss 3 Start Trigger", 1}, {"Boss 3 Escalate Position", 1}};
    // A loop over a single format, giving Generator 1 to 4 after the trigger and escalate
    // position.
    for (const char* format : {"Boss 3 Generator %d"}) boss_3 = numbered(boss_3, format, 1, 4);
    // Five formats, each numbered 1 to 2, add ten more, so boss 3 asks for sixteen areas.
    for (const char* format : {"Boss 3 Spawner A%d", "Boss 3 Spawner B%d", "Boss 3 Spawner C%d", "Boss 3 Spirit A%d",
                               "Boss 3 Spirit C%d"})
        boss_3 = numbered(boss_3, format, 1, 2);
    // Nested from the inside out: the trigger, Spirit 1 to 2, Spawner 1 to 4, then Shield 1 to 2,
    // for nine entries.
    Areas boss_4 = numbered(numbered(numbered({{"Boss 4 Start Trigger", 1}}, "Boss 4 Spirit %d", 1, 2),
                                     "Boss 4 Spawner %d", 1, 4),
                            "Boss 4 Shield %d", 1, 2);
    Areas boss_5 = {{"Boss 5 Start Trigger", 1}};
    // Four formats numbered 1 to 4 add sixteen; the next line adds four more, so boss 5 asks for
    // twenty-one areas.
    for (const char* format : {"Boss 5 Generator %d", "Boss 5 Spirit S1 %d", "Boss 5 Spirit S2 %d", "Boss 5 Spawner S2 %d"})
        boss_5 = numbered(boss_5, format, 1, 4);
    for (const char* format : {"Boss 5 Spawner S1 %d", "Boss 5 Spawner S3 %d"}) boss_5 = numbered(boss_5, format, 1, 2);
    // The meteorite entry asks for at least two areas of the same name; the spirits are numbered 1
    // to 4.
    const Areas sheep = numbered({{"Boss Sheep Start Trigger", 1}, {"Boss Sheep Meteorite", 2}}, "Boss Sheep Spirit %d", 1, 4);
    return std::vector<Arena>{
        {"Boss: 1", et_boss_1_skull, boss_1},
        {"Boss: 2", et_boss_2_main, boss_2},
        {"Boss: 3", et_boss_3_main, boss_3},
        {"Boss: 4", et_boss_4_cube, boss_4},
        {"Boss: 5", et_boss_5_main, boss_5},
        {"Boss: 6", et_boss_6_main, {{"Boss 6 Start Trigger", 1}}},
        {"Boss: Sheeeeeeeepo!", et_boss_sheep, sheep},
        {"Solo: Meta End", et_boss_director, {{"Boss Director Start Trigger", 1}}},
        // The Director's show closes the secret ending too: the game ends only by it.
        {"Solo: Meta End Secret", et_boss_director, {{"Boss Director Start Trigger", 1}}},
    };
}

// The arena's boss, once, and every area it names; at most 64 named areas.
void Expect_Arena(const Arena& arena, const Tiled_Map& map) {
    // Exactly one boss: a map with none or with two fails.
    EXPECT_EQ(Count_Kind(map, arena.boss), 1);
    for (const auto& [area, at_least] : arena.areas) EXPECT_GE(Count_Named(map, area), at_least) << area;
    // Caps that apply to every arena: at most 64 named areas in total and at most 16 meteorite
    // areas, which is only not zero on the sheep arena.
    EXPECT_LE(map.named_areas.size(), 64u);
    EXPECT_LE(Count_Named(map, "Boss Sheep Meteorite"), 16);
}

// Each boss's arena carries the boss and every area its fight asks for by name.
TEST(Map_Templates, Boss_Arenas_Carry_Their_Boss_And_Every_Area_It_Names) {
    for (const Arena& arena : Boss_Arenas()) {
        SCOPED_TRACE(arena.name);
        bool found = false;
        // Every template whose name matches exactly is checked; found records that at least one
        // did.
        for (const Built_Template& t : Templates())
            if (std::string(t.row->display_name) == arena.name) {
                ASSERT_TRUE(t.map);
                Expect_Arena(arena, *t.map);
                found = true;
            }
        EXPECT_TRUE(found) << "no such template";
    }
}

TEST(Map_Templates, Meta_Maps_Hold_The_Story_And_The_Ways_On) {
    // The names of the meta maps that hold Moolama, compared as an exact set at the end, so adding
    // him to another meta map or removing him from one fails.
    std::set<std::string> moolama;
    int buttons = 0, portals = 0, stones = 0, shops = 0, reward_spots = 0, loot_spawns = 0;
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        if (Family_Of(name) != META) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        const Tiled_Map& map = *t.map;
        if (Count_Kind(map, et_story_moolama)) moolama.insert(name);
        buttons += Count_Kind(map, et_portal_button_1);
        portals += Count_Kind(map, et_portal_quest_marker) + Count_Kind(map, et_portal_master_quest) +
                   Count_Kind(map, et_portal_quest_weaponsmith) + Count_Kind(map, et_portal_final_boss);
        stones += Count_Kind(map, et_memory_stone);
        shops += Count_Kind(map, et_shop);
        // The product is not zero only when a map has both spots: one of each gives 1, while two
        // of Spot 1 and none of Spot 2 give 0.
        reward_spots += Count_Named(map, "Reward Spot 1") * Count_Named(map, "Reward Spot 2");
        loot_spawns += Count_Named(map, "Loot Box Spawn");
        // A fallen hero wakes in the death room, whose button opens only once
        // the taxman has spoken: he must stand there, or the hero never leaves.
        if (name == "Solo: Meta Death Room") {
            EXPECT_EQ(Count_Kind(map, et_story_taxman), 1);
            bool way_out = false;
            for (const auto& e : map.entity_spawns)
                way_out = way_out || (e.entity_id == et_portal_button_1 && e.name == "death_room_button");
            EXPECT_TRUE(way_out);
        }
        // Frogsy's word opens his button only while the hero stands where he
        // said it (the flag is forgotten on the way to another room): the
        // button that leads to boss 5 stands in his lair beside him.
        if (name == "Solo: Meta Frogys Lair") {
            EXPECT_EQ(Count_Kind(map, et_story_frogsy), 1);
            bool his_button = false;
            for (const auto& e : map.entity_spawns)
                his_button = his_button || (e.entity_id == et_portal_button_1 && e.name == "frogsy_room_button");
            EXPECT_TRUE(his_button);
        }
        // Any meta map whose name contains "World" needs exactly five quest markers and at least
        // one boss button.
        if (Contains(name, "World")) {
            EXPECT_EQ(Count_Kind(map, et_portal_quest_marker), 5) << "five quests per world";
            EXPECT_GE(Count_Kind(map, et_portal_boss_button), 1);
        }
    }
    EXPECT_EQ(moolama, (std::set<std::string>{"Solo: Meta Hub 1", "Solo: Meta Hub 3", "Solo: Meta World 4",
                                              "Solo: Meta Weaponsmith"}));
    // These totals are summed over all meta maps, not checked per map.
    EXPECT_GE(buttons, 16);
    EXPECT_GE(portals, 20 + 3 + 9 + 1);
    // Exactly five memory stones across all meta maps.
    EXPECT_EQ(stones, 5);
    EXPECT_GE(shops, 10);
    EXPECT_GE(reward_spots, 1);
    EXPECT_GE(loot_spawns, 1);
}

// The simulation keeps a fixed store for each kind of portal, shop and stone;
// one more on a map than its store holds is not built (logged, the level goes
// on without it). The cosmos chamber's third master quest portal was lost so,
// and with it the way to the final portal.
TEST(Map_Templates, Every_Map_Fits_Its_Portals_Shops_And_Stones_In_Their_Stores) {
    // Each row pairs an entity kind with the fixed capacity of its component store, and a label
    // used in failure messages.
    const struct {
        int32_t kind;
        int capacity;
        const char* store;
    } rows[] = {
        {et_portal_button_1, Component_Type_Info<Component_Portal_Button>::CAPACITY, "portal buttons"},
        {et_portal_boss_button, Component_Type_Info<Component_Boss_Portal_Button>::CAPACITY, "boss portal buttons"},
        {et_portal_quest_marker, Component_Type_Info<Component_Quest_Portal_Marker>::CAPACITY, "quest stones"},
        {et_portal_master_quest, Component_Type_Info<Component_Master_Quest_Portal>::CAPACITY, "master quest portals"},
        {et_portal_final_boss, Component_Type_Info<Component_Final_Boss_Portal>::CAPACITY, "final portals"},
        {et_portal_quest_weaponsmith, Component_Type_Info<Component_Weaponsmith_Portal>::CAPACITY,
         "weaponsmith portals"},
        {et_shop, Component_Type_Info<Component_Shop>::CAPACITY, "shops"},
        {et_memory_stone, Component_Type_Info<Component_Memory_Stone>::CAPACITY, "memory stones"},
        {et_spirit_dispenser, Component_Type_Info<Component_Spirit_Dispenser>::CAPACITY, "spirit dispensers"},
    };
    int master_portals = 0;
    for (const Built_Template& t : Templates()) {
        // Null maps are skipped here and left to the other tests, which assert on them.
        if (!t.map) continue;
        for (const auto& row : rows)
            EXPECT_LE(Count_Kind(*t.map, row.kind), row.capacity) << t.row->display_name << ": " << row.store;
        // Keeps the largest count on any one map; together with the check below, some map must
        // hold exactly three and none more.
        master_portals = std::max(master_portals, Count_Kind(*t.map, et_portal_master_quest));
    }
    EXPECT_EQ(master_portals, 3) << "the three master quests open in one chamber";
}

// The weaponsmith's button opens once the hero owns three guns, and his yard
// sells every gun: enough of them must be sold before it, or no hero ever
// enters it. The grenades among them: the master castle's gates stand against
// every swing but the crystal club's (sold in the yard too), and break only
// under explosives.
TEST(Map_Templates, Guns_Enough_To_Open_The_Weaponsmith_Are_Sold_Outside_His_Yard) {
    std::set<std::string> guns;
    // Collects the Shop_Config_Id names whose value equals a weapon row's shop. The type lookup is
    // repeated for each row, and each lookup scans all enum values.
    for (const Shop_Weapon_Row& row : Shop_Weapon_Table) {
        const Type_Descriptor* type = Config_Registry().Find_Type(Djb2_Hash("Shop_Config_Id"));
        ASSERT_NE(type, nullptr);
        for (const Enum_Value& value : type->enum_values)
            if (value.value == int32_t(row.shop)) guns.insert(value.name.C_Str());
    }
    // Since a set drops duplicates, this also requires every weapon row to name a different shop.
    ASSERT_EQ(guns.size(), size_t(SHOP_WEAPON_COUNT));
    std::set<std::string> outside;
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        // Only meta maps count, and the weaponsmith's own map is left out because its shops are
        // behind the lock.
        if (Family_Of(name) != META || name == "Solo: Meta Weaponsmith") continue;
        ASSERT_TRUE(t.map) << name;
        for (const auto& e : t.map->entity_spawns)
            if (e.entity_id == et_shop && guns.count(e.name)) outside.insert(e.name);
    }
    // Compared with the unlock count read from the master game configuration.
    EXPECT_GE(int32_t(outside.size()), Master_Game_Config().weapons_needed_for_weaponsmith_unlock);
    EXPECT_TRUE(outside.count("shop_grenade"));
}

TEST(Map_Templates, Debug_Maps_Show_Every_Terrain_Wall_And_Shop) {
    for (const Built_Template& t : Templates()) {
        const std::string name = t.row->display_name;
        if (name == "Debug Tile") {
            ASSERT_TRUE(t.map);
            const std::set<int> shown = Terrains_Shown(*t.map);
            // The debug tile map must show every terrain type from 0 up to TERRAIN_TILE_TYPE_COUNT
            // - 1.
            for (int terrain = 0; terrain < TERRAIN_TILE_TYPE_COUNT; ++terrain)
                EXPECT_TRUE(shown.count(terrain)) << "terrain " << terrain;
            std::set<int32_t> walls;
            for (const auto& w : t.map->wall_areas) walls.insert(w.wall_entity_id);
            // Gate kinds are collected with the wall kinds, so a kind shown only as a gate also
            // passes.
            for (const auto& w : t.map->gate_areas) walls.insert(w.wall_entity_id);
            // Walks the entity ids from et_wall_hard_rock to et_wall_hedge_bolt inclusive, so
            // every id in that range must appear as a wall or gate kind.
            for (int32_t kind = et_wall_hard_rock; kind <= et_wall_hedge_bolt; ++kind)
                EXPECT_TRUE(walls.count(kind)) << "wall kind " << kind;
        }
        if (name == "Debug Shopping (solo)") {
            ASSERT_TRUE(t.map);
            std::set<std::string> shops;
            for (const auto& e : t.map->entity_spawns)
                if (e.entity_id == et_shop) shops.insert(e.name);
            const Type_Descriptor* type = Config_Registry().Find_Type(Djb2_Hash("Shop_Config_Id"));
            ASSERT_NE(type, nullptr);
            for (const Enum_Value& value : type->enum_values)
                if (value.value >= 0) {
                    EXPECT_TRUE(shops.count(value.name.C_Str())) << value.name.C_Str();
                }
        }
    }
}

// The map scripts paint with tile numbers of their own: they must be the tile
// set's tiles of the same terrain and corners.
TEST(Map_Templates, Painted_Tiles_Show_The_Terrain_And_Corners_Their_Neighbours_Give) {
    for (const Built_Template& t : Templates()) {
        SCOPED_TRACE(t.row->display_name);
        ASSERT_TRUE(t.map);
        for (const Tile_Stack& stack : t.map->tile_stacks)
            for (int i = 0; i < stack.count; ++i) {
                bool known = false;
                // The !known conditions end both loops at the first terrain and mask that list the
                // tile.
                for (int terrain = 0; terrain < TERRAIN_TILE_TYPE_COUNT && !known; ++terrain)
                    for (int mask = 1; mask < TERRAIN_TILE_MASK_COUNT && !known; ++mask) {
                        const Terrain_Tile_Variants& v = Tile_Set().Get_Variants(terrain, mask);
                        known = std::find(v.tile_ids, v.tile_ids + v.count, stack.tiles[i]) != v.tile_ids + v.count;
                    }
                EXPECT_TRUE(known) << "tile " << stack.tiles[i] << " shows no terrain";
            }
    }
}

TEST(Map_Templates, The_Meta_Data_Rows_Are_The_Templates_Maps) {
    // Created before the meta data is prepared, so the lines it logs are captured.
    Log_Capture log;
    Prepare_All_Level_Meta_Data(nullptr);
    // The done line must appear exactly once, and no line may contain "Script error".
    EXPECT_EQ(log.Count("Prepare_All_Level_Meta_Data: Done."), 1);
    EXPECT_EQ(log.Count("Script error"), 0);
    const Level_Meta_Data_View view = Get_All_Level_Meta_Data();
    ASSERT_EQ(view.count, int32_t(LEVEL_MAP_TEMPLATE_COUNT));
    for (int32_t i = 0; i < view.count; ++i) {
        // Meta data rows and templates are matched by index, which relies on both following the
        // table order.
        const Built_Template& t = Templates()[size_t(i)];
        SCOPED_TRACE(t.row->display_name);
        ASSERT_TRUE(t.map);
        EXPECT_STREQ(view.rows[i].display_name, t.row->display_name);
        EXPECT_EQ(view.rows[i].map_width, t.map->width);
        EXPECT_EQ(view.rows[i].map_height, t.map->height);
        EXPECT_EQ(view.rows[i].enemy_spawn_area_count, int32_t(t.map->enemy_spawn_areas.size()));
        EXPECT_EQ(view.rows[i].spawner_count, Count_Kind(*t.map, et_spawner_generic));
        // Compared by address, so the lookup by name must return this very row of the view, not a
        // copy.
        EXPECT_EQ(Find_Level_Meta_Data(t.row->display_name), &view.rows[i]);
    }
}

// common.lua runs first in map runs and level-script runs alike, so it reads
// no enumeration while it loads; once loaded, a misspelt name is an error.
TEST(Map_Scripts, Common_Loads_Without_Enumerations_And_Then_Refuses_Unknown_Names) {
    // Both scripts are read from disk and written into the Script_Folder under backslash paths;
    // the check below stops the test if common.lua was not found.
    const std::string common = Read_File("scripts/common.lua"), generator = Read_File("scripts/level_generator.lua");
    ASSERT_FALSE(common.empty());
    Script_Folder folder;
    folder.Write("scripts\\common.lua", common);
    folder.Write("scripts\\level_generator.lua", generator);
    {
        Random_Generator random(1u);
        Lua_Script_Environment bare(nullptr, random);  // no enumeration globals at all
        // Loading common.lua must succeed even though no enumeration globals exist yet.
        EXPECT_TRUE(bare.Run_Script(Assets::scripts_common_lua));
    }
    struct Case {
        const char* map;
        const char* line;
    };
    // Each case pairs a map source with a fragment that the log must contain when loading fails.
    const Case CASES[] = {
        {"return { picture = 'a', legend = { a = { entity = 'shopp' } } }", "no entity kind is named 'CPP_et_shopp'"},
        {"return { picture = 'a', legend = { a = { group = 'tier_1_spider' } } }",
         "no spawn group is named 'CPP_tier_1_spider'"},
        {"return { picture = 'a', legend = { a = { wall = 'glass' } } }", "no entity kind is named 'CPP_et_wall_glass'"},
        {"return { picture = 'a', legend = { a = { terrain = 'lava' } } }", "no terrain is named 'lava'"},
        {"return { picture = 'ab', legend = { a = {} } }", "'b' at (1, 0): it is not in the legend"},
        {"return { picture = 'ab\\nc', legend = { a = {}, b = {}, c = {} } }", "picture row 2 is 1 cells wide"},
        {"local kind = CPP_et_shopp return { picture = 'a' }", "undefined global 'CPP_et_shopp'"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.line);
        // Each case writes its source under the fight camp map script's path, then loads that
        // asset.
        folder.Write("scripts\\maps\\fight_camp.lua", c.map);
        Log_Capture log;
        Random_Generator random(1u);
        // Each broken script must yield no map at all, not a partly built one.
        EXPECT_FALSE(Load_Tiled_Map(nullptr, Assets::scripts_maps_fight_camp_lua, random));
        // On failure, the first logged line is printed to show what was reported instead.
        EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines().front());
    }
}

// Every map command of the configuration names a template, and the levels the
// menu background and the debug menu use are the ones meant for them.
TEST(Map_Templates, Configured_Levels_Name_Existing_Templates) {
    const std::string text = Read_File("master.tweak.json");
    // The loader's registry is set up the same way as Config_Registry, plus the config id tables,
    // before the text is loaded.
    auto loader = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    const std::unique_ptr<Tweak_DB> db = loader->Load(text.c_str(), text.size(), "master.tweak.json");
    std::set<std::string> templates;
    for (const Level_Map_Template& row : Level_Map_Template_Table) templates.insert(row.display_name);
    // Walks sequence ids 0 to debug inclusive, and checks the first map editor id of every map
    // choice in every level against the template names.
    for (int32_t s = 0; s < int32_t(Level_Sequence_Config_Id::debug) + 1; ++s) {
        const Level_Sequence_Config& sequence = *db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(s));
        for (const Level_Config& level : sequence.levels)
            for (int32_t c = 0; c < level.tiled_maps.count; ++c)
                EXPECT_TRUE(templates.count(level.tiled_maps.items[c].map_editor_id))
                    << "sequence " << s << ": " << level.tiled_maps.items[c].map_editor_id;
    }
    // The menu sequence's first level must use exactly one map, the menu background, with the menu
    // background look and the single-map method.
    const Level_Sequence_Config& menu = *db->Get_Level_Sequence_Config(Level_Sequence_Config_Id::menu);
    ASSERT_GE(menu.levels.size(), 1u);
    ASSERT_EQ(menu.levels[0].tiled_maps.count, 1);
    EXPECT_EQ(menu.levels[0].tiled_maps.items[0].map_editor_id, "Solo: Menu Background");
    EXPECT_EQ(menu.levels[0].level_look, Level_Look_Config_Id::menu_bg);
    EXPECT_EQ(menu.levels[0].method, Level_Generation_Method::gen_single_map);
    std::set<std::string> debug_maps;
    // Only the first map of each debug level is collected; the four names below must all be among
    // them.
    for (const Level_Config& level : db->Get_Level_Sequence_Config(Level_Sequence_Config_Id::debug)->levels)
        if (level.tiled_maps.count > 0) debug_maps.insert(level.tiled_maps.items[0].map_editor_id);
    for (const char* name : {"Debug Tile", "Debug Shopping (solo)", "Solo: Tutorial", "Boss: 1"})
        EXPECT_TRUE(debug_maps.count(name)) << name;
}

// The meta data is built with one seed and levels with others: whatever the
// draws, a template built through the game's Lua environment keeps the size and
// counts its meta data row holds, its names, its family's rules, names the
// configuration knows and, for an arena, its boss and every area the fight asks for.
TEST(Map_Templates, Every_Seed_Keeps_The_Meta_Data_Family_Rules_Names_And_Boss_Areas) {
    // The meta data is prepared again here, so this test does not depend on running after the meta
    // data test.
    Prepare_All_Level_Meta_Data(nullptr);
    const Level_Meta_Data_View rows = Get_All_Level_Meta_Data();
    ASSERT_EQ(rows.count, int32_t(LEVEL_MAP_TEMPLATE_COUNT));
    const std::vector<Arena> arenas = Boss_Arenas();
    for (size_t index = 0; index < Templates().size(); ++index) {
        const Built_Template& t = Templates()[index];
        const std::string name = t.row->display_name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(t.map);
        const Level_Meta_Data& row = rows.rows[index];
        EXPECT_EQ(std::string(row.display_name), name);
        EXPECT_EQ(row.map_width, t.map->width);
        EXPECT_EQ(row.map_height, t.map->height);
        EXPECT_EQ(row.enemy_spawn_area_count, int32_t(t.map->enemy_spawn_areas.size()));
        EXPECT_EQ(row.spawner_count, Count_Kind(*t.map, et_spawner_generic));
        // A multiset keeps repeated names, so the count of each name must match too: two "Boss
        // Sheep Meteorite" areas must stay two.
        std::multiset<std::string> names;
        for (const auto& a : t.map->named_areas) names.insert(a.name);
        // Points to the arena whose name matches exactly, or to end when the template is not an
        // arena.
        const auto arena = std::find_if(arenas.begin(), arenas.end(), [&](const Arena& a) { return name == a.name; });
        // Seeds 1 to 20 scaled by 7919 give 7919, 15838 and so on up to 158380.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            Random_Generator random(seed * 7919u);
            const std::shared_ptr<Tiled_Map> map = Load_Tiled_Map(nullptr, t.row->map_script, random);
            ASSERT_TRUE(map);
            EXPECT_EQ(map->width, row.map_width);
            EXPECT_EQ(map->height, row.map_height);
            EXPECT_EQ(int32_t(map->enemy_spawn_areas.size()), row.enemy_spawn_area_count);
            EXPECT_EQ(Count_Kind(*map, et_spawner_generic), row.spawner_count);
            // Only the numbers of group and entity spawns are compared with the zero-seed build,
            // not their positions.
            EXPECT_EQ(map->group_spawns.size(), t.map->group_spawns.size());
            EXPECT_EQ(map->entity_spawns.size(), t.map->entity_spawns.size());
            std::multiset<std::string> seed_names;
            for (const auto& a : map->named_areas) seed_names.insert(a.name);
            EXPECT_EQ(seed_names, names);
            Expect_Family_Size(name, *map);
            Expect_Names_Resolve(*map);
            // Arenas are checked again under every seed, so a draw cannot drop the boss or a named
            // area.
            if (arena != arenas.end()) Expect_Arena(*arena, *map);
        }
    }
}

}  // namespace
