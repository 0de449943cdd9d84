// Units as the factory builds them: the common records, the record of each
// kind, the hero with its seven children, and refusals that leave nothing half
// built.
#include "engine/core/random.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/unit_archetypes.h"
#include "game/sim/unit_groups.h"
#include "game/sim/unit_weapon.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Overrides the defaults for a few units, and the tests below depend on them. The peasant has zero
// full_health. The soldier gets a 0.6 collider and two touch sensors reaching 0.25. The captain is
// flagged, the archer gets a default weapon, and the king refuses stun and shock.
const char* const UNIT_TWEAKS = R"({
  "Unit_Config": {
    "unit_peasant_melee": {"full_health": 0},
    "unit_soldier_melee": {"touch_distance": 0.25, "move_collider_size": 0.6,
                           "touch_detect_sensors": [{"sensor_type_detect": "st_DETECT_OPPONENT_UNITS"},
                                                    {"sensor_type_detect": "st_DETECT_OPPONENT_UNITS"}]},
    "unit_skellington_captain_melee": {"is_captain": true},
    "unit_soldier_archer": {"default_weapon": "soldier_archer"},
    "unit_skellington_king": {"allow_stun": false, "allow_shock": false}
  }
})";

// Builds single units from UNIT_TWEAKS in a Spawn_World and destroys them at once by posting a
// destroy and flushing the spawn queue.
struct Unit_Archetypes_Test : testing::Test {
    Spawn_World world{UNIT_TWEAKS};

    Entity_Handle Build_Unit(Unit_Config_Id id, float facing = 0.0f, uint8_t drop = 1,
                             Owner_Type owner = Owner_Type::enemy) {
        // The unit's entity type is et_hero_bear plus the config id. This assumes the unit entries
        // of Entity_Type follow the order of Unit_Config_Id.
        Spawn_Request request = Make_Request(Entity_Type::et_hero_bear + int32_t(id));
        Unit_Spawn_Params params;
        params.facing_angle = facing;
        params.owner = owner;
        // ai_flag is always 1, so every test can expect it back in Unit_AI_State.
        params.ai_flag = 1;
        // drop is 1 by default. A drop of 0 is what the peasant test uses to get
        // UNIT_FLAG_NO_DEATH_DROP.
        params.drop_flag = drop;
        request.Set_Unit_Params(params);
        return world.Build(request);
    }
    void Destroy(Entity_Handle entity) {
        // A posted destroy only happens at a flush, so Destroy flushes right away and callers can
        // check Alive straight after.
        world.sim->spawn_queue->Post_Destroy(entity);
        world.Flush();
    }
};

// Every unit has these; the table below lists what its kind adds.
const std::set<std::string> COMMON = {
    "Component_Position", "Component_Physics_Body", "Component_Sensor", "Component_Entity_Type", "Component_Owner",
    "Component_Animation_State_Machine", "Component_Spine_Instance", "Component_Spine_Animation",
    "Component_Sprite", "Component_Sprite_Animation", "Component_Sprite_Tint", "Component_Point_Light_Shadow",
    "Component_Ambient_Shadow", "Unit_AI_State", "Component_Unit_Flags", "Component_Unit_Timers",
    "Component_Health", "Component_Frame_Hits", "Component_Stun", "Component_Shock", "Component_Rage_State"};

struct Kind_Row {
    Unit_Config_Id id;
    std::vector<std::string> kind;  // beyond the common records
    int32_t children;               // besides touch sensors
};

// For each unit kind: build it, compare its records with COMMON plus the row's kind list, count
// its children, check its AI state, then destroy it and its children.
TEST_F(Unit_Archetypes_Test, EachUnitKindGetsItsOwnRecordAndChildren) {
    using U = Unit_Config_Id;
    const std::vector<Kind_Row> rows = {
        {U::hero_bear,
         {"Component_Hero", "Component_Hero_Power_Up", "Component_Hero_Secondary_Weapon", "Component_Audio_Listener",
          "Component_Looping_Sound", "Component_Light", "Component_Damage_Resistance"},
         7},
        {U::unit_peasant_melee, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_soldier_melee, {"Component_Unit_AI_Basic_Melee"}, 2},
        {U::unit_soldier_melee_rage, {"Component_Unit_AI_Soldier_Melee_Rage"}, 0},
        {U::unit_soldier_archer, {"Component_Unit_AI_Basic_Archer"}, 0},
        {U::unit_soldier_rogue, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_skellington_melee, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_skellington_melee_robo, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_skellington_archer, {"Component_Unit_AI_Basic_Archer"}, 0},
        {U::unit_skellington_dog, {"Component_Unit_AI_Skellington_Dog"}, 0},
        {U::unit_skellington_knight, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_skellington_mage, {"Component_Unit_AI_Skellington_Mage"}, 0},
        {U::unit_skellington_fire_bomber, {"Component_Unit_AI_Basic_Archer"}, 0},
        {U::unit_skellington_king,
         {"Component_Unit_AI_Skellington_King", "Component_Shield", "Component_Shield_Links", "Component_Status_Byte"},
         1},
        {U::unit_skellington_emperor,
         {"Component_Unit_AI_Skellington_Emperor", "Component_Shield", "Component_Shield_Links",
          "Component_Status_Byte"},
         1},
        {U::unit_skellington_captain_melee, {"Component_Unit_AI_Captain_Melee"}, 1},
        {U::unit_skellington_captain_melee_turbo, {"Component_Unit_AI_Captain_Melee_Turbo"}, 1},
        {U::unit_skellington_captain_shooter, {"Component_Unit_AI_Captain_Shooter"}, 1},
        {U::unit_skellington_captain_bomber, {"Component_Unit_AI_Captain_Bomber"}, 1},
        {U::unit_skellington_captain_monster, {"Component_Unit_AI_Captain_Melee"}, 1},
        {U::unit_ninja, {"Component_Unit_AI_Ninja", "Component_Status_Byte"}, 0},
        {U::unit_witch, {"Component_Unit_AI_Witch", "Component_Status_Byte"}, 0},
        {U::unit_golem, {"Component_Unit_AI_Golem"}, 1},
        {U::unit_bombshroom, {"Component_Unit_AI_Bombshroom", "Component_Status_Byte"}, 0},
        {U::unit_shockblob, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_rollerball, {"Component_Unit_AI_Rollerball"}, 0},
        {U::unit_bulletorama, {"Component_Unit_AI_Bulletorama"}, 1},
        {U::unit_robo_electro, {"Component_Unit_AI_Robo_Electro"}, 0},
        {U::unit_robo_bomber, {"Component_Unit_AI_Robo_Bomber", "Component_Entity_List_Link"}, 0},
        {U::unit_robo_chaser, {"Component_Unit_AI_Robo_Chaser"}, 0},
        {U::unit_spider, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_spider_fire, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_glowy, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_sheep_angry, {"Component_Unit_AI_Basic_Melee"}, 0},
        {U::unit_escaper, {"Component_Unit_AI_Escaper", "Component_Damage_Resistance"}, 1},
        {U::unit_env_bear, {"Component_Unit_AI_Animal_Melee"}, 0},
        {U::unit_env_sheep, {"Component_Unit_AI_Animal_Idler"}, 0},
        {U::unit_ghost_berserker,
         {"Component_Unit_AI_Berserker", "Component_Light", "Component_Prop_Light_Behaviour"},
         0},
    };
    // A unit kind added without a row here fails this check, so the table cannot quietly fall
    // behind the config list.
    ASSERT_EQ(rows.size(), size_t(UNIT_CONFIG_COUNT));
    for (const Kind_Row& row : rows) {
        SCOPED_TRACE(int(row.id));
        // Created inside the loop, so each kind's build log is checked on its own.
        Log_Capture log;
        const Entity_Handle unit = Build_Unit(row.id);
        ASSERT_TRUE(world.Alive(unit));
        std::set<std::string> extra, missing;
        const std::set<std::string> names = world.Names_Of(unit);
        // extra holds every record name outside COMMON. It has to equal the row's kind list
        // exactly, with nothing more and nothing less.
        for (const std::string& name : names)
            if (!COMMON.count(name)) extra.insert(name);
        // A common record may be missing only if it is a Spine or Sprite record, Health,
        // Frame_Hits, Stun or Shock. The configuration can drop these, as the peasant with zero
        // health does.
        for (const std::string& name : COMMON)
            if (!names.count(name) && name.find("Spine") == std::string::npos && name.find("Sprite") == std::string::npos &&
                name != "Component_Health" && name != "Component_Frame_Hits" && name != "Component_Stun" &&
                name != "Component_Shock")
                missing.insert(name);
        EXPECT_EQ(extra, std::set<std::string>(row.kind.begin(), row.kind.end()));
        // gtest evaluates the streamed message only when the check fails, and at that point
        // missing holds at least one name.
        EXPECT_TRUE(missing.empty()) << *missing.begin();
        // Touch sensor children are counted here too. That is why the soldier row has 2, from its
        // two touch sensors in UNIT_TWEAKS.
        EXPECT_EQ(int32_t(world.Children(unit).size()), row.children);
        const Unit_AI_State* ai = world.Get<Unit_AI_State>(unit);
        ASSERT_NE(ai, nullptr);
        // The AI state keeps the config id the unit was built from.
        EXPECT_EQ(ai->unit_config, int32_t(row.id));
        EXPECT_EQ(ai->ai_flag, 1);
        // Every unit built here is expected to have its home at (10, 12).
        EXPECT_EQ(ai->home, glm::vec2(10.0f, 12.0f));
        // No error naming Create_Entity_From_Request may be logged for any kind.
        EXPECT_EQ(log.Count("Create_Entity_From_Request"), 0);
        Destroy(unit);
        EXPECT_FALSE(world.Alive(unit));
        // Each child listed for the destroyed unit must be gone with it.
        for (const Entity_Handle child : world.Children(unit)) EXPECT_FALSE(world.Alive(child));
    }
}

TEST_F(Unit_Archetypes_Test, CommonRecordsFollowTheConfigurationAndThePayload) {
    // No health: neither health nor the frame's hits.
    const Entity_Handle peasant = Build_Unit(Unit_Config_Id::unit_peasant_melee, 0.0f, 0);
    EXPECT_EQ(world.Get<Component_Health>(peasant), nullptr);
    EXPECT_EQ(world.Get<Component_Frame_Hits>(peasant), nullptr);
    ASSERT_NE(world.Get<Component_Unit_Flags>(peasant), nullptr);
    EXPECT_EQ(world.Get<Component_Unit_Flags>(peasant)->flags, UNIT_FLAG_NO_DEATH_DROP);

    // Two touch sensors: the body sensor on the unit, the touch sensors on two children.
    const Entity_Handle soldier = Build_Unit(Unit_Config_Id::unit_soldier_melee, 0.0f, 1, Owner_Type::player);
    // Drop 1 sets no flag bits.
    EXPECT_EQ(world.Get<Component_Unit_Flags>(soldier)->flags, 0);
    ASSERT_NE(world.Get<Component_Sensor>(soldier), nullptr);
    // Half of the 0.6 move collider size gives 0.3.
    EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(soldier)->size, 0.3f);
    const std::vector<Entity_Handle> children = world.Children(soldier);
    ASSERT_EQ(children.size(), 2u);
    for (const Entity_Handle child : children) {
        ASSERT_NE(world.Get<Component_Sensor>(child), nullptr);
        // 0.3 plus the 0.25 touch distance gives the 0.55 expected on each touch-sensor child.
        EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(child)->size, 0.55f);
    }
    ASSERT_NE(world.Get<Component_Physics_Body>(soldier), nullptr);
    EXPECT_FLOAT_EQ(world.Get<Component_Physics_Body>(soldier)->size, 0.3f);
    EXPECT_EQ(world.Get<Component_Physics_Body>(soldier)->kind_and_shape, uint8_t(Collider_Type::ct_grunt));
    EXPECT_EQ(world.Get<Component_Owner>(soldier)->owner, int32_t(Owner_Type::player));
    // Health starts at 100, time_since_hit starts at 1000 and rage starts at 255 for a freshly
    // built unit.
    EXPECT_EQ(world.Get<Component_Health>(soldier)->health, 100.0f);
    EXPECT_EQ(world.Get<Component_Health>(soldier)->time_since_hit, 1000.0f);
    EXPECT_EQ(world.Get<Component_Rage_State>(soldier)->rage, 255);

    // Facing pi: unmirrored; facing 0 mirrored (the drawing faces left by default).
    const Entity_Handle left = Build_Unit(Unit_Config_Id::unit_skellington_melee, 3.14159265f);
    const Entity_Handle right = Build_Unit(Unit_Config_Id::unit_skellington_melee, 0.0f);
    // Facing angles of pi and 0 must give different animation facings. The facing at the last
    // change starts equal to the current facing.
    EXPECT_NE(world.Get<Component_Animation_State_Machine>(left)->facing,
              world.Get<Component_Animation_State_Machine>(right)->facing);
    EXPECT_EQ(world.Get<Component_Animation_State_Machine>(left)->facing,
              world.Get<Component_Animation_State_Machine>(left)->facing_at_change);
}

// A captain gets Component_Captain_Marker only when level_goal is 0. A unit that is not a captain
// never gets it.
TEST_F(Unit_Archetypes_Test, ACaptainIsMarkedOnlyWhereCaptainsAreTheGoal) {
    world.sim->parameters->level_goal = 1;  // script_done
    const Entity_Handle unmarked = Build_Unit(Unit_Config_Id::unit_skellington_captain_melee);
    EXPECT_EQ(world.Get<Component_Captain_Marker>(unmarked), nullptr);
    world.sim->parameters->level_goal = 0;  // kill_captains
    const Entity_Handle marked = Build_Unit(Unit_Config_Id::unit_skellington_captain_melee);
    EXPECT_NE(world.Get<Component_Captain_Marker>(marked), nullptr);
    const Entity_Handle plain = Build_Unit(Unit_Config_Id::unit_skellington_melee);
    EXPECT_EQ(world.Get<Component_Captain_Marker>(plain), nullptr);
}

TEST_F(Unit_Archetypes_Test, AWeaponlessUnitKeepsByte255AndEveryReaderSeesNoWeapon) {
    const Entity_Handle melee = Build_Unit(Unit_Config_Id::unit_skellington_melee);
    const Unit_AI_State& ai = *world.Get<Unit_AI_State>(melee);
    // 255 marks no weapon. The target point, the target and the reset marker are all left in their
    // empty state.
    EXPECT_EQ(ai.weapon.weapon_id, 255);
    EXPECT_EQ(ai.weapon.target_point, glm::vec3(0.0f));
    EXPECT_EQ(ai.weapon.target, ENTITY_NONE);
    EXPECT_EQ(ai.weapon.reset_marker, 255);
    EXPECT_EQ(Unit_Weapon_Config(ai.weapon), Weapon_Config_Id::NONE);

    const Entity_Handle archer = Build_Unit(Unit_Config_Id::unit_soldier_archer);
    // The archer's weapon comes from default_weapon in UNIT_TWEAKS.
    EXPECT_EQ(Unit_Weapon_Config(world.Get<Unit_AI_State>(archer)->weapon), Weapon_Config_Id::soldier_archer);

    struct Row {
        uint8_t byte;
        bool armed;
    };
    // Bytes 253, 254 and 255 all read as no weapon, while byte 0 maps to a real config.
    for (const Row row : {Row{254, false}, Row{255, false}, Row{253, false}, Row{0, true}}) {
        Unit_Weapon weapon;
        weapon.weapon_id = row.byte;
        EXPECT_EQ(Unit_Weapon_Config(weapon) != Weapon_Config_Id::NONE, row.armed) << int(row.byte);
    }
    // Arming clears the aim to the origin, not the reset's far point.
    Unit_Weapon weapon;
    // Init with a config points the aim at the origin and makes the byte read back as that config.
    Unit_Weapon::Init(weapon, Weapon_Config_Id::boss_2_cannon_a);
    EXPECT_EQ(weapon.target_point, glm::vec3(0.0f));
    EXPECT_EQ(Unit_Weapon_Config(weapon), Weapon_Config_Id::boss_2_cannon_a);
}

TEST_F(Unit_Archetypes_Test, TheHeroHoldsSevenLiveChildrenInItsFirstSlotsAndFacesItsDirection) {
    const Entity_Handle hero = Build_Unit(Unit_Config_Id::hero_bear, 3.14159265f, 1, Owner_Type::player);
    const Component_Hero* record = world.Get<Component_Hero>(hero);
    ASSERT_NE(record, nullptr);
    const std::vector<Entity_Handle> children = world.Children(hero);
    // The hero is born with HERO_CHILDREN_AT_BIRTH children. They fill the first slots of
    // Component_Hero::children in the same order that Children lists them.
    ASSERT_EQ(children.size(), size_t(HERO_CHILDREN_AT_BIRTH));
    for (int32_t slot = 0; slot < HERO_CHILD_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        if (slot < HERO_CHILDREN_AT_BIRTH) {
            EXPECT_TRUE(world.Alive(record->children[slot]));
            EXPECT_EQ(children[size_t(slot)], record->children[slot]);
            EXPECT_NE(world.Get<Component_Position>(record->children[slot]), nullptr);
        } else {
            // Slots past the children made at birth stay ENTITY_NONE.
            EXPECT_EQ(record->children[slot], ENTITY_NONE);
        }
    }
    // Each slot from 2 to 6 holds a child of a fixed kind: two ground sprites, an overlay sprite,
    // a splat circle with zero colour, and a light with no flare.
    EXPECT_NE(world.Get<Component_Ground_Sprite>(record->children[2]), nullptr);
    EXPECT_NE(world.Get<Component_Ground_Sprite>(record->children[3]), nullptr);
    EXPECT_EQ(world.Get<Component_Overlay_Sprite>(record->children[4])->sprite_id, 775);
    EXPECT_EQ(world.Get<Component_Splat_Circle>(record->children[5])->colour, glm::vec4(0.0f));
    EXPECT_EQ(world.Get<Component_Light>(record->children[6])->light_sprite_id, 782);
    EXPECT_EQ(world.Get<Component_Light>(record->children[6])->flare_sprite_id, -1);
    EXPECT_EQ(world.Get<Component_Light>(hero)->cast_shadows, 0);
    // A facing angle of pi gives cos(pi) = -1 for the facing vector's x.
    EXPECT_NEAR(record->facing.x, -1.0f, 1e-6f);
    // The boost recharge timer starts at 999, the secondary weapon is empty (current -1) and no
    // power-up is active (-1).
    EXPECT_EQ(record->boost_recharge_timer, 999.0f);
    EXPECT_EQ(world.Get<Component_Looping_Sound>(hero)->asset, 167);
    EXPECT_EQ(world.Get<Component_Hero_Secondary_Weapon>(hero)->weapon.weapon_id, UNIT_WEAPON_NONE);
    EXPECT_EQ(world.Get<Component_Hero_Secondary_Weapon>(hero)->current, -1);
    EXPECT_EQ(world.Get<Component_Hero_Power_Up>(hero)->active, -1);
    Destroy(hero);
    // Destroying the hero takes all seven children with it.
    for (const Entity_Handle child : children) EXPECT_FALSE(world.Alive(child));
}

TEST_F(Unit_Archetypes_Test, RandomStartsComeFromTheMainGeneratorInOrder) {
    // Copies the generator before any build. Replaying the copy in the same order as the builds
    // must give the same draws that the units received.
    Random_Generator expected = *world.sim->random;
    const Entity_Handle rage = Build_Unit(Unit_Config_Id::unit_soldier_melee_rage);
    // The rage soldier's timer is 20 plus one draw in [0, 1.5).
    const float rage_draw = expected.Range(0.0f, 1.5f);
    EXPECT_FLOAT_EQ(world.Get<Component_Unit_AI_Soldier_Melee_Rage>(rage)->rage_timer, 20.0f + rage_draw);
    const Entity_Handle bullets = Build_Unit(Unit_Config_Id::unit_bulletorama);
    // The bulletorama's angle is one draw in [0, 2π).
    EXPECT_FLOAT_EQ(world.Get<Component_Unit_AI_Bulletorama>(bullets)->angle, expected.Range(0.0f, 6.2831855f));
    const Entity_Handle bear = Build_Unit(Unit_Config_Id::unit_env_bear);
    // The environment bear's idle timer is one draw in [3, 20). Its home is the build position.
    const float idle = expected.Range(3.0f, 20.0f);
    EXPECT_FLOAT_EQ(world.Get<Component_Unit_AI_Animal_Melee>(bear)->idle_timer, idle);
    EXPECT_EQ(world.Get<Component_Unit_AI_Animal_Melee>(bear)->home, glm::vec2(10.0f, 12.0f));
    // Plain units draw nothing.
    Build_Unit(Unit_Config_Id::unit_skellington_melee);
    // If the plain unit had drawn anything, the two generators would now be out of step and this
    // check would fail.
    EXPECT_EQ(world.sim->random->Next(), expected.Next());
}

TEST_F(Unit_Archetypes_Test, AFullKindStorageRefusesTheWholeUnit) {
    struct Row {
        Unit_Config_Id id;
        int32_t capacity;
    };
    // Each row gives a unit kind and how many of it this test fills in before the refused build.
    for (const Row row : {Row{Unit_Config_Id::unit_escaper, 4}, Row{Unit_Config_Id::hero_bear, 2},
                          Row{Unit_Config_Id::unit_skellington_king, 16},
                          Row{Unit_Config_Id::unit_skellington_captain_shooter, 32}}) {
        SCOPED_TRACE(int(row.id));
        std::vector<Entity_Handle> built;
        for (int32_t i = 0; i < row.capacity; ++i) built.push_back(Build_Unit(row.id));
        // Counted after the storage is full, so the refused build must leave the count exactly
        // where it was, with no half-built children or records left over.
        const int32_t alive_before = world.sim->entities->Alive_Count();
        Log_Capture log;
        const Entity_Handle refused = Build_Unit(row.id);
        world.Flush();  // the refusal is carried out at the next flush
        // The refusal is logged exactly once.
        EXPECT_EQ(log.Count("whose storage is full; not built"), 1);
        EXPECT_FALSE(world.Alive(refused));
        EXPECT_EQ(world.sim->entities->Alive_Count(), alive_before);
        // Frees the filled storage before the next row starts.
        for (const Entity_Handle unit : built) Destroy(unit);
    }
}

TEST_F(Unit_Archetypes_Test, AnIdOutsideTheUnitTableIsRefused) {
    // -1 lies below the table and 1000 lies far past it. 38 equals UNIT_CONFIG_COUNT as the table
    // test asserts it.
    for (const int32_t id : {-1, 38, 1000}) {
        Log_Capture log;
        const Entity_Handle entity = world.sim->entities->Create();
        // Calls Setup_Unit directly on a plain entity. It must return false and log one message
        // naming Unit_Config.
        EXPECT_FALSE(Setup_Unit(*world.sim, entity, glm::vec3(1.0f), glm::vec2(1.0f, 0.0f), Owner_Type::enemy,
                                Unit_Config_Id(id), 0, 1));
        EXPECT_EQ(log.Count("Unit_Config"), 1) << id;
        // Nothing is added before the refusal, not even a position.
        EXPECT_EQ(world.sim->components.Get<Component_Position>().Find_Component(entity), nullptr);
        // The refused entity is still alive until the flush removes it.
        world.Flush();
        EXPECT_FALSE(world.Alive(entity));
    }
}

// ---- Groups, followers and story characters

const char* const GROUP_TWEAKS = R"({
  "Group_Spawn_Config": {
    "tier_1_skellington_melee": {"unit_type": "unit_skellington_melee", "pos_generator": "grid", "unit_count": 2,
                                 "gen_param_1": 2.0, "targetting_config": "enemy_melee"},
    "tier_1_skellington_archer": {"unit_type": "unit_skellington_archer", "unit_count": 3, "loose_movement": true},
    "tier_1_ninja": {"unit_count": 2},
    "tier_1_witch": {"unit_type": "unit_witch", "unit_count": 40, "pos_generator": "organic"},
    "solo_golem": {"unit_type": "unit_golem", "unit_count": 0},
    "player_peasant_melee": {"unit_type": "unit_peasant_melee", "unit_count": 2, "default_owner": "player"},
    "hero_bear": {"unit_type": "hero_bear", "unit_count": 1, "pos_generator": "solo"}
  },
  "Group_Targetting_Config": {
    "enemy_melee": {"max_interactors_per_target": 3, "max_unit_distance": 7.5, "enable_attacker_tracking": true,
                    "sensor_targetting": [{"sensor_type": "st_DETECT_OPPONENT_UNITS", "sensor_size": 6.0},
                                          {"sensor_type": "st_DETECT_OPPONENT_UNITS", "sensor_size": 4.0},
                                          {"sensor_type": "st_DETECT_OPPONENT_UNITS", "sensor_size": 2.0}]}
  }
})";

// Builds a group-spawn request at a position, default (10, 12, 0), with a group config and a
// facing, then builds it through the world.
struct Group_Test : testing::Test {
    Spawn_World world{GROUP_TWEAKS};
    Entity_Handle Group(Group_Spawn_Config_Id id, float facing = 0.0f, glm::vec3 at = glm::vec3(10.0f, 12.0f, 0.0f)) {
        Spawn_Request request = Make_Request(Entity_Type::et_group_spawn, at);
        Group_Spawn_Params params;
        params.group = id;
        params.facing_angle = facing;
        request.Set_Group_Spawn_Params(params);
        return world.Build(request);
    }
};

TEST_F(Group_Test, AGroupTurnsItsFormationByItsFacingAndHeadsForItsLeader) {
    Log_Capture log;
    // 1.5707964 is a quarter turn (π/2).
    const Entity_Handle group = Group(Group_Spawn_Config_Id::tier_1_skellington_melee, 1.5707964f);
    const Unit_Group& record = *world.Get<Unit_Group>(group);
    ASSERT_EQ(record.members.count, 2u);
    // A row of two, 0.65 apart: the second's offset (-0.325, 0) turned a
    // quarter stands 0.325 along -y from the group.
    const Entity_Handle second = record.members[1];
    EXPECT_NEAR(record.formation_offsets[1].x, -0.325f, 1e-6f);
    EXPECT_EQ(record.formation_offsets[1].y, 0.0f);
    // (-0.325, 0) turned by π/2 is (0, -0.325), so the member stands at (10, 12 - 0.325) = (10,
    // 11.675).
    const glm::vec3 at = world.Get<Component_Position>(second)->position;
    EXPECT_NEAR(at.x, 10.0f, 1e-5f);
    EXPECT_NEAR(at.y, 11.675f, 1e-5f);
    EXPECT_EQ(world.Get<Unit_Group_Member>(second)->group, group);
    EXPECT_EQ(world.Get<Unit_Group_Member>(second)->slot, 1);
    // Grid of two: the leader is the second slot; the target is where it stands.
    EXPECT_EQ(world.Get<Unit_Group_Member>(second)->leader, 1);
    EXPECT_EQ(world.Get<Unit_Group_Member>(record.members[0])->leader, 0);
    // The group's target is the leader's position in x and y.
    EXPECT_EQ(world.Get<Unit_Group_Target>(group)->target, glm::vec2(at));
    // Members are not children: the group's own children are its sensor carrier.
    const Unit_Group_Targeting& targeting = *world.Get<Unit_Group_Targeting>(group);
    EXPECT_EQ(targeting.max_per_target, 3);
    EXPECT_EQ(targeting.max_distance, 7.5f);
    // enemy_melee lists three sensors, but a group keeps two and logs the rest as dropped.
    EXPECT_EQ(targeting.sensor_carriers.count, 2u) << "three listed, two kept";
    EXPECT_EQ(targeting.sensor_carriers[0], group);
    // With attacker tracking enabled, the group itself is the tracked attacker and it carries the
    // tracking record.
    EXPECT_EQ(targeting.tracked_attacker, group);
    EXPECT_NE(world.Get<Unit_Group_Attacker_Tracking>(group), nullptr);
    // 3.0 is half of the 6.0 of the first listed sensor.
    EXPECT_EQ(world.Get<Component_Sensor>(group)->size, 3.0f);
    EXPECT_EQ(log.Count("lists 3 sensors; a group carries 2"), 1);
    EXPECT_EQ(world.Get<Unit_AI_State>(second)->unit_config, int32_t(Unit_Config_Id::unit_skellington_melee));
}

TEST_F(Group_Test, LooseGroupsUnknownKindsAndOversizedGroups) {
    const Entity_Handle loose = Group(Group_Spawn_Config_Id::tier_1_skellington_archer);
    // A loose group has no target record, and none of its members is marked as leader.
    EXPECT_EQ(world.Get<Unit_Group_Target>(loose), nullptr);
    for (const Entity_Handle member : world.Get<Unit_Group>(loose)->members)
        EXPECT_EQ(world.Get<Unit_Group_Member>(member)->leader, 0);

    // A kind outside the table: members that carry their type only.
    const Entity_Handle odd = Group(Group_Spawn_Config_Id::tier_1_ninja);
    ASSERT_EQ(world.Get<Unit_Group>(odd)->members.count, 2u);
    for (const Entity_Handle member : world.Get<Unit_Group>(odd)->members) {
        EXPECT_EQ(world.Types_Of(member).size(), 2u) << "type and membership";
        EXPECT_EQ(world.Get<Component_Entity_Type>(member)->type, 235);
    }

    Log_Capture log;
    const Entity_Handle crowd = Group(Group_Spawn_Config_Id::tier_1_witch);
    // 40 were asked for, but the group holds 32 and logs the difference once.
    EXPECT_EQ(log.Count("a group of 40 units holds 32"), 1);
    // Witches have 32 records: the group takes all it can hold.
    EXPECT_EQ(world.Get<Unit_Group>(crowd)->members.count, 32u);

    // No leader: the group keeps its own position as its target.
    const Entity_Handle empty = Group(Group_Spawn_Config_Id::solo_golem, 0.0f, glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(world.Get<Unit_Group>(empty)->members.count, 0u);
    EXPECT_EQ(world.Get<Unit_Group_Target>(empty)->target, glm::vec2(4.0f, 5.0f));
}

TEST_F(Group_Test, FollowersJoinAGroupOfTheirKindAfterTheHerosOwnOrFoundOne) {
    // Sets up an army by hand: an entity with a Group_Tracker record, with the hero's group added
    // to it.
    const Entity_Handle tracker = world.sim->entities->Create();
    world.sim->components.Get<Group_Tracker>().Add_Component(tracker);
    const Entity_Handle hero_group = Group(Group_Spawn_Config_Id::hero_bear);
    ASSERT_TRUE(Group_Tracker_Add_Group(*world.sim, tracker, hero_group));
    const Entity_Handle hero = world.Get<Unit_Group>(hero_group)->members[0];
    // The hero finds its tracker through the group it belongs to.
    EXPECT_EQ(Get_Unit_Group_Tracker(*world.sim, hero), tracker);

    // Builds a hero follower request for a unit with a group config. The last value of the payload
    // is 0.
    const auto follow = [&](Entity_Handle unit, Group_Spawn_Config_Id id) {
        Spawn_Request request = Make_Request(Entity_Type::et_hero_follower_unit);
        request.Set_Hero_Follower_Unit_Params({unit, id, 0.0f});
        return world.Build(request);
    };
    // None fits yet: a new group is founded beside the hero and joins the army.
    const Entity_Handle first = follow(hero, Group_Spawn_Config_Id::player_peasant_melee);
    const Group_Tracker& army = *world.Get<Group_Tracker>(tracker);
    // groups[0] is the hero's group, so the new group is groups[1].
    ASSERT_EQ(army.groups.count, 2u);
    const Entity_Handle founded = army.groups[1].group;
    EXPECT_EQ(world.Get<Unit_Group_Member>(first)->group, founded);
    // The second has room in it; the third does not (two per group).
    const Entity_Handle second = follow(hero, Group_Spawn_Config_Id::player_peasant_melee);
    EXPECT_EQ(world.Get<Unit_Group_Member>(second)->group, founded);
    const Entity_Handle third = follow(hero, Group_Spawn_Config_Id::player_peasant_melee);
    EXPECT_NE(world.Get<Unit_Group_Member>(third)->group, founded);
    EXPECT_EQ(army.groups.count, 3u);
    // The follower's owner comes from the config's default_owner.
    EXPECT_EQ(world.Get<Component_Owner>(third)->owner, int32_t(Owner_Type::player));

    // A follower of a unit without an army is refused, as is a stale unit.
    Log_Capture log;
    // ENTITY_NONE has no army, so the follower is refused and removed at the flush.
    const Entity_Handle stray = follow(Entity_Handle(ENTITY_NONE), Group_Spawn_Config_Id::player_peasant_melee);
    world.Flush();
    EXPECT_FALSE(world.Alive(stray));
    EXPECT_EQ(log.Count("belongs to no live army"), 1);

    // An army whose list of groups is full founds no new group: the follower
    // is refused whole, and the army keeps its 64 groups.
    Group_Tracker& full_army = *world.Get<Group_Tracker>(tracker);
    while (full_army.groups.count < GROUP_TRACKER_CAPACITY) full_army.groups.Push(full_army.groups[0]);
    const int32_t alive = world.sim->entities->Alive_Count();
    Log_Capture full_log;
    const Entity_Handle crowded = follow(hero, Group_Spawn_Config_Id::player_soldier_melee);
    world.Flush();
    EXPECT_FALSE(world.Alive(crowded));
    EXPECT_EQ(full_log.Count("Group_Tracker, whose storage is full"), 1);
    // The refused follower leaves the live count unchanged and the army keeps its full list.
    EXPECT_EQ(world.sim->entities->Alive_Count(), alive);
    EXPECT_EQ(full_army.groups.count, uint32_t(GROUP_TRACKER_CAPACITY));
}

TEST_F(Group_Test, TheFormationGeneratorsPlaceEveryMember) {
    // A solo formation is one spot whatever the count; the grid leads from the
    // middle of its first row; a group holds 32 at most.
    struct Row {
        Position_Generator::Generator_Id generator;
        int32_t count;
        int32_t written;
        int32_t leader;
    };
    // A fixed seed makes the jittered generators repeat the same result on every run.
    Random_Generator jitter(2345u);
    // Rows give the generator, the count asked for, the count written and the leader slot. Solo
    // writes a single spot, an empty grid has leader -1, and a grid of 50 is cut to 32 with the
    // leader in slot 3.
    for (const Row row : {Row{Position_Generator::solo, 3, 1, 0}, Row{Position_Generator::grid, 6, 6, 1},
                          Row{Position_Generator::organic, 5, 5, 0}, Row{Position_Generator::circle, 4, 4, 0},
                          Row{Position_Generator::grid, 0, 0, -1}, Row{Position_Generator::grid, 50, 32, 3}}) {
        const Position_Generator::Formation formation = Position_Generator::Generate(row.generator, row.count, 1.0f, jitter);
        EXPECT_EQ(formation.count, row.written) << int(row.generator) << " " << row.count;
        EXPECT_EQ(formation.leader, row.leader) << int(row.generator) << " " << row.count;
    }
}

// A story character is built with its storyteller record, a hit flag and collider kind 10. Its
// light is a separate live entity and not a child.
TEST_F(Group_Test, AStoryCharacterFacesThePlayersEntryAndItsLightStandsApart) {
    const Entity_Handle teller = world.Build(Make_Request(Entity_Type::et_story_frogsy, glm::vec3(3.0f, 3.0f, 0.0f)));
    const Component_Storyteller* record = world.Get<Component_Storyteller>(teller);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->config, int32_t(Storyteller_Config_Id::story_frogsy));
    // The timer starts at 99 and there is no balloon yet.
    EXPECT_EQ(record->timer, 99.0f);
    EXPECT_EQ(record->balloon, ENTITY_NONE);
    EXPECT_NE(world.Get<Component_Hit_Flag>(teller), nullptr);
    EXPECT_EQ(world.Get<Component_Physics_Body>(teller)->kind_and_shape, 10);
    ASSERT_TRUE(world.Alive(record->light));
    EXPECT_TRUE(world.Children(teller).empty());
    const Entity_Handle light = record->light;
    world.sim->spawn_queue->Post_Destroy(teller);
    world.Flush();
    // Destroying the character leaves its light alive.
    EXPECT_TRUE(world.Alive(light)) << "the storyteller switches its light; the character's end does not take it";
}

// The character turns to where the hero comes in; without that place, or
// standing on it, it faces along +x.
TEST_F(Group_Test, AStoryCharacterFacesThePlayerSpawnOrAlongPlusX) {
    struct Row {
        const char* what;
        bool spawn_area;
        Rect2D spawn;
        glm::vec3 at;
        int8_t facing;  // 1: towards +x
    };
    // Each row places the character and, optionally, a Player Spawn area. facing is the value that
    // the animation machine and its facing_at_change must both hold.
    const Row rows[] = {
        {"no Player Spawn", false, Rect2D{}, glm::vec3(3.0f, 3.0f, 0.0f), 1},
        {"spawn to the left", true, Rect2D{{0.0f, 2.0f}, {2.0f, 4.0f}}, glm::vec3(6.0f, 3.0f, 0.0f), 0},
        {"spawn to the right", true, Rect2D{{8.0f, 2.0f}, {10.0f, 4.0f}}, glm::vec3(3.0f, 3.0f, 0.0f), 1},
        {"spawn above", true, Rect2D{{2.0f, 9.0f}, {4.0f, 11.0f}}, glm::vec3(3.0f, 3.0f, 0.0f), 0},
        {"standing on the spawn", true, Rect2D{{2.0f, 2.0f}, {4.0f, 4.0f}}, glm::vec3(3.0f, 3.0f, 0.0f), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh 16 by 16 level, so no earlier row's spawn area is left behind.
        auto level = std::make_shared<Generated_Level>(16, 16, 7);
        if (row.spawn_area) {
            // The named area has to be accepted, or the row would test the case with no spawn
            // area.
            ASSERT_TRUE(level->Add_Named_Area("Player Spawn", row.spawn));
        }
        // Set before the build, so the character looks for Player Spawn in this row's level.
        world.sim->parameters->generated_level = level;
        const Entity_Handle teller = world.Build(Make_Request(Entity_Type::et_story_frogsy, row.at));
        const Component_Animation_State_Machine* machine = world.Get<Component_Animation_State_Machine>(teller);
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->facing, row.facing);
        EXPECT_EQ(machine->facing_at_change, row.facing);
    }
}

}  // namespace
