-- "Solo: Cemetery": an old walled cemetery at night: rows of graves, lamps and
-- statues, a sarcophagus hall in the north where the captain stirs.
return {
    picture = [[
################################
#..............................#
#..T.....#########+#######...T.#
#........#ddddddddddddddd#.....#
#........#dSd..55555..dSd#.....#
#........#ddd..55555..ddd#.....#
#..R.....#ddddddddddddddd#.....#
#........#####ddddd#######.....#
#.............ddddd............#
#...G.G.G.G...ddddd...G.G.G.G..#
#.............ddddd............#
#...G.G.G.G...dd11d...G.G.G.G..#
#......ee.....dd11d.....ee.....#
#...G.Gee.G...ddddd...G.Gee.G..#
#.............ddddd............#
#..L..........ddddd.........L..#
#...G.G.G.G...ddddd...G.G.G.G..#
#.............ddddd............#
#...G.G.G.G...ddddd...G.G.G.G..#
#......22.....ddddd.....33.....#
#......22.....ddddd.....33.....#
#...T.........ddddd.........T..#
#.............ddddd............#
#.....L.......ddddd.......L....#
#.........ee..ddddd..ee........#
#.........ee..ddddd..ee........#
#.............ddddd............#
#.....::::....ddddd............#
#.....:PP:.....................#
#.....:PP:.........R.......T...#
#.....::::.....................#
################################
]],
    legend = {
        d = { terrain = "dirt" },
        G = { entity = { "grave", "grave", "grave", "bones" } },
        S = { entity = "skellington_statue", terrain = "dirt" },
        L = { entity = "graveyard_lamp" },
        T = { entity = "tree_dead" },
        R = { entity = "rock_skull" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", terrain = "dirt", army = 1 },
        ["2"] = { group = "tier_1_skellington_dog", army = 2 },
        ["3"] = { group = "tier_1_skellington_mage", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_bomber", terrain = "dirt", army = 1 },
    },
}
