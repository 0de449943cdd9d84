// The 52 machines' animation lists, written by name and turned into ids once:
// sprite names into Sprite_List_Id values, skeleton animation names into their
// index in the machine's skeleton row.
#include <cstring>
#include <initializer_list>

#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/spine_skeleton_table.h"

namespace {

// Lists are names separated by spaces; "-1" is no animation. Sprite names are
// the Sprite_List_Id value names without "list_id_".
struct Machine_Def {
    // Must equal this entry's index in MACHINE_DEFS, as the static_assert below checks. The
    // skeleton row picks the name lookup in Parse_List and becomes the entry's skeleton_index.
    Animation_SM machine;
    int32_t skeleton;  // -1: a sprite machine
    // Each string becomes one Animation_List. An empty string gives a list with count 0. A name's
    // position in idle and move is its variant index, and in action it is its action index.
    const char* idle;
    const char* move;
    const char* random_idle;
    const char* action;
    const char* death;
};

using A = Animation_SM;

// Entry i must describe Animation_SM value i, because Get_Animation_SM_Entry indexes the built
// entries by the value. Entry 0 is the placeholder, and it is also the fallback for out-of-range
// values. A "-1" keeps its slot, so later actions keep their indices: the hero bear's stun_right
// stays action 1 and weapon_purchased stays action 10. Machines may share names; peasant_melee
// uses the woodcutter sprites. The last six have only an idle list.
constexpr Machine_Def MACHINE_DEFS[ANIMATION_SM_COUNT] = {
    {A::sm_placeholder, -1, "placeholder_idle_right", "placeholder_run_right", "",
     "placeholder_hit_right placeholder_stun_right placeholder_stun_right", "placeholder_death"},
    {A::sm_hero_bear, 0, "idle_right", "run_right boost_right", "idle_random1 idle_random2",
     "-1 stun_right -1 hit_right_quick_1 hit_right_quick_2 hit_right_quick_3 boost_recovery_right start_fall "
     "start_get_up portal_entry weapon_purchased",
     "death"},
    {A::sm_boss_1_skull, 2, "idle", "", "", "shout escalate", "death"},
    {A::sm_boss_2_base, 3, "idle", "walk", "", "", "idle"},
    {A::sm_boss_3_main, 4, "idle_open idle_closed idle_invisible", "idle_open", "",
     "teleport_in_open teleport_out_closed to_closed to_open", "death"},
    {A::sm_boss_4_cube, 5, "idle_default idle_intro idle_spikes idle_beam escalate_hover", "", "",
     "intro_to_default spikes_to_default beam_to_default default_to_spikes default_to_beam boost_launch_overlay "
     "talk_overlay escalate_teleport_out beam_attack_teleport_in",
     "death"},
    {A::sm_boss_5_main, 6,
     "idle_intro basic_fly_idle basic_stunned turbo_fly_idle turbo_stunned death_fly death_ground_idle", "", "",
     "basic_fly_activate basic_shot turbo_fly_activate turbo_shot escalate death_fake death_land", "death_final"},
    {A::sm_boss_sheep, 7, "idle idle_active idle_shoot_basic escalation_idle", "", "",
     "intro talk_mouth jump_start escalation_in escalation_out", "death"},
    {A::sm_boss_director, 8, "idle", "", "", "", "death"},
    {A::sm_wood_cutter, -1, "woodcutter_idle_right", "woodcutter_run_right",
     "woodcutter_idle_random1 woodcutter_idle_random2",
     "woodcutter_hit_right1 woodcutter_stun_right woodcutter_spawn_right", "woodcutter_death"},
    {A::sm_peasant_melee, -1, "woodcutter_idle_right", "woodcutter_run_right",
     "woodcutter_idle_random1 woodcutter_idle_random2",
     "woodcutter_hit_right1 woodcutter_stun_right woodcutter_spawn_right", "woodcutter_death"},
    {A::sm_soldier_melee, -1, "soldier_melee_idle_right", "soldier_melee_run_right",
     "soldier_melee_idle_random1 soldier_melee_idle_random2 soldier_melee_idle_random3",
     "soldier_melee_hit_right1 soldier_melee_stun_right soldier_melee_spawn_right",
     "soldier_melee_death1 soldier_melee_death2 soldier_melee_death3"},
    {A::sm_soldier_melee_rage, -1, "soldier_melee_rage_idle_right", "soldier_melee_rage_run_right", "",
     "soldier_melee_rage_hit_right soldier_melee_rage_stun_right soldier_melee_rage_spawn_right",
     "soldier_melee_rage_death"},
    {A::sm_soldier_archer, -1, "soldier_archer_idle_right", "soldier_archer_run_right",
     "soldier_archer_idle_random1 soldier_archer_idle_random2 soldier_archer_idle_random3",
     "soldier_archer_hit_right1 soldier_archer_stun_right soldier_archer_spawn_right", "soldier_archer_death1"},
    {A::sm_soldier_rogue, -1, "soldier_rogue_idle_right", "soldier_rogue_run_right",
     "soldier_rogue_idle_random1 soldier_rogue_idle_random2 soldier_rogue_idle_random3",
     "soldier_rogue_hit_right1 soldier_rogue_stun_right soldier_rogue_spawn_right", "soldier_rogue_death1"},
    {A::sm_skellington_melee, -1, "skellington_melee_idle_right", "skellington_melee_run_right",
     "skellington_melee_idle_random1",
     "skellington_melee_hit_right skellington_melee_stun_right skellington_melee_spawn_right",
     "skellington_melee_death"},
    {A::sm_skellington_melee_robo, -1, "skellington_melee_robo_idle_right", "skellington_melee_robo_run_right",
     "skellington_melee_robo_idle_random1",
     "skellington_melee_robo_hit_right skellington_melee_robo_stun_right skellington_melee_robo_spawn_right",
     "skellington_melee_robo_death"},
    {A::sm_skellington_archer, -1, "skellington_archer_idle_right", "skellington_archer_run_right",
     "skellington_archer_idle_random1",
     "skellington_archer_hit_right skellington_archer_stun_right skellington_archer_spawn_right",
     "skellington_archer_death"},
    {A::sm_skellington_knight, -1, "skellington_knight_idle_right", "skellington_knight_run_right",
     "skellington_knight_idle_random1",
     "skellington_knight_hit_right skellington_knight_stun_right skellington_knight_spawn_right",
     "skellington_knight_death"},
    {A::sm_skellington_mage, -1, "skellington_mage_idle_right", "skellington_mage_run_right", "",
     "skellington_mage_cast_magic skellington_mage_stun_right skellington_mage_spawn_right",
     "skellington_mage_death"},
    {A::sm_skellington_fire_bomber, -1, "skellington_fire_bomber_idle_right", "skellington_fire_bomber_run_right",
     "skellington_fire_bomber_idle_random1",
     "skellington_fire_bomber_hit_right skellington_fire_bomber_stun_right skellington_fire_bomber_spawn_right",
     "skellington_fire_bomber_death"},
    {A::sm_skellington_captain_melee, 10, "idle_right", "run_right", "idle_random1",
     "hit_right stun_right spawn_right", "death"},
    {A::sm_skellington_captain_melee_turbo, 11, "idle_right spawning_idle", "run_right spawning_idle",
     "idle_random1", "hit_right stun_right spawn_right spawning_start spawning_end", "death"},
    {A::sm_skellington_captain_shooter, 12, "idle_right", "run_right", "idle_random1",
     "hit_right stun_right spawn_right shoot_warning shoot_to_idle", "death"},
    {A::sm_skellington_captain_bomber, 13, "idle_right", "run_right", "idle_random1",
     "hit_right stun_right spawn_right shoot_warning shoot_to_idle", "death"},
    {A::sm_skellington_captain_monster, 14, "idle_right", "run_right", "idle_random1",
     "hit_right stun_right spawn_right", "death"},
    {A::sm_skellington_king, 15, "idle_right", "run_right", "",
     "hit_directed stun_right spawn_right prepare_directed prepare_aoe hit_aoe", "death"},
    {A::sm_skellington_emperor, 16, "idle_right", "run_right", "", "shoot_right stun_right spawn_right", "death"},
    {A::sm_ninja, 17, "idle_right", "run_right boost_run", "idle_random1",
     "hit_right stun_right spawn_right teleport_out teleport_in boost_prepare boost_ending", "death"},
    {A::sm_witch, 18, "idle_right", "idle_right", "", "hit_right stun_right spawn_right teleport_out teleport_in",
     "death"},
    {A::sm_golem, 19, "idle_right", "run_right", "", "hit_right stun_right spawn_right spawn_from_statue", "death"},
    {A::sm_skeledog, -1, "skeledog_idle_right skeledog_warning_howl_stay", "skeledog_run_right",
     "skeledog_idle_random1",
     "skeledog_hit_right skeledog_stun_right skeledog_spawn_right skeledog_warning_howl_in "
     "skeledog_warning_howl_out",
     "skeledog_death"},
    {A::sm_bombshroom, -1, "bombshroom_idle_right", "bombshroom_run_right", "", "bombshroom_warning_pulse",
     "bombshroom_death"},
    {A::sm_shockblob, -1, "shockblob_idle_right", "shockblob_run_right", "shockblob_idle_random1",
     "shockblob_shock_attack shockblob_stun_right", "shockblob_death"},
    {A::sm_rollerball, -1, "rollerball_idle_right rollerball_attack_prepare_loop",
     "rollerball_run_right rollerball_attack_move", "",
     "rollerball_attack_prepare_start rollerball_stun_right rollerball_attack_prepare_loop", "rollerball_death"},
    {A::sm_bulletorama, -1, "bulletorama_idle_right", "bulletorama_run_right", "",
     "bulletorama_hit_right bulletorama_stun_right bulletorama_spawn_right", "bulletorama_death"},
    {A::sm_robo_electro, -1, "robo_electro_idle_right", "robo_electro_run_right", "robo_electro_idle_random1",
     "robo_electro_hit_right robo_electro_stun_right robo_electro_spawn_right", "robo_electro_death"},
    {A::sm_robo_bomber, -1, "robo_bomber_idle_right", "robo_bomber_run_right", "",
     "robo_bomber_hit_right robo_bomber_stun_right robo_bomber_spawn_right", "robo_bomber_death"},
    {A::sm_robo_chaser, -1, "robo_chaser_idle_right", "robo_chaser_run_right", "", "robo_chaser_warning_pulse",
     "robo_chaser_death"},
    {A::sm_spider, -1, "spider_idle_right", "spider_run_right", "",
     "spider_hit_right spider_stun_right spider_spawn_right", "spider_death"},
    {A::sm_spider_fire, -1, "spider_fire_idle_right", "spider_fire_run_right", "",
     "spider_fire_hit_right spider_fire_stun_right spider_fire_spawn_right", "spider_fire_death"},
    {A::sm_glowy, -1, "glowy_idle_right", "glowy_run_right", "", "glowy_hit_right glowy_stun_right glowy_spawn_right",
     "glowy_death"},
    {A::sm_escaper, -1, "escaper_idle_sleep escaper_run_right", "escaper_run_right", "",
     "escaper_wakeup escaper_stun_right placeholder_death escaper_death_escape", "escaper_death_win"},
    {A::sm_bear, -1, "bear_idle_right", "bear_run_right", "bear_idle_random1 bear_idle_random2",
     "bear_hit_right bear_stun_right placeholder_stun_right", "bear_death"},
    {A::sm_sheep, -1, "sheep_idle_right", "sheep_run_right", "sheep_idle_random1",
     "sheep_hit_right sheep_stun_right sheep_spawn_right", "sheep_death"},
    {A::sm_berserker, 1, "idle_right", "run_right", "", "hit_right dummy spawn", "death"},
    {A::sm_meta_god, 20, "idle", "", "", "", ""},
    {A::sm_moolama, 21, "idle", "", "", "", ""},
    {A::sm_shady_bird, 22, "idle", "", "", "", ""},
    {A::sm_frogsy, 23, "idle", "", "", "", ""},
    {A::sm_taxman, 24, "idle", "", "", "", ""},
    {A::sm_weaponsmith, 25, "idle", "", "", "", ""},
};

// Evaluated at compile time. A swapped, missing or duplicated entry fails the build. A missing
// trailing entry would be zero-initialised and so hold value 0 at a nonzero index.
constexpr bool Defs_In_Value_Order() {
    for (int32_t i = 0; i < ANIMATION_SM_COUNT; ++i)
        if (int32_t(MACHINE_DEFS[i].machine) != i) return false;
    return true;
}
static_assert(Defs_In_Value_Order(), "machine definitions are listed in Animation_SM order");

// Linear scan with exact comparison; an empty list gives false.
bool One_Of(Animation_SM machine, std::initializer_list<Animation_SM> machines) {
    for (Animation_SM m : machines)
        if (m == machine) return true;
    return false;
}

// Linear search over the whole sprite table, run only while the tables are built. Value names
// without the "list_id_" prefix never match. Otherwise the part after the 8-character prefix must
// equal the name exactly, so "bear_death" matches "list_id_bear_death". The first match wins; no
// match gives -1.
int32_t Sprite_List_Id_Of(const char* name) {
    for (int32_t id = 0; id < SPRITE_LIST_ID_COUNT; ++id) {
        const char* value_name = SPRITE_ANIMATION_TABLE[id].value_name;  // "list_id_<name>"
        if (std::strncmp(value_name, "list_id_", 8) == 0 && std::strcmp(value_name + 8, name) == 0) return id;
    }
    return -1;
}

// A name neither list knows becomes -1, logged once here, when the tables are built.
void Parse_List(const Machine_Def& def, const char* text, Animation_List& out) {
    // Cursor over the space-separated text. Runs of spaces are skipped, and a list that is empty
    // or only spaces adds nothing.
    const char* p = text;
    while (*p) {
        while (*p == ' ') ++p;
        // Trailing spaces end the list here, so no empty name is looked up.
        if (!*p) break;
        // Names longer than 63 characters are cut to 63 for the lookup and the log message, so
        // such a name will not match its full form.
        char name[64];
        size_t length = 0;
        while (p[length] && p[length] != ' ') ++length;
        const size_t kept = length < sizeof(name) - 1 ? length : sizeof(name) - 1;
        std::memcpy(name, p, kept);
        name[kept] = 0;
        // Advances by the full length, not the kept length, so the cut-off tail of a long name is
        // not read as a second name.
        p += length;
        // The literal "-1" keeps id -1 without a lookup or a log, which is how a list leaves a
        // slot empty on purpose.
        int32_t id = -1;
        if (std::strcmp(name, "-1") != 0) {
            // A machine with a skeleton row looks the name up in that skeleton; a machine with row
            // -1 looks it up among the sprite lists.
            id = def.skeleton >= 0 ? Find_Spine_Animation_Index(def.skeleton, name) : Sprite_List_Id_Of(name);
            if (id < 0)
                Log_Message("Animation_State_Table: Machine %d names '%s', which its %s lacks; it shows nothing there.",
                            int(def.machine), name, def.skeleton >= 0 ? "skeleton" : "sprite table");
        }
        // The lookup has already run, so an overflowing name that is also unknown is logged twice.
        // The cursor has already moved on, so continue resumes with the next name.
        if (out.count >= ANIMATION_LIST_CAPACITY) {
            Log_Message("Animation_State_Table: Machine %d lists more than %d animations; '%s' left out.",
                        int(def.machine), int(ANIMATION_LIST_CAPACITY), name);
            continue;
        }
        // Ids keep the written order, which the variant and action indices rely on.
        out.ids[out.count++] = id;
    }
}

// Holds every built table together with its entry. Each entry points into tables of this same
// object, so the object lives only in the static in Tables() and is never copied.
struct Machine_Tables {
    Animation_State_Table tables[ANIMATION_SM_COUNT];
    Animation_SM_Entry entries[ANIMATION_SM_COUNT];

    // Builds all 52 machines in definition order. Unknown names are logged here, once per run,
    // because this constructor runs once.
    Machine_Tables() {
        for (int32_t i = 0; i < ANIMATION_SM_COUNT; ++i) {
            const Machine_Def& def = MACHINE_DEFS[i];
            Animation_State_Table& table = tables[i];
            Parse_List(def, def.idle, table.idle);
            Parse_List(def, def.move, table.move);
            Parse_List(def, def.random_idle, table.random_idle);
            Parse_List(def, def.action, table.action);
            Parse_List(def, def.death, table.death);
            // The hero turns from idle to running at once; everyone else idles a moment first.
            table.minimum_idle_time = def.machine == A::sm_hero_bear ? 0.0f : -1.0f;
            // Bosses and the last six machines mirror their idle by the current facing. Every
            // other machine keeps the facing recorded at the last state change.
            table.idle_mirror_follows_facing =
                One_Of(def.machine, {A::sm_boss_1_skull, A::sm_boss_2_base, A::sm_boss_3_main, A::sm_boss_4_cube,
                                     A::sm_boss_5_main, A::sm_boss_sheep, A::sm_boss_director, A::sm_meta_god,
                                     A::sm_moolama, A::sm_shady_bird, A::sm_frogsy, A::sm_taxman, A::sm_weaponsmith});
            // These four bosses start their idle at the first frame; every other machine may start
            // its idle at a random point.
            table.idle_random_start =
                !One_Of(def.machine, {A::sm_boss_1_skull, A::sm_boss_3_main, A::sm_boss_4_cube, A::sm_boss_5_main});
            // The entry stores the address of the table built just above.
            entries[i] = {&table, def.skeleton};
        }
    }
};

const Machine_Tables& Tables() {
    // Built by the first caller; others wait for it (a function-local static).
    static const Machine_Tables tables;
    return tables;
}

}  // namespace

// The first call of any thread builds the tables. An out-of-range value, such as Animation_SM(60)
// or a negative one, reads entry 0, which the static_assert guarantees is sm_placeholder.
Animation_SM_Entry Get_Animation_SM_Entry(Animation_SM machine) {
    const int32_t index = int32_t(machine);
    return Tables().entries[index >= 0 && index < ANIMATION_SM_COUNT ? index : 0];
}
