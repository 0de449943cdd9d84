-- "Weaponsmith: Spirit Blast": a trial ground ringed by columns; waves come
-- from the four corners and the spirit blast has room to fly.
return {
    picture = [[
############################
#ee......................ee#
#ee......................ee#
#..........................#
#......C.....C...C.........#
#..........................#
#....C................C....#
#.............kkkk.........#
#............kkkkkk........#
#....C.......kk::kk...C....#
#............k:PP:k........#
#............k:PP:k........#
#....C.......kk::kk...C....#
#............kkkkkk........#
#.............kkkk.........#
#....C................C....#
#..........................#
#......C.....C...C.........#
#..........................#
#............11............#
#............11............#
#..........................#
#..........................#
#ee......................ee#
#ee......................ee#
############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        C = { entity = "column_simple" },
        ["1"] = { group = "wm_skellington_melee", army = 1 },
    },
}
