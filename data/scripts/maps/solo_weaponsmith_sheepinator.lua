-- "Weaponsmith: Sheepinator": a farm with a fenced pasture and a flock of
-- sheep; anything the sheepinator hits joins them.
return {
    picture = [[
############################
#ee......................ee#
#ee......................ee#
#..........................#
#..ffffffffffffff..........#
#..f............f..........#
#..f...ss.......f.11.......#
#..f...ss.......f.11.......#
#..f............f..........#
#..ffff..ffffffff..........#
#..........................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#....S................S....#
#..........................#
#ee..........22..........ee#
#ee..........22..........ee#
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
        f = { wall = "hedge_ball" },
        S = { entity = "shovel" },
        s = { group = "environment_sheep_flock", army = 2 },
        ["1"] = { group = "wm_skellington_melee", army = 1 },
        ["2"] = { group = "wm_skellington_captain_melee", army = 1 },
    },
}
