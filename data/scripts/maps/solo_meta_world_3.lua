-- "Solo: Meta World 3": the haunted moor, ringed by a dirt track; graves and
-- lamps along the roads between the quest portals.
return {
    picture = [[
##################################
#dddddddddddddQdddddddddddddddddd#
#d............................d..#
#d..1v........T...........2w..d..#
#d..r......................r..d..#
#d..rrrrrrrrrrrrrrrrrrrrrrrr..d..#
#d.....G.......r........G.....d..#
#d.............r..............d..#
#d..3x.........r.........4y...d..#
#d..rrrrrrrrrrrrrrrrrrrrrrr...d..#
#d.............r..............d..#
#d...G..T....::::......T..G...d..#
#d...........:PP:.............d..#
#d...........:PP:........S....d..#
#d...........::::.............d..#
#d.............r..............d..#
#d...B.........r........M.....d..#
#d.............r..............d..#
#d......5z.rrrrr..............d..#
#d............................d..#
#d....L..................L....d..#
#d............G.G.............d..#
#d..T.....................h...d..#
#d............................d..#
#d...G...G........T....G......d..#
#d............................d..#
#dddddddddddddddddddddddddddddd..#
#...T.....................T......#
#................................#
##################################
]],
    legend = {
        r = { terrain = "dirt" },
        ["1"] = { entity = "portal_quest_marker", name = "quest_world_3_1", terrain = "dirt" },
        ["2"] = { entity = "portal_quest_marker", name = "quest_world_3_2", terrain = "dirt" },
        ["3"] = { entity = "portal_quest_marker", name = "quest_world_3_3", terrain = "dirt" },
        ["4"] = { entity = "portal_quest_marker", name = "quest_world_3_4", terrain = "dirt" },
        ["5"] = { entity = "portal_quest_marker", name = "quest_world_3_5", terrain = "dirt" },
        v = { entity = "completion_marker", name = "1" },
        w = { entity = "completion_marker", name = "2" },
        x = { entity = "completion_marker", name = "3" },
        y = { entity = "completion_marker", name = "4" },
        z = { entity = "completion_marker", name = "5" },
        B = { entity = "portal_button_1", name = "to_hub_2", terrain = "dirt" },
        h = { entity = "portal_button_1", name = "to_hub_3", terrain = "dirt" },
        Q = { entity = "portal_boss_button", terrain = "dirt" },
        M = { entity = "memory_stone", name = "memory_3" },
        S = { entity = "story_shady_bird" },
        d = { terrain = "dirt" },
        T = { entity = "tree_dead" },
        G = { entity = { "grave", "bones" } },
        L = { entity = "graveyard_lamp" },
    },
}
