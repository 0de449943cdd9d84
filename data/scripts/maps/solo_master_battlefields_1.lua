-- "Solo: Master Quest - Battlefields 1": a torn field crossed by trenches of
-- dirt, two cannon towers and the enemy's lines one behind the other.
return {
    picture = [[
################################################
#::::::........................................#
#::PP::..a.....T...........dd......T...........#
#::PP::....................dd...............R..#
#::::::......ee............dd........ee........#
#............ee............dd........ee........#
#....F.................K...dd..................#
#dddddddddddddddddddddddddddddddddddddddddddddd#
#dddddddddddddddddddddddddddddddddddddddddddddd#
#..............11..........dd......22..........#
#..X...........11..........dd......22......X...#
#..........................dd..................#
#....k.......F.......b.....dd.........F........#
#..........................dd..................#
#..ee..........33..........dd......44......ee..#
#..ee..........33..........dd......44......ee..#
#..........................dd..................#
#dddddddddddddddddddddddddddddddddddddddddddddd#
#dddddddddddddddddddddddddddddddddddddddddddddd#
#..........................dd..................#
#..T..........K............dd......K........T..#
#..........................dd..................#
#......ee...............5555..............ee...#
#......ee...............5555..............ee...#
#..............F...........dd......F...........#
#..........................dd..................#
#...R............G..G......dd..G..G............#
#..........................dd..................#
#..T.......................dd..............T...#
#..........................dd..................#
#..............................................#
################################################
]],
    legend = {
        d = { terrain = "dirt" },
        T = { entity = { "tree_dead", "tree_stump" } },
        R = { entity = "rock" },
        F = { entity = { "flag_standard_basic", "flag_standard_banner" } },
        K = { entity = { "camp_broken_stuff", "camp_broken_stuff_large" } },
        G = { entity = { "grave", "bones" } },
        X = { entity = "enemy_tower_skeleton_cannon" },
        k = { entity = "shovel" },
        a = { entity = "sign", name = "id_sign_master_quest_battlefields_1_1" },
        b = { entity = "sign", name = "id_sign_master_quest_battlefields_1_2" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", army = 1 },
        ["2"] = { group = "tier_1_skellington_knight", army = 1 },
        ["3"] = { group = "tier_1_skellington_archer", army = 1 },
        ["4"] = { group = "tier_1_skellington_dog", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_melee", army = 2 },
    },
}
