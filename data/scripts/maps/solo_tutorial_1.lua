-- "Solo: Tutorial": a walled valley with a road from the start in the west to
-- the captain's camp in the east. Signs along the road teach one thing each,
-- and each lesson has a small group to practise on.
return {
    picture = [[
########################################
#......................................#
#..T........T.........R.........T....T.#
#.::::...........gg.........gg.........#
#.:PP:..a.....b..gg...c.....gg..i......#
#.:PP:...........................11....#
#.::::rrrrrrrrrrrrrrrrrrrrrrrrrrr11rr..#
#.....rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr..#
#...........11.........11.........rr...#
#..T........11.........11.....R...rr...#
#.................................rr.T.#
#..R....B.........T.........B.....rr...#
#........................~~~~.....rr...#
#..........ee...........~~~~~~....rr...#
#..........ee............~~~~.....rr...#
#..T..............................rr...#
#........e.......j....T...........rr...#
#...R...........................rrrr...#
#.......gg.........R.........k.rdddd...#
#.......gg.....T......ee....e...dd55d..#
#...................T.ee........dd55dF.#
#..T...........................ddddd...#
#..........T.........R..............T..#
########################################
]],
    legend = {
        r = { terrain = "road" },
        d = { terrain = "dirt" },
        g = { terrain = { "grass_2", "grass_3" } },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
        B = { entity = "bush" },
        F = { entity = "flag_standard_basic" },
        a = { entity = "sign", name = "id_tutorial_sign_1" },
        b = { entity = "sign", name = "id_tutorial_sign_2" },
        c = { entity = "sign", name = "id_tutorial_sign_3" },
        i = { entity = "sign", name = "id_tutorial_sign_4" },
        j = { entity = "sign", name = "id_tutorial_sign_5" },
        k = { entity = "sign", name = "id_tutorial_sign_6" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "dirt", army = 3 },
    },
}
