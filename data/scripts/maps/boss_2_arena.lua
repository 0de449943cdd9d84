-- "Boss: 2": the tentacle base sunk in a crater of the desert. Six spirit
-- dispensers rise around it once the fight is on.
return {
    picture = [[
################################
#ssssssssssssssssssssssssssssss#
#ss1ssssssssssssssssssssssss2ss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#sssssssssssssddsssssssssssssss#
#ss3sssssssssddddsssssssssss4ss#
#sssssssssssddddddsssssssssssss#
#sssssssssssdddBddsssssssssssss#
#sssssssssssddddddsssssssssssss#
#ssssssssssssddddssssssssssssss#
#sssssssssssssddsssssssssssssss#
#ss5ssssssssssssssssssssssss6ss#
#ssssssssssssssssssssssssssssss#
#!sssssssssssssssssssssssssssss#
#sssssssssssssssssssssssssssss!#
#ssssssssssssssssssssssssssssss#
#ssssCssssssssssssssssssssCssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssss::::ssssssssssssss#
#ssssssssssss:PP:ssssssssssssss#
#ssssssssssss:PP:ssssssssssssss#
#ssssssssssss::::ssssssssssssss#
#ssssssssssssssssssssssssssssss#
#sssCssssssssssssssssssssssCsss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
#ssssssssssssssssssssssssssssss#
################################
]],
    legend = {
        s = { terrain = "sand" },
        d = { terrain = "dirt" },
        P = { named = "Player Spawn", fixed = true, terrain = "sand" },
        [":"] = { fixed = true, terrain = "sand" },
        B = { entity = "boss_2_main", terrain = "dirt" },
        C = { entity = "bush_cactus", terrain = "sand" },
        ["!"] = { box = "Boss 2 Start Trigger", terrain = "sand" },
        ["1"] = { named = "Boss 2 Spirit 1", terrain = "sand" },
        ["2"] = { named = "Boss 2 Spirit 2", terrain = "sand" },
        ["3"] = { named = "Boss 2 Spirit 3", terrain = "sand" },
        ["4"] = { named = "Boss 2 Spirit 4", terrain = "sand" },
        ["5"] = { named = "Boss 2 Spirit 5", terrain = "sand" },
        ["6"] = { named = "Boss 2 Spirit 6", terrain = "sand" },
    },
}
