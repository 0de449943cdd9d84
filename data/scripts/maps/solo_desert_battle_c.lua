-- "Solo: Desert Battle C": a long canyon of sand between rock walls, widening
-- into a dust bowl where the enemy's captain keeps his banners.
return {
    picture = [[
########################################
#ssssssssssssssss##########ssssssssssss#
#s::::ssssssssssss########sssssssseessC#
#s:PP:sssssssssssss######sssssssssseess#
#s:PP:ssssCsssssssss####sssssssssssssss#
#s::::sssssssssssssssssssssssssTsssssss#
#sssssssssseessssssssssssssssssssssssss#
#ssssssssssseesssssss11sssssssRsssssss##
##sssssssssssssssssss11ssssssssssssss###
###sssssssssssssssssssssssssssssssss####
####ssssssssssssCssssssssssssssssss#####
#####ssssssssssssssssssssssseessss######
######sssssssss22ssssssssssseesssss#####
#######ssssssss22sssssssssssssssss######
#######ssssssssssssssssssssssssss#######
######sssssssssssssssssssRssssssss######
#####sssssssssssssssssssssssssssssss####
####sssssTssssssss33sssssssssssssssss###
###ssssssssssssssss33ssssssssssssTsssss#
##ssssssssssssssssssssssssssssssssssss##
#ssssssssssssssssssssssssssssssssssssss#
#sssseesssssssFsssssssssssFssssssseesss#
#sssseessssssssssss5555sssssssssssseess#
#ssssssssssssssssss5555ssssssssssssssss#
#sssCsssssssssssssssssssssssssssssCssss#
#sssssssssss44sssssssssssss44ssssssssss#
#sssssssssss44sssssssssssss44ssssssssss#
#ssssssTssssssssssssRsssssssssssTssssss#
#ssssssssssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssssssssssss#
########################################
]],
    legend = {
        s = { terrain = "sand" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        C = { entity = "bush_cactus", terrain = "sand" },
        T = { entity = "tree_medium_desert", terrain = "sand" },
        R = { entity = { "rock", "rock_skull" }, terrain = "sand" },
        F = { entity = "flag_standard_banner", terrain = "sand" },
        e = { enemy = true, terrain = "sand", army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", terrain = "sand", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "sand", army = 1 },
        ["3"] = { group = "tier_1_bulletorama", terrain = "sand", army = 1 },
        ["4"] = { group = "tier_1_skellington_knight", terrain = "sand", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", terrain = "sand", army = 2 },
    },
}
