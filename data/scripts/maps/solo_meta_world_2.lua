-- "Solo: Meta World 2": the desert. A cross of roads over the dunes between two
-- oases joins the five quest portals; the boss portal lies north.
return {
    picture = [[
####################################
#ssssssssssssssssssssssssssssssssss#
#sCsssssssssssrrQrrssssssssssCsssss#
#sssssssssssssrrrrrssssssssssssssss#
#ss1vrrrrrrrrrrrrrrrrrrrrrr2wssssss#
#ssssssssssssssrrssssssssssssssssss#
#ssTsssssssssssrrssssssssssTsssssss#
#ssssssssssssssrrssssssssssssssssss#
#ssssss~~~~ssssrrssss~~~~ssssssssss#
#sssss~~~~~ssssrrssss~~~~~sssssssss#
#ssssss~~~~ssssrrssss~~~~ssssssssss#
#ssssssssssss::::ssssssssssssssssss#
#s3xrrrrrrrrr:PP:rrrrrrrrrrr4ysssss#
#ssssssssssss:PP:ssssssssssssssssss#
#ssssssssssss::::ssssssssssssssssss#
#ssssBsssssssssrrsssssssSssssssssss#
#ssssssssssssssrrssssssssssssssssss#
#ssssssssssssssrrsssssssssMssssssss#
#ssCsssssssssssrrssssssssssssCsssss#
#ssssssssssssssrrssssssssssssssssss#
#ssssssssss5zrrrrssssssssssssssssss#
#sssssssssssssssssssssssssshsssssss#
#sssTssssssssssssssssssssTsssssssss#
#ssssssssssssssssssssssssssssssssss#
#ssssssCssssssssssssssssssssCssssss#
#ssssssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssssssss#
####################################
]],
    legend = {
        r = { terrain = "road" },
        ["1"] = { entity = "portal_quest_marker", name = "quest_world_2_1", terrain = "road" },
        ["2"] = { entity = "portal_quest_marker", name = "quest_world_2_2", terrain = "road" },
        ["3"] = { entity = "portal_quest_marker", name = "quest_world_2_3", terrain = "road" },
        ["4"] = { entity = "portal_quest_marker", name = "quest_world_2_4", terrain = "road" },
        ["5"] = { entity = "portal_quest_marker", name = "quest_world_2_5", terrain = "road" },
        v = { entity = "completion_marker", name = "1" },
        w = { entity = "completion_marker", name = "2" },
        x = { entity = "completion_marker", name = "3" },
        y = { entity = "completion_marker", name = "4" },
        z = { entity = "completion_marker", name = "5" },
        B = { entity = "portal_button_1", name = "to_hub_1", terrain = "road" },
        h = { entity = "portal_button_1", name = "to_hub_2", terrain = "road" },
        Q = { entity = "portal_boss_button", terrain = "road" },
        M = { entity = "memory_stone", name = "memory_2" },
        S = { entity = "story_shady_bird" },
        s = { terrain = "sand" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        C = { entity = "bush_cactus", terrain = "sand" },
        T = { entity = "tree_medium_desert", terrain = "sand" },
    },
}
