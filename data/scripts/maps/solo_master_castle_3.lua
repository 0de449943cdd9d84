-- "Solo: Master Quest - Castle 3": two towers of archers joined by a curtain
-- wall; the captain waits in the ward between them, the army in the fields.
return {
    picture = [[
############################################
#::::::....................................#
#::PP::.......T.........R..........T.......#
#::PP::....................................#
#::::::.......ee.................ee........#
#....T........ee.........R.......ee........#
#..........................................#
#pppppppppppppppppppppppppppppppppppp......#
#...................................p......#
#...WWWWWW.....................WWWWWWW.....#
#...WmmmmW.....................WmmmmmW.....#
#...Wm11mW.....................Wm22mmW.....#
#...Wm11mWWWWWWWWWWWWWWWWWWWWWWWm22mmW.....#
#...WmmmmGpppppppppppppppppppppGmmmmmW.....#
#...WmmmmWp........33.........pWmmmmmW.....#
#...WWGWWWp........33.........pWWWGWWW.....#
#......p..p....5555...........p...p........#
#......p..p....5555...........p...p........#
#......p..p...................p...p........#
#......p..WWWWWWWGWWWWWWWWWWWWW...p........#
#......p..........................p........#
#......pppppppppppppppppppppppppppp........#
#..........................................#
#..R...........T..................R........#
#..........................................#
#....ee...................ee..........44...#
#....ee...................ee..........44...#
#..........................................#
#...T............R...................T.....#
#..........................................#
#..........................................#
#......T................T..................#
#..........................................#
#.............R....................R.......#
#..........................................#
############################################
]],
    legend = {
        p = { terrain = "paving_1" },
        m = { terrain = "marble" },
        W = { wall = "castle" },
        G = { gate = "castle_gate", terrain = "paving_1" },
        T = { entity = "tree_medium" },
        R = { entity = "rock_square" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_skellington_archer", terrain = "marble", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "marble", army = 1 },
        ["3"] = { group = "tier_1_skellington_knight", army = 1 },
        ["4"] = { group = "tier_1_skellington_dog", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee_turbo", army = 1 },
    },
}
