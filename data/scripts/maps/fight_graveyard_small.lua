-- "Fight: Graveyard (small)": a few graves by a lamp, three groups among them.
return {
    picture = [[
........
.ee..ff.
.ee..ff.
..GdG...
..dLd...
..GdG...
.hh.....
.hh.....
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        d = { terrain = "dirt" },
        G = { entity = { "grave", "bones" } },
        L = { entity = "graveyard_lamp", terrain = "dirt" },
    },
}
