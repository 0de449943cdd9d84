/*
 * Lists, for each skeleton row, the asset file, the atlas index and the names of the animations
 * the game plays, with the row's position in SPINE_SKELETON_TABLE serving as its index. The name
 * arrays are static and shared wherever skeletons play the same set, and Row builds each entry
 * from an array while checking its length at compile time. Find_Spine_Animation_Index maps a name
 * back to its position in a row, and Spine_Atlas_Prefix gives the name prefix that selects each
 * atlas's frames from the sprite layout.
 */
#include "game/sim/spine_skeleton_table.h"

#include <cstring>

#include "game/schema/enums_assets.h"

namespace {

// The order of each array fixes the animation ids of its skeleton: a name's position is the index
// passed to instances and used for the record's animation slots, so reordering a list changes the
// ids the game plays.
const char* const HERO_BEAR[] = {
    "boost_recovery_right", "boost_right", "death", "gun_hold_generic", "gun_put_away_generic",
    "gun_shoot_generic", "gun_shoot_hammer", "gun_shoot_spirit", "hit_right_quick_1", "hit_right_quick_2",
    "hit_right_quick_3", "idle_right", "idle_random1", "idle_random2", "portal_entry", "run_right",
    "start_fall", "start_get_up", "stun_right", "weapon_purchased"};
const char* const BERSERKER[] = {"idle_right", "hit_right", "run_right", "spawn", "dummy", "death"};
const char* const BOSS_1_SKULL[] = {"idle", "shout", "escalate", "death"};
const char* const BOSS_2_BASE[] = {"idle", "walk", "shoot_overlay"};
const char* const BOSS_3_MAIN[] = {"death",    "idle_closed",         "idle_invisible", "idle_open",
                                   "teleport_in_open", "teleport_out_closed", "to_closed",      "to_open"};
const char* const BOSS_4_CUBE[] = {
    "beam_attack_teleport_in", "beam_to_default", "boost_launch_overlay", "death", "default_to_beam",
    "default_to_spikes", "escalate_hover", "escalate_teleport_out", "idle_beam", "idle_default",
    "idle_intro", "idle_spikes", "intro_to_default", "spikes_to_default", "talk_overlay"};
const char* const BOSS_5_MAIN[] = {
    "idle_intro", "basic_fly_activate", "basic_fly_idle", "basic_shot", "basic_stunned",
    "death_fake", "death_final", "death_fly", "death_ground_idle", "death_land",
    "escalate", "turbo_fly_activate", "turbo_fly_idle", "turbo_shot", "turbo_stunned"};
const char* const BOSS_SHEEP[] = {"idle",      "idle_active",  "idle_shoot_basic", "intro",
                                  "jump_start", "talk_mouth",  "escalation_in",    "escalation_out",
                                  "escalation_idle", "death"};
const char* const DIRECTOR[] = {"idle", "death"};
const char* const WEAPON_PICKUP[] = {"intro", "idle", "purchase"};
const char* const MELEE_CAPTAIN[] = {"idle_right", "idle_random1", "hit_right", "run_right",
                                     "stun_right", "spawn_right",  "death"};
const char* const MELEE_TURBO_CAPTAIN[] = {"idle_right",  "idle_random1",   "hit_right",     "run_right",
                                           "stun_right",  "spawn_right",    "spawning_start", "spawning_idle",
                                           "spawning_end", "death"};
// The staff and bomber captains share their list.
const char* const CASTER_CAPTAIN[] = {"idle_right",  "idle_random1",  "hit_right",     "run_right", "stun_right",
                                      "spawn_right", "shoot_warning", "shoot_to_idle", "death"};
const char* const MONSTER_CAPTAIN[] = {"idle_right", "idle_random1", "hit_right", "run_right",
                                       "stun_right", "spawn_right",  "death"};
const char* const SKELLINGTON_KING[] = {"idle_right",  "hit_aoe",     "hit_directed", "prepare_aoe", "prepare_directed",
                                        "run_right",   "stun_right",  "spawn_right",  "shield_idle", "death"};
const char* const SKELLINGTON_EMPEROR[] = {"death",       "idle_right",  "run_right", "shield_idle",
                                           "shoot_right", "spawn_right", "stun_right"};
const char* const NINJA[] = {"idle_right",   "idle_random1", "hit_right",     "run_right",
                             "stun_right",   "spawn_right",  "teleport_out",  "teleport_in",
                             "boost_prepare", "boost_run",   "boost_ending",  "death"};
const char* const WITCH[] = {"idle_right", "hit_right", "spawn_right", "stun_right", "teleport_out", "teleport_in",
                             "death"};
const char* const GOLEM[] = {"idle_right",  "hit_right",         "run_right", "stun_right",
                             "spawn_right", "spawn_from_statue", "death"};
// The storytellers talk and idle.
const char* const NPC[] = {"idle", "talk"};
const char* const QUEST_PORTAL_STONE[] = {"idle_active", "idle_silent"};
// The boss portal's ids: 0 idle_noegg, 1 idle_egg, 2 egg_idle_track, 3 egg_explo_track.
const char* const BOSS_PORTAL[] = {"idle_noegg", "idle_egg", "egg_idle_track", "egg_explo_track"};
const char* const COSMOS_GOD[] = {"awaken", "idle"};

// N is deduced from the array, so the count stored in the row always matches the list; a list
// longer than 24 fails to compile, which keeps Read_Spine_Skeleton_Record's writes within the
// record's 24 animation slots.
template <int N>
constexpr Spine_Skeleton_Row Row(Assets::Asset_Id asset, int32_t atlas, const char* const (&names)[N]) {
    static_assert(N <= SPINE_SKELETON_ANIMATION_CAPACITY, "a skeleton row has room for 24 animations");
    return {int32_t(asset), atlas, names, N};
}

}  // namespace

// Position in this initializer is the row index: HERO_BEAR is row 0, the quest portal stone row
// 26, the boss portal row 27 and the four cosmos gods rows 28 to 31. Several rows share one list,
// such as rows 12 and 13 with CASTER_CAPTAIN and rows 20 to 25 with NPC, and the second value
// picks atlas 0 or 1.
const Spine_Skeleton_Row SPINE_SKELETON_TABLE[SPINE_SKELETON_COUNT] = {
    Row(Assets::Asset_Id::spine_hero_bear_skel, 0, HERO_BEAR),
    Row(Assets::Asset_Id::spine_berserker_skel, 0, BERSERKER),
    Row(Assets::Asset_Id::spine_boss_1_skull_skel, 1, BOSS_1_SKULL),
    Row(Assets::Asset_Id::spine_boss_2_base_skel, 1, BOSS_2_BASE),
    Row(Assets::Asset_Id::spine_boss_3_main_skel, 1, BOSS_3_MAIN),
    Row(Assets::Asset_Id::spine_boss_4_cube_skel, 1, BOSS_4_CUBE),
    Row(Assets::Asset_Id::spine_boss_5_main_skel, 1, BOSS_5_MAIN),
    Row(Assets::Asset_Id::spine_boss_sheep_skel, 1, BOSS_SHEEP),
    Row(Assets::Asset_Id::spine_director_skel, 1, DIRECTOR),
    Row(Assets::Asset_Id::spine_weapon_pickup_skel, 0, WEAPON_PICKUP),
    Row(Assets::Asset_Id::spine_melee_captain_skel, 0, MELEE_CAPTAIN),
    Row(Assets::Asset_Id::spine_melee_turbo_captain_skel, 0, MELEE_TURBO_CAPTAIN),
    Row(Assets::Asset_Id::spine_staff_captain_skel, 0, CASTER_CAPTAIN),
    Row(Assets::Asset_Id::spine_bomber_captain_skel, 0, CASTER_CAPTAIN),
    Row(Assets::Asset_Id::spine_monster_captain_skel, 0, MONSTER_CAPTAIN),
    Row(Assets::Asset_Id::spine_skellington_king_skel, 0, SKELLINGTON_KING),
    Row(Assets::Asset_Id::spine_skellington_emperor_skel, 0, SKELLINGTON_EMPEROR),
    Row(Assets::Asset_Id::spine_ninja_skel, 0, NINJA),
    Row(Assets::Asset_Id::spine_witch_skel, 0, WITCH),
    Row(Assets::Asset_Id::spine_golem_skel, 0, GOLEM),
    Row(Assets::Asset_Id::spine_meta_god_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_moolama_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_shady_bird_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_frogsy_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_taxman_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_weaponsmith_skel, 1, NPC),
    Row(Assets::Asset_Id::spine_quest_portal_stone_skel, 1, QUEST_PORTAL_STONE),
    Row(Assets::Asset_Id::spine_boss_portal_skel, 1, BOSS_PORTAL),
    Row(Assets::Asset_Id::spine_cosmos_god_1_skel, 1, COSMOS_GOD),
    Row(Assets::Asset_Id::spine_cosmos_god_2_skel, 1, COSMOS_GOD),
    Row(Assets::Asset_Id::spine_cosmos_god_3_skel, 1, COSMOS_GOD),
    Row(Assets::Asset_Id::spine_cosmos_god_4_skel, 1, COSMOS_GOD),
};

// Only 0 gives the main prefix; every other value, out-of-range ones included, gives the uniques
// prefix.
const char* Spine_Atlas_Prefix(int32_t atlas) { return atlas == 0 ? "images_main/" : "images_uniques/"; }

int32_t Find_Spine_Animation_Index(int32_t row, const char* name) {
    // A row outside 0 to 31 or a null name gives -1 before any comparison.
    if (row < 0 || row >= SPINE_SKELETON_COUNT || !name) return -1;
    const Spine_Skeleton_Row& r = SPINE_SKELETON_TABLE[row];
    // Linear scan with exact, case-sensitive strcmp, and the first match wins: row 27 with
    // "egg_idle_track" returns 2.
    for (int32_t i = 0; i < r.animation_count; ++i)
        if (std::strcmp(r.animations[i], name) == 0) return i;
    return -1;
}
