-- "Boss: mystery 1": a hidden place with a skull-shaped rock and open graves; the sign hints at the
-- boss it belongs to, the button leads back.
return {
    picture = [[
############################
#..........................#
#..T...................T...#
#............tttttt........#
#....R.....ttttttttR.......#
#........tttttCtttttt......#
#....R...ttttttttttttR.....#
#........tttttttttttt......#
#....R.....ttttttttR.......#
#............tttttt........#
#..............a...........#
#..........................#
#...b......................#
#............::::..........#
#............:PP:..........#
#............:PP:..........#
#............::::..........#
#..........................#
#..T....................T..#
#..........................#
#..........................#
#..........................#
#..........................#
############################
]],
    legend = {
        t = { terrain = "dirt" },
        R = { entity = "rock_skull" },
        C = { entity = "grave", terrain = "dirt" },
        T = { entity = "tree_dead" },
        a = { entity = "sign", name = "id_sign_boss_1_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
