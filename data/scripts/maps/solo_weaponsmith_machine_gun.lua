-- "Weaponsmith: Machine Gun": an open field with stacks of crates for cover;
-- the rushes come from the north.
return {
    picture = [[
##############################
#..ee........ee........ee....#
#..ee........ee........ee....#
#............................#
#....x.....x......x......x...#
#....x.....x......x......x...#
#............................#
#..11...................22...#
#..11...................22...#
#............................#
#......x.......x.....x.......#
#............................#
#............................#
#...x....................x...#
#............::::............#
#............:PP:............#
#............:PP:............#
#............::::............#
#............................#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#............................#
#............................#
#............................#
#............................#
##############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        x = { entity = { "crate_trigo", "crate_drift" } },
        ["1"] = { group = "wm_skellington_archer", army = 1 },
        ["2"] = { group = "wm_skellington_dog", army = 1 },
    },
}
