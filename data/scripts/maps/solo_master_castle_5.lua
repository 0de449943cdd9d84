-- "Solo: Master Quest - Castle 5": the golden palace. Three rings of walls,
-- each with its gate in line, lead to the throne room where the emperor and
-- his captains make their stand.
return {
    picture = [[
################################################
#....................::::::....................#
#..T.................:::PP:................T...#
#....................:::PP:....................#
#......ee............::::::............ee......#
#......ee....a.........pp..............ee......#
#......................pp............R.........#
#..R...................pp......................#
#..WWWWWWWWWWWWWWWWWWWGGWWWWWWWWWWWWWWWWWWWWW..#
#..WmmmmmmmmmmmmmmmmmmppmmmmmmmmmmmmmmmmmmmmW..#
#..Wm11mmmmmmmmmmmmmmmppmmmmmmmmmmmmmmmmm22mW..#
#..Wm11mmmmmFmmmmmmmmmppmmmmmmmmmmFmmmmmm22mW..#
#..WmmmmmmmmmmmmmmmmmmppmmmmmmmmmmmmmmmmmmmmW..#
#..WmmmmYYYYYYYYYYYYYYGGYYYYYYYYYYYYYYYYmmmmW..#
#..WmmmmYqqqqqqqqqqqqqppqqqqqqqqqqqqqqqYmmmmW..#
#..WmmmmYq33qqqqqqqqqqppqqqqqqqqqqqq44qYmmmmW..#
#..WmmmmYq33qqqqqqqqqqppqqqqqqqqqqqq44qYmmmmW..#
#..WmmmmYqqqqqqYYYYYYYGGYYYYYYqqqqqqqqqYmmmmW..#
#..WmmmmYqqqqqqYmmmmmmppmmmmmYqqqqqqqqqYmmmmW..#
#..WmmmmYqqqqqqYm66mmmppmmm66Yqqqqqqqq.YmmmmW..#
#..WmmmmYqqqqqqYm66mmmppmmm66Yqqqqqqqq.YmmmmW..#
#..WmmmmYqqqqqqYmmmmm888888mmYqqqqqqqqqYmmmmW..#
#..WmmmmYqqqqqqYmmmmm888888mmYqqqqqqqqqYmmmmW..#
#..WmmmmYqqqqqqYmmmmmmmbmmmmmYqqqqqqqqqYmmmmW..#
#..WmmmmYqqqqqqYYYYYYYYYYYYYYYqqqqqqqqqYmmmmW..#
#..WmmmmYqq77qqqqqqqqqqqqqqqqqqqqqq77qqYmmmmW..#
#..WmmmmYqq77qqqqqqqqqqqqqqqqqqqqqq77qqYmmmmW..#
#..WmmmmYqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqYmmmmW..#
#..WmmmmYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYmmmmW..#
#..WmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmW..#
#..Wmm99mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm99mmW..#
#..Wmm99mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm99mmW..#
#..WmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmW..#
#..WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW..#
#..............................................#
#....T...................................T.....#
#..............................................#
#........ee........................ee..........#
#........ee............R...........ee..........#
#..............................................#
#..R......................................R....#
#..............................................#
#......T.............................T.........#
################################################
]],
    legend = {
        p = { terrain = "paving_1" },
        m = { terrain = "marble" },
        q = { terrain = "paving_2" },
        W = { wall = "castle" },
        Y = { wall = "castle_golden" },
        G = { gate = "castle_gate", terrain = "paving_1" },
        T = { entity = "tree_huge" },
        R = { entity = "rock" },
        F = { entity = "flag_standard_mega", terrain = "marble" },
        a = { entity = "sign", name = "id_sign_master_quest_castle_5_1" },
        b = { entity = "sign", name = "id_sign_master_quest_castle_5_2", terrain = "marble" },
        e = { enemy = true, army = 3 },
        ["1"] = { group = "tier_1_skellington_knight", terrain = "marble", army = 1 },
        ["2"] = { group = "tier_1_skellington_knight", terrain = "marble", army = 1 },
        ["3"] = { group = "tier_1_skellington_mage", terrain = "paving_2", army = 1 },
        ["4"] = { group = "tier_1_skellington_mage", terrain = "paving_2", army = 1 },
        ["6"] = { group = "tier_1_skellington_captain_shooter", terrain = "marble", army = 2 },
        ["7"] = { group = "tier_1_skellington_fire_bomber", terrain = "paving_2", army = 1 },
        ["8"] = { group = "tier_1_skellington_emperor", terrain = "marble", army = 2 },
        ["9"] = { group = "tier_1_skellington_captain_melee_turbo", terrain = "marble", army = 1 },
    },
}
