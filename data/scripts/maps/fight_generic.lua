-- "Fight: Generic": two armies of two groups each, north and south of a grassy
-- knoll.
return {
    picture = [[
..........
.ee...T...
.ee.....ff
....gg..ff
.R..ggg...
...ggg..R.
.T......T.
hh..R...ii
hh......ii
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        g = { terrain = { "grass_2", "grass_3" } },
        T = { entity = { "tree_medium", "tree_medium_yellow", "tree_dead" } },
        R = { entity = { "rock", "rock_square", "bush" } },
    },
}
