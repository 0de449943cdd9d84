-- Level script "weaponsmith_grenade": archers take cover behind the stone
-- walls while a line of melee holds the front; grenades go over the walls.
-- Each round sends the screen of melee first and the archers behind it; a
-- shooter captain commands the last. About four minutes.

local NORTH_WEST = at_centre(-11, -12, -9, -11)
local NORTH = at_centre(-3, -12, -2, -11)
local NORTH_EAST = at_centre(5, -12, 6, -11)
local FRONT = at_centre(-8, -5, 6, -3)

-- Melee first, then the archers behind them, then a rest.
local function screen(melee, archers, rest, standing)
    return sequence({
        spawn_wave(melee, 1.5),
        spawn_wave(archers, 2),
        wait_all(wait_time(rest), wait_alive_at_most(standing)),
    })
end

function level_waves()
    return {
        wait_time(5),
        screen({ spawns(2, "wm_skellington_melee", FRONT) }, { spawn("wm_skellington_archer", NORTH) }, 18, 8),
        screen({ spawns(2, "wm_skellington_melee", FRONT) },
            { spawn("wm_skellington_archer", NORTH_WEST), spawn("wm_skellington_archer", NORTH_EAST) }, 20, 10),
        screen({ spawns(3, "wm_skellington_knight", FRONT) }, { spawns(2, "wm_skellington_archer", NORTH) }, 22, 10),
        screen({ spawns(3, "wm_skellington_melee", FRONT) },
            { spawns(2, "wm_skellington_archer", NORTH_WEST), spawn("wm_skellington_mage", NORTH_EAST) }, 24, 12),
        parallel({
            spawn_wave(spawns(4, "wm_skellington_knight", FRONT), 1),
            spawn_wave({ spawns(3, "wm_skellington_archer", NORTH_WEST), spawns(2, "wm_skellington_archer", NORTH_EAST) }, 2),
        }, wait_all(wait_time(26), wait_alive_at_most(14))),
        screen({ spawns(4, "wm_skellington_melee", FRONT), spawn("wm_skellington_fire_bomber", FRONT) },
            { spawns(3, "wm_skellington_archer", NORTH), spawns(2, "wm_skellington_mage", NORTH_WEST) }, 28, 14),
        sequence({
            spawn_wave(spawns(3, "wm_skellington_knight", FRONT), 1),
            spawn_wave({ spawns(2, "wm_skellington_archer", NORTH_EAST), spawn("wm_skellington_captain_shooter", NORTH) }, 2),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
