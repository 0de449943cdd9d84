-- "Debug Shopping (solo)": every shop of the game on paved rows, nine to a
-- row, for trying them out one after another.
return {
    picture = [[
########################################
#......................................#
#.====================================.#
#.=a===b===c===d===e===f===g===h===i==.#
#.====================================.#
#......................................#
#.====================================.#
#.=j===k===l===m===n===o===p===q===r==.#
#.====================================.#
#......................................#
#.====================================.#
#.=s===t===u===v===w===x===y===z===A==.#
#.====================================.#
#......................................#
#.====================================.#
#.=B===C==============================.#
#.====================================.#
#......................................#
#......................................#
#................::::..................#
#...............L:PP:..................#
#................:PP:..................#
#................::::..................#
#......................................#
#......................................#
#......................................#
#......................................#
########################################
]],
    legend = {
        ["="] = { terrain = "paving_1" },
        L = { named = "Loot Box Spawn" },
        a = { entity = "shop", name = "shop_healing", terrain = "paving_1" },
        b = { entity = "shop", name = "shop_max_health_1", terrain = "paving_1" },
        c = { entity = "shop", name = "shop_max_health_2", terrain = "paving_1" },
        d = { entity = "shop", name = "shop_max_spirit_1", terrain = "paving_1" },
        e = { entity = "shop", name = "shop_max_spirit_2", terrain = "paving_1" },
        f = { entity = "shop", name = "shop_max_spirit_3", terrain = "paving_1" },
        g = { entity = "shop", name = "shop_max_spirit_4", terrain = "paving_1" },
        h = { entity = "shop", name = "shop_axe_golden", terrain = "paving_1" },
        i = { entity = "shop", name = "shop_club_crystal", terrain = "paving_1" },
        j = { entity = "shop", name = "shop_machine_gun", terrain = "paving_1" },
        k = { entity = "shop", name = "shop_orbital", terrain = "paving_1" },
        l = { entity = "shop", name = "shop_flamethrower", terrain = "paving_1" },
        m = { entity = "shop", name = "shop_candy_gun", terrain = "paving_1" },
        n = { entity = "shop", name = "shop_grenade", terrain = "paving_1" },
        o = { entity = "shop", name = "shop_vortex", terrain = "paving_1" },
        p = { entity = "shop", name = "shop_mines", terrain = "paving_1" },
        q = { entity = "shop", name = "shop_spirit_blast", terrain = "paving_1" },
        r = { entity = "shop", name = "shop_sheepinator", terrain = "paving_1" },
        s = { entity = "shop", name = "shop_upgrade_knight_1", terrain = "paving_1" },
        t = { entity = "shop", name = "shop_upgrade_knight_2", terrain = "paving_1" },
        u = { entity = "shop", name = "shop_upgrade_knight_3", terrain = "paving_1" },
        v = { entity = "shop", name = "shop_upgrade_knight_4", terrain = "paving_1" },
        w = { entity = "shop", name = "shop_upgrade_archer_1", terrain = "paving_1" },
        x = { entity = "shop", name = "shop_upgrade_archer_2", terrain = "paving_1" },
        y = { entity = "shop", name = "shop_upgrade_archer_3", terrain = "paving_1" },
        z = { entity = "shop", name = "shop_upgrade_archer_4", terrain = "paving_1" },
        A = { entity = "shop", name = "shop_hire_mercenary_1", terrain = "paving_1" },
        B = { entity = "shop", name = "shop_hire_mercenary_2", terrain = "paving_1" },
        C = { entity = "shop", name = "shop_looto_boxo", terrain = "paving_1" },
    },
}
