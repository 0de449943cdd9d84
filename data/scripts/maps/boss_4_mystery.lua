-- "Boss: mystery 4": a dead machine room, its computers dark; behind a small
-- metal enclosure lies a cosmic crate no one has opened.
return {
    picture = [[
############################
#tttttttttttttttttttttttttt#
#tKtKtKtKtttttKtKtKtKtttttt#
#tttttttttttttttttttttttttt#
#ttttttttttMMMMMMtttttttttt#
#tKtKttttttMttttMtttttKtKtt#
#ttttttttttMtXttMtttttttttt#
#ttttttttttMttttMtttttttttt#
#ttttttttttMMttMMtttttttttt#
#tKtKtttttttttttttttttKtKtt#
#tttttttttttttatttttttttttt#
#..........................#
#..........................#
#....b.......::::..........#
#............:PP:..........#
#............:PP:......L...#
#..L.........::::..........#
#..........................#
#..........................#
#...T.............T........#
#..........................#
#..........................#
#..........................#
############################
]],
    legend = {
        t = { terrain = "tech" },
        M = { wall = "metal", terrain = "tech" },
        K = { entity = "computer_small", terrain = "tech" },
        X = { entity = "crate_cosmic", terrain = "tech" },
        L = { entity = "light_plant_robo_blue" },
        T = { entity = "tree_medium_robo" },
        a = { entity = "sign", name = "id_sign_boss_4_mystery", terrain = "tech" },
        b = { entity = "portal_button_1", name = "boss_mystery_button" },
    },
}
