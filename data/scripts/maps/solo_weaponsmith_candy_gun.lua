-- "Weaponsmith: Candy Gun": a flower garden of coloured grass, mushrooms and
-- lamps; the candy gun against the glowing things of the night.
return {
    picture = [[
############################
#ee......................ee#
#ee..gggg....gggg........ee#
#...gggggg..gggggg.........#
#...ggmggg..ggmggg.........#
#...gggggg..gggggg.........#
#....gggg....gggg..........#
#...L...............L......#
#.....11........22.........#
#.....11........22.........#
#..........................#
#..gggg......::::....gggg..#
#.gggmgg.....:PP:....gmggg.#
#.gggggg.....:PP:....ggggg.#
#..gggg......::::....gggg..#
#..........................#
#....L................L....#
#..........................#
#ee...........gggg.......ee#
#ee..........gggmgg......ee#
#.............gggg.........#
#..........................#
#..........................#
############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        g = { terrain = { "grass_2", "grass_3", "grass_4" } },
        m = { entity = "mushroom", terrain = "grass_3" },
        L = { entity = { "light_plant_blue", "light_plant_orange" } },
        ["1"] = { group = "wm_glowy", army = 1 },
        ["2"] = { group = "wm_shockblob", army = 1 },
    },
}
