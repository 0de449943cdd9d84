-- "Solo: Robot Battle B": a tech island in a cooling lake, joined to the shore
-- by two bridges; the robots' captain sits by the reactor computers.
return {
    picture = [[
##################################
#gggggggggggggggggggggggggggggggg#
#g::::ggggggggLggggggggggggLggggg#
#g:PP:ggggggggggggggggggggggggggg#
#g:PP:gggggeeggggggggggggeegggggg#
#g::::gggggeegggggBggggggeegggggg#
#gggggggggggggggggggggggggggggggg#
#~~~~~~~~~ttt~~~~~~~~~~ttt~~~~~~~#
#~~~~~~~~~ttt~~~~~~~~~~ttt~~~~~~~#
#~~~tttttttttttttttttttttttttt~~~#
#~~~tttt11tttttttttttttt22tttt~~~#
#~~~tttt11ttttKttttKtttt22tttt~~~#
#~~~tttttttttttttttttttttttttt~~~#
#~~~ttttttttt55555555ttttttttt~~~#
#~~~ttttttttt55555555ttttttttt~~~#
#~~~tttttttttttttttttttttttttt~~~#
#~~~tttt33tttttKtttKttttt44ttt~~~#
#~~~tttt33ttttttttttttttt44ttt~~~#
#~~~tttttttttttttttttttttttttt~~~#
#~~~~~~~~~ttt~~~~~~~~~~ttt~~~~~~~#
#~~~~~~~~~ttt~~~~~~~~~~ttt~~~~~~~#
#gggggggggggggggggggggggggggggggg#
#ggggggeegggggTgggggggTgggeeggggg#
#ggggggeeggggggggggggggggeegggggg#
#gggggggggggggggggggggggggggggggg#
#ggLgggggggggggBggggggggggggggLgg#
#gggggggggggggggggggggggggggggggg#
##################################
]],
    legend = {
        t = { terrain = "tech" },
        g = { terrain = "grass_tech" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_tech" },
        [":"] = { fixed = true, terrain = "grass_tech" },
        T = { entity = "tree_medium_robo" },
        B = { entity = "bush_robo" },
        L = { entity = { "light_plant_robo_orange", "light_plant_robo_blue" } },
        K = { entity = { "computer", "computer_small" }, terrain = "tech" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_robo_electro", terrain = "tech", army = 1 },
        ["2"] = { group = "tier_1_robo_bomber", terrain = "tech", army = 1 },
        ["3"] = { group = "tier_1_skellington_melee_robo", terrain = "tech", army = 1 },
        ["4"] = { group = "tier_1_bulletorama", terrain = "tech", army = 1 },
        ["5"] = { group = "tier_1_skellington_captain_melee_turbo", terrain = "tech", army = 1 },
    },
}
