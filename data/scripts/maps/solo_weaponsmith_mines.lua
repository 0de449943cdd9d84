-- "Weaponsmith: Mines": three narrow lanes between hedges funnel the enemy
-- onto the mines laid before the start.
return {
    picture = [[
############################
#ee.....ee.....ee..........#
#ee.....ee.....ee..........#
#..........................#
#..HHHH..HHHHH..HHHHH......#
#..HHHH..HHHHH..HHHHH......#
#..HHHH..HHHHH..HHHHH......#
#..HHHH..HHHHH..HHHHH......#
#..HHHH..HHHHH..HHHHH......#
#..........................#
#............11............#
#............11............#
#..........................#
#..HHHH..HHHHH..HHHHH......#
#..HHHH..HHHHH..HHHHH......#
#..........................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#..........................#
#..........................#
#..........................#
#..........................#
############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        H = { wall = "hedge" },
        ["1"] = { group = "wm_bombshroom", army = 1 },
    },
}
