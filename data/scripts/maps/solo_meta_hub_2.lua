-- "Solo: Meta Hub 2": a town on both banks of a river, joined by one broad
-- bridge; shops on the far bank, the portal to the third world beyond them.
return {
    picture = [[
##################################
#..............A.................#
#..T........pppppppp.......T.....#
#..a........p......p........b....#
#..pppppppppp......pppppppppp....#
#..p........p..1.2.p........p....#
#..p...c....p......p....d...p....#
#..p........pppppppp........p....#
#~~~~~~~~~~~~~pppp~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~pppp~~~~~~~~~~~~~~~#
#..p..........pppp..........p....#
#..p..e.......pLLp.......S..p....#
#..ppppppppppppLLpppppppppppp....#
#..B..........pppp.........C.....#
#............::::................#
#............:PP:................#
#..T.........:PP:..........T.....#
#............::::................#
#................................#
#...gg...................gg......#
#..gggg........R........gggg.....#
#...gg...................gg......#
#................................#
#....T....................T......#
#................................#
#................................#
#................................#
##################################
]],
    legend = {
        p = { terrain = "paving_1" },
        g = { terrain = "grass_meta" },
        S = { entity = "story_shady_bird" },
        ["1"] = { named = "Reward Spot 1", terrain = "paving_1" },
        ["2"] = { named = "Reward Spot 2", terrain = "paving_1" },
        L = { named = "Loot Box Spawn", terrain = "paving_1" },
        A = { entity = "portal_button_1", name = "to_world_3", terrain = "paving_1" },
        B = { entity = "portal_button_1", name = "to_hub_1", terrain = "paving_1" },
        C = { entity = "portal_button_1", name = "death_room_button", terrain = "paving_1" },
        a = { entity = "shop", name = "shop_max_health_2", terrain = "paving_1" },
        b = { entity = "shop", name = "shop_max_spirit_2", terrain = "paving_1" },
        c = { entity = "shop", name = "shop_upgrade_knight_2", terrain = "paving_1" },
        d = { entity = "shop", name = "shop_upgrade_archer_2", terrain = "paving_1" },
        e = { entity = "shop", name = "shop_hire_mercenary_1", terrain = "paving_1" },
        T = { entity = "tree_medium" },
        R = { entity = "rock" },
    },
}
