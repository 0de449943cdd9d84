-- "Solo: Master Quest - Castle 1": the road to the castle, its gatehouse, an
-- outer court of marble and the inner hall where the captain holds out. Signs
-- on the way tell the story of the quest.
return {
    picture = [[
########################################
#::::::................................#
#::PP::..a....T..........R.........T...#
#::PP::........ee...........ee.........#
#::::::........ee...........ee.........#
#pppppppppppppppppppppp................#
#...................pp..b..............#
#..T................pp.............T...#
#......WWWWWWWWWWWWGGWWWWWWWWWWWW......#
#......WmmmmmmmmmmmppmmmmmmmmmmmW......#
#......Wm11........pp........22mW......#
#......Wm11........pp........22mW......#
#......Wm......F...pp...F......mW..R...#
#..R...Wm..........pp..........mW......#
#......Wm....WWWWWWGGWWWWWW....mW......#
#......Wm....WyyyyyyyyyyyyW....mW......#
#......Wm33..Wy..........yW..44mW......#
#......Wm33..Wy.5555.....yW..44mW......#
#......Wm....Wy.5555.....yW....mW......#
#......Wm....Wy........c.yW....mW......#
#......Wm....WyyyyyyyyyyyyW....mW......#
#......Wm....WWWWWWWWWWWWWW....mW......#
#......WmmmmmmmmmmmmmmmmmmmmmmmmW..T...#
#......WWWWWWWWWWWWWWWWWWWWWWWWWW......#
#......................................#
#....T........ee.........R......ee.....#
#.............ee................ee.....#
#......................................#
#..R.............T.................T...#
#......................................#
#......................................#
########################################
]],
    legend = {
        p = { terrain = "paving_1" },
        m = { terrain = "marble" },
        y = { terrain = "paving_2" },
        W = { wall = "castle" },
        G = { gate = "castle_gate", terrain = "paving_1" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
        F = { entity = "flag_standard_banner", terrain = "marble" },
        a = { entity = "sign", name = "id_sign_master_quest_castle_1_1" },
        b = { entity = "sign", name = "id_sign_master_quest_castle_1_2" },
        c = { entity = "sign", name = "id_sign_master_quest_castle_1_3", terrain = "paving_2" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_knight", terrain = "marble", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "marble", army = 1 },
        ["3"] = { group = "tier_1_skellington_melee", terrain = "marble", army = 1 },
        ["4"] = { group = "tier_1_skellington_mage", terrain = "marble", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "paving_2", army = 1 },
    },
}
