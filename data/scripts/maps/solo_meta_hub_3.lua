-- "Solo: Meta Hub 3": a marble plaza before the road to the cosmos chamber; the
-- Moolama waits in the middle of it, four shops around. Three flocks graze on
-- the meadow below, back on every visit until the great sheep is beaten: the
-- sheep slain here (and elsewhere) call it down.
return {
    picture = [[
##################################
#..............A.................#
#..T.......mmmmmmmmmm......T.....#
#........mmmmmmmmmmmmmm..........#
#..a.....mmm........mmm....b.....#
#..p.....mmm..1..2..mmm....p.....#
#..pppppppmm...o....mmppppppp....#
#..p.....mmm........mmm....p.....#
#..c.....mmmmmmLLmmmmmm....d.....#
#..............LL................#
#..............mm................#
#..B...........mm..........C.....#
#..............mm.......S........#
#............::::................#
#............:PP:................#
#..T.........:PP:..........T.....#
#............::::................#
#................................#
#...R......................R.....#
#................................#
#...gg...................gg......#
#..gggg......s.......s..gggg.....#
#...gg...................gg......#
#................................#
#....T....................T......#
#...............s................#
#................................#
##################################
]],
    legend = {
        m = { terrain = "marble" },
        p = { terrain = "paving_1" },
        g = { terrain = "grass_meta" },
        S = { entity = "story_shady_bird" },
        ["1"] = { named = "Reward Spot 1", terrain = "marble" },
        ["2"] = { named = "Reward Spot 2", terrain = "marble" },
        L = { named = "Loot Box Spawn", terrain = "paving_1" },
        A = { entity = "portal_button_1", name = "to_world_4", terrain = "marble" },
        B = { entity = "portal_button_1", name = "to_hub_2", terrain = "marble" },
        C = { entity = "portal_button_1", name = "to_cosmos_chamber", terrain = "marble" },
        a = { entity = "shop", name = "shop_max_spirit_3", terrain = "paving_1" },
        b = { entity = "shop", name = "shop_upgrade_knight_3", terrain = "paving_1" },
        c = { entity = "shop", name = "shop_upgrade_archer_3", terrain = "paving_1" },
        d = { entity = "shop", name = "shop_hire_mercenary_2", terrain = "paving_1" },
        o = { entity = "story_moolama", terrain = "marble" },
        T = { entity = "tree_medium_weird" },
        R = { entity = "rock" },
        s = { group = "environment_sheep_flock", terrain = "grass_meta" },
    },
}
