-- "Solo: Meta Assembly Corridor": a marble gallery of fragment pedestals and
-- achievement statues, entered from the garden at its east end.
return {
    picture = [[
################################################
################################################
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm##
##mAmmmAmmmAmmmAmmmAmmmAmmmAmmmAmmmAmmmAmmmmmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm1m2##
##mVmmmVmmmVmmmVmmmVmmmVmmmVmmmVmmmVmmmVmmmmmm##
##mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm##
###########################################mm###
#..........................................mm..#
#..::::......T............T................mm..#
#..:PP:mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..#
#..:PP:mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm..#
#..::::..............................T.........#
#...............T..............................#
#..............................................#
#...T...................T..................T...#
#..............................................#
#..............................................#
#..............................................#
################################################
]],
    legend = {
        m = { terrain = "marble" },
        A = { entity = "meta_fragment_pedestal", terrain = "marble" },
        V = { entity = "meta_achievement", terrain = "marble" },
        T = { entity = "tree_medium_weird" },
        b = { entity = "portal_button_1", name = "boss_mystery_button", terrain = "marble" },
        ["1"] = { named = "Reward Spot 1", terrain = "marble" },
        ["2"] = { named = "Reward Spot 2", terrain = "marble" },
    },
}
