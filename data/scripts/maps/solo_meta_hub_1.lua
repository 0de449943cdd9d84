-- "Solo: Meta Hub 1": the village square, first home of the bear. Five shops,
-- portal buttons to the first two worlds, the storage room, the weaponsmith
-- and Frogsy's lair; the Moolama stands by the reward spots. Down on the
-- green three gun stalls sell the first world's guns (the machine gun, the
-- grenades, the vortex): the weaponsmith opens to a hero who owns three guns,
-- and they are the first a hero can buy outside his yard.
return {
    picture = [[
####################################
#.............pApp.................#
#..T..........pppp.........T.......#
#....F........pppp.......G.........#
#....pppppppppppppppppppppp........#
#....p....................p........#
#..a.p.......b...c........p..d.....#
#....p....................p........#
#..Bpp.........o..........ppC......#
#....p........1..2........p........#
#....p....................p........#
#..e.p........LL..........p........#
#....p........LL..........p.S......#
#....pppppppppppppppppppppp........#
#.............pppp.................#
#..T.........::::..........T.......#
#............:PP:..................#
#............:PP:..................#
#............::::..................#
#...gg.....................gg......#
#..gggg........D..........gggg.....#
#...gg.....................gg......#
#..................................#
#...R..........T............R......#
#..................................#
#..T.......................T.......#
#.......h.....i.....j..............#
#..................................#
#..................................#
####################################
]],
    legend = {
        p = { terrain = "paving_1" },
        g = { terrain = "grass_meta" },
        S = { entity = "story_shady_bird" },
        ["1"] = { named = "Reward Spot 1", terrain = "paving_1" },
        ["2"] = { named = "Reward Spot 2", terrain = "paving_1" },
        L = { named = "Loot Box Spawn", terrain = "paving_1" },
        A = { entity = "portal_button_1", name = "to_world_1", terrain = "paving_1" },
        B = { entity = "portal_button_1", name = "to_world_2", terrain = "paving_1" },
        C = { entity = "portal_button_1", name = "to_storage", terrain = "paving_1" },
        D = { entity = "portal_button_1", name = "to_weaponsmith", terrain = "paving_1" },
        G = { entity = "portal_button_1", name = "frogsy_room_button", terrain = "paving_1" },
        a = { entity = "shop", name = "shop_healing", terrain = "paving_1" },
        b = { entity = "shop", name = "shop_max_health_1", terrain = "paving_1" },
        c = { entity = "shop", name = "shop_max_spirit_1", terrain = "paving_1" },
        d = { entity = "shop", name = "shop_upgrade_knight_1", terrain = "paving_1" },
        e = { entity = "shop", name = "shop_upgrade_archer_1", terrain = "paving_1" },
        h = { entity = "shop", name = "shop_machine_gun", terrain = "paving_1" },
        i = { entity = "shop", name = "shop_grenade", terrain = "paving_1" },
        j = { entity = "shop", name = "shop_vortex", terrain = "paving_1" },
        o = { entity = "story_moolama" },
        F = { entity = "meta_fountain" },
        T = { entity = { "tree_medium", "tree_medium_yellow" } },
        R = { entity = "rock" },
    },
}
