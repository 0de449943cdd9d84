-- "Solo: Desert Battle A": open dunes with an oasis in the middle; the enemy
-- army holds the far side of the water.
return {
    picture = [[
################################
#ssssssssssssssssssssssssssssss#
#s::::ssssssCssssssssssssTsssss#
#s:PP:ssssssssssssRssssssssssss#
#s:PP:sssseessssssssssseessssss#
#s::::sssseessssssssssseesssssC#
#ssssssssssssssssssssssssssssss#
#sssCsssssssssssddddsssssssssss#
#sssssssssssssddddddddsssssssss#
#ssssssssssssdd~~~~~~ddssssssss#
#sssssTssssssd~~~~~~~~dssssssss#
#ssssssssssssd~~~~~~~~dsssRssss#
#sssssssssssssd~~~~~~dsssssssss#
#sssssss11sssssddTTddsssss22sss#
#sssssss11sssssssssssssssss22ss#
#ssssssssssssssssssssssssssssss#
#sssRssssssssssssssssssssssssss#
#sssssssssCsssssssssssssCssssss#
#ssssssseesssssssssssssseesssss#
#ssssssseesssssss55sssssseessss#
#ssssssssssssssss55ssssssssssss#
#sssssssssssssssssssssssssssssT#
#ssTsssssssss33ssssss44ssssssss#
#ssssssssssss33ssssss44ssssssss#
#ssssssssssssssssssssssssssssss#
#sssssCssssssssssRssssssCssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssTssssssssssssssssTss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
################################
]],
    legend = {
        s = { terrain = "sand" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        d = { terrain = "dirt" },
        C = { entity = "bush_cactus", terrain = "sand" },
        T = { entity = "tree_medium_desert", terrain = "sand" },
        R = { entity = { "rock", "rock_skull" }, terrain = "sand" },
        e = { enemy = true, terrain = "sand", army = 2 },
        ["1"] = { group = "tier_1_skellington_melee", terrain = "sand", army = 1 },
        ["2"] = { group = "tier_1_skellington_archer", terrain = "sand", army = 1 },
        ["3"] = { group = "tier_1_ninja", terrain = "sand", army = 2 },
        ["4"] = { group = "tier_1_skellington_dog", terrain = "sand", army = 2 },
        ["5"] = { group = "tier_1_skellington_captain_shooter", terrain = "sand", army = 2 },
    },
}
