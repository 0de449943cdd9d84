-- "Fight: Tower targetter solo": one targetter tower among rocks, three groups
-- spread before it.
return {
    picture = [[
..........
.ee....ff.
.ee.R..ff.
...pppp...
..RpXpp...
...pppp.R.
..........
.hh.......
.hh...T...
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_2" },
        X = { entity = "enemy_tower_targetter", terrain = "paving_2" },
        R = { entity = { "rock", "rock_square" } },
        T = { entity = "tree_dead" },
    },
}
