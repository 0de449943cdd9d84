-- "Fight: Tower magnetic solo": a shock tower on a tech pad, three groups
-- keeping out of its reach.
return {
    picture = [[
..........
.ee....ff.
.ee....ff.
...tttt...
...tXtt...
...tttt...
..........
.hh....B..
.hh.......
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 1 },
        t = { terrain = "tech" },
        X = { entity = "enemy_tower_electricity", terrain = "tech" },
        B = { entity = "bush_robo" },
    },
}
