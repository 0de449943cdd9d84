-- "Fight: Generic (small)": a clearing with three enemy groups around a few
-- trees and rocks, open on every side.
return {
    picture = [[
........
.ee..R..
.ee...ff
...g..ff
.T..gg..
.....T..
hh..R...
hh......
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        g = { terrain = { "grass_2", "grass_3" } },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = { "rock", "rock_square" } },
    },
}
