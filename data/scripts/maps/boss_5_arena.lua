-- "Boss: 5": a field of cosmic grass over the void, reached by one rock
-- bridge. Generators, spawners and spirit dispensers of two stages have their
-- named places all around the boss. The whole field is its start trigger: the
-- machine wakes as soon as the hero sets foot on it.
return {
    picture = [[
####################################
#!kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kAkkkkkkkkkkkBkkkkkkkkkkkkkkCkkkDk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kkkEkkkkkkkkkkkkkkkkkkkkkkFkkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kGkkkkk1kkkkkkkkkkkkkk2kkkkkkkkkHk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kIkkkkkkkkkkkkkXkkkkkkkkkkkkkkkkJk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kKkkkkk3kkkkkkkkkkkkkk4kkkkkkkkkLk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kkkMkkkkkkkkkkkkkkkkkkkkkkNkkkkkkk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#kOkkkkkkkkkkkQkkkkkkkkkkkkkkRkkkSk#
#kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#
#!kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk!#
#~~~~~~~~~~~kkkkkk~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~kkkk~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~kkkk~~~~~~~~~~~~~~~~~~#
#~~~~~~~~kkkkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~kkk::::kkkkkkk~~~~~~~~~~~~~#
#~~~~~~~kkk:PP:kkkkkkk~~~~~~~~~~~~~#
#~~~~~~~kkk:PP:kkkkkkk~~~~~~~~~~~~~#
#~~~~~~~kkk::::kkkkkkk~~~~~~~~~~~~~#
#~~~~~~~~kkkkkkkkkkkk~~~~~~~~~~~~~~#
#~~~~~~~~~kkkkkkkkkk~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
#~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~#
####################################
]],
    legend = {
        k = { terrain = "grass_cosmos" },
        P = { named = "Player Spawn", fixed = true, terrain = "grass_cosmos" },
        [":"] = { fixed = true, terrain = "grass_cosmos" },
        X = { entity = "boss_5_main", terrain = "grass_cosmos" },
        ["!"] = { box = "Boss 5 Start Trigger", terrain = "grass_cosmos" },
        ["1"] = { named = "Boss 5 Generator 1", terrain = "grass_cosmos" },
        ["2"] = { named = "Boss 5 Generator 2", terrain = "grass_cosmos" },
        ["3"] = { named = "Boss 5 Generator 3", terrain = "grass_cosmos" },
        ["4"] = { named = "Boss 5 Generator 4", terrain = "grass_cosmos" },
        A = { named = "Boss 5 Spirit S1 1", terrain = "grass_cosmos" },
        B = { named = "Boss 5 Spawner S1 1", terrain = "grass_cosmos" },
        C = { named = "Boss 5 Spawner S1 2", terrain = "grass_cosmos" },
        D = { named = "Boss 5 Spirit S1 2", terrain = "grass_cosmos" },
        E = { named = "Boss 5 Spawner S2 1", terrain = "grass_cosmos" },
        F = { named = "Boss 5 Spawner S2 2", terrain = "grass_cosmos" },
        G = { named = "Boss 5 Spirit S1 3", terrain = "grass_cosmos" },
        H = { named = "Boss 5 Spirit S1 4", terrain = "grass_cosmos" },
        I = { named = "Boss 5 Spirit S2 1", terrain = "grass_cosmos" },
        J = { named = "Boss 5 Spirit S2 2", terrain = "grass_cosmos" },
        K = { named = "Boss 5 Spirit S2 3", terrain = "grass_cosmos" },
        L = { named = "Boss 5 Spirit S2 4", terrain = "grass_cosmos" },
        M = { named = "Boss 5 Spawner S2 3", terrain = "grass_cosmos" },
        N = { named = "Boss 5 Spawner S2 4", terrain = "grass_cosmos" },
        O = { named = "Boss 5 Spawner S3 1", terrain = "grass_cosmos" },
        R = { named = "Boss 5 Spawner S3 2", terrain = "grass_cosmos" },
        Q = { entity = "crate_cosmic", terrain = "grass_cosmos" },
        S = { entity = "rock", terrain = "grass_cosmos" },
    },
}
