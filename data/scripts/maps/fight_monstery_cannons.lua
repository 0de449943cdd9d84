-- "Fight: Monstery cannons": three monstery cannons in a triangle over
-- corrupted ground, four groups between them.
return {
    picture = [[
..........
.ee.cXc.ff
.ee.ccc.ff
...ccccc..
..cccTccc.
.cXcccccXc
..ccccccc.
.hh.ccc.ii
.hh.....ii
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        c = { terrain = "corrupt" },
        X = { entity = "enemy_tower_monstery_cannon", terrain = "corrupt" },
        T = { entity = "tree_medium_monstery", terrain = "corrupt" },
    },
}
