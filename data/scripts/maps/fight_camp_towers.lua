-- "Fight: Camp with towers": a dirt camp guarded by two cannon towers on its
-- flanks.
return {
    picture = [[
..........
.ee....ff.
.ee.dd.ff.
..dddddd..
.XddKdddX.
..dddddd..
..ddFdd...
.hh.dd....
.hh...k...
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        d = { terrain = "dirt" },
        X = { entity = "enemy_tower_skeleton_cannon", terrain = "dirt" },
        K = { entity = "camp_broken_stuff_large", terrain = "dirt" },
        k = { entity = "camp_broken_stuff" },
        F = { entity = "flag_standard_mega", terrain = "dirt" },
    },
}
