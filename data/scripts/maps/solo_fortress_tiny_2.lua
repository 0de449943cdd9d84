-- "Solo: Fortress (tiny 2)": two small walled yards joined by a gate, archers
-- on the walls' side and a captain in the inner yard.
return {
    picture = [[
########################
#......................#
#..T.........R.........#
#.....#######+######...#
#.....#pp.....#....#...#
#.ee..#p11....+.55.#...#
#.ee..#p11....#.55.#.T.#
#.....+pp.....#....#...#
#.....#.......#.22.#...#
#..R..#.......#.22.#...#
#.....####+#########...#
#......................#
#..T.......ee..........#
#..........ee......T...#
#......................#
#...::::...............#
#...:PP:.....R.....ee..#
#...:PP:...........ee..#
#...::::...............#
#..........T...........#
#......................#
#..R..............T....#
#......................#
########################
]],
    legend = {
        p = { terrain = "paving_2" },
        T = { entity = { "tree_medium", "tree_dead" } },
        R = { entity = "rock_square" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_knight", terrain = "paving_2", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", army = 1 },
    },
}
