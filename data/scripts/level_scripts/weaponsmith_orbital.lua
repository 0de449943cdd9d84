-- Level script "weaponsmith_orbital": groups drop onto free ground all over
-- the arena, so something is always closing in from a side the orbital guns
-- have not yet swept; more of them each round, knights and mages among them,
-- and a melee captain at the end. About four minutes.

local ANYWHERE = on_free_tile()

-- Groups dropped `interval` seconds apart on free cells, then a rest.
local function scatter(list, interval, rest, standing)
    return sequence({ spawn_wave(list, interval) }, wait_all(wait_time(rest), wait_alive_at_most(standing)))
end

function level_waves()
    return {
        wait_time(4),
        scatter({ spawns(3, "wm_skellington_melee", ANYWHERE) }, 2, 18, 8),
        scatter({ spawns(2, "wm_skellington_melee", ANYWHERE), spawn("wm_skellington_knight", ANYWHERE) }, 2, 20, 10),
        scatter({ spawns(3, "wm_skellington_knight", ANYWHERE), spawn("wm_skellington_mage", ANYWHERE) }, 1.8, 22, 10),
        scatter({ spawns(4, "wm_skellington_melee", ANYWHERE), spawns(2, "wm_glowy", ANYWHERE) }, 1.5, 24, 12),
        parallel({
            spawn_wave(spawns(4, "wm_skellington_knight", ANYWHERE), 1.5),
            spawn_wave(spawns(3, "wm_skellington_mage", ANYWHERE), 2.5),
        }, wait_all(wait_time(26), wait_alive_at_most(14))),
        scatter({ spawns(5, "wm_skellington_melee", ANYWHERE), spawns(3, "wm_bulletorama", ANYWHERE) }, 1, 28, 16),
        parallel({
            spawn_wave(spawns(6, "wm_skellington_melee", ANYWHERE), 0.8),
            spawn_wave(spawns(4, "wm_skellington_knight", ANYWHERE), 1.2),
            spawn_wave(spawns(2, "wm_skellington_mage", ANYWHERE), 3),
        }, wait_all(wait_time(28), wait_alive_at_most(18))),
        sequence({
            spawn_wave({ spawns(3, "wm_skellington_knight", ANYWHERE), spawn("wm_skellington_captain_melee", ANYWHERE) }, 1.5),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
