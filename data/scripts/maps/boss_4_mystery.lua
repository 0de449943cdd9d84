-- "Boss: mystery 4": a hidden place with dead computers and a cosmic crate; the sign hints at the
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
        t = { terrain = "tech" },
        R = { entity = "computer_small" },
        C = { entity = "crate_cosmic", terrain = "tech" },
        T = { entity = "tree_dead" },
        a = { entity = "sign", name = "id_sign_boss_4_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
