-- "Solo: Master Quest - Castle 4": a walled town of wooden houses below the
-- castle's great wall; inside, a court of marble and the emperor's hall.
return {
    picture = [[
################################################
#::::::........................................#
#::PP::..a.....T...........R.......T...........#
#::PP::........................................#
#::::::.......ee..................ee........T..#
#rrrrrrrrrrrrrrrrrrrrrrrr.........ee...........#
#rrrrrrrrrrrrrrrrrrrrrrrr......................#
#.................wwwrrwww.....................#
#..wwww...........w11rr11w.......wwww..........#
#..w22w...........w11rr11w.......w33w..........#
#..w22w...........wwbrrwww.......w33w......R...#
#..w.ww..............rr..........w.ww..........#
#....................rr........................#
#....T.........ee....rr....ee..................#
#..............ee....rr....ee........T.........#
#....................rr........................#
#WWWWWWWWWWWWWWWWWWWWGGWWWWWWWWWWWWWWWWWWWWW...#
#mmmmmmmmmmmmmmmmmmmmppmmmmmmmmmmmmmmmmmmmmW...#
#mm44mmmmmmmmmmmmmmmmppmmmmmmmmmmmmmmmm55mmW...#
#mm44mmmmFmmmmmmmmmmmppmmmmmmmmmFmmmmmm55mmW...#
#mmmmmmmmmmmmWWWWWWWWGGWWWWWWWWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmWyyyyyyyppyyyyyyyWmmmmmmmmmmmmW...#
#mm66mmmmmmmmWy......pp......yWmmmmmmm77mmmW...#
#mm66mmmmmmmmWy......pp......yWmmmmmmm77mmmW.T.#
#mmmmmmmmmmmmWy..88888888....yWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmWy..88888888....yWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmWy...c..........yWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmWyyyyyyyyyyyyyyyyWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmWWWWWWWWWWWWWWWWWWmmmmmmmmmmmmW...#
#mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmW...#
#WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW...#
#..............................................#
#...T............R...................T.........#
#..............................................#
#....ee..................ee................ee..#
#....ee..................ee................ee..#
#..............................................#
#..R.............T................R............#
#..............................................#
################################################
]],
    legend = {
        r = { terrain = "road" },
        p = { terrain = "paving_1" },
        m = { terrain = "marble" },
        y = { terrain = "paving_2" },
        w = { wall = "wooden" },
        W = { wall = "castle" },
        G = { gate = "castle_gate", terrain = "paving_1" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
        F = { entity = "flag_standard_banner", terrain = "marble" },
        a = { entity = "sign", name = "id_sign_master_quest_castle_4_1" },
        b = { entity = "sign", name = "id_sign_master_quest_castle_4_2" },
        c = { entity = "sign", name = "id_sign_master_quest_castle_4_3", terrain = "paving_2" },
        e = { enemy = true, army = 3 },
        ["1"] = { group = "tier_1_skellington_melee", army = 3 },
        ["2"] = { group = "tier_1_skellington_archer", army = 3 },
        ["3"] = { group = "tier_1_skellington_archer", army = 3 },
        ["4"] = { group = "tier_1_skellington_knight", terrain = "marble", army = 1 },
        ["5"] = { group = "tier_1_skellington_knight", terrain = "marble", army = 1 },
        ["6"] = { group = "tier_1_skellington_mage", terrain = "marble", army = 1 },
        ["7"] = { group = "tier_1_skellington_fire_bomber", terrain = "marble", army = 1 },
        ["8"] = { group = "tier_1_skellington_emperor", army = 2 },
    },
}
