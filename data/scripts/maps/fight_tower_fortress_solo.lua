-- "Fight: Tower fortress solo": a cannon tower in a small walled keep, three
-- groups outside its gates.
return {
    picture = [[
..........
.ee....ff.
.ee....ff.
...##+##..
...#ppp#..
...+pXp+..
...#ppp#..
...##+##..
.hh.......
.hh.......
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        p = { terrain = "paving_1" },
        X = { entity = "enemy_tower_skeleton_cannon", terrain = "paving_1" },
    },
}
