-- Level script "weaponsmith_flamethrower": dense melee packs burst from the
-- thickets at the four corners of the meadow, all at once, for the
-- flamethrower to sweep; the packs grow, and a melee captain leads the last.
-- About four minutes.

local NORTH_WEST = at_centre(-12, -11, -11, -10)
local NORTH_EAST = at_centre(10, -11, 11, -10)
local SOUTH_WEST = at_centre(-12, 7, -11, 8)
local SOUTH_EAST = at_centre(10, 7, 11, 8)

-- A pack lands in one go; the next waits until most of it is ash.
local function pack(list, rest, standing)
    return sequence({ spawn_wave(list), wait_all(wait_time(rest), wait_alive_at_most(standing)) })
end

function level_waves()
    return {
        wait_time(5),
        pack({ spawns(2, "wm_skellington_melee", NORTH_WEST) }, 20, 8),
        pack({ spawns(2, "wm_skellington_melee", NORTH_EAST), spawn("wm_ninja", NORTH_EAST) }, 22, 8),
        pack({ spawns(3, "wm_skellington_melee", SOUTH_WEST), spawns(2, "wm_ninja", SOUTH_EAST) }, 24, 10),
        pack({ spawns(3, "wm_skellington_knight", NORTH_WEST), spawns(3, "wm_skellington_melee", NORTH_EAST) }, 26, 12),
        parallel({
            spawn_wave(spawns(3, "wm_skellington_melee", SOUTH_WEST)),
            spawn_wave(spawns(3, "wm_skellington_melee", SOUTH_EAST)),
            spawn_wave(spawns(2, "wm_ninja", NORTH_WEST), 3),
        }, wait_all(wait_time(28), wait_alive_at_most(14))),
        pack({ spawns(4, "wm_skellington_knight", SOUTH_EAST), spawns(4, "wm_spider", NORTH_WEST) }, 30, 14),
        parallel({
            spawn_wave(spawns(4, "wm_skellington_melee", NORTH_WEST)),
            spawn_wave(spawns(4, "wm_skellington_melee", NORTH_EAST)),
            spawn_wave(spawns(4, "wm_skellington_melee", SOUTH_WEST)),
            spawn_wave(spawns(4, "wm_skellington_melee", SOUTH_EAST)),
        }, wait_all(wait_time(30), wait_alive_at_most(16))),
        sequence({
            spawn_wave({ spawns(3, "wm_skellington_knight", NORTH_EAST), spawn("wm_skellington_captain_melee", NORTH_EAST) }),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
