-- "Spawners: Graveyard (small)": two crystals among graves, three groups of the
-- risen dead.
return {
    picture = [[
........
.ee..ff.
.ee..ff.
.GdSdG..
..dddd..
.GdSdG..
.hh.....
.hh.....
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        d = { terrain = "dirt" },
        G = { entity = { "grave", "bones" } },
        S = { entity = "spawner_generic", terrain = "dirt" },
    },
}
