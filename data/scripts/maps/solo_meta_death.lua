-- "Solo: Meta Death Room": a dark hall of corrupted stone where the statue of
-- judgement waits between torches. A fallen hero wakes here; the taxman takes
-- his cut, and only then does the button lead back to the living.
return {
    picture = [[
############################
#cccccccccccccccccccccccccc#
#cR......c.......c......Rcc#
#c.............J..........c#
#c..X..................X..c#
#c............1..2........c#
#c........................c#
#c..X..................X..c#
#c.............t..........c#
#cc...........mmmm.......cc#
#c............mmmm........c#
#c...........::::.........c#
#c...........:PP:.........c#
#c...........:PP:.........c#
#c...........::::.........c#
#c........................c#
#c...b....................c#
#c........................c#
#cR......................Rc#
#cc.....................ccc#
#ccc...................cccc#
#cccccc..............cccccc#
#cccccccccccccccccccccccccc#
############################
]],
    legend = {
        c = { terrain = "corrupt" },
        m = { terrain = "marble" },
        R = { entity = "rock_skull" },
        X = { entity = "skellington_torch" },
        J = { entity = "meta_statue_judgement" },
        b = { entity = "portal_button_1", name = "death_room_button" },
        t = { entity = "story_taxman" },
        ["1"] = { named = "Reward Spot 1" },
        ["2"] = { named = "Reward Spot 2" },
    },
}
