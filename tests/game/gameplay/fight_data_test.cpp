// The fighting values of the game's own data: every weapon of the line and the
// hero's axe names a damage action that hurts, every launch row names a
// projectile the data holds, and the file loads without a line of complaint.
#include "game/gameplay/unit_weapon.h"

#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/tweak_db.h"
#include "support/log_capture.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads the whole master tweak file from the source tree into one string. If the file cannot be
// opened, nothing is streamed and the result is empty, which the load test's first assertion
// catches.
std::string Read_Data_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members are built in declaration order. The log capture therefore exists before the text is read
// and handed to Test_Tweak_DB, and `db` refers into `tweaks`, so it lives exactly as long as the
// fixture does.
struct Fight_Data : testing::Test {
    Log_Capture log;
    std::string text = Read_Data_File();
    Test_Tweak_DB tweaks{text.c_str()};
    const Tweak_DB& db = *tweaks.db;
};

TEST_F(Fight_Data, LoadsWithoutAComplaint) {
    ASSERT_FALSE(text.empty());
    // Any captured line that mentions Tweak_DB counts as a complaint. Only the first captured line
    // is printed, to hint at the cause, and it need not be the offending one.
    EXPECT_FALSE(log.Contains("Tweak_DB")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST_F(Fight_Data, TheLineFightsWithDamageWithinItsRhythm) {
    // The seven weapons of the line: peasant, three soldiers and three skeletons. The hero's
    // weapons are checked separately.
    const Weapon_Config_Id line[] = {Weapon_Config_Id::peasant_melee,     Weapon_Config_Id::soldier_melee,
                                     Weapon_Config_Id::soldier_rogue,     Weapon_Config_Id::soldier_archer,
                                     Weapon_Config_Id::skellington_melee, Weapon_Config_Id::skellington_archer,
                                     Weapon_Config_Id::skellington_knight};
    for (const Weapon_Config_Id id : line) {
        const Weapon_Config& weapon = *db.Get_Weapon_Config(id);
        // This is an assert rather than an expect: the next line dereferences the looked-up
        // action, so a weapon with an invalid damage id stops the test there. The streamed int(id)
        // names the weapon.
        ASSERT_TRUE(Is_Valid_Damage_Action_Config_Id(weapon.damage_config_id)) << int(id);
        const Damage_Action_Config& action = *db.Get_Damage_Action_Config(weapon.damage_config_id);
        EXPECT_GT(action.damage_amount, 0.0f) << int(id);
        EXPECT_TRUE(Is_Valid_Damage_Sensor_Config_Id(action.damage_sensor_id)) << int(id);
        // Wind-up from 0.2 to 0.35 s and reload from 0.7 to 1.6 s, bounds inclusive, plus at least
        // one shot per burst.
        EXPECT_GE(weapon.bullet_spawn_time, 0.2f) << int(id);
        EXPECT_LE(weapon.bullet_spawn_time, 0.35f) << int(id);
        EXPECT_GE(weapon.reload_time, 0.7f) << int(id);
        EXPECT_LE(weapon.reload_time, 1.6f) << int(id);
        EXPECT_GE(weapon.burst_firing_count, 1) << int(id);
    }
}

// The combo is counted as two quick hits followed by the closing hit. For example, quick hits of
// 20 and a closing hit of 40 would deal 80, which must reach the melee skeleton's full health.
TEST_F(Fight_Data, AComboOfTheAxeFellsASkeleton) {
    const float first = db.Get_Damage_Action_Config(
                              db.Get_Weapon_Config(Weapon_Config_Id::hero_axe_basic_quick)->damage_config_id)
                            ->damage_amount;
    const float last = db.Get_Damage_Action_Config(
                             db.Get_Weapon_Config(Weapon_Config_Id::hero_axe_basic_quick_last)->damage_config_id)
                           ->damage_amount;
    EXPECT_GE(2.0f * first + last, db.Get_Unit_Config(Unit_Config_Id::unit_skellington_melee)->full_health);
}

TEST_F(Fight_Data, EveryLaunchRowNamesAProjectileTheDataHolds) {
    // Each column of a launch row holds an id of its own config kind, and a negative value means
    // the weapon launches nothing of that kind. Only non-negative entries are checked against the
    // data, and the streamed index names the failing row.
    for (int32_t weapon = 0; weapon < WEAPON_LAUNCH_ROW_COUNT; ++weapon) {
        const Weapon_Launch_Row& row = Weapon_Launch_Table[weapon];
        EXPECT_TRUE(row.air < 0 || Is_Valid_Projectile_Air_Config_Id(Projectile_Air_Config_Id(row.air))) << weapon;
        EXPECT_TRUE(row.ground < 0 || Is_Valid_Projectile_Ground_Config_Id(Projectile_Ground_Config_Id(row.ground)))
            << weapon;
        EXPECT_TRUE(row.beam < 0 || Is_Valid_Projectile_Beam_Config_Id(Projectile_Beam_Config_Id(row.beam))) << weapon;
        EXPECT_TRUE(row.bullet < 0 || Is_Valid_Projectile_Bullet_Config_Id(Projectile_Bullet_Config_Id(row.bullet)))
            << weapon;
        EXPECT_TRUE(row.barrage < 0 || Is_Valid_Missile_Barrage_Config_Id(Missile_Barrage_Config_Id(row.barrage)))
            << weapon;
        EXPECT_TRUE(row.electricity < 0 ||
                    Is_Valid_Electricity_Attack_Config_Id(Electricity_Attack_Config_Id(row.electricity)))
            << weapon;
    }
}

}  // namespace
