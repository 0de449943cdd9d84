-- "Fight: Fortress simple": a walled square with a gate on each side, three
-- groups inside and one camped before the south gate.
return {
    picture = [[
..........
.####+###.
.#ee..ff#.
.#ee..ff#.
.+..pp..+.
.#..pp..#.
.#hh..F.#.
.#hh....#.
.####+###.
.ii.......
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        i = { enemy = true, army = 2 },
        p = { terrain = "paving_1" },
        F = { entity = "flag_standard_basic" },
    },
}
