-- "Debug Tile": every ground terrain in a patch of its own, in terrain type
-- order (grass 1 top left, tech bottom right), and a short wall of each of
-- the twelve wall kinds below them.
return {
    picture = [[
########################################
#......................................#
#.aaaaa..bbbbb..ccccc..ddddd..eeeee....#
#.aaaaa..bbbbb..ccccc..ddddd..eeeee....#
#.aaaaa..bbbbb..ccccc..ddddd..eeeee....#
#......................................#
#.fffff..ggggg..hhhhh..iiiii..jjjjj....#
#.fffff..ggggg..hhhhh..iiiii..jjjjj....#
#.fffff..ggggg..hhhhh..iiiii..jjjjj....#
#......................................#
#.kkkkk..lllll..mmmmm..nnnnn..ooooo....#
#.kkkkk..lllll..mmmmm..nnnnn..ooooo....#
#.kkkkk..lllll..mmmmm..nnnnn..ooooo....#
#......................................#
#.ppppp..qqqqq..rrrrr..sssss..ttttt....#
#.ppppp..qqqqq..rrrrr..sssss..ttttt....#
#.ppppp..qqqqq..rrrrr..sssss..ttttt....#
#......................................#
#......................................#
#.0.1.2.3.4.5.6.7.8.9.!.?..............#
#.0.1.2.3.4.5.6.7.8.9.!.?..............#
#.0.1.2.3.4.5.6.7.8.9.!.?..............#
#......................................#
#..............::::....................#
#..............:PP:....................#
#..............:PP:....................#
#..............::::....................#
#......................................#
#......................................#
#......................................#
#......................................#
########################################
]],
    legend = {
        a = { terrain = "grass_1" },
        b = { terrain = "grass_2" },
        c = { terrain = "grass_3" },
        d = { terrain = "grass_4" },
        e = { terrain = "grass_cosmos" },
        f = { terrain = "grass_weaponsmith" },
        g = { terrain = "grass_meta" },
        h = { terrain = "grass_tech" },
        i = { terrain = "sand" },
        j = { terrain = "dirt" },
        k = { terrain = "lake" },
        l = { terrain = "wall_dirt" },
        m = { terrain = "road" },
        n = { terrain = "paving_1" },
        o = { terrain = "paving_2" },
        p = { terrain = "paving_wood" },
        q = { terrain = "marble" },
        r = { terrain = "corrupt" },
        s = { terrain = "damaged_overlay" },
        t = { terrain = "tech" },
        ["0"] = { wall = "hard_rock" },
        ["1"] = { wall = "wooden" },
        ["2"] = { wall = "gate" },
        ["3"] = { wall = "castle" },
        ["4"] = { wall = "castle_golden" },
        ["5"] = { wall = "castle_gate" },
        ["6"] = { wall = "monstery" },
        ["7"] = { wall = "metal" },
        ["8"] = { wall = "hedge" },
        ["9"] = { wall = "hedge_ball" },
        ["!"] = { wall = "hedge_triangle" },
        ["?"] = { wall = "hedge_bolt" },
    },
}
