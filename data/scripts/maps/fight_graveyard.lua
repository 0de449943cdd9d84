-- "Fight: Graveyard": rows of graves on dark earth, a statue and lamps, the dead
-- rising in four places.
return {
    picture = [[
..........
.ee....ff.
.ee.L..ff.
..G.G.G...
..dddddd..
..GdSdGd..
..dddddd..
.hhG.G.ii.
.hh..L.ii.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        d = { terrain = "dirt" },
        G = { entity = { "grave", "grave", "bones" } },
        S = { entity = "graveyard_statue", terrain = "dirt" },
        L = { entity = "graveyard_lamp" },
    },
}
