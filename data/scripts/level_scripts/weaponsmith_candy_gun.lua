-- Level script "weaponsmith_candy_gun": a mixed bag for the candy gun, from
-- the four corners of the garden: glowies and shockblobs, skellingtons,
-- spiders and bombshrooms, never two rounds alike; two captains close it.
-- About four minutes.

local NORTH_WEST = at_centre(-12, -10, -11, -9)
local NORTH_EAST = at_centre(10, -10, 11, -9)
local SOUTH_WEST = at_centre(-12, 6, -11, 7)
local SOUTH_EAST = at_centre(10, 6, 11, 7)

local function round(list, interval, rest, standing)
    return sequence({ spawn_wave(list, interval) }, wait_all(wait_time(rest), wait_alive_at_most(standing)))
end

function level_waves()
    return {
        wait_time(5),
        round({ spawns(2, "wm_glowy", NORTH_WEST), spawn("wm_shockblob", NORTH_EAST) }, 2, 18, 8),
        round({ spawns(2, "wm_skellington_melee", SOUTH_WEST), spawn("wm_skellington_archer", SOUTH_EAST) }, 2, 20, 10),
        round({ spawns(2, "wm_spider", NORTH_EAST), spawns(2, "wm_bombshroom", SOUTH_WEST) }, 1.8, 22, 10),
        parallel({
            spawn_wave(spawns(3, "wm_glowy", SOUTH_EAST), 1.5),
            spawn_wave({ spawn("wm_ninja", NORTH_WEST), spawn("wm_skellington_mage", NORTH_EAST) }, 3),
        }, wait_all(wait_time(24), wait_alive_at_most(12))),
        round({ spawns(3, "wm_shockblob", NORTH_WEST), spawns(2, "wm_rollerball", SOUTH_EAST), spawn("wm_skellington_mage", NORTH_EAST) }, 1.5, 24, 14),
        parallel({
            spawn_wave(spawns(3, "wm_skellington_knight", SOUTH_WEST), 1),
            spawn_wave(spawns(3, "wm_spider_fire", NORTH_EAST), 1.5),
            spawn_wave(spawns(2, "wm_bulletorama", SOUTH_EAST), 3),
        }, wait_all(wait_time(26), wait_alive_at_most(16))),
        round({ spawns(4, "wm_glowy", NORTH_EAST), spawns(3, "wm_skellington_fire_bomber", SOUTH_WEST),
            spawns(3, "wm_ninja", NORTH_WEST) }, 1, 28, 16),
        parallel({
            spawn_wave({ spawns(2, "wm_skellington_melee", NORTH_WEST), spawn("wm_skellington_captain_melee", NORTH_WEST) }, 1.5),
            spawn_wave({ spawns(2, "wm_skellington_archer", SOUTH_EAST), spawn("wm_skellington_captain_shooter", SOUTH_EAST) }, 1.5),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
