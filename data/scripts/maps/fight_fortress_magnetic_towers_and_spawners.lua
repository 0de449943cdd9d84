-- "Fight: Fortress (magn + spawn)": a walled yard with two shock towers and two
-- spawning crystals, three groups inside.
return {
    picture = [[
..........
.###++###.
.#X.ee.X#.
.#..ee..#.
.#.S..S.#.
.+.pppp.+.
.#ff..hh#.
.#ff..hh#.
.########.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_2" },
        X = { entity = "enemy_tower_electricity", terrain = "paving_2" },
        S = { entity = "spawner_generic", terrain = "paving_2" },
    },
}
