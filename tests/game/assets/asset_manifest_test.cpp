/*
 * Checks the generated asset manifest against rules rebuilt here independently. Each record's name
 * must follow from its path and type through the suffix table, or, for a shader program, from its
 * vertex source. Its hash must match the parallel hash table, and consecutive records must follow
 * a walk of the asset folders. Further tests cover lookups by name and id, program dependencies,
 * load groups that together add up to every record, type ids, and the two buffer allocators. Both
 * helpers index Asset_Manifest directly, so a program record's second dependency must be a valid
 * index.
 */
#include "game/assets/asset_manifest.h"

#include "engine/core/hash.h"
#include "engine/resources/resource_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One naming rule: a record whose type id is the Djb2 hash of type_name and whose path ends in
// extension gets suffix appended to its name.
struct Suffix_Rule {
    const char* type_name;
    const char* extension;
    const char* suffix;
};

// Type and extension must both match. So the two .png rows split one extension between images and
// textures, and the two Raw_Data rows split one type between .wav and .skel. Extensions are cut at
// the first dot, which is why multi-part ones such as .sprite.json are listed whole.
const Suffix_Rule SUFFIX_RULES[] = {
    {"Raw_Data", ".wav", "sfx"},
    {"Raw_Data", ".skel", "skel"},
    {"Texture_Data", ".png", "tex"},
    {"Image", ".png", "image"},
    {"Text_Data", ".lua", "lua"},
    {"Text_Data", ".vert", "vert"},
    {"Text_Data", ".frag", "frag"},
    {"BMFont::Font", ".bmfont.xml", "bmfont"},
    {"TexturePacker::Sprite_Layout", ".sprite.json", "sprite_layout"},
    {"Menu_Layout::Page", ".layout.json", "menu_layout"},
    {"Terrain_Tile_Set", ".terrain.json", "terrain"},
    {"Audio_Config", ".audio.json", "audio_config"},
    {"Tweak_DB", ".tweak.json", "tweak_db"},
    {"Localization_Data", ".l10n.xml", "l10n"},
};

// The name an asset must carry, worked out from its path and type alone.
std::string Expected_Id_String(const Asset_Manifest_Entry& entry) {
    // A null path marks a shader program, as the first test checks.
    if (!entry.path) {
        // A program is named after its own vertex source, its second dependency.
        const std::string vertex = Asset_Manifest[entry.dependencies[1]].path;
        // Only the text between the first backslash and the first dot is kept: shaders\sprite.vert
        // would give slash 7 and dot 14, so substr(8, 6) is sprite and the name is
        // shaders_sprite_shader. With no backslash, slash is npos, slash + 1 wraps to 0 and the
        // length becomes the dot's position, so the whole stem is used.
        const size_t slash = vertex.find('\\');
        return "shaders_" + vertex.substr(slash + 1, vertex.find('.') - slash - 1) + "_shader";
    }
    std::string path = entry.path;
    // Folders become part of the name: audio\attack_large_weapon_1.wav turns into
    // audio_attack_large_weapon_1 before the suffix is added.
    std::replace(path.begin(), path.end(), '\\', '_');
    // The first dot splits stem from extension: terrain\tiles_default.terrain.json gives stem
    // terrain_tiles_default and extension .terrain.json, and the Terrain_Tile_Set rule then yields
    // terrain_tiles_default_terrain, the name the lookup test expects for id 526.
    const size_t dot = path.find('.');
    const std::string extension = path.substr(dot);
    for (const Suffix_Rule& rule : SUFFIX_RULES) {
        if (Djb2_Hash(rule.type_name) == entry.type_id && extension == rule.extension)
            return path.substr(0, dot) + "_" + rule.suffix;
    }
    // A record that matches no rule gets a text no real name can equal, so the name check fails
    // and shows the path.
    return "<no rule for " + std::string(entry.path) + ">";
}

// Position in a walk of the asset tree: files of a folder before its subfolders,
// names compared byte-wise with letters upper-cased. A program sits where a
// "<name>.shader" file would.
std::vector<std::string> Walk_Key(const Asset_Manifest_Entry& entry) {
    std::string path;
    if (entry.path) {
        path = entry.path;
    } else {
        const std::string vertex = Asset_Manifest[entry.dependencies[1]].path;
        // Unlike Expected_Id_String, the folders are kept here, because they decide where the
        // program sorts: shaders\sprite.vert becomes shaders\sprite.shader.
        path = vertex.substr(0, vertex.find('.')) + ".shader";
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits on backslashes. Each folder element gets the higher marker byte and the file name
    // gets the lower one, so at any depth a folder's files come before its subfolders. For
    // example, audio\a.wav becomes {"\x02AUDIO", "\x01A.WAV"}, while a root file x.lua becomes
    // {"\x01X.LUA"} and sorts first.
    for (size_t slash; (slash = path.find('\\', start)) != std::string::npos; start = slash + 1)
        parts.push_back("\x02" + path.substr(start, slash - start));  // folders after files
    parts.push_back("\x01" + path.substr(start));
    for (std::string& part : parts)
        for (char& c : part) c = char(toupper(static_cast<unsigned char>(c)));
    return parts;
}

}  // namespace

TEST(Asset_Manifest, Records_Follow_The_Naming_Rule_And_Their_Positions) {
    for (int i = 0; i < ASSET_COUNT; ++i) {
        const Asset_Manifest_Entry& entry = Asset_Manifest[i];
        // A record's index field must equal its position in the array.
        EXPECT_EQ(entry.index, i);
        EXPECT_EQ(Expected_Id_String(entry), entry.id_string) << "asset " << i;
        // Asset_Id_Hash_Table runs parallel to the manifest, holding the Djb2 hash of each id
        // string at the same index.
        EXPECT_EQ(Asset_Id_Hash_Table[i], Djb2_Hash(entry.id_string)) << "asset " << i;
        // A program has no path and exactly three dependencies, the first always 434, which the
        // lookup test names shaders_common_vert.
        if (entry.type_id == Type_Id_Shader_Program()) {
            EXPECT_EQ(entry.path, nullptr);
            ASSERT_EQ(entry.dependency_count, 3);
            EXPECT_EQ(entry.dependencies[0], 434);
        } else {
            EXPECT_NE(entry.path, nullptr) << "asset " << i;
            EXPECT_EQ(entry.dependency_count, 0);
            EXPECT_EQ(entry.dependencies, nullptr);
        }
        const bool is_image = entry.type_id == Type_Id_Image();
        // Image records, and no others, carry an options array, whose first value must be 1.
        EXPECT_EQ(entry.options != nullptr, is_image) << "asset " << i;
        if (is_image) {
            EXPECT_EQ(entry.options[0], 1);
        }
    }
}

// Each record must come after the one before it in the folder walk that Walk_Key encodes.
TEST(Asset_Manifest, Records_Stand_In_Asset_Tree_Order) {
    for (int i = 1; i < ASSET_COUNT; ++i) {
        const auto previous = Walk_Key(Asset_Manifest[i - 1]);
        const auto current = Walk_Key(Asset_Manifest[i]);
        // Equal keys mean one path appears in two records, as ids 275 and 276 do for the grass
        // noise file.
        if (previous == current) {
            // The same file read twice: the image first, then the texture.
            EXPECT_EQ(Asset_Manifest[i - 1].type_id, Type_Id_Image()) << "asset " << i;
            EXPECT_EQ(Asset_Manifest[i].type_id, Type_Id_Texture_Data()) << "asset " << i;
        } else {
            // std::vector compares element by element and std::string byte by byte, so the first
            // differing folder or file name decides the order.
            EXPECT_LT(previous, current) << Asset_Manifest[i - 1].id_string << " / " << Asset_Manifest[i].id_string;
        }
    }
}

// Find_Asset_Index maps a name to its id, and returns -1 for an unknown, empty or null name.
TEST(Asset_Manifest, Names_Find_Their_Ids) {
    struct Case {
        const char* name;
        int32_t id;
    };
    // 275 and 276 are one grass noise file, named once as an image and once as a texture.
    const Case cases[] = {
        {"config_audio_config", 0},
        {"master_tweak_db", 1},
        {"strings_l10n", 2},
        {"audio_attack_throw_1_sfx", 15},
        {"font_font_hud_bar_numbers_bmfont", 218},
        {"gfx_game_grass_noise_image", 275},
        {"gfx_game_grass_noise_tex", 276},
        {"scripts_maps_fight_monstery_cannons_lua", 364},
        {"scripts_maps_fight_monstery_cannon_solo_lua", 365},
        {"shaders_common_vert", 434},
        {"shaders_flat_3d_camera_shader", 447},
        {"shaders_sprite_shader", 477},
        {"spine_witch_skel", 525},
        {"terrain_tiles_default_terrain", 526},
        {"no_such_asset", -1},
        {"", -1},
        {nullptr, -1},
    };
    // A null name is printed as (null), since streaming a null char pointer is undefined.
    for (const Case& c : cases) EXPECT_EQ(Find_Asset_Index(c.name), c.id) << (c.name ? c.name : "(null)");
}

// Id lookups return null outside 0 to ASSET_COUNT - 1, and a program has a name but no path.
TEST(Asset_Manifest, Paths_And_Names_By_Id) {
    EXPECT_STREQ(Get_Asset_Path(3), "audio\\attack_large_weapon_1.wav");
    EXPECT_EQ(Get_Asset_Path(429), nullptr);
    EXPECT_STREQ(Get_Asset_Id_String(429), "shaders_ambient_shadow_shader");
    EXPECT_STREQ(Get_Asset_Path(526), "terrain\\tiles_default.terrain.json");
    EXPECT_EQ(Get_Asset_Path(-1), nullptr);
    EXPECT_EQ(Get_Asset_Id_String(ASSET_COUNT), nullptr);

    // A program's dependencies start with 434, shaders_common_vert. The second is the vertex
    // source whose path gives the program its name, for example 448 for program 447.
    const int32_t* sprite = Asset_Manifest[477].dependencies;
    EXPECT_EQ(std::vector<int32_t>(sprite, sprite + 3), (std::vector<int32_t>{434, 478, 476}));
    const int32_t* flat_3d = Asset_Manifest[447].dependencies;
    EXPECT_EQ(std::vector<int32_t>(flat_3d, flat_3d + 3), (std::vector<int32_t>{434, 448, 444}));

    // The description carries the record's own dependency pointer rather than a copy, as the
    // pointer comparison shows.
    const Resource_Description description = Get_Asset_Description(Asset_Manifest[477]);
    EXPECT_EQ(description.path, nullptr);
    EXPECT_EQ(description.type_id, Type_Id_Shader_Program());
    EXPECT_EQ(description.dependencies, sprite);
    EXPECT_EQ(description.dependency_count, 3);
}

// Collect_Load_Group fills rows with pointers to one group's records in index order, and returns
// how many it found.
TEST(Asset_Manifest, Load_Groups_Have_Their_Sizes) {
    struct Case {
        int32_t group;
        int32_t size;
    };
    // The listed groups hold 524 records between them (118 + 288 + 109 + 4 + 1 + 1 + 1 + 2), and
    // groups 500 and -1 are empty. Groups 201 to 203 must supply the rest.
    const Case cases[] = {{100, 118}, {0, 288}, {400, 109}, {300, 4}, {200, 1}, {204, 1},
                          {250, 1},   {999, 2}, {500, 0},   {-1, 0}};
    int32_t sum = 0;
    for (const Case& c : cases) {
        const Asset_Manifest_Entry* rows[ASSET_COUNT];
        // The capacity is ASSET_COUNT, so no group can overflow rows.
        const int32_t count = Collect_Load_Group(c.group, rows, ASSET_COUNT);
        EXPECT_EQ(count, c.size) << "group " << c.group;
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(rows[i]->load_group, c.group);
            if (i > 0) {
                EXPECT_LT(rows[i - 1]->index, rows[i]->index);
            }
        }
        sum += count;
    }
    // These groups are counted with a null array and zero capacity, so the sum relies on the
    // return value being the group's size even when nothing is written.
    for (int32_t group = 201; group <= 203; ++group) sum += Collect_Load_Group(group, nullptr, 0);
    // Because each record has a single load_group, the sizes must add up to ASSET_COUNT, leaving
    // no record outside these groups.
    EXPECT_EQ(sum, ASSET_COUNT);
    EXPECT_EQ(Asset_Manifest[289].load_group, 200);
    EXPECT_EQ(Asset_Manifest[293].load_group, 204);
}

// Each accessor must return the fixed hash listed beside it, on every call.
TEST(Resource_Types, Type_Ids_Are_Name_Hashes) {
    struct Case {
        Resource_Type_Id (*accessor)();
        uint32_t id;
    };
    const Case cases[] = {
        {Type_Id_Audio_Config, 0xBABF87ECu},      {Type_Id_BMFont_Font, 0xA25615B6u},
        {Type_Id_Image, 0x0D656C88u},             {Type_Id_Localization_Data, 0xB05D3907u},
        {Type_Id_Menu_Layout_Page, 0x076C6D28u},  {Type_Id_Particle_Emitter_Def, 0xFA513760u},
        {Type_Id_Raw_Data, 0x700E6FA8u},          {Type_Id_Shader_Program, 0x69776953u},
        {Type_Id_Terrain_Tile_Set, 0x36CE3E72u},  {Type_Id_Text_Data, 0x8BAB8CC3u},
        {Type_Id_Texture_Data, 0xE76494CFu},      {Type_Id_Sprite_Layout, 0xE72B55D4u},
        {Type_Id_Tweak_DB, 0xBC4FFBA6u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.accessor(), c.id);
        EXPECT_EQ(c.accessor(), c.id);  // kept value on the second call
    }
}

TEST(Resource_Types, Buffer_Policies) {
    // A text buffer reports the requested size but holds one more byte, a zero at data[size].
    Resource_Buffer text = Allocate_Text_Buffer(10);
    EXPECT_EQ(text.size, 10);
    EXPECT_EQ(text.data[10], 0);
    // Freeing clears the data pointer of the buffer passed in.
    Free_Resource_Buffer(text);
    EXPECT_EQ(text.data, nullptr);

    // An exact buffer has exactly the size asked for; no terminator is checked.
    Resource_Buffer exact = Allocate_Exact_Buffer(10);
    EXPECT_EQ(exact.size, 10);
    Free_Resource_Buffer(exact);
}
