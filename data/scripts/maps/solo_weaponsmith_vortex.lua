-- "Weaponsmith: Vortex": the start on an island in a pond, a bridge on each
-- side; the vortex pulls the crowds off the bridges.
return {
    picture = [[
##############################
#ee........................ee#
#ee........................ee#
#............................#
#....~~~~~~~~~..~~~~~~~~.....#
#...~~~~~~~~~~..~~~~~~~~~....#
#...~~~~~~~~~~..~~~~~~~~~....#
#...~~~kkkkkkkkkkkkkk~~~~....#
#...~~~kkkkkkkkkkkkkk~~~~....#
#...~~~kk::::::kkkkkk~~~~....#
#...........:PP:kkkkkk~~~....#
#...........:PP:kkkkkk~~~....#
#...~~~kk::::::kkkkkk~~~~....#
#...~~~kkkkkkkkkkkkkk~~~~....#
#...~~~kkkkkkkkkkkkkk~~~~....#
#...~~~~~~~~~~..~~~~~~~~~....#
#...~~~~~~~~~~..~~~~~~~~~....#
#....~~~~~~~~~..~~~~~~~~.....#
#............................#
#.............11.............#
#.............11.............#
#............................#
#............................#
#............................#
#ee........................ee#
#ee........................ee#
#............................#
##############################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_weaponsmith" },
        [":"] = { fixed = true, terrain = "grass_weaponsmith" },
        e = { enemy = true, army = 1 },
        ["1"] = { group = "wm_rollerball", army = 1 },
    },
}
