-- Level script "weaponsmith_sheepinator": knights in growing numbers, and
-- captains among them from halfway on, come in through the farm's gateways
-- for the sheepinator to turn into sheep; two captains lead the last charge.
-- About four minutes.

local NORTH_WEST = at_centre(-12, -10, -11, -9)
local NORTH_EAST = at_centre(10, -10, 11, -9)
local SOUTH_WEST = at_centre(-12, 6, -11, 7)
local SOUTH_EAST = at_centre(10, 6, 11, 7)
local PASTURE_GATE = at_centre(-9, -3, -7, -2)

local function charge(list, interval, rest, standing)
    return sequence({ spawn_wave(list, interval), wait_all(wait_time(rest), wait_alive_at_most(standing)) })
end

function level_waves()
    return {
        wait_time(5),
        charge({ spawns(2, "wm_skellington_knight", NORTH_EAST) }, 3, 20, 8),
        charge({ spawns(2, "wm_skellington_knight", SOUTH_WEST), spawn("wm_skellington_melee", SOUTH_EAST) }, 2.5, 22, 10),
        charge({ spawns(3, "wm_skellington_knight", NORTH_WEST), spawn("wm_skellington_captain_melee", NORTH_WEST) }, 2.5, 24, 10),
        parallel({
            spawn_wave(spawns(3, "wm_skellington_knight", SOUTH_EAST), 2),
            spawn_wave(spawns(2, "wm_skellington_melee", PASTURE_GATE), 3),
        }, wait_all(wait_time(24), wait_alive_at_most(12))),
        charge({ spawns(4, "wm_skellington_knight", NORTH_EAST), spawn("wm_skellington_captain_shooter", NORTH_EAST) }, 2, 26, 14),
        parallel({
            spawn_wave({ spawns(3, "wm_skellington_knight", NORTH_WEST), spawn("wm_skellington_captain_melee", NORTH_WEST) }, 1.5),
            spawn_wave({ spawns(3, "wm_skellington_knight", SOUTH_EAST), spawn("wm_skellington_captain_bomber", SOUTH_EAST) }, 1.5),
        }, wait_all(wait_time(28), wait_alive_at_most(16))),
        charge({ spawns(5, "wm_skellington_knight", SOUTH_WEST), spawns(3, "wm_skellington_knight", NORTH_EAST) }, 1.2, 28, 16),
        sequence({
            spawn_wave({ spawns(2, "wm_skellington_knight", NORTH_WEST), spawn("wm_skellington_captain_melee", NORTH_WEST),
                spawns(2, "wm_skellington_knight", NORTH_EAST), spawn("wm_skellington_captain_shooter", NORTH_EAST) }, 1.5),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
