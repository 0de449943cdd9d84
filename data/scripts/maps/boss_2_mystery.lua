-- "Boss: mystery 2": a hidden place with a ring of cacti around bleached bones; the sign hints at the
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
        t = { terrain = "sand" },
        R = { entity = "bush_cactus" },
        C = { entity = "bones", terrain = "sand" },
        T = { entity = "tree_dead" },
        a = { entity = "sign", name = "id_sign_boss_2_mystery" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
