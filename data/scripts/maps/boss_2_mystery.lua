-- "Boss: mystery 2": deep in the desert a ring of cacti guards a heap of
-- bleached bones beside a small well; the sign waits outside the ring.
return {
    picture = [[
############################
#ssssssssssssssssssssssssss#
#ssCssssssssssssssssCssssss#
#ssssssssssssCssCssssssssss#
#sssssssssCssssssssssCsssss#
#ssssssssssssBsBsssssssssss#
#ssssssssCssssBsBsssssCssss#
#ssssssssssssBsBsssssssssss#
#sssssssssCssssssssssCsssss#
#ssssssssssssCssCssssssssss#
#ssssCssssssssssssssassssss#
#ssssssssssssssssssssssssss#
#ssssssssssss~~ssssssssssss#
#ssssssssssss~~ssssssssssss#
#ssssssssssssssssssssssssss#
#sssbssssssss::::ssssssssss#
#ssssssssssss:PP:ssssssCsss#
#ssssssssssss:PP:ssssssssss#
#ssssssssssss::::ssssssssss#
#ssssssssssssssssssssssssss#
#sCsssssssssssssssssssssCss#
#ssssssssssssssCsssssssssss#
#ssssssssssssssssssssssssss#
############################
]],
    legend = {
        s = { terrain = "sand" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        C = { entity = "bush_cactus", terrain = "sand" },
        B = { entity = "bones", terrain = "sand" },
        a = { entity = "sign", name = "id_sign_boss_2_mystery", terrain = "sand" },
        b = { entity = "portal_button_1", name = "boss_mystery_button", terrain = "sand" },
    },
}
