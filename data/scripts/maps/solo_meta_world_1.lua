-- "Solo: Meta World 1": the green hills. A ring road joins the five quest
-- portals, each with its completion stone; the boss portal waits at the top of
-- the road, the way home in the west.
return {
    picture = [[
####################################
#.............rrQrr................#
#..T..........rrrrr........T.......#
#....1v........rrr.......2w........#
#....rrrrrrrrrrrrrrrrrrrrrr........#
#....rr........rr........rr........#
#..R.rr........rr........rr..R.....#
#....rr..T.....rr......T.rr........#
#....rr.......::::.......rr........#
#3x..rr.......:PP:.......rr..4y....#
#rrrrrr.......:PP:.......rrrrrr....#
#....rr.......::::.......rr........#
#....rr........rr........rr........#
#....rrrrrrrrrrrrrrrrrrrrrr........#
#....B.........rr..........S.......#
#..............rr..................#
#..T...........rr........M.........#
#..............rr..................#
#......5z......rr..........h.......#
#......rrrrrrrrrr..................#
#..................................#
#...R............T.....R...........#
#..................................#
#..T..........gg...........T.......#
#............gggg..................#
#.............gg...................#
#....R....................R........#
#..................................#
#..................................#
####################################
]],
    legend = {
        r = { terrain = "road" },
        ["1"] = { entity = "portal_quest_marker", name = "quest_easy_skeleton_1", terrain = "road" },
        ["2"] = { entity = "portal_quest_marker", name = "quest_easy_skeleton_2", terrain = "road" },
        ["3"] = { entity = "portal_quest_marker", name = "quest_easy_skeleton_3", terrain = "road" },
        ["4"] = { entity = "portal_quest_marker", name = "quest_easy_skeleton_4", terrain = "road" },
        ["5"] = { entity = "portal_quest_marker", name = "quest_easy_skeleton_5", terrain = "road" },
        v = { entity = "completion_marker", name = "1" },
        w = { entity = "completion_marker", name = "2" },
        x = { entity = "completion_marker", name = "3" },
        y = { entity = "completion_marker", name = "4" },
        z = { entity = "completion_marker", name = "5" },
        B = { entity = "portal_button_1", name = "to_hub_1", terrain = "road" },
        h = { entity = "portal_button_1", name = "to_world_2", terrain = "road" },
        Q = { entity = "portal_boss_button", terrain = "road" },
        M = { entity = "memory_stone", name = "memory_1" },
        S = { entity = "story_shady_bird" },
        g = { terrain = "grass_2" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
    },
}
