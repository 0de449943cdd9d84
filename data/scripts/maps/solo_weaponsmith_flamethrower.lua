-- "Weaponsmith: Flamethrower": a dry meadow of bushes and long grass where the
-- fire spreads; the enemy comes through the thickets.
return {
    picture = [[
############################
#ee....B.....B....B......ee#
#ee......................ee#
#...B...BB....B...B....B...#
#..........................#
#..B...B...BB...B...B......#
#....11..............22....#
#....11..............22....#
#..B.....B...B....B.....B..#
#..........................#
#...BB...B....BB......B....#
#..........................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#..B....B......B....B......#
#..........................#
#ee....B.....B....B......ee#
#ee......................ee#
#..........................#
#..........................#
############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        B = { entity = { "bush", "bush_yellow", "bush_dead" } },
        ["1"] = { group = "wm_ninja", army = 1 },
        ["2"] = { group = "wm_spider", army = 1 },
    },
}
