-- "Fight: Fortress spawners": a walled yard whose two crystals keep sending
-- troops, three groups holding it.
return {
    picture = [[
..........
.###++###.
.#ee..ff#.
.#ee..ff#.
.#.pSpp.#.
.#.ppSp.#.
.#hh....#.
.#hh....#.
.###++###.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_1" },
        S = { entity = "spawner_generic", terrain = "paving_1" },
    },
}
