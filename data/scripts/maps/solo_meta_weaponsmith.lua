-- "Solo: Meta Weaponsmith": the weaponsmith's forge yard. Nine portals along
-- the north hedge lead to the weapon trials, their shops in a row below; the
-- smith works in his shed and the Moolama has come to see.
return {
    picture = [[
####################################
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kk1kk2kk3kk4kk5kk6kk7kk8kk9kkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#..................................#
#..a..b..c..d..e..f..g..h..i..j..l.#
#..................................#
#..T.........pppppp........T.......#
#............pWWWWp................#
#............pW.sWp................#
#............p!..?p................#
#............pppppp.....o..........#
#..............pp..................#
#....K.........pp........K.........#
#............::::..................#
#............:PP:..................#
#............:PP:..................#
#............::::..................#
#..................................#
#....B.....................LL......#
#..........................LL......#
#..T.......................T.......#
#..................................#
#...R.....................R........#
#..................................#
#..................................#
#..................................#
#..................................#
#..................................#
####################################
]],
    legend = {
        k = { terrain = "grass_weaponsmith" },
        p = { terrain = "paving_wood" },
        W = { wall = "wooden" },
        ["1"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_spirit_blast", terrain = "grass_weaponsmith" },
        ["2"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_machine_gun", terrain = "grass_weaponsmith" },
        ["3"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_mines", terrain = "grass_weaponsmith" },
        ["4"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_grenade", terrain = "grass_weaponsmith" },
        ["5"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_vortex", terrain = "grass_weaponsmith" },
        ["6"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_flamethrower", terrain = "grass_weaponsmith" },
        ["7"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_orbital", terrain = "grass_weaponsmith" },
        ["8"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_candy_gun", terrain = "grass_weaponsmith" },
        ["9"] = { entity = "portal_quest_weaponsmith", name = "weaponsmith_sheepinator", terrain = "grass_weaponsmith" },
        a = { entity = "shop", name = "shop_spirit_blast", terrain = "paving_1" },
        b = { entity = "shop", name = "shop_machine_gun", terrain = "paving_1" },
        c = { entity = "shop", name = "shop_mines", terrain = "paving_1" },
        d = { entity = "shop", name = "shop_grenade", terrain = "paving_1" },
        e = { entity = "shop", name = "shop_vortex", terrain = "paving_1" },
        f = { entity = "shop", name = "shop_flamethrower", terrain = "paving_1" },
        g = { entity = "shop", name = "shop_orbital", terrain = "paving_1" },
        h = { entity = "shop", name = "shop_candy_gun", terrain = "paving_1" },
        i = { entity = "shop", name = "shop_sheepinator", terrain = "paving_1" },
        j = { entity = "shop", name = "shop_axe_golden", terrain = "paving_1" },
        l = { entity = "shop", name = "shop_club_crystal", terrain = "paving_1" },
        s = { entity = "story_weaponsmith", terrain = "paving_wood" },
        o = { entity = "story_moolama" },
        B = { entity = "portal_button_1", name = "to_hub_1" },
        K = { entity = "base_junk" },
        T = { entity = "tree_medium" },
        R = { entity = "rock" },
        ["!"] = { named = "Reward Spot 1", terrain = "paving_wood" },
        ["?"] = { named = "Reward Spot 2", terrain = "paving_wood" },
        L = { named = "Loot Box Spawn" },
    },
}
