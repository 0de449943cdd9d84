-- "Solo: Quest 1-1-1": the first quest. A road leads from the farm gate past a
-- pond to the skeleton captain's dirt camp in the south-east; signs by the road
-- tell what the quest is about.
return {
    picture = [[
################################
#..............................#
#.::::....T.......R.......T....#
#.:PP:.........................#
#.:PP:..a......gg......11......#
#.::::.........gg......11......#
#..rrrrrrrrrrrrrrrrrrrrrrrr....#
#..rrrrrrrrrrrrrrrrrrrrrrrr....#
#......b.........R.......rr..T.#
#..T..........ee.........rr....#
#.............ee....T....rr....#
#....22..................rr....#
#....22.......T..........rr....#
#........................rr....#
#..R.......~~~~..........rr..R.#
#.........~~~~~~.........rr....#
#..........~~~~....ee....rr....#
#..T...............ee....rr....#
#........................rr....#
#....gg.......11.........rr....#
#....gg.......11......dddddddd.#
#..........T..........dddddddd.#
#..ee.................dd5555dd.#
#..ee.....R...........dd5555dd.#
#.....................dddFdddd.#
#..T.........T........dddddddd.#
#..............................#
#.......R..........T.......T...#
#..............................#
#....T.........................#
#..............................#
################################
]],
    legend = {
        r = { terrain = "road" },
        d = { terrain = "dirt" },
        g = { terrain = { "grass_2", "grass_3" } },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = { "rock", "bush" } },
        F = { entity = "flag_standard_banner", terrain = "dirt" },
        a = { entity = "sign", name = "id_sign_quest_intro_1" },
        b = { entity = "sign", name = "id_sign_quest_intro_2" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "dirt", army = 3 },
    },
}
