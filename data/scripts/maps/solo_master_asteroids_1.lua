-- "Solo: Master Quest - Asteroids 1": islands of cosmic grass joined by narrow
-- bridges of rock over the void, an army scattered over the islands.
return {
    picture = [[
########################################
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~kkkkkkk~~~~~~~~~~~~~~~~~kkkkkkk~~~~~~#
#~k::::kkk~~~~~~~~~~~~~~~kkkkkkkkk~~~~~#
#~k:PP:kkkkkkkkkkkkkkkkkkkkeekkRkk~~~~~#
#~k:PP:kkkkkkkkkkkkkkkkkkkkeekkkkk~~~~~#
#~k::::kkk~~~~~~~~~~~~~~~kkkkkkkkk~~~~~#
#~kkkkRkk~~~~~~~~~~~~~~~~~kkkkkkk~~~~~~#
#~~kkkkk~~~~~~~~~~~~~~~~~~~~kkk~~~~~~~~#
#~~~kkk~~~~~~~~~~~~~~~~~~~~~kkk~~~~~~~~#
#~~~kkk~~~~~~~~kkkkk~~~~~~~~kkk~~~~~~~~#
#~~~kkk~~~~~~~kkkkkkk~~~~~~kkkkk~~~~~~~#
#~~~kkkkkkkkkkkk11kkkkkkkkkkkkkkk~~~~~~#
#~~~kkkkkkkkkkkk11kkRkkkkkkkkkkkkk~~~~~#
#~~~~~~~~~~~~kkkkkkkk~~~~~~kkkkkkkk~~~~#
#~~~~~~~~~~~~~kkkkkk~~~~~~~~kkk22kkk~~~#
#~~~~~~~~~~~~~~~kkk~~~~~~~~~kkk22kkk~~~#
#~~~~~~~~~~~~~~~kkk~~~~~~~~~~kkkkkk~~~~#
#~~~~kkkkkkkkkkkkkkkkkkkkk~~~kkkk~~~~~~#
#~~~kkkkkkkkkkkkkkkkkkkkkkk~~kkk~~~~~~~#
#~~~kkeekkkkkkkkRkkkkkkkeekkkkkk~~~~~~~#
#~~~kkeekkkkkkkkkkkkkkkkeekk~~~~~~~~~~~#
#~~~~kkkkkkkkk~~~kkkkkkkkkk~~~~~~~~~~~~#
#~~~~~~kkk~~~~~~~~kkk~~~~~~~~~~~~~~~~~~#
#~~~~~~kkk~~~~~~~~kkk~~~~~~~~~~~~~~~~~~#
#~~~~~kkkkk~~~~~~~kkkkkkkkkkkkkkk~~~~~~#
#~~~~kkkkkkk~~~~~kkkkkkkkkkkkkkkkk~~~~~#
#~~~kk33kkkkk~~~kkkkkkk5555kkkkkkkk~~~~#
#~~~kk33kkkkk~~~kkkkkkk5555kkRkkkkk~~~~#
#~~~~kkkkkkk~~~~~kkkkkkkkkkkkkkkkk~~~~~#
#~~~~~kkRkk~~~~~~~kkkkkkkkkkkkkkk~~~~~~#
#~~~~~~kkk~~~~~~~~~kkkkkkkkkkkk~~~~~~~~#
#~~~~~~kkk~~~~~~~~~~~~~~kkk~~~~~~~~~~~~#
#~~~~~~kkkkkkkkkkkkkkkkkkkk~~~~~~~~~~~~#
#~~~~~kkkkkkkkkeekkkkkkkkk~~~~~~~~~~~~~#
#~~~~~kkkkkkkkkeekkkkkkkkk~~~~~~~~~~~~~#
#~~~~~~kkkkkkkkkkkkkRkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
########################################
]],
    legend = {
        k = { terrain = "grass_cosmos" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_cosmos" },
        [":"] = { fixed = true, terrain = "grass_cosmos" },
        R = { entity = { "rock", "rock_square", "crate_cosmic" }, terrain = "grass_cosmos" },
        e = { enemy = true, terrain = "grass_cosmos", army = 2 },
        ["1"] = { group = "tier_1_shockblob", terrain = "grass_cosmos", army = 1 },
        ["2"] = { group = "tier_1_rollerball", terrain = "grass_cosmos", army = 1 },
        ["3"] = { group = "tier_1_skellington_archer", terrain = "grass_cosmos", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", terrain = "grass_cosmos", army = 2 },
    },
}
