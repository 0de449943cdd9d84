-- "Solo: Master Quest - Castle 2": a castle in a moat with one bridge; the
-- garrison fills the outer court, the captain waits in the keep.
return {
    picture = [[
########################################
#::::::................................#
#::PP::......T.........R..........T....#
#::PP::................................#
#::::::........ee..........ee..........#
#....T.........ee..........ee....R.....#
#......................................#
#....~~~~~~~~~~~~~~pp~~~~~~~~~~~~~.....#
#...~~~~~~~~~~~~~~~pp~~~~~~~~~~~~~~....#
#...~~WWWWWWWWWWWWWGGWWWWWWWWWWW~~~....#
#...~~WmmmmmmmmmmmmppmmmmmmmmmmW~~~....#
#...~~Wm11.........pp......22mmW~~~....#
#...~~Wm11....F....pp...F..22mmW~~~....#
#...~~Wm...........pp........mmW~~~....#
#..T~~Wm.....WWWWWWGGWWWWW...mmW~~~....#
#...~~Wm33...WpppppppppppW...mmW~~~..T.#
#...~~Wm33...Wp.........pW.44mmW~~~....#
#...~~Wm.....Wp.5555....pW.44mmW~~~....#
#...~~Wm.....Wp.5555....pW...mmW~~~....#
#...~~Wm.....Wp..c......pW...mmW~~~....#
#...~~Wm.....WpppppppppppW...mmW~~~....#
#...~~Wm.....WWWWWWWWWWWWW...mmW~~~....#
#...~~WmmmmmmmmmmmmmmmmmmmmmmmmW~~~....#
#...~~WWWWWWWWWWWWWWWWWWWWWWWWWW~~~....#
#...~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~....#
#....~~~~~~~~~~~~~~~~~~~~~~~~~~~~~.....#
#......................................#
#..R............T............R.........#
#......................................#
#....ee..........................ee....#
#....ee.......R............T.....ee....#
#......................................#
#..T.................................T.#
#......................................#
#..............R..........T............#
#......................................#
#...T.............................R....#
#......................................#
#......................................#
########################################
]],
    legend = {
        p = { terrain = "paving_1" },
        m = { terrain = "marble" },
        W = { wall = "castle" },
        G = { gate = "castle_gate", terrain = "paving_1" },
        T = { entity = { "tree_medium", "tree_huge" } },
        R = { entity = { "rock", "bush" } },
        F = { entity = "flag_standard_banner" },
        c = { entity = "flag_standard_mega" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_knight", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "marble", army = 1 },
        ["3"] = { group = "tier_1_skellington_fire_bomber", army = 1 },
        ["4"] = { group = "tier_1_skellington_mage", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", army = 1 },
    },
}
