-- "Solo: Meta World 4": the machine world. Tech plating in the north around the
-- boss portal, where the Moolama has come to watch; corruption eats at the
-- southern corners.
return {
    picture = [[
####################################
#tttttttttttttttttttttttttttttttttt#
#tKttttttttttttQttttttttttttKtttttt#
#tttttttttttttrrrrttttttttttttttttt#
#tttttttttttttrrrrttttotttttttttttt#
#.............rr...................#
#..1v..........rr..........2w......#
#..rrrrrrrrrrrrrrrrrrrrrrrrrr......#
#....L.........rr........L.........#
#..............rr..................#
#..3x.........::::.........4y......#
#..rrrrrrrrrr:PP:rrrrrrrrrrrr......#
#.............:PP:.................#
#.............::::.................#
#....B.........rr........S.........#
#..............rr..................#
#..T...........rr.......M...T......#
#..............rr..................#
#............5zrr..................#
#..................................#
#....L...................L.........#
#..................................#
#...T..........h...........T.......#
#..................................#
#cccccc..................cccccc....#
#ccTccc..................cccTcc....#
#cccccc..................cccccc....#
#..................................#
#..................................#
####################################
]],
    legend = {
        r = { terrain = "road" },
        ["1"] = { entity = "portal_quest_marker", name = "quest_world_4_1", terrain = "road" },
        ["2"] = { entity = "portal_quest_marker", name = "quest_world_4_2", terrain = "road" },
        ["3"] = { entity = "portal_quest_marker", name = "quest_world_4_3", terrain = "road" },
        ["4"] = { entity = "portal_quest_marker", name = "quest_world_4_4", terrain = "road" },
        ["5"] = { entity = "portal_quest_marker", name = "quest_world_4_5", terrain = "road" },
        v = { entity = "completion_marker", name = "1" },
        w = { entity = "completion_marker", name = "2" },
        x = { entity = "completion_marker", name = "3" },
        y = { entity = "completion_marker", name = "4" },
        z = { entity = "completion_marker", name = "5" },
        B = { entity = "portal_button_1", name = "to_hub_3", terrain = "road" },
        h = { entity = "portal_button_1", name = "to_cosmos_chamber", terrain = "road" },
        Q = { entity = "portal_boss_button", terrain = "road" },
        M = { entity = "memory_stone", name = "memory_4" },
        S = { entity = "story_shady_bird" },
        t = { terrain = "tech" },
        c = { terrain = "corrupt" },
        K = { entity = "computer", terrain = "tech" },
        L = { entity = { "light_plant_robo_yellow", "light_plant_robo_blue" } },
        T = { entity = "tree_medium_robo" },
        o = { entity = "story_moolama", terrain = "tech" },
    },
}
