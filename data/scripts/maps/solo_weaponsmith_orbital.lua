-- "Weaponsmith: Orbital": a round paved arena; the orbital guns circle the
-- bear while the enemy closes in from every side.
return {
    picture = [[
##############################
#......ee.........ee.........#
#......ee.........ee.........#
#.......ppppppppppp..........#
#.....ppppppppppppppp........#
#....ppppppppppppppppp.......#
#...ppppppppppppppppppp......#
#ee.ppppppppppppppppppp...ee.#
#ee.pppppp:::::pppppppp...ee.#
#...pppppp:PP:ppppppppp......#
#...pppppp:PP:ppppppppp......#
#...pppppp:::::pppppppp......#
#...ppppppppppppppppppp......#
#....ppppppppppppppppp.......#
#.....ppppppppppppppp........#
#.......ppppppppppp..........#
#............................#
#....11...............22.....#
#....11...............22.....#
#............................#
#......ee.........ee.........#
#......ee.........ee.........#
#............................#
##############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        p = { terrain = "paving_2" },
        ["1"] = { group = "wm_skellington_knight", army = 1 },
        ["2"] = { group = "wm_skellington_mage", army = 1 },
    },
}
