-- "Fight: Monstery simple": corrupted ground between two stretches of monstery
-- wall, four groups and a monstery tree.
return {
    picture = [[
..........
.ee...ff..
.ee.c.ff..
..cMMMcc..
.ccccTcccL
..cc..cc..
.L.cMMMc..
..hh...ii.
..hh...ii.
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        T = { entity = "tree_medium_monstery", terrain = "corrupt" },
        L = { entity = "light_monstery_yellow" },
    },
}
