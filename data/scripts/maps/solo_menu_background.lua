-- "Solo: Menu Background": a quiet clearing in the woods behind the title, a
-- pond with a water lily, flower patches and an old camp; no enemies.
return {
    picture = [[
##################################
#T...T........T......T.....T.....#
#...T...T................T......T#
#.T...e......gg............T.....#
#....T......gggg..............T..#
#............gg........~~~~~.....#
#..T..................~~~~~~~..T.#
#........e.....L.....~~~~W~~~~...#
#....gg..............~~~~~~~~~...#
#...gggg......::::....~~~~~~~....#
#....gg.......:PP:.....~~~~~.....#
#.............:PP:...............#
#..T..........::::.......B.....T.#
#...................e............#
#....B.........ddd.........gg....#
#.............ddKdd.......gggg...#
#.T............ddd.........gg....#
#.......e........................#
#...T........gg..........T.......#
#...........gggg................T#
#......T.....gg........T..e......#
#..........................T.....#
#T....T........T...............T.#
#..T...................T....T....#
#T...T...T...T...T...T...T......T#
##################################
]],
    legend = {
        e = { entity = "particle_emitter", name = "ambience_menu_bg_1" },
        g = { terrain = { "grass_2", "grass_3", "grass_4" } },
        d = { terrain = "dirt" },
        T = { entity = { "tree_medium", "tree_medium_yellow", "tree_huge" } },
        B = { entity = { "bush", "bush_yellow" } },
        L = { entity = "lantern_yellow" },
        K = { entity = "camp_broken_stuff" },
        W = { entity = "water_lily", lake = true },
    },
}
