-- "Solo: Robot Battle A": a factory yard of tech plating between metal halls;
-- robots patrol the lanes and the captain guards the computer core.
return {
    picture = [[
################################
#gggggggggggggggggggggggggggggg#
#g::::ggggTgggggggggggggLgggggg#
#g:PP:ggggggggggggggggggggggggg#
#g:PP:gggggeegggggggggggeeggggg#
#g::::gggggeeggggBgggggggeegggg#
#gggggggggggggggggggggggggggggg#
#tttttttttttttttttttttttttttttt#
#tMMMMMMttttttttttttttttMMMMMMt#
#tMttttMtttt11ttttttttttMttttMt#
#tMtKttMtttt11ttttt22tttMttKtMt#
#tMtttt+tttttttttttt22tt+ttttMt#
#tMMMMMMttttttttttttttttMMMMMMt#
#tttttttttttttttttttttttttttttt#
#ttttttteetttttttttttttteettttt#
#ttttttteettttttttttttttteetttt#
#tttttttttttttMMMMMMttttttttttt#
#ttttttttttttM555555MtttttttttT#
#ttttttttttttM555555Mtttttttttt#
#tt33tttttttt+ttKtttMttttttt44t#
#tt33ttttttttMMMMMMMMttttttt44t#
#tttttttttttttttttttttttttttttt#
#gggggggggggggggggggggggggggggg#
#gggLggggggggggggggggggggggLggg#
#ggggggggggBgggggggggBggggggggg#
#ggggggeeggggggggggggggggeegggg#
#ggggggeeggggggggggggggggeegggg#
#gggTggggggggggggggggggggggTggg#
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
        B = { entity = "bush_robo" },
        L = { entity = { "light_plant_robo_yellow", "light_plant_robo_blue" } },
        K = { entity = "computer", terrain = "tech" },
        e = { enemy = true, army = 2 },
        ["1"] = { group = "tier_1_robo_electro", terrain = "tech", army = 1 },
        ["2"] = { group = "tier_1_robo_bomber", terrain = "tech", army = 1 },
        ["3"] = { group = "tier_1_skellington_melee_robo", terrain = "tech", army = 2 },
        ["4"] = { group = "tier_1_bulletorama", terrain = "tech", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", terrain = "tech", army = 1 },
    },
}
