-- "Solo: Meta Intro": where the bear wakes up. A marble path leads north to the
-- god who sends it on its first quest; the portal button beyond the garden
-- opens the way out once that quest is done.
return {
    picture = [[
################################
#..............mm..............#
#..T..........mmmm..........T..#
#........mmmmmqmmmmmm..........#
#........mmmmmmmmmmmm..........#
#..F.....mmmm1.2.mmmm.....F....#
#........mmmm....mmmm..........#
#........mmmmmGmmmmmm..........#
#............mm................#
#....ggggggggmmgggggggggg......#
#....g.......mm.........g......#
#....g..S....mm.....S...g......#
#....g.......mm.........g..b...#
#....g.......mm.........g......#
#....ggggggggmmgggggggggg......#
#............mm................#
#..R.........mm............R...#
#............mm................#
#............mm................#
#..........::::::..............#
#..........::PP::..............#
#..T.......::PP::........T.....#
#..........::::::..............#
#..............................#
#...R.......................R..#
#..............................#
#....T.....................T...#
################################
]],
    legend = {
        m = { terrain = "marble" },
        g = { terrain = "grass_meta" },
        T = { entity = "tree_medium_weird" },
        R = { entity = "rock" },
        F = { entity = "meta_fountain" },
        S = { entity = "meta_statue" },
        G = { entity = "story_meta_god", terrain = "marble" },
        q = { entity = "portal_quest_marker", name = "quest_tutorial_1", terrain = "marble" },
        b = { entity = "portal_button_1", name = "intro_exit_button" },
        ["1"] = { named = "Reward Spot 1", terrain = "marble" },
        ["2"] = { named = "Reward Spot 2", terrain = "marble" },
    },
}
