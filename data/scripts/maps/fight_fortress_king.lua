-- "Fight: Fortress with King": the skeleton king holds court on marble in the
-- middle of his walls, his guard in three groups around him.
return {
    picture = [[
..........
.####+###.
.#ee..ff#.
.#ee..ff#.
.+.mKKm.+.
.#.mKKm.#.
.#hh....#.
.#hh..F.#.
.####+###.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        m = { terrain = "marble" },
        K = { group = "tier_1_skellington_king", terrain = "marble", army = 1 },
        F = { entity = "flag_standard_mega" },
    },
}
