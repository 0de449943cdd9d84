-- "Fight: Monstery simple (small)": a patch of corrupted ground with a broken
-- monstery wall, three groups crawling over it.
return {
    picture = [[
........
.ee.cc..
.ee.ccff
..cMMcff
.cccccc.
..B.cc..
hh..cB..
hh......
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        B = { entity = "bush_monster" },
    },
}
