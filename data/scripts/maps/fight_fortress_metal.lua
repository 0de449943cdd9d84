-- "Fight: Fortress metallic": metal walls around a tech floor, three groups in
-- the works and one at the gate.
return {
    picture = [[
..........
.MMMM+MMM.
.MttttttM.
.MteetffM.
.MteetffM.
.+tttttt+.
.MthhtttM.
.MthhtctM.
.MMMM+MMM.
.ii.......
]],
    legend = {
        e = { enemy = true, army = 1, terrain = "tech" },
        f = { enemy = true, army = 1, terrain = "tech" },
        h = { enemy = true, army = 1, terrain = "tech" },
        i = { enemy = true, army = 2 },
        t = { terrain = "tech" },
        M = { wall = "metal" },
        c = { entity = "computer_small", terrain = "tech" },
    },
}
