-- "Boss: 3": the generator crusher's pit of trodden earth. Two generators of
-- each number stand ready (the boss reads every centre of a name); spawners
-- and spirit dispensers come in pairs with the stages.
return {
    picture = [[
##################################
#dddddddddddddddddddddddddddddddd#
#dAddddddBdddddddddddddCdddddDddd#
#dddddddddddddddddddddddddddddddd#
#dddd1dddddddddddddddddddd2dddddd#
#dddddddddddddddddddddddddddddddd#
#dEdddddddddddddddddddddddddddFdd#
#dddddddddddddddXdddddddddddddddd#
#dddddddddddddddddddddddddddddddd#
#ddddddd3dddddddddddddd4ddddddddd#
#ddddddddddddddZddddddddddddddddd#
#dGdddddddddddddddddddddddddddHdd#
#dddddddddddddddddddddddddddddddd#
#dddddddddddddddddddddddddddddddd#
#ddddd1dddddddddddddddddd2ddddddd#
#dddddddddddddddddddddddddddddddd#
#dIddddddddddddddddJddddddddddKdd#
#!dddddddddddddddddddddddddddddd!#
#####dddddddddddddddddddddddddd###
######dddddddddddddddddddddddd####
#######dddddddddddddddddddddd#####
########ddddd::::ddddddddddd######
########ddddd:PP:ddddddddddd######
########ddddd:PP:ddddddddddd######
########ddddd::::ddddddddddd######
########dddddddddddddddddddd######
########dddddggdggdddddddddd######
########dddddddddddddddddddd######
########dddddddddddddddddddd######
########dddddddddddddddddddd######
##################################
##################################
]],
    legend = {
        d = { terrain = "dirt" },
        P = { named = "Player Spawn", fixed = true, terrain = "dirt" },
        [":"] = { fixed = true, terrain = "dirt" },
        Z = { entity = "boss_3_main", terrain = "dirt" },
        g = { entity = "grave", terrain = "dirt" },
        ["!"] = { box = "Boss 3 Start Trigger", terrain = "dirt" },
        X = { named = "Boss 3 Escalate Position", terrain = "dirt" },
        ["1"] = { named = "Boss 3 Generator 1", terrain = "dirt" },
        ["2"] = { named = "Boss 3 Generator 2", terrain = "dirt" },
        ["3"] = { named = "Boss 3 Generator 3", terrain = "dirt" },
        ["4"] = { named = "Boss 3 Generator 4", terrain = "dirt" },
        A = { named = "Boss 3 Spawner A1", terrain = "dirt" },
        B = { named = "Boss 3 Spawner A2", terrain = "dirt" },
        C = { named = "Boss 3 Spawner B1", terrain = "dirt" },
        D = { named = "Boss 3 Spawner B2", terrain = "dirt" },
        E = { named = "Boss 3 Spawner C1", terrain = "dirt" },
        F = { named = "Boss 3 Spawner C2", terrain = "dirt" },
        G = { named = "Boss 3 Spirit A1", terrain = "dirt" },
        H = { named = "Boss 3 Spirit A2", terrain = "dirt" },
        I = { named = "Boss 3 Spirit C1", terrain = "dirt" },
        K = { named = "Boss 3 Spirit C2", terrain = "dirt" },
        J = { entity = "skellington_statue", terrain = "dirt" },
    },
}
