-- "Fight: Camp": an enemy camp on trodden dirt, broken gear and banners around
-- the fire place, four groups resting in it.
return {
    picture = [[
..........
.ee.dd.ff.
.ee.dd.ff.
..dddddd..
.KddFddK..
..ddddddk.
.hhddddii.
.hh.dd.ii.
..k....F..
..........
]],
    legend = {
        e = { enemy = true, army = 1 },
        f = { enemy = true, army = 1 },
        h = { enemy = true, army = 2 },
        i = { enemy = true, army = 2 },
        d = { terrain = "dirt" },
        K = { entity = "camp_broken_stuff_large", terrain = "dirt" },
        k = { entity = "camp_broken_stuff" },
        F = { entity = { "flag_standard_basic", "flag_standard_banner" } },
    },
}
