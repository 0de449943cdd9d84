-- Level script "weaponsmith_vortex": crowds gather at the four corners of the
-- pond and push over the bridges towards the island; the vortex pulls them
-- off. Crowds grow from one corner to all four at once, and an emperor with
-- his guard comes last. About four minutes.

local NORTH_WEST = at_centre(-13, -13, -12, -12)
local NORTH_EAST = at_centre(12, -13, 13, -12)
local SOUTH_WEST = at_centre(-13, 10, -12, 11)
local SOUTH_EAST = at_centre(12, 10, 13, 11)

local function crowd(group, count, where)
    return spawn_wave(spawns(count, group, where), 0.5)
end

local function rest(seconds, standing)
    return wait_all(wait_time(seconds), wait_alive_at_most(standing))
end

function level_waves()
    return {
        wait_time(5),
        sequence({ crowd("wm_skellington_melee", 3, NORTH_WEST) }, rest(24, 10)),
        sequence({ crowd("wm_skellington_melee", 4, SOUTH_EAST) }, rest(26, 12)),
        parallel({ crowd("wm_skellington_melee", 3, NORTH_EAST), crowd("wm_shockblob", 2, SOUTH_WEST) }, rest(28, 14)),
        parallel({ crowd("wm_skellington_melee", 4, NORTH_WEST), crowd("wm_skellington_knight", 3, SOUTH_EAST) }, rest(30, 16)),
        parallel({
            crowd("wm_skellington_melee", 4, NORTH_WEST),
            crowd("wm_skellington_melee", 4, NORTH_EAST),
            crowd("wm_shockblob", 3, SOUTH_WEST),
        }, rest(32, 18)),
        parallel({
            crowd("wm_skellington_melee", 5, NORTH_WEST),
            crowd("wm_skellington_knight", 4, NORTH_EAST),
            crowd("wm_skellington_melee", 5, SOUTH_WEST),
            crowd("wm_shockblob", 4, SOUTH_EAST),
        }, rest(34, 20)),
        sequence({
            parallel({ crowd("wm_skellington_knight", 3, SOUTH_WEST), crowd("wm_skellington_knight", 3, SOUTH_EAST) }),
            spawn_wave({ spawn("wm_skellington_captain_melee", at_centre(0, 9, 1, 10)),
                spawn("wm_skellington_emperor", at_centre(0, 9, 1, 10)) }, 2),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
