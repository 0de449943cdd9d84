-- "Fight: Tower solo": a lone cannon tower on a paved rise, three groups
-- around it.
return {
    picture = [[
..........
.ee....ff.
.ee....ff.
...pppp...
...pXpp...
...pppp...
.R.......T
.hh.......
.hh...R...
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_1" },
        X = { entity = "enemy_tower_skeleton_cannon", terrain = "paving_1" },
        R = { entity = "rock" },
        T = { entity = "tree_medium" },
    },
}
