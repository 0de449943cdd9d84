-- "Boss: mystery 3": a hidden place with broken columns around a statue; the sign hints at the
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
        t = { terrain = "marble" },
        R = { entity = "column_large" },
        C = { entity = "skellington_statue", terrain = "marble" },
        T = { entity = "tree_dead" },
        a = { entity = "sign", name = "id_sign_boss_3_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
