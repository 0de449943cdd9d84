-- "Solo: Meta Frogys Lair": Frogsy's cave by a dark pond, his wooden deck in
-- the middle. Walls of the cave all round; the button home by the door, and
-- across the cave Frogsy's own button, which opens once he has had his say
-- (it leads to boss 5 once the master quests are done).
return {
    picture = [[
############################
############################
####.....................###
###.....~~~~~~~...........##
##.....~~~~~~~~~~.........##
##....~~~~~~~~~~~~.....M..##
##.....~~~~~~~~~~.........##
##......~~~~~~~...........##
##........................##
##..B........wwwwww....B..##
##...........w1f.2w.......##
##...........w....w.......##
##...........ww..ww.......##
##........................##
##..m...................m.##
##............::::........##
##............:PP:........##
##............:PP:........##
##............::::........##
##........................##
##...b..............G.....##
##........................##
###......................###
####....................####
############################
############################
]],
    legend = {
        w = { terrain = "paving_wood" },
        f = { entity = "story_frogsy", terrain = "paving_wood" },
        B = { entity = "bush" },
        m = { entity = "mushroom" },
        M = { entity = "water_lily" },
        b = { entity = "portal_button_1", name = "to_hub_1" },
        G = { entity = "portal_button_1", name = "frogsy_room_button" },
        ["1"] = { named = "Reward Spot 1", terrain = "paving_wood" },
        ["2"] = { named = "Reward Spot 2", terrain = "paving_wood" },
    },
}
