// Walls, buildings, towers, portals, the prisoner and the bosses as the factory
// builds them: their records, their parts and the sprites one seed draws.
#include "engine/core/random.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/structure_archetypes.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Tweak overrides the tests rely on: hard rock and the golden axe shop get full_health 0 and so no
// health record, rock and castle get resist levels 2 and 5, and boss 2's tentacle parts may rotate
// at most 0.2.
const char* const STRUCTURE_TWEAKS = R"({
  "Wall_Config": {
    "wall_hard_rock": {"full_health": 0, "damage_resist_level": 2},
    "wall_castle": {"damage_resist_level": 5}
  },
  "Shop_Config": {"shop_axe_golden": {"full_health": 0}},
  "Boss_2_Config": {"basic": {"tentacle_config": {"max_per_part_sprite_2d_rot": 0.2}}}
})";

// Each test gets its own Spawn_World built from these overrides; Build makes a request for a type
// at a point, lets the caller fill its payload, then builds it at once.
struct Structure_Test : testing::Test {
    Spawn_World world{STRUCTURE_TWEAKS};
    Entity_Handle Build(int32_t type, const std::function<void(Spawn_Request&)>& set = nullptr,
                        glm::vec3 at = glm::vec3(10.5f, 12.5f, 0.0f)) {
        Spawn_Request request = Make_Request(type, at);
        if (set) set(request);
        return world.Build(request);
    }
};

// Each row gives a wall kind, a piece number and three bytes, the sprite ids that may come out,
// and how many generator steps the pick must take; -1 leaves that count unchecked.
TEST_F(Structure_Test, WallSpritesFollowTheKindThePieceAndTheDraws) {
    struct Row {
        const char* what;
        Wall_Config_Id wall;
        int32_t piece;
        // Raw bytes handed to Pick_Wall_Sprite; the castle gate rows give 0xFF and 3 the same
        // sprite and 0 another.
        uint8_t first, second, third;
        std::vector<int32_t> allowed;
        int32_t draws;  // generator steps taken
    };
    using W = Wall_Config_Id;
    const std::vector<Row> rows = {
        {"rock by water", W::wall_hard_rock, 0, 255, 0, 1, {72}, 1},
        {"rock past piece 4", W::wall_hard_rock, 7, 255, 0, 0, {61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}, -1},
        {"wooden", W::wall_wooden, 0, 255, 0, 0, {75, 76, 77, 78}, 1},
        {"gate shut", W::wall_gate, 0, 0, 0, 0, {74}, 0},
        {"gate open", W::wall_gate, 0, 1, 0, 0, {73}, 0},
        {"castle piece 2", W::wall_castle, 2, 255, 0, 0, {39, 40, 41}, 1},
        {"castle piece 3 is a corner", W::wall_castle, 3, 255, 0, 0, {42}, 1},
        {"castle corner by the second byte", W::wall_castle, 0, 255, 1, 0, {42}, 1},
        {"golden", W::wall_castle_golden, 0, 255, 0, 0, {45}, 1},
        {"castle gate negative", W::wall_castle_gate, 0, 0xFF, 0, 0, {43}, 0},
        {"castle gate zero", W::wall_castle_gate, 0, 0, 0, 0, {44}, 0},
        {"castle gate positive", W::wall_castle_gate, 0, 3, 0, 0, {43}, 0},
        {"monstery", W::wall_monstery, 0, 255, 0, 0, {58, 59, 60}, 1},
        {"metal", W::wall_metal, 0, 255, 0, 0, {53, 54, 55, 56, 57}, 1},
        {"hedge", W::wall_hedge, 0, 255, 0, 0, {46, 47, 48, 49}, 1},
        {"hedge ball", W::wall_hedge_ball, 0, 255, 0, 0, {50}, 0},
        {"hedge triangle", W::wall_hedge_triangle, 0, 255, 0, 0, {52}, 0},
        {"hedge bolt", W::wall_hedge_bolt, 0, 255, 0, 0, {51}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // 39 seeds per row show that every random pick stays within the allowed ids.
        for (uint32_t seed = 1; seed < 40; ++seed) {
            Random_Generator random(seed), check(seed);
            const int32_t sprite = Pick_Wall_Sprite(random, row.wall, row.piece, row.first, row.second, row.third);
            EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), sprite), row.allowed.end()) << sprite;
            // A second generator with the same seed is stepped draws times; both next values match
            // only if the pick took exactly that many, e.g. one for wooden walls and none for
            // gates.
            if (row.draws >= 0) {
                for (int32_t i = 0; i < row.draws; ++i) check.Next();
                EXPECT_EQ(random.Next(), check.Next());
            }
        }
    }
}

// Walls get a sensor, a tile cell, a physics body and a resistance record, and health only when
// full_health is not 0.
TEST_F(Structure_Test, WallsGetTheirSpriteTargetAndResistanceAndOneSeedBuildsOneWall) {
    const auto wall = [&](int32_t type) {
        return Build(type, [](Spawn_Request& r) {
            Wall_Params p;
            p.neighbour_count = 2;
            r.Set_Wall_Params(p);
        });
    };
    // No health: a sensor still, but no health record.
    const Entity_Handle rock = wall(Entity_Type::et_wall_hard_rock);
    EXPECT_NE(world.Get<Component_Sensor>(rock), nullptr);
    // Hard rock's full_health 0 leaves no health record, yet Destroy_At_Zero_Health is still
    // attached.
    EXPECT_EQ(world.Get<Component_Health>(rock), nullptr);
    EXPECT_EQ(world.Get<Component_Damage_Resistance>(rock)->flags, 0x1Bu);
    EXPECT_EQ(world.Get<Component_Tile_Collider>(rock)->x, 10);
    EXPECT_EQ(world.Get<Component_Tile_Collider>(rock)->y, 12);
    EXPECT_EQ(world.Get<Component_Physics_Body>(rock)->kind_and_shape, 26);
    EXPECT_NE(world.Get<Component_Destroy_At_Zero_Health>(rock), nullptr);
    const Entity_Handle castle = wall(Entity_Type::et_wall_castle);
    // Castle's resist level 5 gives other flags than rock's level 2.
    EXPECT_EQ(world.Get<Component_Damage_Resistance>(castle)->flags, 0x3Fu);
    EXPECT_EQ(world.Get<Component_Health>(castle)->health, 100.0f);

    std::vector<uint16_t> sprites[2];
    for (std::vector<uint16_t>& run : sprites) {
        // Each run builds in a fresh world seeded 11, so the twenty walls, cycling through three
        // consecutive types from metal, must draw the same sprites both times.
        Spawn_World again{STRUCTURE_TWEAKS, 11};
        for (int i = 0; i < 20; ++i) {
            Spawn_Request r = Make_Request(Entity_Type::et_wall_metal + (i % 3), glm::vec3(float(i), 3.0f, 0.0f));
            r.Set_Wall_Params(Wall_Params());
            const Entity_Handle built = again.Build(r);
            run.push_back(again.Get<Component_Sprite>(built)->sprite_id);
        }
    }
    EXPECT_EQ(sprites[0], sprites[1]);

    // Off the grid: no cell is stored, and that is said.
    Log_Capture log;
    // -3, 70 lies off the grid, so no tile cell is stored and exactly one log line says so.
    const Entity_Handle outside = Build(Entity_Type::et_wall_metal, [](Spawn_Request& r) { r.Set_Wall_Params({}); },
                                        glm::vec3(-3.0f, 70.0f, 0.0f));
    EXPECT_EQ(world.Get<Component_Tile_Collider>(outside), nullptr);
    EXPECT_EQ(log.Count("stands off the grid"), 1);
}

// Each row lists component names the entity must have and must lack, and its child count; -1 skips
// the child check for the completion marker. A refusal would log Create_Entity_From_Request, so
// that count must stay 0.
TEST_F(Structure_Test, StructuresGetTheirRecordsAndChildren) {
    struct Row {
        const char* what;
        int32_t type;
        std::function<void(Spawn_Request&)> set;
        std::vector<std::string> has;
        std::vector<std::string> lacks;
        int32_t children;
    };
    const std::vector<Row> rows = {
        {"spirit dispenser", Entity_Type::et_spirit_dispenser, nullptr,
         {"Component_Spirit_Dispenser", "Component_Sensor", "Component_Health"}, {}, 0},
        {"golem statue", Entity_Type::et_golem_statue, nullptr, {"Component_Golem_Statue"}, {}, 0},
        {"spawner", Entity_Type::et_skeleton_crystal, nullptr,
         {"Component_Spawner", "Component_Owner", "Component_Sensor"}, {}, 1},
        {"cannon tower", Entity_Type::et_enemy_tower_skeleton_cannon, nullptr,
         {"Component_Weapon_Tower", "Component_Tower_Target", "Component_Light"}, {}, 2},
        {"electric tower", Entity_Type::et_enemy_tower_electricity, nullptr,
         {"Component_Weapon_Tower", "Component_Electricity_Tower"}, {"Component_Tower_Target"}, 4},
        {"shop without health", Entity_Type::et_shop,
         [](Spawn_Request& r) { r.Set_Shop_Params({Shop_Config_Id::shop_axe_golden}); },
         {"Component_Shop", "Component_Damage_Resistance"}, {"Component_Sensor", "Component_Health"}, 0},
        {"portal button", Entity_Type::et_portal_button_1,
         [](Spawn_Request& r) { r.Set_Portal_Button_Params({Portal_Button_Config_Id(0)}); },
         {"Component_Portal_Button", "Component_Sensor", "Component_Hit_Flag"}, {"Component_Health"}, 0},
        {"final boss portal", Entity_Type::et_portal_final_boss, nullptr, {"Component_Final_Boss_Portal"}, {}, 0},
        {"memory stone", Entity_Type::et_memory_stone,
         [](Spawn_Request& r) { r.Set_Memory_Stone_Params({Memory_Stone_Config_Id(0)}); },
         {"Component_Memory_Stone"}, {}, 1},
        {"completion marker", Entity_Type::et_completion_marker,
         [](Spawn_Request& r) { r.Set_Completion_Marker_Params({1}); }, {"Component_Sensor"}, {}, -1},
        {"prisoner", Entity_Type::et_prisoner, [](Spawn_Request& r) { r.Set_Prisoner_Params({2}); },
         {"Component_Prisoner", "Component_Value_Bar", "Component_Particle_Emitter"}, {}, 2},
        {"star system", Entity_Type::et_meta_cosmic_planets_1, nullptr, {"Component_Star_System"}, {}, 0},
        {"god hologram", Entity_Type::et_meta_cosmos_god_1, nullptr, {"Component_Cosmos_God"}, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Log_Capture log;
        // row.set may be null for types built without a payload.
        const Entity_Handle entity = Build(row.type, row.set);
        ASSERT_TRUE(world.Alive(entity));
        const std::set<std::string> names = world.Names_Of(entity);
        for (const std::string& name : row.has) EXPECT_TRUE(names.count(name)) << name;
        for (const std::string& name : row.lacks) EXPECT_FALSE(names.count(name)) << name;
        if (row.children >= 0) {
            EXPECT_EQ(int32_t(world.Children(entity).size()), row.children);
        }
        EXPECT_EQ(log.Count("Create_Entity_From_Request"), 0);
    }
}

// Each bad payload is refused: after Flush the handle is dead and exactly one log line names the
// bad value, such as prisoner kind 4 outside 0 to 3.
TEST_F(Structure_Test, BadPayloadsAndFullKindsAreRefused) {
    struct Row {
        const char* what;
        int32_t type;
        std::function<void(Spawn_Request&)> set;
        const char* line;
    };
    const std::vector<Row> rows = {
        {"prisoner of no kind", Entity_Type::et_prisoner, [](Spawn_Request& r) { r.Set_Prisoner_Params({4}); },
         "minion kind 4 is none of 0 to 3"},
        {"shop of no item", Entity_Type::et_shop, [](Spawn_Request& r) { r.Set_Shop_Params({Shop_Config_Id(99)}); },
         "Shop_Config 99"},
        {"stone of no record", Entity_Type::et_memory_stone,
         [](Spawn_Request& r) { r.Set_Memory_Stone_Params({Memory_Stone_Config_Id(-1)}); }, "Memory_Stone_Config -1"},
        {"criterion past 3", Entity_Type::et_completion_marker,
         [](Spawn_Request& r) { r.Set_Completion_Marker_Params({9}); }, "criterion 9"},
        {"button of no record", Entity_Type::et_portal_button_1,
         [](Spawn_Request& r) { r.Set_Portal_Button_Params({Portal_Button_Config_Id(999)}); },
         "Portal_Button_Config 999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Log_Capture log;
        const Entity_Handle entity = Build(row.type, row.set);
        // Flush processes the spawn queue before Alive is read.
        world.Flush();
        EXPECT_FALSE(world.Alive(entity));
        EXPECT_EQ(log.Count(row.line), 1);
    }
    // One prisoner per level: a second is refused whole.
    Build(Entity_Type::et_prisoner, [](Spawn_Request& r) { r.Set_Prisoner_Params({0}); });
    Log_Capture log;
    // The first prisoner holds the only Component_Prisoner slot, so this one is refused with one
    // storage-full line.
    const Entity_Handle second = Build(Entity_Type::et_prisoner, [](Spawn_Request& r) { r.Set_Prisoner_Params({1}); });
    world.Flush();
    EXPECT_FALSE(world.Alive(second));
    EXPECT_EQ(log.Count("Component_Prisoner, whose storage is full"), 1);
}

// With level_goal 0 and the default spawner payload, the named group is -1, so no Captain_Marker
// is added and the reason is logged once.
TEST_F(Structure_Test, ASpawnerOfCaptainsIsMarkedOnlyWhenItsGroupNamesACaptain) {
    world.sim->parameters->level_goal = 0;
    Log_Capture log;
    // The shipped default names no group: no mark, and the reason is logged.
    const Entity_Handle plain = Build(Entity_Type::et_skeleton_crystal);
    EXPECT_EQ(world.Get<Component_Captain_Marker>(plain), nullptr);
    EXPECT_EQ(log.Count("names group -1, which does not exist; no captain mark"), 1);
}

// ---- Bosses

TEST_F(Structure_Test, EachBossGetsItsRecordCompanionAndParts) {
    // companion says whether building the boss adds exactly one Captain_Marker.
    struct Row {
        int32_t type;
        std::vector<std::string> has;
        std::vector<std::string> lacks;
        int32_t children;
        bool companion;
    };
    const std::vector<Row> rows = {
        {Entity_Type::et_boss_1_skull, {"Component_Boss_1_Skull", "Component_Frame_Hits", "Component_Status_Byte"}, {}, 0, true},
        {Entity_Type::et_boss_2_main, {"Component_Boss_2", "Component_Frame_Hits"}, {}, 3, true},
        {Entity_Type::et_boss_3_main, {"Component_Boss_3", "Component_Boss_Damage_Factors"}, {"Component_Frame_Hits"}, 1, true},
        {Entity_Type::et_boss_4_cube, {"Component_Boss_4", "Component_Shield", "Component_Shield_Links"}, {}, 4, true},
        // The highlight, the eye's body and three beam muzzles.
        {Entity_Type::et_boss_5_main, {"Component_Boss_5", "Component_Looping_Sound"}, {}, 5, true},
        {Entity_Type::et_boss_6_main, {"Component_Boss_6", "Component_Boss_6_Marker"},
         {"Component_Boss_Damage_Factors", "Component_Status_Byte"}, 5, true},
        {Entity_Type::et_boss_sheep, {"Component_Boss_Sheep"}, {"Component_Frame_Hits"}, 0, true},
        {Entity_Type::et_boss_director, {"Component_Boss_Director", "Component_Hit_Flag", "Component_Damage_Resistance"},
         {"Component_Damage_Audiovisual", "Component_Boss_Damage_Factors", "Component_Status_Byte"}, 0, false},
    };
    // All bosses are built into one world, so the marker count is read before each build and
    // compared after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const int32_t markers = int32_t(world.sim->components.Get<Component_Captain_Marker>().Count());
        const Entity_Handle boss = Build(row.type);
        ASSERT_TRUE(world.Alive(boss));
        const std::set<std::string> names = world.Names_Of(boss);
        for (const std::string& name : row.has) EXPECT_TRUE(names.count(name)) << name;
        for (const std::string& name : row.lacks) EXPECT_FALSE(names.count(name)) << name;
        // Only entities parented to the boss count here; boss 2's tentacle parts have no parent,
        // as the next test checks.
        EXPECT_EQ(int32_t(world.Children(boss).size()), row.children);
        // The companion keeps a captain alive while the boss lives.
        EXPECT_EQ(int32_t(world.sim->components.Get<Component_Captain_Marker>().Count()), markers + (row.companion ? 1 : 0));
    }
}

// Builds boss 2 in two worlds seeded 5 and records every tentacle part's sprite and rotation; the
// two runs must match exactly.
TEST_F(Structure_Test, BossTwoGrowsFiveArmsOfTwentyFourSegmentsTheSameForOneSeed) {
    std::vector<std::pair<uint16_t, float>> runs[2];
    for (std::vector<std::pair<uint16_t, float>>& run : runs) {
        Spawn_World again{STRUCTURE_TWEAKS, 5};
        const Entity_Handle boss = again.Build(Make_Request(Entity_Type::et_boss_2_main));
        const Component_Boss_2& record = *again.Get<Component_Boss_2>(boss);
        // The cannon starts with no target point.
        EXPECT_EQ(record.cannon.weapon.target_point, glm::vec3(0.0f));
        for (const Boss_2_Tentacle& arm : record.tentacles)
            for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
                const Component_Sprite* sprite = again.Get<Component_Sprite>(arm.parts[i].entity);
                ASSERT_NE(sprite, nullptr);
                // The last part of each arm uses sprite 1, every other part 2 to 4, and every
                // rotation stays within the 0.2 set in the tweaks.
                if (i == BOSS_2_TENTACLE_PARTS - 1)
                    EXPECT_EQ(sprite->sprite_id, 1);
                else
                    EXPECT_TRUE(sprite->sprite_id >= 2 && sprite->sprite_id <= 4) << sprite->sprite_id;
                EXPECT_LE(std::fabs(sprite->rotation), 0.2f);
                // Parts have no parent entity, so they are not among the boss's children.
                EXPECT_EQ(again.sim->entities->Get_Parent(arm.parts[i].entity), ENTITY_NONE);
                run.emplace_back(sprite->sprite_id, sprite->rotation);
            }
    }
    // Confirms every arm got every part: BOSS_2_TENTACLE_COUNT times BOSS_2_TENTACLE_PARTS pairs.
    ASSERT_EQ(runs[0].size(), size_t(BOSS_2_TENTACLE_COUNT * BOSS_2_TENTACLE_PARTS));
    EXPECT_EQ(runs[0], runs[1]);
}

// Boss 6 adds 1032 living entities in all; each of the 1024 shield pieces is alive with an angle
// in the checked range, and the core is a separate entity typed as boss 6 with health 200.
TEST_F(Structure_Test, BossSixHides1024PiecesAndACoreOfItsOwnType) {
    const int32_t before = world.sim->entities->Alive_Count();
    const Entity_Handle boss = Build(Entity_Type::et_boss_6_main);
    // The boss, its companion, 1024 pieces, the core, the damage area and four muzzles.
    EXPECT_EQ(world.sim->entities->Alive_Count() - before, 1 + 1 + 1024 + 1 + 1 + 4);
    const Component_Boss_6& record = *world.Get<Component_Boss_6>(boss);
    EXPECT_EQ(world.sim->components.Get<Component_Shield_Piece>().Count(), 1024u);
    for (const Boss_6_Shield_Piece& piece : record.pieces) {
        EXPECT_TRUE(world.Alive(piece.entity));
        EXPECT_TRUE(piece.angle >= 0.0f && piece.angle < 6.2831855f);
    }
    EXPECT_EQ(world.Get<Component_Entity_Type>(record.shield_core)->type, Entity_Type::et_boss_6_main);
    EXPECT_EQ(world.Get<Component_Health>(record.shield_core)->health, 200.0f);
    // The shout uses boss 6's speech balloon style.
    EXPECT_EQ(record.shout.style, int32_t(Speech_Balloon_Style_Config_Id::boss_6));
}

// Fills the entity pool until only a margin is free, then checks that boss 6 is refused with one
// log line and without a single entity created.
TEST_F(Structure_Test, ABossWithoutRoomIsRefusedBeforeAnythingIsBuilt) {
    // Too few free entities for boss 6's shell.
    std::vector<Entity_Handle> filler;
    while (world.sim->entities->Alive_Count() < 8192 - 1000) filler.push_back(world.sim->entities->Create());
    Log_Capture log;
    const int32_t before = world.sim->entities->Alive_Count();
    const Entity_Handle boss = Build(Entity_Type::et_boss_6_main);
    world.Flush();
    EXPECT_FALSE(world.Alive(boss));
    // An unchanged alive count shows the refusal comes before any part is made.
    EXPECT_EQ(world.sim->entities->Alive_Count(), before);
    EXPECT_EQ(log.Count("more entities"), 1);
    // The filler is destroyed through the spawn queue and flushed, so the boss 3 checks below have
    // room.
    for (const Entity_Handle entity : filler) world.sim->spawn_queue->Post_Destroy(entity);
    world.Flush();
    // A second boss of one kind finds its record's one slot taken.
    Build(Entity_Type::et_boss_3_main);
    Log_Capture second;
    // Boss 3's record has one slot, taken by the first build, so this one is refused with a
    // storage-full line.
    const Entity_Handle again = Build(Entity_Type::et_boss_3_main);
    world.Flush();
    EXPECT_FALSE(world.Alive(again));
    EXPECT_EQ(second.Count("Component_Boss_3, whose storage is full"), 1);
}

}  // namespace
