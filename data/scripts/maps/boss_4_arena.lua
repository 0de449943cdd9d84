-- "Boss: 4": the cube's hall of tech plating behind a metal wall with one
-- wide door; shield generators flank the cube, spawners hold the corners.
return {
    picture = [[
################################
#tttttttttttttttttttttttttttttt#
#t1ttttttttttttttttttttttttttt2#
#tttttttttttttttttttttttttttttt#
#tttt5tttttttttttttttttttt6tttt#
#tttttttttttttttttttttttttttttt#
#tttttttttttttttttttttttttttttt#
#tattttttttttttCttttttttttttttb#
#tttttttttttttttttttttttttttttt#
#tttttttttttttttttttttttttttttt#
#tttt7tttttttttttttttttttt8tttt#
#tttttttttttttttttttttttttttttt#
#t3ttttttttttttttttttttttttttt4#
#tttttttttttttttttttttttttttttt#
#!ttttttttttttttttttttttttttttt#
#ttttttttttttttttttttttttttttt!#
#MMMMMMMMMMMMtttttMMMMMMMMMMMMM#
#............ttttt.............#
#...K.........ttt..........K...#
#............::::..............#
#............:PP:..............#
#............:PP:..............#
#............::::..............#
#..............................#
#....L....................L....#
#..............................#
#..............................#
#...T......................T...#
#..............................#
#..............................#
#..............................#
################################
]],
    legend = {
        t = { terrain = "tech" },
        M = { wall = "metal", terrain = "tech" },
        C = { entity = "boss_4_cube", terrain = "tech" },
        K = { entity = "computer" },
        L = { entity = "light_plant_robo_blue" },
        T = { entity = "tree_medium_robo" },
        ["!"] = { box = "Boss 4 Start Trigger", terrain = "tech" },
        ["1"] = { named = "Boss 4 Spawner 1", terrain = "tech" },
        ["2"] = { named = "Boss 4 Spawner 2", terrain = "tech" },
        ["3"] = { named = "Boss 4 Spawner 3", terrain = "tech" },
        ["4"] = { named = "Boss 4 Spawner 4", terrain = "tech" },
        ["5"] = { named = "Boss 4 Spirit 1", terrain = "tech" },
        ["6"] = { named = "Boss 4 Spirit 2", terrain = "tech" },
        ["7"] = { named = "Boss 4 Shield 1", terrain = "tech" },
        ["8"] = { named = "Boss 4 Shield 2", terrain = "tech" },
        a = { entity = "light_plant_robo_yellow", terrain = "tech" },
        b = { entity = "light_plant_robo_orange", terrain = "tech" },
    },
}
