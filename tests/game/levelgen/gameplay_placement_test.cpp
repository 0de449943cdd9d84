// Gameplay entities of a level: the free entities and the cells they take, the
// pairing of enemy groups with spawn areas, spawner placeholders made into
// spawners, and the story characters and portals the player's progress keeps.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/gameplay_placement.h"
#include "game/levelgen/generation_random.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_entity_type.h"
#include "support/log_capture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Describes a 32 by 24 cell level whose 33 by 25 corners all sit at 2, with one occupied position,
// an empty painted mask and the player at (4.5, 4.5). The fixed list collects the cells the placer
// reserves, as the first test expects.
struct Ground_Fixture {
    glm::ivec2 size{32, 24};
    std::vector<glm::vec2> occupied;
    Cell_Grid<int8_t> heights{33, 25, 2};
    Cell_Mask_64 painted;
    glm::vec2 player{4.5f, 4.5f};
    bool has_player = true;
    std::vector<Rect2DI> fixed;

    // The ground holds pointers into the fixture, so the fixture must outlive the call. Each call
    // starts a fresh level stream from the seed, and has_player set to false passes no player
    // spawn.
    std::vector<Placed_Entity> Place(const Free_Entity_Rules& rules, int32_t seed) {
        Free_Entity_Ground ground;
        ground.size = size;
        ground.occupied = &occupied;
        ground.corner_heights = &heights;
        ground.painted = &painted;
        ground.player_spawn = has_player ? &player : nullptr;
        Random_Generator stream = Make_Level_Stream(seed);
        std::vector<Placed_Entity> out;
        Generate_Free_Gameplay_Entities(ground, rules, fixed, stream, out);
        return out;
    }
};

// Asks for every optional entity; the first test expects all six, the dispenser included, for each
// of its 30 seeds.
Free_Entity_Rules Everything() {
    Free_Entity_Rules rules;
    rules.prisoner_id = Minion_Id::archer;
    rules.spawn_healing = Spawn_Probability::always;
    rules.spawn_chest = Spawn_Probability::always;
    rules.spawn_golem = Spawn_Probability::always;
    rules.spawn_spirit_dispenser = Spawn_Probability::default_sp;
    rules.spawn_escaper = true;
    rules.last_level_of_sequence = true;
    return rules;
}

int32_t Count_Kind(const std::vector<Placed_Entity>& placed, int32_t kind) {
    return int32_t(std::count_if(placed.begin(), placed.end(), [&](const Placed_Entity& p) { return p.kind == kind; }));
}

}  // namespace

TEST(Free_Gameplay_Entities, All_Six_In_Order_On_Free_Dry_Cells_Away_From_The_Player) {
    for (int32_t seed = 0; seed < 30; ++seed) {
        Ground_Fixture level;
        // Setting corners 20 to 28 by 14 to 20 to -2 gives a wet corner to cells 19 to 28 by 13 to
        // 20, since cell (x,y) has corners x to x+1 by y to y+1. That block is the wet test below.
        level.occupied = {{10.5f, 10.5f}};
        for (int32_t y = 14; y <= 20; ++y)
            for (int32_t x = 20; x <= 28; ++x) level.heights.At(x, y) = -2;
        const std::vector<Placed_Entity> placed = level.Place(Everything(), seed);
        const std::vector<int32_t> order = {Entity_Type::et_prisoner, Entity_Type::et_shop, Entity_Type::et_loot_chest,
                                            Entity_Type::et_golem_statue, Entity_Type::et_spirit_dispenser,
                                            Entity_Type::et_unit_escaper};
        ASSERT_EQ(placed.size(), order.size()) << seed;
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(placed[i].kind, order[i]) << seed;
        // The prisoner carries the minion id from the rules as its param.
        EXPECT_EQ(placed[0].param, int32_t(Minion_Id::archer));
        EXPECT_EQ(level.fixed.size(), size_t(3)) << "prisoner, shop and dispenser reserve their cells";
        std::set<std::pair<int, int>> cells;
        for (const Placed_Entity& p : placed) {
            const glm::ivec2 c(int32_t(p.position.x), int32_t(p.position.y));
            // insert fails on a repeat, so no two entities may share a cell.
            EXPECT_TRUE(cells.insert({c.x, c.y}).second);
            EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x < 31 && c.y < 23) << "never on the outer ring";
            // The occupied spot at (10.5, 10.5) is cell (10,10), and the cells one to either side
            // of it are refused as well.
            EXPECT_FALSE(c.x >= 9 && c.x <= 11 && c.y >= 9 && c.y <= 11) << "nor beside another spawn";
            auto wet = [](int x, int y) { return x >= 19 && x <= 28 && y >= 13 && y <= 20; };
            EXPECT_FALSE(wet(c.x, c.y) || wet(c.x - 1, c.y) || wet(c.x + 1, c.y) || wet(c.x, c.y - 1) || wet(c.x, c.y + 1))
                << "nor in or beside the water";
            const glm::vec2 d = glm::vec2(p.position) - level.player;
            // Positions are measured from the player point, so on this level every entity must be
            // at least 9 units away.
            EXPECT_GE(d.x * d.x + d.y * d.y, 9.0f * 9.0f) << "kept clear of the player's start while there is room";
            // Each position sits at a cell centre, half a cell past the cell's corner.
            EXPECT_EQ(p.position.x - float(c.x), 0.5f);
        }
    }
}

TEST(Free_Gameplay_Entities, A_Default_Chest_Comes_In_About_Sixty_Two_Of_A_Hundred_Seeds) {
    int32_t chests = 0;
    for (int32_t seed = 0; seed < 100; ++seed) {
        Free_Entity_Rules rules;
        rules.spawn_chest = Spawn_Probability::default_sp;
        Ground_Fixture level;
        chests += Count_Kind(level.Place(rules, seed), Entity_Type::et_loot_chest);
    }
    // Between 50 and 74 of the 100 seeds, twelve either side of the 62 in the name, leaves room
    // for chance across seeds.
    EXPECT_GE(chests, 50);
    EXPECT_LE(chests, 74);
}

TEST(Free_Gameplay_Entities, What_The_Rules_Ask_For) {
    struct Case {
        const char* name;
        Free_Entity_Rules rules;
        int32_t prisoners, shops, escapers;
    };
    Free_Entity_Rules saved = Everything();
    saved.prisoner_saved = true;
    Free_Entity_Rules no_minion = Everything();
    no_minion.prisoner_id = Minion_Id::NONE;
    Free_Entity_Rules caught = Everything();
    caught.escapers_caught = 1;
    Free_Entity_Rules no_shop = Everything();
    no_shop.spawn_healing = Spawn_Probability::none;
    // Each case turns off one entity, by a saved prisoner, no minion id, an escaper caught once or
    // no healing. Only that entity's count falls to 0, and the others stay at 1.
    const Case CASES[] = {
        {"everything", Everything(), 1, 1, 1},
        {"the prisoner was saved", saved, 0, 1, 1},
        {"no prisoner on this level", no_minion, 0, 1, 1},
        {"the escaper was caught before", caught, 1, 1, 0},
        {"no healing shop", no_shop, 1, 0, 1},
    };
    for (const Case& c : CASES) {
        Ground_Fixture level;
        const std::vector<Placed_Entity> placed = level.Place(c.rules, 5);
        EXPECT_EQ(Count_Kind(placed, Entity_Type::et_prisoner), c.prisoners) << c.name;
        EXPECT_EQ(Count_Kind(placed, Entity_Type::et_shop), c.shops) << c.name;
        EXPECT_EQ(Count_Kind(placed, Entity_Type::et_unit_escaper), c.escapers) << c.name;
    }
}

TEST(Free_Gameplay_Entities, A_Level_Without_Room_Warns_Once_Per_Entity) {
    Ground_Fixture level;
    // Two by two cells all lie on the outer ring, so no entity finds a cell and each of the six
    // requests warns once.
    level.size = {2, 2};  // all outer ring
    level.has_player = false;
    Log_Capture log;
    EXPECT_TRUE(level.Place(Everything(), 1).empty());
    EXPECT_EQ(log.Count("WARNING: Generate_Free_Gameplay_Entities: Failed to place entity"), 6);
    EXPECT_TRUE(log.Contains("Failed to place entity 195!"));  // the prisoner
}

TEST(Enemy_Groups, Each_Group_Gets_Its_Own_Spawn_Area_Until_They_Run_Out) {
    // Four group ids meet two spawn areas. Id 999 is rejected with a log line, and of the three
    // left one finds no area, so two placements come out.
    const Group_Spawn_Config_Id groups[] = {Group_Spawn_Config_Id(30), Group_Spawn_Config_Id(31),
                                            Group_Spawn_Config_Id(999), Group_Spawn_Config_Id(33)};
    std::vector<Enemy_Group_Candidate> candidates = {{1.0f, 2.0f, 1}, {5.0f, 6.0f, 0}};
    std::vector<Enemy_Group_Placement> placements;
    Random_Generator stream(7u);
    Log_Capture log;
    Pair_Enemy_Groups(groups, 4, candidates, stream, placements, "Fight: Generic");
    ASSERT_EQ(placements.size(), size_t(2));
    // Used spawn areas are removed from the list, so it ends empty.
    EXPECT_TRUE(candidates.empty());
    EXPECT_NE(placements[0].x, placements[1].x);
    EXPECT_NE(placements[0].group, placements[1].group);
    for (const Enemy_Group_Placement& p : placements) {
        // Each placement keeps the army of its area; the candidate at x = 1 has 1 as its third
        // field.
        EXPECT_EQ(p.army, p.x == 1.0f ? 1 : 0);
        EXPECT_NE(int32_t(p.group), 999);
    }
    EXPECT_TRUE(log.Contains("map \"Fight: Generic\" names group 999, which is no group"));
    EXPECT_TRUE(log.Contains("no spawn area left for 1 of its groups"));

    // No groups, no draws; the areas are used up all the same.
    std::vector<Enemy_Group_Candidate> unused = {{1.0f, 1.0f, 0}};
    Random_Generator idle(7u), reference(7u);
    Pair_Enemy_Groups(nullptr, 0, unused, idle, placements, "Level Entry");
    EXPECT_TRUE(unused.empty());
    // With no groups nothing is drawn, so the stream's state still matches a fresh stream of the
    // same seed.
    EXPECT_EQ(idle.state, reference.state);
}

TEST(Map_Spawners, Placeholders_Take_The_Commands_Spawners_In_Shuffled_Order) {
    const Spawner_Config_Id ids[] = {Spawner_Config_Id::spider_nest, Spawner_Config_Id::glowy_spammer};
    std::set<std::vector<int32_t>> outcomes;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::vector<int32_t> kinds = {Entity_Type::et_rock, Entity_Type::et_spawner_generic, Entity_Type::et_spawner_generic,
                                      Entity_Type::et_bush, Entity_Type::et_spawner_generic};
        Random_Generator stream(seed);
        // Three generic placeholders, at places 1, 2 and 4, get two spawner ids, and the other
        // kinds are left alone.
        Assign_Map_Spawners(kinds, ids, 2, stream);
        EXPECT_EQ(kinds[0], Entity_Type::et_rock);
        EXPECT_EQ(kinds[3], Entity_Type::et_bush);
        std::vector<int32_t> spawners = {kinds[1], kinds[2], kinds[4]};
        EXPECT_EQ(std::count(spawners.begin(), spawners.end(), -1), 1) << "three places, two spawners";
        EXPECT_EQ(std::count(spawners.begin(), spawners.end(), int32_t(Entity_Type::et_spider_nest)), 1);
        EXPECT_EQ(std::count(spawners.begin(), spawners.end(), int32_t(Entity_Type::et_glowy_spammer)), 1);
        outcomes.insert(spawners);
    }
    // Three places for the empty slot times two orders of the spawners make six arrangements, and
    // 40 seeds must show all of them.
    EXPECT_EQ(outcomes.size(), size_t(6)) << "every arrangement comes up";

    // An id that names no spawner leaves its place empty rather than making kind -1 reach the factory.
    const Spawner_Config_Id bad[] = {Spawner_Config_Id(12)};
    std::vector<int32_t> one = {Entity_Type::et_spawner_generic};
    Random_Generator stream(3u);
    Log_Capture log;
    Assign_Map_Spawners(one, bad, 1, stream);
    EXPECT_EQ(one[0], -1);
    EXPECT_TRUE(log.Contains("1 spawner ids name no spawner"));
    EXPECT_EQ(Spawner_Entity_Kind(0), Entity_Type::et_skeleton_crystal);
    EXPECT_EQ(Spawner_Entity_Kind(11), Entity_Type::et_glowy_spammer);
    EXPECT_EQ(Spawner_Entity_Kind(-1), -1);
}

TEST(Story_Spawns, Progress_Decides_Who_Stays) {
    struct Case {
        const char* name;
        int32_t kind;
        Meta_Level_Id level;
        Story_Progress progress;
        bool kept;
    };
    // The three flags are set one at a time, in field order, to name the progress states; fresh
    // has none set.
    const Story_Progress fresh{}, masters{true, false, false}, boss_4{false, true, false}, met{false, false, true};
    // The meta god and the final portal swap on the first flag. The Moolama is dropped only where
    // it has an appearance and has been met, but stays at the ending. The bird stays in worlds
    // before the second flag, in hubs after it, and at the ending after it.
    const Case CASES[] = {
        {"the meta god before the master quests", Entity_Type::et_story_meta_god, Meta_Level_Id::hub_1, fresh, true},
        {"the meta god after them", Entity_Type::et_story_meta_god, Meta_Level_Id::hub_1, masters, false},
        {"the final portal before the master quests", Entity_Type::et_portal_final_boss, Meta_Level_Id::hub_3, fresh, false},
        {"the final portal after them", Entity_Type::et_portal_final_boss, Meta_Level_Id::hub_3, masters, true},
        {"the Moolama not met yet", Entity_Type::et_story_moolama, Meta_Level_Id::weaponsmith, fresh, true},
        {"the Moolama met here", Entity_Type::et_story_moolama, Meta_Level_Id::weaponsmith, met, false},
        {"the Moolama at the ending", Entity_Type::et_story_moolama, Meta_Level_Id::game_ending, met, true},
        {"the Moolama where it has no appearance", Entity_Type::et_story_moolama, Meta_Level_Id::storage_room, met, true},
        {"the bird in a world before boss 4", Entity_Type::et_story_shady_bird, Meta_Level_Id::world_2, fresh, true},
        {"the bird in a hub before boss 4", Entity_Type::et_story_shady_bird, Meta_Level_Id::hub_2, fresh, false},
        {"the bird in a world after boss 4", Entity_Type::et_story_shady_bird, Meta_Level_Id::world_2, boss_4, false},
        {"the bird in a hub after boss 4", Entity_Type::et_story_shady_bird, Meta_Level_Id::hub_2, boss_4, true},
        {"the bird at the ending", Entity_Type::et_story_shady_bird, Meta_Level_Id::game_ending, boss_4, true},
        {"anyone else", Entity_Type::et_story_frogsy, Meta_Level_Id::hub_1, masters, true},
    };
    for (const Case& c : CASES) EXPECT_EQ(Keep_Level_Spawn(c.kind, int32_t(c.level), c.progress), c.kept) << c.name;

    // world_4 and hub_1 have Moolama appearances with the dialogue groups shown, while hub_2 has
    // none and gets null.
    ASSERT_NE(Find_Moolama_Appearance(Meta_Level_Id::world_4), nullptr);
    EXPECT_EQ(Find_Moolama_Appearance(Meta_Level_Id::world_4)->dialogue_group, 58);
    EXPECT_EQ(Find_Moolama_Appearance(Meta_Level_Id::hub_1)->dialogue_group, 55);
    EXPECT_EQ(Find_Moolama_Appearance(Meta_Level_Id::hub_2), nullptr);

    // A dropped spawn takes the last one's place, which is looked at in turn.
    std::vector<int32_t> kinds = {Entity_Type::et_story_meta_god, Entity_Type::et_rock, Entity_Type::et_bush,
                                  Entity_Type::et_portal_final_boss, Entity_Type::et_story_meta_god};
    // The god at place 0 is dropped and the last god takes its place; that god is checked again
    // and dropped too. The portal then moves to place 0 and stays, as the first flag allows it,
    // and rock and bush stay, so order is not kept. The lambda gives each element's kind, which
    // here is the element itself.
    Drop_Ruled_Out_Spawns(kinds, [](int32_t k) { return k; }, int32_t(Meta_Level_Id::hub_1), masters);
    EXPECT_EQ(kinds, (std::vector<int32_t>{Entity_Type::et_portal_final_boss, Entity_Type::et_rock, Entity_Type::et_bush}));
}
