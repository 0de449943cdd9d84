-- "Spawners: Monstery": three crystals behind monstery walls on corrupted
-- ground, four groups.
return {
    picture = [[
..........
.ee....ff.
.ee.cc.ff.
..cMMMMc..
..cScScc..
..cccccS..
..cMMMMc..
.hh.cc.ii.
.hh....ii.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        S = { entity = "spawner_generic", terrain = "corrupt" },
    },
}
