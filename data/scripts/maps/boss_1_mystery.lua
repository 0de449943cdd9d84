-- "Boss: mystery 1": in a dead wood, a ring of skull rocks shaped like a great
-- skull, two open graves for its eyes; the sign below hints at whose it is.
return {
    picture = [[
############################
#T...T.......T....T....T...#
#..T.......T.........T...T.#
#T...........RRRRR.........#
#......T....RddddddR...T...#
#..........Rd.dddd.dR......#
#...T......Rd.dGGd.dR......#
#..........RddddddddR.T....#
#...........RddddddR.......#
#T...........RRddRR......T.#
#.............dddd.........#
#....T.........a...........#
#......................T...#
#..b.........::::..........#
#............:PP:..........#
#T...........:PP:........T.#
#............::::..........#
#...T......................#
#..............T.......T...#
#T....T....................#
#..T.........T....T..T.....#
#T...T..........T......T..T#
#.T....T...T.....T....T....#
############################
]],
    legend = {
        d = { terrain = "dirt" },
        R = { entity = "rock_skull" },
        G = { entity = "grave", terrain = "dirt" },
        T = { entity = { "tree_dead", "tree_stump" } },
        a = { entity = "sign", name = "id_sign_boss_1_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
