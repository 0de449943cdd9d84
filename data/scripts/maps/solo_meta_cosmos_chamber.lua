-- "Solo: Meta Cosmos Chamber": an island of cosmic grass floating in the void.
-- Four cosmos gods keep the marble circle of the god; the master quests and,
-- once they are done, the final portal open at the far rim.
return {
    picture = [[
####################################
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~kkkkkkkkkkkkkkkk~~~~~~~~~~#
#~~~~~kkkkkkkk1k2k3kkkkkkkkk~~~~~~~#
#~~~~kkkekkkkkkkkkkkkkkkkkekk~~~~~~#
#~~~kkkAkkkkkkkFkkkkkkkkkBkkkk~~~~~#
#~~~kkkkkkkkkkkkkkkkkkkkkkkkkk~~~~~#
#~~kkkkkkkmmmmmmmmmmmmkkkkkkkkk~~~~#
#~~kkkkkkkmmmmmgmmmmmmkkkkkkkkk~~~~#
#~~kkXkkkkmmm!mmm?mmmmkkkkYkkkk~~~~#
#~~kkkkkkkmmmmmmmmmmmmkkkkkkkkk~~~~#
#~~kkCkkkkmmmmmMmmmmmmkkkkDkkkk~~~~#
#~~kkkkkkkmmmmmmmmmmmmkkkkkkkkk~~~~#
#~~~kkekkkkkkkkkkkkkkkkkkkekkk~~~~~#
#~~~kkakkkkkkkbkkkkkkkkckkkkkk~~~~~#
#~~~~kkkkkkkkkkkkkkkkkkkkkkkk~~~~~~#
#~~~~~kkkkkkkkkkkkkkkkkkkkkk~~~~~~~#
#~~~~~~~kkkkekkkkkkkkkekkk~~~~~~~~~#
#~~~~~~~~~kkkkkkkkkkkkkk~~~~~~~~~~~#
#~~~~~~~~~~kkk::::kkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkk:PP:kkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkk:PP:kkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkk::::kkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkkkGkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~kkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~~~~kkkkkk~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
####################################
]],
    legend = {
        e = { entity = "particle_emitter", name = "ambience_cosmos_chamber_1", terrain = "grass_cosmos" },
        k = { terrain = "grass_cosmos" },
        m = { terrain = "marble" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_cosmos" },
        [":"] = { fixed = true, terrain = "grass_cosmos" },
        ["1"] = { entity = "portal_master_quest", name = "quest_master_1", terrain = "grass_cosmos" },
        ["2"] = { entity = "portal_master_quest", name = "quest_master_2", terrain = "grass_cosmos" },
        ["3"] = { entity = "portal_master_quest", name = "quest_master_3", terrain = "grass_cosmos" },
        F = { entity = "portal_final_boss", terrain = "grass_cosmos" },
        g = { entity = "story_meta_god", terrain = "marble" },
        A = { entity = "meta_cosmic_planets_1", terrain = "grass_cosmos" },
        B = { entity = "meta_cosmic_planets_2", terrain = "grass_cosmos" },
        X = { entity = "meta_cosmos_god_1", terrain = "grass_cosmos" },
        Y = { entity = "meta_cosmos_god_2", terrain = "grass_cosmos" },
        C = { entity = "meta_cosmos_god_3", terrain = "grass_cosmos" },
        D = { entity = "meta_cosmos_god_4", terrain = "grass_cosmos" },
        M = { entity = "memory_stone", name = "memory_5", terrain = "marble" },
        G = { entity = "portal_button_1", name = "cosmos_chamber_button", terrain = "grass_cosmos" },
        ["!"] = { named = "Reward Spot 1", terrain = "marble" },
        ["?"] = { named = "Reward Spot 2", terrain = "marble" },
        a = { entity = "shop", name = "shop_max_spirit_4", terrain = "grass_cosmos" },
        b = { entity = "shop", name = "shop_upgrade_knight_4", terrain = "grass_cosmos" },
        c = { entity = "shop", name = "shop_upgrade_archer_4", terrain = "grass_cosmos" },
    },
}
