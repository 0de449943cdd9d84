// Every damage the game spawns can reach someone. A damage area's sensor takes
// the category that its Damage_Sensor_Config's `type` resolves to for the owner
// the area is spawned with; a category that detects nothing in the interaction
// pairs makes an area that hurts nobody, however much damage its action names,
// and no unit test of the damage code can see it. So the shipped data is checked
// through the same table the game uses, for every action the code can spawn and
// the owner it spawns it with.
//
// The rows: each place in the code that spawns an area with a fixed action and
// owner, and, read from the data, what units, towers, bosses and the hero fire
// (a weapon's area, or the shot that carries it, takes its shooter's owner), the
// units' corpse damage and the epic loot's landing (both spawned with no owner).
// A row meant to touch nothing says why.
#include "shipped_data.h"

#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "game/sim/sensor_categories.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using A = Damage_Action_Config_Id;
using W = Weapon_Config_Id;

struct Damage_Spawn {
    Damage_Action_Config_Id action;
    Owner_Type owner;
    std::string where;
    const char* touches_nothing = nullptr;  // why, for an action meant to hurt nobody
};

// The places that spawn an area with an action and an owner of their own.
const Damage_Spawn CODE_SPAWNS[] = {
    // With no owner: what belongs to no side hurts every side.
    {A::earthquake_damage, Owner_Type::none, "the level's quakes, portals opening, falling props, boss 1's meteorites"},
    {A::meteorite_explosion, Owner_Type::none, "a falling prop's meteorite"},
    {A::bombshroom_explosion, Owner_Type::none, "a bombshroom's blast"},
    {A::robo_chaser_explosion, Owner_Type::none, "a robo chaser's blast"},
    {A::environment_fire_damage_spam, Owner_Type::none, "a burning cell"},
    {A::environment_fire_start_fire_default, Owner_Type::none, "the flamethrower's flames setting the grass alight",
     "it only lights the ground, whether or not it touches anything"},
    // Bosses and their stage props.
    {A::earthquake_damage, Owner_Type::environment, "boss 5's and the Director's quakes"},
    {A::boss_1_skull_hit_ground_environment, Owner_Type::environment, "boss 1's landing"},
    {A::boss_1_skull_hit_ground_units, Owner_Type::environment, "boss 1's landing"},
    {A::boss_1_meteorite_explosion, Owner_Type::environment, "boss 1's meteorites"},
    {A::boss_2_tentacle_stomp_units, Owner_Type::environment, "boss 2's tentacles"},
    {A::boss_2_tentacle_stomp_environment, Owner_Type::environment, "boss 2's tentacles"},
    {A::boss_2_base_twister_units, Owner_Type::environment, "boss 2's twister"},
    {A::boss_2_base_twister_environment, Owner_Type::environment, "boss 2's twister"},
    {A::boss_3_generator_charge, Owner_Type::enemy, "boss 3's generators"},
    {A::boss_4_stomp, Owner_Type::environment, "boss 4's stomp"},
    {A::boss_4_cube_environment_clearer, Owner_Type::environment, "boss 4's cube"},
    {A::boss_4_cube_boost_attack, Owner_Type::environment, "boss 4's charge"},
    {A::boss_5_eye_land, Owner_Type::enemy, "boss 5's eye landing"},
    {A::boss_5_missile_line, Owner_Type::enemy, "boss 5's missiles"},
    {A::boss_5_shooter_land_environment_clear, Owner_Type::environment, "boss 5's shooters landing"},
    {A::boss_5_generator_push_impulse, Owner_Type::player, "a generator struck by the hero at boss 5"},
    {A::boss_6_bullet_basic, Owner_Type::enemy, "boss 6's bullets"},
    {A::boss_6_shield_damager, Owner_Type::enemy, "boss 6's shield"},
    {A::boss_sheep_bullet, Owner_Type::enemy, "the Sheep's bullets"},
    {A::boss_sheep_jump_land_environment, Owner_Type::environment, "the Sheep's landing"},
    {A::boss_sheep_jump_land_units, Owner_Type::environment, "the Sheep's landing"},
    {A::boss_director_zap, Owner_Type::environment, "the Director's zap"},
    // Enemy units' own moves.
    {A::ninja_boost, Owner_Type::enemy, "a ninja's dash"},
    {A::rollerball_boost, Owner_Type::enemy, "a rollerball's roll"},
    // The hero's moves, power-ups and thrown weapons.
    {A::hero_bear_boost_push, Owner_Type::player, "the hero's boost"},
    {A::hero_bear_boost_push_power_up, Owner_Type::player, "the hero's boost, powered up"},
    {A::hero_bear_boost_end, Owner_Type::player, "the hero's boost ending"},
    {A::hero_bear_boost_end_power_up, Owner_Type::player, "the hero's boost ending, powered up"},
    {A::hero_bear_spirit_attack, Owner_Type::player, "the hero's spirit attack"},
    {A::hero_powerup_ball_of_death, Owner_Type::player, "the ball of death"},
    {A::hero_orbital_gun_shoot, Owner_Type::player, "the orbital gun's zaps"},
    {A::hero_orbital_gun_end_explosion, Owner_Type::player, "the orbital gun's end"},
    {A::hero_flamethrower_flame_damage, Owner_Type::player, "the flamethrower's flames"},
    {A::hero_mine_explosion, Owner_Type::player, "a mine"},
    {A::hero_grenade, Owner_Type::player, "a grenade"},
    {A::hero_vortex_bullet_moving, Owner_Type::player, "the vortex in flight"},
    {A::hero_vortex_bullet_explosion, Owner_Type::player, "the vortex's end"},
};

// Weapons fired by something other than a unit of a group or a tower: the
// bosses (enemy-owned, as are the bombard group and boss 5's shooters) and the
// king's second swing.
const struct {
    Weapon_Config_Id weapon;
    Owner_Type owner;
} OTHER_HOLDERS[] = {
    {W::boss_2_bombard_a, Owner_Type::enemy},        {W::boss_2_cannon_a, Owner_Type::enemy},
    {W::boss_2_cannon_b, Owner_Type::enemy},         {W::boss_3_epic_beam, Owner_Type::enemy},
    {W::boss_4_epic_beam, Owner_Type::enemy},        {W::boss_5_eye_beam, Owner_Type::enemy},
    {W::boss_5_shooter_beam, Owner_Type::enemy},     {W::boss_6_cross_beam, Owner_Type::enemy},
    {W::skellington_king_aoe, Owner_Type::enemy},
};

// Units the levels place by themselves, outside any group.
const struct {
    Unit_Config_Id unit;
    Owner_Type owner;
} UNITS_OUTSIDE_GROUPS[] = {{Unit_Config_Id::hero_bear, Owner_Type::player},
                            {Unit_Config_Id::unit_env_bear, Owner_Type::environment}};

std::string Owner_Name(Owner_Type owner) {
    switch (owner) {
        case Owner_Type::player: return "player";
        case Owner_Type::enemy: return "enemy";
        case Owner_Type::environment: return "environment";
        case Owner_Type::neutral: return "neutral";
        case Owner_Type::none: return "none";
    }
    return "owner " + std::to_string(int(owner));
}

// Every spawn the code and the data make.
std::vector<Damage_Spawn> All_Spawns(const Tweak_DB& db) {
    std::vector<Damage_Spawn> spawns(std::begin(CODE_SPAWNS), std::end(CODE_SPAWNS));

    // Who holds each weapon, and so owns what it fires.
    std::vector<std::set<Owner_Type>> holders(size_t(CONFIG_TABLES[CONFIG_TABLE_Weapon_Config].count));
    const auto hold = [&holders](Weapon_Config_Id weapon, Owner_Type owner) {
        if (Is_Valid_Weapon_Config_Id(weapon)) holders[size_t(weapon)].insert(owner);
    };
    std::vector<std::set<Owner_Type>> unit_owners(size_t(CONFIG_TABLES[CONFIG_TABLE_Unit_Config].count));
    for (int32_t g = 0; g < CONFIG_TABLES[CONFIG_TABLE_Group_Spawn_Config].count; ++g) {
        const Group_Spawn_Config& group = *db.Get_Group_Spawn_Config(Group_Spawn_Config_Id(g));
        if (Is_Valid_Unit_Config_Id(group.unit_type)) unit_owners[size_t(group.unit_type)].insert(group.default_owner);
    }
    for (const auto& placed : UNITS_OUTSIDE_GROUPS) unit_owners[size_t(placed.unit)].insert(placed.owner);
    for (int32_t u = 0; u < CONFIG_TABLES[CONFIG_TABLE_Unit_Config].count; ++u) {
        const Unit_Config& unit = *db.Get_Unit_Config(Unit_Config_Id(u));
        for (const Owner_Type owner : unit_owners[size_t(u)]) hold(unit.default_weapon, owner);
        // A corpse's damage is spawned with no owner.
        if (unit.corpse_damage != A::NONE)
            spawns.push_back({unit.corpse_damage, Owner_Type::none, "the corpse of " + std::string(CONFIG_TABLES[CONFIG_TABLE_Unit_Config].entries[u].name)});
    }
    for (int32_t t = 0; t < CONFIG_TABLES[CONFIG_TABLE_Weapon_Tower_Config].count; ++t)
        hold(db.Get_Weapon_Tower_Config(Weapon_Tower_Config_Id(t))->weapon, Owner_Type::enemy);
    for (int32_t h = 0; h < CONFIG_TABLES[CONFIG_TABLE_Hero_Primary_Weapon_Config].count; ++h)
        for (const auto& attack : db.Get_Hero_Primary_Weapon_Config(Hero_Primary_Weapon_Config_Id(h))->quick_attack_combo)
            hold(attack.weapon_id, Owner_Type::player);
    for (int32_t h = 0; h < CONFIG_TABLES[CONFIG_TABLE_Hero_Secondary_Weapon_Config].count; ++h)
        hold(db.Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id(h))->generic_weapon_id, Owner_Type::player);
    for (const auto& other : OTHER_HOLDERS) hold(other.weapon, other.owner);

    for (int32_t w = 0; w < CONFIG_TABLES[CONFIG_TABLE_Weapon_Config].count; ++w) {
        const Damage_Action_Config_Id action = db.Get_Weapon_Config(Weapon_Config_Id(w))->damage_config_id;
        if (action == A::NONE) continue;
        const std::string where = "weapon " + std::string(CONFIG_TABLES[CONFIG_TABLE_Weapon_Config].entries[w].name);
        if (holders[size_t(w)].empty()) ADD_FAILURE() << where << " fires damage but nothing is known to hold it";
        for (const Owner_Type owner : holders[size_t(w)]) spawns.push_back({action, owner, where});
    }

    // The epic loot's landing, spawned with no owner.
    for (int32_t l = 0; l < CONFIG_TABLES[CONFIG_TABLE_Loot_Config].count; ++l) {
        const Damage_Action_Config_Id landing = db.Get_Loot_Config(Loot_Config_Id(l))->epic_ground_hit_damage;
        if (landing != A::NONE) spawns.push_back({landing, Owner_Type::none, "an epic loot's landing"});
    }
    return spawns;
}

TEST(Damage_Reach, EveryDamageTheGameSpawnsDetectsSomething) {
    const Tweak_DB& db = *Get_Shipped_Data().db;
    const Sensor_Interaction_Matrix& matrix = Sensor_Interaction_Matrix_Default();
    const std::vector<Damage_Spawn> spawns = All_Spawns(db);
    ASSERT_GT(spawns.size(), std::size(CODE_SPAWNS));
    for (const Damage_Spawn& spawn : spawns) {
        ASSERT_TRUE(Is_Valid_Damage_Action_Config_Id(spawn.action)) << spawn.where;
        const Damage_Sensor_Config_Id sensor_id = db.Get_Damage_Action_Config(spawn.action)->damage_sensor_id;
        ASSERT_TRUE(Is_Valid_Damage_Sensor_Config_Id(sensor_id)) << spawn.where;
        const Damage_Sensor_Config& sensor = *db.Get_Damage_Sensor_Config(sensor_id);
        const uint8_t category = Sensor_Resolve_Category(spawn.owner, sensor.type);
        const bool detects = category < COLLISION_CATEGORY_COUNT && matrix.directed[category] != 0;
        EXPECT_EQ(detects, spawn.touches_nothing == nullptr)
            << spawn.where << ": action " << CONFIG_TABLES[CONFIG_TABLE_Damage_Action_Config].entries[int(spawn.action)].name
            << " spawned by owner " << Owner_Name(spawn.owner) << " has sensor "
            << CONFIG_TABLES[CONFIG_TABLE_Damage_Sensor_Config].entries[int(sensor_id)].name << " of type "
            << int(sensor.type) << ", category " << int(category)
            << (spawn.touches_nothing ? std::string(", meant to touch nothing: ") + spawn.touches_nothing
                                      : std::string(", which detects nothing"));
    }
}

}  // namespace
