-- "Fight: Fortress with towers": cannon towers at the inner corners of a walled
-- square, groups in the yard and outside the west gate.
return {
    picture = [[
..........
.########.
.#X....X#.
.#.ee.ff#.
.+.ee.ff+.
.#..pp..#.
.#hhpp..#.
.#hh...X#.
.####+###.
..ii......
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        i = { enemy = true, army = 2 },
        p = { terrain = "paving_1" },
        X = { entity = "enemy_tower_skeleton_cannon", terrain = "paving_1" },
    },
}
