-- "Spawners: Generic": three spawning crystals in a row across a meadow, three
-- groups before them.
return {
    picture = [[
..........
.ee....ff.
.ee....ff.
..........
.S..S..S..
..g.gg.g..
..........
.hh....T..
.hh.......
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        g = { terrain = "grass_2" },
        S = { entity = "spawner_generic" },
        T = { entity = "tree_medium" },
    },
}
