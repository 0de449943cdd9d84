-- "Solo: Desert Battle B": a ruined sandstone town; the enemy has dug in among
-- the broken walls and along the dry road.
return {
    picture = [[
####################################
#ssssssssssssssssssssssssssssssssss#
#s::::sssssssssssssssssssCssssssTss#
#s:PP:ssssss###s####sssssssssssssss#
#s:PP:ssssss#sssss#sssseessssssssss#
#s::::ssssss#ss11s#sssseessssRsssss#
#ssssssssssss#sss#sssssssssssssssss#
#rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr#
#rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr#
#ssssssCsssssssssssssssssssssssssss#
#ssseessssss####s####ssssss22ssssss#
#ssseessssss#ssssss#ssssss22sssssss#
#ssssssssss#ss55sss#ssssssssssCssss#
#sssRsssssss#ss55ss#sssssssssssssss#
#ssssssssssss###s###sssssssssssssss#
#sssssssssssssssssssssseessssssssss#
#ssTsssss33sssssssssssseesssssTssss#
#ssssssss33sssssCssssssssssssssssss#
#ssssssssssssssssssssssssssssssssss#
#ssssssssssssssssRssssssssss44sssss#
#sssssCssssssseessssssssssss44sssss#
#sssssssssssssseessssssssssssssssss#
#ssssssssssssssssssssssssssssssssss#
#ssssTsssssssssssssssssTsssssssCsss#
#ssssssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssssssss#
####################################
]],
    legend = {
        s = { terrain = "sand" },
        r = { terrain = "road" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        C = { entity = "bush_cactus", terrain = "sand" },
        T = { entity = "tree_medium_desert", terrain = "sand" },
        R = { entity = "rock_skull", terrain = "sand" },
        e = { enemy = true, terrain = "sand", army = 2 },
        ["1"] = { group = "tier_1_skellington_archer", terrain = "sand", army = 1 },
        ["2"] = { group = "tier_1_ninja", terrain = "sand", army = 2 },
        ["3"] = { group = "tier_1_skellington_knight", terrain = "sand", army = 2 },
        ["4"] = { group = "tier_1_rollerball", terrain = "sand", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_melee_turbo", terrain = "sand", army = 1 },
    },
}
