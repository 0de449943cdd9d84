/*
 * Checks the tweak catalogue as the program registers it. Each of the six catalogue tables is
 * registered alone into a fresh registry and compared with its expected totals per top-level
 * category. The shared program registry from Program_Registry is then checked for its total, its
 * sorted top-level categories, id and name round trips, kind counts, flags and defaults, sampled
 * exact values and ranges, and the tree shape below a few categories. Count_Values,
 * Count_Categories and Child walk the category tree that all of these checks read. Some tests
 * write the live globals through their registered addresses and put the defaults back, because
 * later tests expect every global still at its default.
 */
#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/tweak_table.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/tweaks/tweak_catalogue.h"
#include "game/tweaks/tweaks_bosses.h"
#include "game/tweaks/tweaks_hero.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/tweaks/tweaks_simulation.h"
#include "game/tweaks/tweaks_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The program's registry as the game starts it: the engine's values, then the game's.
Tweak_Registry& Program_Registry() {
    // Called on every use, so the tests can run in any order; the second test shows that a
    // repeated call leaves the counts unchanged.
    Register_Game_Tweaks();
    return Tweak_Registry::Get();
}

// Counts a category's own values plus all values below it. For example, "boss" has no values of
// its own, and its nine children give 36+49+30+17+32+30+6+11+21 = 232.
int Count_Values(const Tweak_Category& c) {
    int n = int(c.values.size());
    for (const auto& child : c.children) n += Count_Values(*child);
    return n;
}

// Counts every category below this one but not the category itself. The root's 64 children and
// everything under them give 322.
int Count_Categories(const Tweak_Category& c) {
    int n = int(c.children.size());
    for (const auto& child : c.children) n += Count_Categories(*child);
    return n;
}

// Looks only at direct children and returns nullptr when none has the name. Deeper levels need one
// call per level, as the walk to "height_data_sampling" does.
const Tweak_Category* Child(const Tweak_Category& c, const char* name) {
    for (const auto& child : c.children)
        if (child->name == name) return child.get();
    return nullptr;
}

// Expected number of values under one top-level category, counted through all of its levels.
struct Group_Count {
    const char* name;
    int values;
};

// One catalogue table: the function that builds it, the count the table reports, and the top-level
// categories it fills. The group counts must add up to the total.
struct Catalogue {
    const char* name;
    Tweak_Table (*table)();
    int total;
    std::vector<Group_Count> groups;  // the top-level categories it fills
};

// Built once, on the first call. The totals 111+177+179+145+102+232 make 946. The group lists hold
// 18+27+6+8+4+1 = 64 names, which is the root's child count in the program registry, so no two
// catalogues share a top-level category.
const std::vector<Catalogue>& Catalogues() {
    static const std::vector<Catalogue> catalogues = {
        {"engine", Tweak_Table_Engine, 111,
         {{"localization", 1}, {"music", 2}, {"audio", 10}, {"font_assets", 7}, {"engine", 4}, {"renderer", 7},
          {"background_renderer", 4}, {"culling", 2}, {"debug_renderer", 2}, {"grass_generator", 9},
          {"ground_splats", 1}, {"level_renderer", 6}, {"lighting", 12}, {"sprite_vertex_generator", 2},
          {"trail", 1}, {"visibility", 2}, {"tools", 23}, {"debug", 16}}},
        {"simulation", Tweak_Table_Simulation, 177,
         {{"game", 1}, {"time_control", 1}, {"game_mode", 4}, {"game_status", 9}, {"animation", 1}, {"camera", 13},
          {"collision", 2}, {"physics", 5}, {"sensor", 2}, {"pathing", 4}, {"sprite_color", 7}, {"tips", 6},
          {"memory_stone", 2}, {"level", 14}, {"level_generation", 1}, {"generator", 6}, {"tile_geometry", 1},
          {"buildings", 22}, {"portal_level_exit", 11}, {"spawner", 2}, {"weapon_tower", 11}, {"objects", 35},
          {"gameplay_indicators", 10}, {"particle", 4}, {"light_column", 1}, {"light_effect", 1},
          {"lightning_effect", 1}}},
        {"hero", Tweak_Table_Hero, 179,
         {{"hero", 51}, {"power_up", 15}, {"spirit", 38}, {"weapon_pickup", 7}, {"loot", 46}, {"gift", 22}}},
        {"units", Tweak_Table_Units, 145,
         {{"units", 99}, {"units_generic", 16}, {"army", 3}, {"formation", 2}, {"controls", 5}, {"fire", 1},
          {"area_damage_processor", 12}, {"corpse", 7}}},
        {"hud", Tweak_Table_Hud, 102, {{"hud", 51}, {"health_bar", 4}, {"speech_balloon", 2}, {"menu", 45}}},
        {"bosses", Tweak_Table_Bosses, 232, {{"boss", 232}}},
    };
    return catalogues;
}

// Each catalogue file on its own: its count, and its values per top-level category.
TEST(Tweak_Catalogue, Counts_Per_Catalogue_And_Top_Level_Category) {
    int total = 0;
    for (const Catalogue& c : Catalogues()) {
        SCOPED_TRACE(c.name);
        // The table's own count and the sum of the groups are each compared with the total. A
        // wrong table and a wrong group number therefore fail different checks.
        const Tweak_Table table = c.table();
        EXPECT_EQ(table.count, c.total);
        int sum = 0;
        for (const Group_Count& g : c.groups) sum += g.values;
        EXPECT_EQ(sum, c.total);
        total += c.total;

        // Each catalogue gets a fresh registry, so its tree holds none of the other catalogues'
        // categories.
        std::unique_ptr<Tweak_Registry> registry = Create_Tweak_Registry();
        Register_Tweak_Table(*registry, table);
        const Tweak_Category& root = registry->Get_Root_Category();
        EXPECT_EQ(Count_Values(root), c.total);
        // The root holds no values, so every name in this table has at least one category part
        // before the value's own part.
        EXPECT_TRUE(root.values.empty());
        // This ASSERT ends the whole test, not just the current catalogue, because a mismatch in
        // the number of children makes the per-group lookups below meaningless.
        ASSERT_EQ(root.children.size(), c.groups.size());
        for (const Group_Count& g : c.groups) {
            const Tweak_Category* top = Child(root, g.name);
            ASSERT_NE(top, nullptr) << g.name;
            EXPECT_EQ(Count_Values(*top), g.values) << g.name;
        }
    }
    EXPECT_EQ(total, 946);
}

// The program's registry: every catalogue file is linked and registered.
TEST(Tweak_Catalogue, Program_Registry_Holds_The_Whole_Catalogue) {
    // Comparing addresses shows that the helper hands back the singleton itself.
    Tweak_Registry& registry = Program_Registry();
    EXPECT_EQ(&registry, &Tweak_Registry::Get());
    // The counts below are read after this repeated call, so a duplicate registration would show
    // up in the 946 and the 64.
    Register_Game_Tweaks();  // a second call adds nothing
    const Tweak_Category& root = registry.Get_Root_Category();
    EXPECT_EQ(root.name, "<root>");
    EXPECT_EQ(Count_Values(root), 946);
    EXPECT_TRUE(root.values.empty());  // every value lies below a category
    EXPECT_EQ(root.children.size(), 64u);
    EXPECT_EQ(Count_Categories(root), 322);
    // Uses strict byte order through strcmp. Every name must sort after its predecessor, so no
    // top-level name appears twice, and upper-case names would sort before lower-case ones.
    for (size_t i = 1; i < root.children.size(); ++i)
        EXPECT_LT(strcmp(root.children[i - 1]->name.c_str(), root.children[i]->name.c_str()), 0);

    int count = 0;
    // Returns the entry array and writes its length through the out parameter.
    const Instance_Entry* entries = registry.Get_Instance_Registry().Get_Instances(&count);
    EXPECT_EQ(count, 946);
    // A registry holding only the base types gives the starting count. Each of the 946 values then
    // adds exactly one type of its own.
    Type_Registry base;
    Register_Tweak_Base_Types(base);
    EXPECT_EQ(registry.Get_Instance_Registry().types.count, base.count + 946);
    EXPECT_EQ(registry.Get_Instance_Registry().types.count, 12 + 28 + 946);  // room left in the type table

    // Ids run 0..945 in catalogue order; name and id lead to the same entry.
    std::set<std::string> names;
    // Each id equals its position in the entry array, so the ids run without gaps from 0 to 945.
    for (int i = 0; i < count; ++i) {
        const uint32_t id = entries[i].id;
        ASSERT_EQ(id, uint32_t(i));
        const char* name = registry.Find_Value_Name(int(id));
        ASSERT_NE(name, nullptr) << id;
        names.insert(name);
        // The name found from the id must lead back to the same id and the same variable address.
        const Tweak_Value_Entry* by_name = registry.Find_Value(name);
        ASSERT_NE(by_name, nullptr) << name;
        EXPECT_EQ(by_name->instance.id, id) << name;
        EXPECT_EQ(by_name->instance.instance, entries[i].instance) << name;
    }
    // Because the set has 946 members, the names of all 946 values are distinct.
    EXPECT_EQ(names.size(), 946u);  // no name twice
    // Id 0 belongs to the engine catalogue's first group, and the last id belongs to the bosses
    // catalogue.
    EXPECT_STREQ(registry.Find_Value_Name(0), "localization__language_override");
    EXPECT_STREQ(registry.Find_Value_Name(945), "boss__boss_sheep__shout__offset_intro");
    // One past the last id gives nullptr.
    EXPECT_EQ(registry.Find_Value_Name(946), nullptr);
}

// The tools mark a value as changed when it differs from its default and can put
// the default back: the holder keeps its own copy, so an edit of the variable
// shows, and Get writes exactly the bytes the variable started with.
void Expect_Edit_Shows_And_Default_Restores(const Field_Descriptor& field, void* variable, const char* name) {
    // The caller has already asserted that a default exists; the holder keeps the value the
    // variable started with.
    const Value_Holder& holder = *field.options.default_value;
    const size_t size = size_t(field.type->size);
    // Sixteen bytes holds the largest kind in use here, a glm::vec4 of four floats. The ASSERT
    // stops before memcpy could write past the buffer.
    unsigned char original[16];
    ASSERT_LE(size, sizeof original) << name;
    // The variable is the live global the game reads, so its bytes are saved and put back at the
    // end whatever the checks find.
    memcpy(original, variable, size);
    // Each kind gets an edit that always changes it. Bools flip. Int, uint and ivec2 gain 1 in
    // their first 32-bit word, so an ivec2 changes only x. Floats and float vectors double their
    // first component, or become 1 when it is 0, since 0 * 2 would leave it equal.
    if (field.type_hash == Type_Hash_Bool()) {
        *static_cast<bool*>(variable) = !*static_cast<bool*>(variable);
    } else if (field.type_hash == Type_Hash_Int() || field.type_hash == Type_Hash_UInt() ||
               field.type_hash == Type_Hash_IVec2()) {
        *static_cast<int32_t*>(variable) += 1;
    } else {
        float& x = *static_cast<float*>(variable);
        x = x == 0.0f ? 1.0f : x * 2.0f;
    }
    // If the holder only pointed at the variable, this comparison would still report them equal,
    // and this check would fail.
    EXPECT_FALSE(holder.Equals(variable)) << name << ": an edit does not show";
    holder.Get(variable);
    EXPECT_EQ(memcmp(variable, original, size), 0) << name << ": the default does not restore it";
    EXPECT_TRUE(holder.Equals(variable)) << name;
    // The saved bytes are restored even when Get did not bring the value back, so later tests
    // still see the starting value.
    memcpy(variable, original, size);
}

TEST(Tweak_Catalogue, Kinds_Flags_And_Defaults_Of_Every_Value) {
    Tweak_Registry& registry = Program_Registry();
    // Keys are type names, with " range" added for ranged fields. For example, a ranged float
    // counts under "float range" and not under "float".
    std::map<std::string, int> kinds;
    int count = 0;
    const Instance_Entry* entries = registry.Get_Instance_Registry().Get_Instances(&count);
    for (int i = 0; i < count; ++i) {
        const char* name = registry.Find_Value_Name(i);
        // Each value's registered type wraps one field, the value itself, so the instance's size
        // must equal the field type's size.
        const Field_Descriptor& field = entries[i].type->fields[0];
        ASSERT_NE(field.type, nullptr) << name;
        const std::string type = field.type->name.C_Str();
        kinds[type + (field.options.range ? " range" : "")]++;
        // Colours, and only colours, are flagged for the colour editor.
        EXPECT_EQ(field.options.flags, type == "glm::vec4" ? int(FIELD_FLAG_COLOR) : 0) << name;
        ASSERT_TRUE(field.options.default_value) << name;
        EXPECT_EQ(entries[i].type->size, field.type->size) << name;
        Expect_Edit_Shows_And_Default_Restores(field, entries[i].instance, name);

        // Lower-case words; "DEBUG", "UP" and "DOWN" in four debug names.
        std::string lower = name;
        for (const char* word : {"DEBUG", "UP", "DOWN"}) {
            const size_t at = lower.find(word);
            if (at != std::string::npos) lower.replace(at, strlen(word), "x");
        }
        for (char ch : lower) EXPECT_TRUE(islower(ch) || isdigit(ch) || ch == '_') << name;
    }
    // The counts add up to 946: 642+149+43+1+21+41+21+3+2+19+4.
    const std::map<std::string, int> expected = {
        {"float", 642},     {"bool", 149},      {"int", 43},        {"uint", 1},
        {"glm::vec2", 21},  {"glm::vec3", 41},  {"glm::vec4", 21},  {"glm::ivec2", 3},
        {"int range", 2},   {"float range", 19}, {"glm::ivec2 range", 4},
    };
    EXPECT_EQ(kinds, expected);
}

// A handful of exact values per catalogue. Integers and bools are written as floats.
struct Sample {
    const char* name;
    const char* type;
    float value[4];
    bool ranged;
    float min[2], max[2];
};

// Each entry's name, type, value and range must match the program registry exactly.
const Sample SAMPLES[] = {
    // engine
    {"localization__language_override", "int", {-1}, false, {}, {}},
    {"music__music_volume_to_off_time", "float", {0.35f}, false, {}, {}},
    {"audio__listener_distance_to_volume__from_b", "float", {24.0f}, false, {}, {}},
    {"engine__vector_renderer__circle_segment_smooth_cnt", "int", {32}, false, {}, {}},
    {"engine__render_util__explicit_buffer_orphan", "bool", {1}, false, {}, {}},
    {"tools__colors__button_color", "glm::vec4", {0.5058824f, 0.24313726f, 0.24313726f, 1.0f}, false, {}, {}},
    {"tools__layout__frame_padding", "glm::ivec2", {4, 1}, true, {0, 0}, {10, 10}},
    {"debug__audio__panning", "float", {0.0f}, true, {-1.0f}, {1.0f}},
    {"grass_generator__debug__height_data_sampling__tile", "glm::ivec2", {0, 0}, false, {}, {}},
    // simulation
    {"game__stepping__delta_t_factor", "float", {1.0f}, true, {0.01f}, {10.0f}},
    {"camera__shake__debug_trigger_shake_idx", "int", {0}, true, {0}, {32}},
    {"gameplay_indicators__impact_warning__debug__test_fx_index", "int", {0}, true, {0}, {13}},
    {"camera__default_screen_center_offset", "glm::vec2", {-0.4f, -0.4f}, false, {}, {}},
    {"camera__depth__z_far", "float", {100.0f}, false, {}, {}},
    {"pathing__debug__visualize_path_cell", "glm::ivec2", {52, 52}, false, {}, {}},
    {"gameplay_indicators__area_warning__color", "glm::vec4", {0.16470589f, 0.13333334f, 0.078431375f, 0.0f}, false,
     {}, {}},
    {"level__debug__elevation_UP_at_hero", "bool", {0}, false, {}, {}},
    {"sprite_color__damage_color_time_abs_max", "float", {0.08f}, true, {0.001f}, {0.4f}},
    // hero
    {"hero__bear__boost_vis__color", "glm::vec4", {0.2f, 0.2f, 0.0f, 0.0f}, false, {}, {}},
    {"hero__status_light__default_color", "glm::vec3", {0.21f, 0.2f, 0.12f}, false, {}, {}},
    {"loot__scale_in__catmul_factor", "float", {-14.0f}, false, {}, {}},
    {"loot__debug_add_amount", "int", {10000}, false, {}, {}},
    {"gift__spawn__speedup__walk_distance_limit", "int", {780}, false, {}, {}},
    {"spirit__ribbon__rot_factor_scale", "glm::vec2", {6.0f, 14.0f}, false, {}, {}},
    // units
    {"formation__max_targets_assigned_per_frame", "uint", {8}, false, {}, {}},
    {"units__bombshroom__initial_non_triggering_time", "float", {0.5f}, true, {0.0f}, {1.0f}},
    {"units__ninja__boost__ribbon_offset", "glm::vec3", {0.0f, 0.0f, 0.3f}, false, {}, {}},
    {"units__witch__min_teleport_invisible_time", "float", {2.4f}, false, {}, {}},
    {"units_generic__max_animal_idlers", "int", {256}, false, {}, {}},
    {"area_damage_processor__hero_cheat__fast_repeat_damage_apply_when_health_normalized_below_limit", "float",
     {0.6f}, false, {}, {}},
    // hud and menus
    {"hud__soldier_icon__color", "glm::vec4", {0.0f, 0.9764706f, 1.0f, 1.0f}, false, {}, {}},
    {"hud__controls__alpha_thickness", "float", {0.003f}, true, {0.0f}, {0.01f}},
    {"hud__health_bar__max_size_fraction_of_full", "float", {0.88f}, true, {0.5f}, {1.0f}},
    {"hud__level_intro_text__bg_sprite_scale", "glm::vec2", {1.15f, 1.0f}, false, {}, {}},
    {"menu__text_effect__fast_in__rot_begin", "float", {-1.5707964f}, false, {}, {}},
    {"menu__transition_effect__DEBUG__recreate_tiles", "bool", {0}, false, {}, {}},
    // bosses
    {"boss__boss_1__shout__offset", "glm::vec3", {1.0f, -1.0f, 3.0f}, false, {}, {}},
    {"boss__boss_1__death__animation_fx_time", "float", {6.3f}, false, {}, {}},
    {"boss__boss_2__death__slime_distance_range", "glm::vec2", {1.4f, 1.7f}, false, {}, {}},
    {"boss__boss_2__escalate__health_limit_2_to_3", "float", {0.35f}, false, {}, {}},
    {"boss__boss_common__death_shake_vertices_per_second", "int", {50}, false, {}, {}},
    {"boss__boss_sheep__shout__offset_death", "glm::vec3", {0.0f, 0.0f, 3.8f}, false, {}, {}},
};

// Writes the sample's value in the layout of its type.
void Store(const Sample& s, const float* v, unsigned char* out) {
    // Writes one byte for bool, int32 for int and ivec2 (4 or 8 bytes), uint32 for uint, and
    // otherwise 1 to 4 raw floats. Any type name not listed falls through to four floats.
    const std::string type = s.type;
    if (type == "bool") {
        // Only the first byte is written, so the caller's buffer must already be zeroed where a
        // comparison reads past it.
        out[0] = v[0] != 0.0f;
    } else if (type == "int" || type == "glm::ivec2") {
        // The float-to-int conversion drops the fraction, and the probes of ±1e6 fit in int32. For
        // "int", only the first of the two words is copied.
        const int32_t i[2] = {int32_t(v[0]), int32_t(v[1])};
        memcpy(out, i, type == "int" ? 4 : 8);
    } else if (type == "uint") {
        const uint32_t u = uint32_t(v[0]);
        memcpy(out, &u, 4);
    } else {
        // For example, "glm::vec3" copies 3 * 4 = 12 bytes.
        const int n = type == "float" ? 1 : type == "glm::vec2" ? 2 : type == "glm::vec3" ? 3 : 4;
        memcpy(out, v, size_t(n) * 4);
    }
}

TEST(Tweak_Catalogue, Sample_Names_Defaults_And_Ranges) {
    Tweak_Registry& registry = Program_Registry();
    for (const Sample& s : SAMPLES) {
        SCOPED_TRACE(s.name);
        // Looks the sample up by name, then checks that its id leads back to the same name.
        const Tweak_Value_Entry* entry = registry.Find_Value(s.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(registry.Find_Value_Name(int(entry->instance.id)), s.name);
        const Field_Descriptor& field = entry->instance.type->fields[0];
        EXPECT_STREQ(field.type->name.C_Str(), s.type);

        // The buffer is zeroed so that bytes Store leaves untouched match; only the value's size
        // in bytes is compared.
        unsigned char expected[16] = {};
        Store(s, s.value, expected);
        const int size = entry->instance.type->size;
        // The live global must still hold its default here, which depends on the earlier tests
        // restoring every value they edit.
        EXPECT_EQ(0, memcmp(entry->instance.instance, expected, size_t(size))) << "variable";
        // The holder's copy is checked apart from the variable, so a default that differs from the
        // variable's starting value would also show.
        EXPECT_TRUE(field.options.default_value->Equals(expected)) << "default";

        ASSERT_EQ(bool(field.options.range), s.ranged);
        if (!s.ranged) continue;
        // Far below clamps to the minimum, far above to the maximum.
        const float low_probe[2] = {-1e6f, -1e6f}, high_probe[2] = {1e6f, 1e6f};
        unsigned char low[16], high[16], want_low[16] = {}, want_high[16] = {};
        Store(s, low_probe, low);
        Store(s, high_probe, high);
        Store(s, s.min, want_low);
        Store(s, s.max, want_high);
        // Clamp works in place on any buffer in the field's layout, not only on the registered
        // variable.
        field.options.range->Clamp(low);
        field.options.range->Clamp(high);
        EXPECT_EQ(0, memcmp(low, want_low, size_t(size))) << "minimum";
        EXPECT_EQ(0, memcmp(high, want_high, size_t(size))) << "maximum";
    }
}

TEST(Tweak_Catalogue, Tree_Shape_Below_A_Few_Categories) {
    const Tweak_Category& root = Program_Registry().Get_Root_Category();
    // All 232 bosses values sit under "boss", split into the nine subcategories below.
    const Tweak_Category* boss = Child(root, "boss");
    ASSERT_NE(boss, nullptr);
    struct Sub {
        const char* name;
        int values;
    };
    const Sub bosses[] = {{"boss_1", 36}, {"boss_2", 49},      {"boss_3", 30},        {"boss_4", 17},
                          {"boss_5", 32}, {"boss_6", 30},      {"boss_common", 6},    {"boss_director", 11},
                          {"boss_sheep", 21}};
    ASSERT_EQ(boss->children.size(), std::size(bosses));
    for (size_t i = 0; i < std::size(bosses); ++i) {
        // Byte order puts "boss_common" after "boss_6", because 'c' sorts after '6'.
        EXPECT_EQ(boss->children[i]->name, bosses[i].name);  // sorted
        EXPECT_EQ(Count_Values(*boss->children[i]), bosses[i].values) << bosses[i].name;
    }
    EXPECT_TRUE(boss->values.empty());

    // Upper-case categories sort first among their siblings.
    const Tweak_Category* effect = Child(*Child(root, "menu"), "transition_effect");
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->children.empty());
    EXPECT_EQ(effect->children[0]->name, "DEBUG");
    EXPECT_EQ(effect->children[0]->values.size(), 2u);

    // The deepest names have five levels; the value sits in the fourth category.
    const Tweak_Category* at = &root;
    for (const char* level : {"grass_generator", "debug", "height_data_sampling"}) {
        at = Child(*at, level);
        ASSERT_NE(at, nullptr) << level;
    }
    ASSERT_EQ(at->values.size(), 2u);
    EXPECT_TRUE(at->children.empty());
    // "tile" is the second of the two values in this deepest category.
    EXPECT_EQ(at->values[1].name, "tile");

    // Two-level names sit straight in their top-level category.
    const Tweak_Category* localization = Child(root, "localization");
    ASSERT_NE(localization, nullptr);
    EXPECT_TRUE(localization->children.empty());
    ASSERT_EQ(localization->values.size(), 1u);
    EXPECT_EQ(localization->values[0].name, "language_override");
}

// The game reads the globals; the tools write through the registered address.
TEST(Tweak_Catalogue, Values_Are_The_Globals_The_Game_Reads) {
    Tweak_Registry& registry = Program_Registry();
    struct Case {
        const char* name;
        const void* global;
    };
    const Case cases[] = {
        {"localization__language_override", &localization__language_override},
        {"game__stepping__delta_t_factor", &game__stepping__delta_t_factor},
        {"hero__bear__boost_vis__color", &hero__bear__boost_vis__color},
        {"formation__max_targets_assigned_per_frame", &formation__max_targets_assigned_per_frame},
        {"menu__transition_effect__DEBUG__recreate_tiles", &menu__transition_effect__DEBUG__recreate_tiles},
        {"boss__boss_1__shout__offset", &boss__boss_1__shout__offset},
    };
    for (const Case& c : cases) {
        const Tweak_Value_Entry* entry = registry.Find_Value(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        // The registered address is the global itself, not a copy, so a write from the tools
        // reaches the code that reads the global.
        EXPECT_EQ(entry->instance.instance, c.global) << c.name;
    }

    // This value's range runs from 0.01 to 10. An edit to 25 clamps to 10, and the default of 1 is
    // then written back so later tests see the default.
    const Tweak_Value_Entry* factor = registry.Find_Value("game__stepping__delta_t_factor");
    const Field_Descriptor& field = factor->instance.type->fields[0];
    *static_cast<float*>(factor->instance.instance) = 25.0f;  // an edit in the tools
    field.options.range->Clamp(factor->instance.instance);
    // Reading the global rather than the registered pointer proves that the clamp changed the
    // variable the game reads.
    EXPECT_EQ(game__stepping__delta_t_factor, 10.0f);
    field.options.default_value->Get(factor->instance.instance);  // reset
    EXPECT_EQ(game__stepping__delta_t_factor, 1.0f);
}

}  // namespace
