-- "Solo: Meta End Secret": a quiet garden after everything, a teddy on a marble
-- step and the last sign. The Director waits on the step too: stepping inside
-- its frame starts his last show, which ends the game.
return {
    picture = [[
############################
#..........................#
#..T..........E.........T..#
#..........................#
#.....mmmmmmmmmmmmmmm......#
#.....m!............m......#
#.....m......D......m......#
#.....m.....t.......m......#
#.....m............!m......#
#.....mmmmmmmmmmmmmmm......#
#..........................#
#...a......................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#...T..................T...#
#..........................#
#..........................#
#......T...................#
#..........................#
#..........................#
############################
]],
    legend = {
        m = { terrain = "marble" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        E = { entity = "ending_portal_deco" },
        t = { entity = "teddy", terrain = "marble" },
        D = { entity = "boss_director", terrain = "marble" },
        ["!"] = { box = "Boss Director Start Trigger", terrain = "marble" },
        a = { entity = "sign", name = "id_sign_ending_2" },
    },
}
