-- "Boss: 6": a round amphitheatre of monstery walls on corrupted ground, its
-- mouth open to the south; stepping through the mouth starts the fight.
return {
    picture = [[
################################
#cccccccccccccccccccccccccccccc#
#cccMMMMMMMMMMMMMMMMMMMMMMMMccc#
#ccMMccccccccccccccccccccccMMcc#
#cMMccccacccccccccccccacccccMMc#
#cMccccccccccccccccccccccccccMc#
#cMccccccccccccccccccccccccccMc#
#cMccccccccccccccccccccccccccMc#
#cMccccccccccccBcccccccccccccMc#
#cMccacccccccccccccccccccacccMc#
#cMccccccccccccccccccccccccccMc#
#cMMccccccccccccccccccccccccMMc#
#ccMMcccccacccccccccaccccccMMcc#
#cccMMMMccc!ccccccccc!ccMMMMccc#
#ccccccMMMMccccccccccMMMMcccccc#
#..........cccccccccc..........#
#....L.......cccccc.......L....#
#.............cccc.............#
#............::::..............#
#............:PP:..............#
#............:PP:..............#
#............::::..............#
#..............................#
#...T......................T...#
#..............................#
#..............R...............#
#..............................#
#...R.......................R..#
#..............................#
#..............................#
#..............................#
################################
]],
    legend = {
        a = { entity = "particle_emitter", name = "boss_6_ambient", terrain = "corrupt" },
        c = { terrain = "corrupt" },
        M = { wall = "monstery", terrain = "corrupt" },
        B = { entity = "boss_6_main", terrain = "corrupt" },
        L = { entity = "light_monstery_yellow" },
        T = { entity = "tree_medium_monstery" },
        R = { entity = "rock_skull" },
        ["!"] = { box = "Boss 6 Start Trigger", terrain = "corrupt" },
    },
}
