-- "Fight: Monstery cannon solo": one monstery cannon on a corrupted mound,
-- three groups at its feet.
return {
    picture = [[
..........
.ee....ff.
.ee.cc.ff.
...cccc...
..ccXccc..
...cccc...
....cc.B..
.hh.......
.hh...B...
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        c = { terrain = "corrupt" },
        X = { entity = "enemy_tower_monstery_cannon", terrain = "corrupt" },
        B = { entity = "bush_monster" },
    },
}
