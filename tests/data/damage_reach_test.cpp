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
//
// Detecting something is not yet hurting anyone: a kind of sensor that sees only
// props and buildings (the quakes') makes a blast or a weapon that breaks crates
// and never harms a unit. So each row also says whether it is meant to hurt
// units, and such a row must reach the body category of every side its owner
// fights: the player's side (the hero and the player's units) for an enemy, the
// enemy's units for the player, and both for the environment and for what has no
// owner.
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

// What a spawned area is meant to reach.
enum class Reach {
    units,      // the units of every side its owner fights
    something,  // anything at all: props, buildings or units
    nothing,    // nobody (the row says why)
};

struct Damage_Spawn {
    Damage_Action_Config_Id action;
    Owner_Type owner;
    std::string where;
    Reach reach;
    const char* touches_nothing = nullptr;  // why, for an action meant to hurt nobody
};

// The places that spawn an area with an action and an owner of their own.
const Damage_Spawn CODE_SPAWNS[] = {
    // With no owner: what belongs to no side hurts every side.
    {A::earthquake_damage, Owner_Type::none, "the level's quakes, portals opening, falling props, boss 1's meteorites",
     Reach::something},
    {A::meteorite_explosion, Owner_Type::none, "a falling prop's meteorite", Reach::units},
    {A::bombshroom_explosion, Owner_Type::none, "a bombshroom's blast", Reach::units},
    {A::robo_chaser_explosion, Owner_Type::none, "a robo chaser's blast", Reach::units},
    {A::environment_fire_damage_spam, Owner_Type::none, "a burning cell", Reach::units},
    {A::environment_fire_start_fire_default, Owner_Type::none, "the flamethrower's flames setting the grass alight",
     Reach::nothing, "it only lights the ground, whether or not it touches anything"},
    // Bosses and their stage props.
    {A::earthquake_damage, Owner_Type::environment, "boss 5's and the Director's quakes", Reach::something},
    {A::boss_1_skull_hit_ground_environment, Owner_Type::environment, "boss 1's landing", Reach::something},
    {A::boss_1_skull_hit_ground_units, Owner_Type::environment, "boss 1's landing", Reach::units},
    {A::boss_1_meteorite_explosion, Owner_Type::environment, "boss 1's meteorites", Reach::units},
    {A::boss_2_tentacle_stomp_units, Owner_Type::environment, "boss 2's tentacles", Reach::units},
    {A::boss_2_tentacle_stomp_environment, Owner_Type::environment, "boss 2's tentacles", Reach::something},
    {A::boss_2_base_twister_units, Owner_Type::environment, "boss 2's twister", Reach::units},
    {A::boss_2_base_twister_environment, Owner_Type::environment, "boss 2's twister", Reach::something},
    {A::boss_3_generator_charge, Owner_Type::enemy, "boss 3's generators", Reach::units},
    {A::boss_4_stomp, Owner_Type::environment, "boss 4's stomp", Reach::units},
    {A::boss_4_cube_environment_clearer, Owner_Type::environment, "boss 4's cube", Reach::something},
    {A::boss_4_cube_boost_attack, Owner_Type::environment, "boss 4's charge", Reach::units},
    {A::boss_5_eye_land, Owner_Type::enemy, "boss 5's eye landing", Reach::units},
    {A::boss_5_missile_line, Owner_Type::enemy, "boss 5's missiles", Reach::units},
    {A::boss_5_shooter_land_environment_clear, Owner_Type::environment, "boss 5's shooters landing", Reach::something},
    {A::boss_5_generator_push_impulse, Owner_Type::player, "a generator struck by the hero at boss 5",
     Reach::something},
    {A::boss_6_bullet_basic, Owner_Type::enemy, "boss 6's bullets", Reach::units},
    {A::boss_6_shield_damager, Owner_Type::enemy, "boss 6's shield", Reach::units},
    {A::boss_sheep_bullet, Owner_Type::enemy, "the Sheep's bullets", Reach::units},
    {A::boss_sheep_jump_land_environment, Owner_Type::environment, "the Sheep's landing", Reach::something},
    {A::boss_sheep_jump_land_units, Owner_Type::environment, "the Sheep's landing", Reach::units},
    {A::boss_director_zap, Owner_Type::environment, "the Director's zap", Reach::units},
    // Enemy units' own moves.
    {A::ninja_boost, Owner_Type::enemy, "a ninja's dash", Reach::units},
    {A::rollerball_boost, Owner_Type::enemy, "a rollerball's roll", Reach::units},
    // The hero's moves, power-ups and thrown weapons.
    {A::hero_bear_boost_push, Owner_Type::player, "the hero's boost", Reach::units},
    {A::hero_bear_boost_push_power_up, Owner_Type::player, "the hero's boost, powered up", Reach::units},
    {A::hero_bear_boost_end, Owner_Type::player, "the hero's boost ending", Reach::units},
    {A::hero_bear_boost_end_power_up, Owner_Type::player, "the hero's boost ending, powered up", Reach::units},
    {A::hero_bear_spirit_attack, Owner_Type::player, "the hero's spirit attack", Reach::units},
    {A::hero_powerup_ball_of_death, Owner_Type::player, "the ball of death", Reach::units},
    {A::hero_orbital_gun_shoot, Owner_Type::player, "the orbital gun's zaps", Reach::units},
    {A::hero_orbital_gun_end_explosion, Owner_Type::player, "the orbital gun's end", Reach::units},
    {A::hero_flamethrower_flame_damage, Owner_Type::player, "the flamethrower's flames", Reach::units},
    {A::hero_mine_explosion, Owner_Type::player, "a mine", Reach::units},
    {A::hero_grenade, Owner_Type::player, "a grenade", Reach::units},
    {A::hero_vortex_bullet_moving, Owner_Type::player, "the vortex in flight", Reach::units},
    {A::hero_vortex_bullet_explosion, Owner_Type::player, "the vortex's end", Reach::units},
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
        // A corpse's damage is spawned with no owner: a blast that hurts whoever stands by.
        if (unit.corpse_damage != A::NONE)
            spawns.push_back({unit.corpse_damage, Owner_Type::none,
                              "the corpse of " + std::string(CONFIG_TABLES[CONFIG_TABLE_Unit_Config].entries[u].name),
                              Reach::units});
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
        for (const Owner_Type owner : holders[size_t(w)]) spawns.push_back({action, owner, where, Reach::units});
    }

    // The epic loot's landing, spawned with no owner.
    for (int32_t l = 0; l < CONFIG_TABLES[CONFIG_TABLE_Loot_Config].count; ++l) {
        const Damage_Action_Config_Id landing = db.Get_Loot_Config(Loot_Config_Id(l))->epic_ground_hit_damage;
        if (landing != A::NONE)
            spawns.push_back({landing, Owner_Type::none, "an epic loot's landing", Reach::something});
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
        EXPECT_EQ(detects, spawn.reach != Reach::nothing)
            << spawn.where << ": action " << CONFIG_TABLES[CONFIG_TABLE_Damage_Action_Config].entries[int(spawn.action)].name
            << " spawned by owner " << Owner_Name(spawn.owner) << " has sensor "
            << CONFIG_TABLES[CONFIG_TABLE_Damage_Sensor_Config].entries[int(sensor_id)].name << " of type "
            << int(sensor.type) << ", category " << int(category)
            << (spawn.touches_nothing ? std::string(", meant to touch nothing: ") + spawn.touches_nothing
                                      : std::string(", which detects nothing"));
    }
}

// The units' body categories (every unit's, the hero's too, is its owner's base
// category) that an area of an owner must reach to hurt the sides it fights.
struct Side {
    uint8_t category;
    const char* name;
};
std::vector<Side> Sides_Fought(Owner_Type owner) {
    const Side player = {SENSOR_CATEGORY_PLAYER, "the hero and the player's units"};
    const Side enemy = {SENSOR_CATEGORY_ENEMY, "the enemy's units"};
    switch (owner) {
        case Owner_Type::player: return {enemy};
        case Owner_Type::enemy: return {player};
        default: return {player, enemy};  // the environment, and what belongs to no side
    }
}

TEST(Damage_Reach, EveryDamageMeantToHurtReachesTheUnitsOfTheSidesItFights) {
    const Tweak_DB& db = *Get_Shipped_Data().db;
    const Sensor_Interaction_Matrix& matrix = Sensor_Interaction_Matrix_Default();
    const std::vector<Damage_Spawn> spawns = All_Spawns(db);
    size_t checked = 0;
    for (const Damage_Spawn& spawn : spawns) {
        if (spawn.reach != Reach::units) continue;
        ++checked;
        ASSERT_TRUE(Is_Valid_Damage_Action_Config_Id(spawn.action)) << spawn.where;
        const Damage_Sensor_Config_Id sensor_id = db.Get_Damage_Action_Config(spawn.action)->damage_sensor_id;
        ASSERT_TRUE(Is_Valid_Damage_Sensor_Config_Id(sensor_id)) << spawn.where;
        const Damage_Sensor_Config& sensor = *db.Get_Damage_Sensor_Config(sensor_id);
        const uint8_t category = Sensor_Resolve_Category(spawn.owner, sensor.type);
        const uint32_t reached = category < COLLISION_CATEGORY_COUNT ? matrix.directed[category] : 0u;
        for (const Side& side : Sides_Fought(spawn.owner))
            EXPECT_NE(reached & (1u << side.category), 0u)
                << spawn.where << ": action "
                << CONFIG_TABLES[CONFIG_TABLE_Damage_Action_Config].entries[int(spawn.action)].name
                << " spawned by owner " << Owner_Name(spawn.owner) << " has sensor "
                << CONFIG_TABLES[CONFIG_TABLE_Damage_Sensor_Config].entries[int(sensor_id)].name << " of type "
                << int(sensor.type) << ", category " << int(category) << ", which does not reach " << side.name
                << " (category " << int(side.category) << ")";
    }
    // The weapons alone make more rows than that: the list was read.
    EXPECT_GT(checked, size_t(40));
}

}  // namespace
