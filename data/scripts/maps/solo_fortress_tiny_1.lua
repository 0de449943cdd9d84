-- "Solo: Fortress (tiny 1)": a small walled fort on a hill, gates north and
-- south, a captain in its yard.
return {
    picture = [[
########################
#......................#
#.::::......T......R...#
#.:PP:.................#
#.:PP:....###+###......#
#.::::....#.....#...T..#
#.........#.11..#......#
#...ee....#.11..#..ee..#
#...ee....+pppp.+..ee..#
#.........#.55..#......#
#..T......#.55..#......#
#.........#.....#......#
#.........###+###..R...#
#......................#
#...22........T........#
#...22.................#
#..........ee..........#
#..R.......ee......T...#
#......................#
#....T.................#
#..............R.......#
#......................#
#.....T.........T......#
########################
]],
    legend = {
        p = { terrain = "paving_1" },
        T = { entity = "tree_medium" },
        R = { entity = "rock" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", terrain = "paving_1", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "paving_1", army = 1 },
    },
}
