-- "Solo: Monstery Captains B": a corrupted marsh split by a monstery wall with
-- one gate; three captains hold the far side.
return {
    picture = [[
####################################
#..................................#
#.::::......L..........L...........#
#.:PP:.............................#
#.:PP:.....ee...........ee.........#
#.::::.....ee...........ee....B....#
#..................................#
#...B.......~~~~...........~~~.....#
#..........~~~~~~.........~~~~~....#
#...11......~~~~....22.....~~~.....#
#...11..............22.............#
#..................................#
#MMMMMMMMMMMMMMMM++MMMMMMMMMMMMMMMM#
#cccccccccccccccc..cccccccccccccccc#
#ccc..ccccccccccc..cccccccc....cccc#
#ccc55cccccc....c..c....ccc66cccc..#
#ccc55ccccccc.ee....ee.cccc66cccccc#
#cccccccccccc.ee....ee.cccccccccTcc#
#ccTccccccccc..........cccccccccccc#
#cccccccc33cc....77....cc44cccccccc#
#cccccccc33cc....77....cc44cccccccc#
#ccccccccccccc........ccccccccccccc#
#cccc.cccccccccc....ccccccccc...ccc#
#cccc.ccccLccccc....cccccccLc...ccc#
#cccccccccccccccccccccccccccccccccc#
#..................................#
#....B.........T..........B........#
#..................................#
#......ee..................ee......#
#......ee..................ee......#
#..................................#
####################################
]],
    legend = {
        c = { terrain = "corrupt" },
        M = { wall = "monstery" },
        B = { entity = "bush_monster" },
        L = { entity = "light_monstery_yellow" },
        T = { entity = "tree_medium_monstery", terrain = "corrupt" },
        e = { enemy = true, army = 4 },
        ["1"] = { group = "tier_1_bombshroom", army = 4 },
        ["2"] = { group = "tier_1_shockblob", army = 4 },
        ["3"] = { group = "tier_1_skellington_fire_bomber", terrain = "corrupt", army = 1 },
        ["4"] = { group = "tier_1_witch", terrain = "corrupt", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee", terrain = "corrupt", army = 1 },
        ["6"] = { group = "tier_1_skellington_captain_shooter", terrain = "corrupt", army = 2 },
        ["7"] = { group = "tier_1_skellington_captain_bomber", army = 3 },
    },
}
