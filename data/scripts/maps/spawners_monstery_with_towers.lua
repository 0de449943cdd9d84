-- "Spawners: Monstery with towers": two crystals covered by two monstery
-- cannons, three groups on corrupted ground.
return {
    picture = [[
..........
.ee....ff.
.ee.cc.ff.
..cXccXc..
..cScScc..
..ccMMcc..
...cccc...
.hh.cc....
.hh.......
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        X = { entity = "enemy_tower_monstery_cannon", terrain = "corrupt" },
        S = { entity = "spawner_generic", terrain = "corrupt" },
    },
}
