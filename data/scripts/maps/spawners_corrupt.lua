-- "Spawners: Corrupt": three crystals sunk in corrupted ground, three groups
-- around them.
return {
    picture = [[
..........
.ee.cc.ff.
.ee.cc.ff.
..cccccc..
.cScccSc..
..cccccc..
...cSc....
.hh.cc....
.hh.......
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        c = { terrain = "corrupt" },
        S = { entity = "spawner_generic", terrain = "corrupt" },
    },
}
