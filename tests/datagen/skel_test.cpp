// The skeleton files of the data set, read as the game reads them: every row
// of the game's skeleton table has its file, its animations and its skins,
// every image is a frame of the row's atlas, every animation moves something,
// and one instance fits the frame output's vertex and index budgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "datagen/skel/frame_atlas.h"
#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/skeletal/skeleton_reader.h"
#include "game/assets/asset_manifest.h"

namespace {

// One skeleton asset: its manifest id, which of the two suite atlases resolves its images (0 for
// images_main/, 1 for images_uniques/), and the exact names of its animations.
struct Skeleton_Row {
    int32_t asset;
    int32_t atlas;
    std::vector<std::string> animations;
};

const std::vector<Skeleton_Row>& Rows() {
    // Built once. The first row is the hero, which the damaged-file test reads by position.
    static const std::vector<Skeleton_Row> rows = {
        {510, 0, {"boost_recovery_right", "boost_right", "death", "gun_hold_generic", "gun_put_away_generic",
                  "gun_shoot_generic", "gun_shoot_hammer", "gun_shoot_spirit", "hit_right_quick_1",
                  "hit_right_quick_2", "hit_right_quick_3", "idle_right", "idle_random1", "idle_random2",
                  "portal_entry", "run_right", "start_fall", "start_get_up", "stun_right", "weapon_purchased"}},
        {494, 0, {"idle_right", "hit_right", "run_right", "spawn", "dummy", "death"}},
        {496, 1, {"idle", "shout", "escalate", "death"}},
        {497, 1, {"idle", "walk", "shoot_overlay"}},
        {498, 1, {"death", "idle_closed", "idle_invisible", "idle_open", "teleport_in_open", "teleport_out_closed",
                  "to_closed", "to_open"}},
        {499, 1, {"beam_attack_teleport_in", "beam_to_default", "boost_launch_overlay", "death", "default_to_beam",
                  "default_to_spikes", "escalate_hover", "escalate_teleport_out", "idle_beam", "idle_default",
                  "idle_intro", "idle_spikes", "intro_to_default", "spikes_to_default", "talk_overlay"}},
        {500, 1, {"idle_intro", "basic_fly_activate", "basic_fly_idle", "basic_shot", "basic_stunned", "death_fake",
                  "death_final", "death_fly", "death_ground_idle", "death_land", "escalate", "turbo_fly_activate",
                  "turbo_fly_idle", "turbo_shot", "turbo_stunned"}},
        {502, 1, {"idle", "idle_active", "idle_shoot_basic", "intro", "jump_start", "talk_mouth", "escalation_in",
                  "escalation_out", "escalation_idle", "death"}},
        {507, 1, {"idle", "death"}},
        {524, 0, {"intro", "idle", "purchase"}},
        {511, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right", "death"}},
        {512, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right",
                  "spawning_start", "spawning_idle", "spawning_end", "death"}},
        {521, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right",
                  "shoot_warning", "shoot_to_idle", "death"}},
        {495, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right",
                  "shoot_warning", "shoot_to_idle", "death"}},
        {514, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right", "death"}},
        {520, 0, {"idle_right", "hit_aoe", "hit_directed", "prepare_aoe", "prepare_directed", "run_right",
                  "stun_right", "spawn_right", "shield_idle", "death"}},
        {519, 0, {"death", "idle_right", "run_right", "shield_idle", "shoot_right", "spawn_right", "stun_right"}},
        {516, 0, {"idle_right", "idle_random1", "hit_right", "run_right", "stun_right", "spawn_right",
                  "teleport_out", "teleport_in", "boost_prepare", "boost_run", "boost_ending", "death"}},
        {525, 0, {"idle_right", "hit_right", "spawn_right", "stun_right", "teleport_out", "teleport_in", "death"}},
        {509, 0, {"idle_right", "hit_right", "run_right", "stun_right", "spawn_right", "spawn_from_statue", "death"}},
        {513, 1, {"idle", "talk"}},
        {515, 1, {"idle", "talk"}},
        {518, 1, {"idle", "talk"}},
        {508, 1, {"idle", "talk"}},
        {522, 1, {"idle", "talk"}},
        {523, 1, {"idle", "talk"}},
        {517, 1, {"idle_active", "idle_silent"}},
        {501, 1, {"idle_noegg", "idle_egg", "egg_idle_track", "egg_explo_track"}},
        {503, 1, {"awaken", "idle"}},
        {504, 1, {"awaken", "idle"}},
        {505, 1, {"awaken", "idle"}},
        {506, 1, {"awaken", "idle"}},
    };
    return rows;
}

// The skin names the game looks up, by skin id.
const char* const SKIN_NAMES[37] = {
    "headgear_normal", "headgear_rage", "axe_basic", "axe_golden", "club_crystal", "gun_placeholder",
    "gun_grenade_empty", "gun_grenade_loaded", "gun_mine_empty", "gun_mine_loaded", "gun_vortex_empty",
    "gun_vortex_loaded", "gun_machine_gun_empty", "gun_machine_gun_loaded", "gun_spirit_empty",
    "gun_spirit_loaded", "gun_flamethrower_empty", "gun_flamethrower_loaded", "gun_orbital_empty",
    "gun_orbital_loaded", "gun_candy_empty", "gun_candy_loaded", "gun_sheep_empty", "gun_sheep_loaded",
    "shield_visible", "shield_visible", "egg", "gun_placeholder", "gun_grenade", "gun_mine", "gun_vortex",
    "gun_machine_gun", "gun_spirit", "gun_flamethrower", "gun_orbital", "gun_candy", "gun_sheep"};

// Skin ids each skeleton carries (the rest must be absent).
std::set<int> Expected_Skin_Ids(int32_t asset) {
    // Chooses ids by the asset's name string, so an asset matching none of the names expects no
    // skin beyond the default. The hero gets 0 to 23 and 27, the weapon pickup 27 to 36 and 5,
    // both skellington skeletons 24 and 25, and the portal 26.
    std::set<int> ids;
    const char* name = Get_Asset_Id_String(asset);
    // Inclusive at both ends: range(24, 25) adds two ids.
    auto range = [&](int first, int last) {
        for (int i = first; i <= last; ++i) ids.insert(i);
    };
    if (std::strcmp(name, "spine_hero_bear_skel") == 0) range(0, 23);
    if (std::strcmp(name, "spine_skellington_king_skel") == 0) range(24, 25);
    if (std::strcmp(name, "spine_skellington_emperor_skel") == 0) range(24, 25);
    if (std::strcmp(name, "spine_boss_portal_skel") == 0) ids.insert(26);
    if (std::strcmp(name, "spine_weapon_pickup_skel") == 0) {
        range(27, 36);
        ids.insert(5);  // "gun_placeholder" is also the hero's name
    }
    // Id 27 has the same name as id 5, so adding it to the hero grows the id set but not the set
    // of skin names the file must carry.
    if (std::strcmp(name, "spine_hero_bear_skel") == 0) ids.insert(27);
    return ids;
}


class Skeleton_Files : public ::testing::Test {
protected:
    // The two atlases are built once for the whole suite and shared by every test. The teardown
    // deletes them and nulls the pointers.
    static void SetUpTestSuite() {
        atlases[0] = new Frame_Atlas("images_main/");
        atlases[1] = new Frame_Atlas("images_uniques/");
    }
    static void TearDownTestSuite() {
        for (Frame_Atlas*& atlas : atlases) {
            delete atlas;
            atlas = nullptr;
        }
    }
    // Reads a row's file with a reader bound to that row's atlas. Failures are recorded with
    // EXPECT, not ASSERT, so the caller gets null, skips that row and goes on with the rest. The
    // message carries the path and the reader's error text.
    static std::unique_ptr<Skeleton_Data> Read(const Skeleton_Row& row) {
        const std::string bytes = Read_Data_File(Get_Asset_Path(row.asset));
        EXPECT_FALSE(bytes.empty()) << Get_Asset_Path(row.asset);
        Skeleton_Reader reader(&atlases[row.atlas]->atlas);
        std::unique_ptr<Skeleton_Data> data =
            reader.Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_NE(data, nullptr) << Get_Asset_Path(row.asset) << ": " << reader.Error();
        return data;
    }
    static Frame_Atlas* atlases[2];
};
Frame_Atlas* Skeleton_Files::atlases[2] = {};

// The rows must hold 32 distinct assets, and each id from 494 to 525, a span of 32, must be among
// them. Together these mean the rows cover exactly that span.
TEST_F(Skeleton_Files, Rows_Cover_The_Manifest_Skeletons) {
    std::set<int32_t> assets;
    for (const Skeleton_Row& row : Rows()) assets.insert(row.asset);
    EXPECT_EQ(assets.size(), 32u);
    for (int32_t asset = 494; asset <= 525; ++asset) {
        EXPECT_EQ(assets.count(asset), 1u) << asset;
        const std::string path = Get_Asset_Path(asset);
        // rfind starting at position 0 can match only at the start, so this is a prefix test for
        // "spine\\".
        EXPECT_EQ(path.rfind("spine\\", 0), 0u) << path;
    }
}

TEST_F(Skeleton_Files, Every_Row_Reads_With_Its_Animations_And_Skins) {
    for (const Skeleton_Row& row : Rows()) {
        SCOPED_TRACE(Get_Asset_Path(row.asset));
        std::unique_ptr<Skeleton_Data> data = Read(row);
        if (!data) continue;
        // The file needs at least three bones with "root" first. Later checks treat bone index 0
        // as the root.
        ASSERT_GE(data->bones.size(), 3u);
        EXPECT_EQ(data->bones[0].name, "root");
        EXPECT_GT(data->slots.size(), 0u);

        // The count check plus a lookup of each listed name requires the file to hold exactly
        // these animations, provided its names are distinct.
        EXPECT_EQ(data->animations.size(), row.animations.size());
        for (const std::string& name : row.animations) {
            const Animation* animation = data->Find_Animation(name.c_str());
            ASSERT_NE(animation, nullptr) << name;
            EXPECT_GT(animation->duration, 0.0f) << name;
            for (const Timeline& timeline : animation->timelines) {
                // Attachment and colour timelines target slots. Every other kind targets a bone,
                // and none may target bone 0, the root.
                const bool on_bone = timeline.kind != Timeline_Kind::attachment && timeline.kind != Timeline_Kind::color;
                EXPECT_FALSE(on_bone && timeline.target == 0) << name << ": the game scales the root itself";
            }
        }

        ASSERT_NE(data->Default_Skin(), nullptr);
        EXPECT_EQ(data->Default_Skin()->name, "default");
        const std::set<int> expected = Expected_Skin_Ids(row.asset);
        // Each of the 37 skin ids must be present exactly when expected. Ids that share a name,
        // such as 24 and 25, are both checked against the same skin.
        for (int id = 0; id < 37; ++id)
            EXPECT_EQ(data->Find_Skin(SKIN_NAMES[id]) != nullptr, expected.count(id) == 1)
                << "skin " << id << " " << SKIN_NAMES[id];
        std::set<std::string> names;
        for (int id : expected) names.insert(SKIN_NAMES[id]);
        // Names are counted without repeats. The hero's 25 ids give 24 names, since 5 and 27 share
        // one, so 25 skins including the default. A skellington's ids 24 and 25 give one name and
        // 2 skins.
        EXPECT_EQ(data->skins.size(), names.size() + 1) << "only the named skins and the default one";
        // Every skin must hold at least one entry.
        for (const std::unique_ptr<Skin>& skin : data->skins) EXPECT_NE(skin->entries, nullptr) << skin->name;
    }
}

// World positions, colours and attachments of every slot: what a picture shows.
std::vector<float> Picture(const Skeleton& skeleton) {
    // Flattens the posed skeleton slot by slot in draw order. For each slot it records the sum of
    // the colour's four channels, a number taken from the attachment's address so that an
    // attachment swap shows, and then the world x and y of the attachment's vertices: 8 floats for
    // a region's four corners, or the mesh's full length. Pictures are only compared within one
    // run, where the addresses are stable.
    std::vector<float> picture;
    for (const Slot* slot : skeleton.draw_order) {
        picture.push_back(slot->color.r + slot->color.g + slot->color.b + slot->color.a);
        // 256 floats holds 128 vertices of x and y, the mesh limit the budget test enforces.
        float vertices[256];
        int32_t count = 0;
        if (slot->attachment && slot->attachment->kind == Attachment_Kind::region) {
            static_cast<const Region_Attachment*>(slot->attachment)->Compute_World_Vertices(*slot->bone, vertices, 0, 2);
            count = 8;
        } else if (slot->attachment) {
            const auto* mesh = static_cast<const Mesh_Attachment*>(slot->attachment);
            count = mesh->World_Vertices_Length();
            mesh->Compute_World_Vertices(*slot, 0, count, vertices, 0, 2);
        }
        // The address modulo 9973 stays below 9973, so it converts to float exactly. A null
        // attachment gives 0.
        picture.push_back(static_cast<float>(reinterpret_cast<uintptr_t>(slot->attachment) % 9973));
        picture.insert(picture.end(), vertices, vertices + count);
    }
    return picture;
}

bool Differs(const std::vector<float>& a, const std::vector<float>& b) {
    // Two pictures differ when their lengths differ or any entry moves by more than 0.5. Against
    // 10.0, a value of 10.4 counts as the same and 10.6 as different, so a colour change must
    // shift the channel sum by more than 0.5.
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 0.5f) return true;
    return false;
}

TEST_F(Skeleton_Files, Every_Animation_Moves_Something_Visible) {
    // Bare or in one of its skins (the portal's egg moves only with the egg).
    for (const Skeleton_Row& row : Rows()) {
        SCOPED_TRACE(Get_Asset_Path(row.asset));
        std::unique_ptr<Skeleton_Data> data = Read(row);
        if (!data) continue;
        // One skeleton per row is reused across animations. Each sample starts from the setup
        // pose, so nothing carries over from the previous one.
        Skeleton skeleton(*data);
        for (const Animation& animation : data->animations) {
            bool moved = false;
            for (size_t skin = 0; skin < data->skins.size() && !moved; ++skin) {
                // Index 0 is tried bare and each later index with its skin. The loop stops at the
                // first combination in which the animation changes the picture.
                skeleton.Set_Skin(skin == 0 ? nullptr : data->skins[skin].get());
                skeleton.Set_To_Setup_Pose();
                skeleton.Update_World_Transform();
                const std::vector<float> setup = Picture(skeleton);
                // Samples the start, each quarter and the end of the animation, each compared with
                // the setup picture under the same skin.
                for (float fraction : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                    skeleton.Set_To_Setup_Pose();
                    Apply_Animation(animation, skeleton, animation.duration * fraction, false, 1.0f);
                    skeleton.Update_World_Transform();
                    moved = moved || Differs(Picture(skeleton), setup);
                }
            }
            EXPECT_TRUE(moved) << animation.name;
        }
    }
}

TEST_F(Skeleton_Files, Loops_Close_And_Durations_Follow_The_Kind_Of_Motion) {
    // What the game loops (idles, runs, walks, flights) ends in the pose it
    // starts with; hits are short, deaths longer than any hit.
    auto loops = [](const std::string& name) {
        // A name loops if it contains "idle" but not "to_idle", contains "run", or is exactly
        // "walk". So "idle_right" and "boost_run" loop, and "shoot_to_idle" does not.
        return (name.find("idle") != std::string::npos && name.find("to_idle") == std::string::npos) ||
               name.find("run") != std::string::npos || name == "walk";
    };
    for (const Skeleton_Row& row : Rows()) {
        SCOPED_TRACE(Get_Asset_Path(row.asset));
        std::unique_ptr<Skeleton_Data> data = Read(row);
        if (!data) continue;
        Skeleton skeleton(*data);
        float longest_hit = 0.0f, death = 0.0f;
        for (const Animation& animation : data->animations) {
            // Names starting with "hit" count as hits. Only an animation named exactly "death"
            // sets the death duration.
            if (animation.name.rfind("hit", 0) == 0) longest_hit = std::max(longest_hit, animation.duration);
            if (animation.name == "death") death = animation.duration;
            if (!loops(animation.name)) continue;
            // The pose at time 0 and the pose at the full duration, each applied from the setup
            // pose, must give the same picture within the 0.5 tolerance of Differs.
            skeleton.Set_To_Setup_Pose();
            Apply_Animation(animation, skeleton, 0.0f, false, 1.0f);
            skeleton.Update_World_Transform();
            const std::vector<float> start = Picture(skeleton);
            skeleton.Set_To_Setup_Pose();
            Apply_Animation(animation, skeleton, animation.duration, false, 1.0f);
            skeleton.Update_World_Transform();
            EXPECT_FALSE(Differs(Picture(skeleton), start)) << animation.name << " does not close";
        }
        // Only rows with a hit are checked. A 0.4 hit with a 1.2 death passes and a 0.6 hit fails.
        // A row with hits but no "death" fails too, since death stays 0.
        if (longest_hit > 0.0f) {
            EXPECT_LE(longest_hit, 0.5f);
            EXPECT_GT(death, longest_hit);
        }
    }
}

TEST_F(Skeleton_Files, One_Instance_Fits_The_Frame_Output_Budgets) {
    // 256 vertices and 512 indices per instance, meshes of at most 128
    // vertices, whatever skins it wears.
    for (const Skeleton_Row& row : Rows()) {
        SCOPED_TRACE(Get_Asset_Path(row.asset));
        std::unique_ptr<Skeleton_Data> data = Read(row);
        if (!data) continue;
        // Each slot keeps the largest attachment over all skins, since a slot shows one attachment
        // at a time. Summing those maxima bounds any combination of skins.
        std::vector<int> slot_vertices(data->slots.size(), 0), slot_indices(data->slots.size(), 0);
        for (const std::unique_ptr<Skin>& skin : data->skins)
            for (const Skin_Entry* entry = skin->entries; entry; entry = entry->next) {
                // A region counts as 4 vertices and 6 indices, two triangles. A mesh counts half
                // its world vertex length, x and y per vertex, and three indices per triangle.
                int vertices = 4, indices = 6;
                if (entry->attachment->kind == Attachment_Kind::mesh) {
                    const auto* mesh = static_cast<const Mesh_Attachment*>(entry->attachment);
                    vertices = mesh->World_Vertices_Length() / 2;
                    indices = mesh->Triangle_Count() * 3;
                    EXPECT_LE(vertices, 128) << entry->name;
                }
                // Each entry's slot_index must fall inside the slot count for these writes to land
                // in the vectors.
                int& v = slot_vertices[entry->slot_index];
                int& i = slot_indices[entry->slot_index];
                v = std::max(v, vertices);
                i = std::max(i, indices);
            }
        int vertices = 0, indices = 0;
        for (size_t s = 0; s < data->slots.size(); ++s) {
            vertices += slot_vertices[s];
            indices += slot_indices[s];
        }
        EXPECT_LE(vertices, 256);
        EXPECT_LE(indices, 512);
    }
}

TEST_F(Skeleton_Files, Skins_Dress_The_Slots_The_Game_Switches) {
    // Each case names a skeleton, a skin, a slot and the image path that slot must show while that
    // skin is worn.
    struct Case {
        int32_t asset;
        const char* skin;
        const char* slot;
        const char* image;
    } const cases[] = {
        {510, "headgear_rage", "headgear", "images_main/hero_bear_headgear_rage"},
        {510, "axe_golden", "weapon", "images_main/hero_bear_axe_gold"},
        {510, "gun_sheep_loaded", "gun", "images_main/gun_sheep_loaded"},
        {520, "shield_visible", "shield", "images_main/skellington_king_shield_front"},
        {519, "shield_visible", "shield", "images_main/skellington_king_shield_front"},
        {501, "egg", "egg", "images_uniques/boss_portal_egg_1"},
        {524, "gun_orbital", "gun", "images_main/gun_orbital_loaded"},
    };
    for (const Case& c : cases) {
        const Skeleton_Row* row = nullptr;
        // Finds the row by asset id. If an id were repeated, the last match would be used.
        for (const Skeleton_Row& r : Rows())
            if (r.asset == c.asset) row = &r;
        ASSERT_NE(row, nullptr);
        std::unique_ptr<Skeleton_Data> data = Read(*row);
        ASSERT_NE(data, nullptr);
        Skeleton skeleton(*data);
        // The skeleton starts fresh in its setup pose, so the slot must be empty at first and gain
        // the expected image only after Set_Skin. The attachment therefore comes from the skin and
        // not from the setup pose.
        Slot* slot = skeleton.Find_Slot(c.slot);
        ASSERT_NE(slot, nullptr) << c.slot;
        EXPECT_EQ(slot->attachment, nullptr) << c.slot << " is empty without a skin";
        skeleton.Set_Skin(data->Find_Skin(c.skin));
        ASSERT_NE(slot->attachment, nullptr) << c.skin;
        EXPECT_EQ(slot->attachment->path, c.image) << c.skin;
    }
}

}  // namespace

namespace {

TEST_F(Skeleton_Files, Cut_Or_Damaged_Hero_File_Fails_Cleanly) {
    const Skeleton_Row& hero = Rows()[0];
    const std::string file = Read_Data_File(Get_Asset_Path(hero.asset));
    ASSERT_GT(file.size(), 64u);
    // Each case keeps the first cut bytes and, only for full-length copies, flips one byte, so
    // flip always indexes inside bytes.
    struct Damage {
        size_t cut;     // bytes kept
        size_t flip;    // byte xor-ed with 0x5A, or npos
    } const damages[] = {
        {0, std::string::npos},
        {15, std::string::npos},
        {16, std::string::npos},
        {17, std::string::npos},
        {file.size() / 2, std::string::npos},
        {file.size() - 1, std::string::npos},
        {file.size(), 0},
        {file.size(), 5},
        {file.size(), 9},
        {file.size(), 20},
        {file.size(), file.size() / 3},
        {file.size(), file.size() - 1},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes(file.begin(), file.begin() + d.cut);
        if (d.flip != std::string::npos) bytes[d.flip] ^= 0x5A;
        // Exactly the damaged bytes on the heap, so a read past them is caught.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.empty() ? 1 : bytes.size()]);
        // copy holds exactly bytes.size() bytes, or one byte for an empty cut, and the reader is
        // then told the length is 0.
        std::copy(bytes.begin(), bytes.end(), copy.get());
        Skeleton_Reader reader(&atlases[hero.atlas]->atlas);
        // Every case must make Read return null and leave a non-empty error message. The cases are
        // cuts to 0, 15, 16 or 17 bytes, to half, or to all but one, and full copies with one byte
        // flipped at 0, 5, 9, 20, a third of the way, or the last byte.
        EXPECT_EQ(reader.Read(copy.get(), bytes.size()), nullptr) << "cut " << d.cut << " flip " << d.flip;
        EXPECT_NE(reader.Error(), "") << "cut " << d.cut << " flip " << d.flip;
    }
}

}  // namespace
