-- "Solo: Monstery Captains A": the corruption has spread over a valley; two
-- captains lead their broods from monstery nests east and west.
return {
    picture = [[
################################
#..............................#
#.::::......B.........B........#
#.:PP:.........................#
#.:PP:....ee..........ee.......#
#.::::....ee..........ee.......#
#..............................#
#....cccccc..........cccccc....#
#...ccMMMMcc........ccMMMMcc...#
#...cM5555Mc...L....cM6666Mc...#
#...cM5555Mc........cM6666Mc...#
#...cc....cc........cc....cc...#
#....cccccc..........cccccc....#
#..............cc..............#
#..T..11......cccc......22..T..#
#.....11.....ccTcc......22.....#
#..............cc..............#
#......ee...............ee.....#
#......ee..B.........B..ee.....#
#..............................#
#....ccc..........L......ccc...#
#...ccccc...............ccccc..#
#...cc33c.....11........c44cc..#
#...cc33c.....11........c44cc..#
#...ccccc...............ccccc..#
#..............................#
#.....B.......ee.......B.......#
#.............ee...............#
#..L.....................L.....#
#..........T.......T...........#
#..............................#
################################
]],
    legend = {
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        B = { entity = "bush_monster" },
        L = { entity = "light_monstery_yellow" },
        T = { entity = "tree_medium_monstery" },
        e = { enemy = true, army = 3 },
        ["1"] = { group = "tier_1_bombshroom", army = 3 },
        ["2"] = { group = "tier_1_shockblob", army = 3 },
        ["3"] = { group = "tier_1_skellington_fire_bomber", terrain = "corrupt", army = 1 },
        ["4"] = { group = "tier_1_witch", terrain = "corrupt", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee_turbo", terrain = "corrupt", army = 1 },
        ["6"] = { group = "tier_1_skellington_captain_bomber", terrain = "corrupt", army = 2 },
    },
}
