-- "Solo: Fortress (small)": a square fortress in the middle of a meadow, its
-- captain behind two gates, patrols outside the walls.
return {
    picture = [[
################################
#..............................#
#.::::......T.........R....T...#
#.:PP:.........................#
#.:PP:...ee..........ee........#
#.::::...ee..........ee........#
#..............................#
#....T.....############+#....T.#
#..........#pppppppppppp#......#
#..R.......#p11......22p#......#
#..........#p11......22p#......#
#..........#p....FF....p#..R...#
#..........+p....FF....p#......#
#...22.....#p..........p#......#
#...22.....#pppp+ppppppp#......#
#..........#####.########......#
#..........#pp.....pp...#......#
#....T.....#p..5555....p+......#
#..........#p..5555....p#..T...#
#..........#pppppppppppp#......#
#..........##############......#
#..............................#
#...ee..............T...ee.....#
#...ee....R.............ee.....#
#..............................#
#..T.........gg.........R......#
#............gg..........33....#
#.....T..................33....#
#..............................#
#.......R..........T...........#
#..............................#
################################
]],
    legend = {
        p = { terrain = "paving_1" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
        F = { entity = "flag_standard_mega", terrain = "paving_1" },
        g = { terrain = "grass_2" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", terrain = "paving_1", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "paving_1", army = 1 },
        ["3"] = { group = "tier_1_skellington_dog", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "paving_1", army = 1 },
    },
}
