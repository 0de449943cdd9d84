-- "Fight: Tower solo": a lone cannon tower on a paved rise, three groups
-- around it. Before the rise an old farm sign, a few pots and a patch of dry
-- grass the tower's shots (or the hero's fire) may set alight.
return {
    picture = [[
..........
.ee....ff.
.ee....ff.
..opppp...
.S.pXpp.o.
...pppp...
.R.ggggg.T
.hhggoggg.
.hh.ggR...
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_1" },
        g = { terrain = "grass_1" },
        X = { entity = "enemy_tower_skeleton_cannon", terrain = "paving_1" },
        R = { entity = "rock" },
        T = { entity = "tree_medium" },
        S = { entity = "sign", name = "id_sign_farm" },
        o = { entity = "loot_pot" },
    },
}
