-- "Boss: mystery 3": a ruined marble temple; broken columns stand round its
-- floor and a statue in the middle. The way in is on the south side.
return {
    picture = [[
############################
#..........................#
#..T....................T..#
#....mmmmmmmmmmmmmmmmmm....#
#....mOmmOmmmOmmOmmOmmm....#
#....mmmmmmmmmmmmmmmmmm....#
#....mO.............Omm....#
#....mm......mmmm....mm....#
#....mO......mSmm...Omm....#
#....mm......mmmm....mm....#
#....mO.............Omm....#
#....mmmmmmm..mmmmmmmmm....#
#.............a............#
#..........................#
#....b.......::::..........#
#............:PP:......T...#
#............:PP:..........#
#..T.........::::..........#
#..........................#
#................T.........#
#...T.................T....#
#..........................#
#..........................#
############################
]],
    legend = {
        m = { terrain = "marble" },
        O = { entity = { "column_large", "column_short", "column_cup_large" }, terrain = "marble" },
        S = { entity = "skellington_statue", terrain = "marble" },
        T = { entity = "tree_medium_weird" },
        a = { entity = "sign", name = "id_sign_boss_3_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
