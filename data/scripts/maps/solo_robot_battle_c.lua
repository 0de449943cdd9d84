-- "Solo: Robot Battle C": an assembly line of metal walls on tech plating,
-- winding from the loading yard to the foreman's office in the far corner.
return {
    picture = [[
################################
#::::::gggggggggggggggggggggggg#
#::PP::ggggeeggggggLgggggeegggg#
#::PP::ggggeeggggggggggggeegggg#
#::::::gggggggggggggggggggggggg#
#tttttttttttttttttttttttttttttt#
#MMMMMMMMMMMMMMMMMMMMMMMMMMtttt#
#ttt11ttttttttKtttttttttttttttt#
#ttt11ttttttttttttt22tttttttttt#
#tttttttttttttttttt22tttttttttt#
#ttttMMMMMMMMMMMMMMMMMMMMMMMMMM#
#tttttttttttttttttttttttttttttt#
#tt33ttttttttKtttttttttt44ttttt#
#tt33ttttttttttttttttttt44ttttt#
#MMMMMMMMMMMMMMMMMMMMMMMMMMtttt#
#tttttttttttttttttttttttttttttt#
#tteettttKttttttttttttteetttttt#
#tteetttttttttttttttttteetttttt#
#ttttMMMMMMMMMMMMMMMMMMMMMMMMMM#
#tttttttttttttttttttttttttttttt#
#tttttttttt5555tttttttttttKtttt#
#tttttttttt5555tttttttttttttttt#
#tttttttttttttttttttttttttttttt#
#gggggggggggggggggggggggggggggg#
#ggLgggggggggTggggggggggLgggggg#
#gggggggggggggggggggggggggggggg#
#gggggggggggggggggggggggggggggg#
#gggggggggggggggggggggggggggggg#
#gggggggggggggggggggggggggggggg#
#gggggggggggggggggggggggggggggg#
#gggggggggggggggggggggggggggggg#
################################
]],
    legend = {
        t = { terrain = "tech" },
        g = { terrain = "grass_tech" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_tech" },
        [":"] = { fixed = true, terrain = "grass_tech" },
        M = { wall = "metal", terrain = "tech" },
        T = { entity = "tree_medium_robo" },
        L = { entity = "light_plant_robo_yellow" },
        K = { entity = "computer_small", terrain = "tech" },
        e = { enemy = true, terrain = "tech", army = 2 },
        ["1"] = { group = "tier_1_robo_electro", terrain = "tech", army = 1 },
        ["2"] = { group = "tier_1_robo_bomber", terrain = "tech", army = 1 },
        ["3"] = { group = "tier_1_skellington_melee_robo", terrain = "tech", army = 2 },
        ["4"] = { group = "tier_1_bulletorama", terrain = "tech", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_bomber", terrain = "tech", army = 2 },
    },
}
