-- "Solo: Meta Storage Room": crates stacked in rows around a wooden store that
-- keeps the looto boxo machine; boxes land on the spot beside it.
return {
    picture = [[
############################
#x..x..x.....x..x..x...x...#
#..........................#
#x..wwwwwwwwwwwwwwwwwwww...#
#...wwwwwwwwwwwwwwwwwww....#
#x..wwwLLLwwwawwwwwwwww..x.#
#...wwwLLLwwwwwwwwwwwww....#
#x..wwwLLLwwwwwwwwwwwww..x.#
#...wwwwwwwwwwwwwwwwwww....#
#x..www..wwwwwwwwww..www..x#
#..........................#
#x..x..x.....x..x..x...x...#
#..........................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#...b......................#
#..........................#
#x..x..x.....x..x..x...x...#
#..........................#
#..........................#
#..........................#
#..........................#
############################
]],
    legend = {
        w = { terrain = "paving_wood" },
        x = { entity = { "crate_trigo", "crate_drift", "crate_cosmic" } },
        L = { named = "Loot Box Spawn", terrain = "paving_wood" },
        b = { entity = "portal_button_1", name = "to_hub_1" },
        a = { entity = "shop", name = "shop_looto_boxo", terrain = "paving_wood" },
    },
}
