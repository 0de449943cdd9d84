-- "Level Entry": where the hero lands in a maze or dungeon level. A small paved
-- landing with the start in its middle, open on every side so that the
-- passages of the maze or the rooms of the dungeon meet it wherever they run.
return {
    picture = [[
.........
..l...l..
...ppp...
..ppppp..
..ppPpp..
..ppppp..
...ppp...
..l...l..
.........
]],
    legend = {
        p = { terrain = "paving_1", fixed = true },
        P = { terrain = "paving_1", named = "Player Spawn", fixed = true },
        l = { entity = "lantern_blue" },
    },
}
