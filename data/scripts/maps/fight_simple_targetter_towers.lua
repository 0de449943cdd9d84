-- "Fight: Simple (targetters)": two targetter towers on paved plinths watch
-- over three groups.
return {
    picture = [[
..........
.ee.......
.ee..pp...
.....pX...
..........
...R....ff
.pp.....ff
.Xp.......
....hh..T.
....hh....
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_1" },
        X = { entity = "enemy_tower_targetter", terrain = "paving_1" },
        R = { entity = "rock" },
        T = { entity = "tree_medium" },
    },
}
