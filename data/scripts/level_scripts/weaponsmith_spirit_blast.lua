-- Level script "weaponsmith_spirit_blast": big waves from all four corners of
-- the trial ground at once, each followed by a long pause to gather spirit
-- for the next blast; an emperor and a captain come with the last.
-- About four minutes.

local NORTH_WEST = at_centre(-12, -12, -11, -11)
local NORTH_EAST = at_centre(10, -12, 11, -11)
local SOUTH_WEST = at_centre(-12, 10, -11, 11)
local SOUTH_EAST = at_centre(10, 10, 11, 11)

-- The same group from every corner at once.
local function from_corners(group, each)
    return { spawns(each, group, NORTH_WEST), spawns(each, group, NORTH_EAST), spawns(each, group, SOUTH_WEST),
        spawns(each, group, SOUTH_EAST) }
end

-- A big wave; the pause lasts until it is nearly gone, and at least `pause` seconds.
local function blast_wave(list, pause)
    return sequence({ spawn_wave(list, 0.3) }, wait_all(wait_time(pause), wait_alive_at_most(6)))
end

function level_waves()
    return {
        wait_time(6),
        blast_wave({ from_corners("wm_skellington_melee", 1) }, 30),
        blast_wave({ from_corners("wm_skellington_melee", 2) }, 35),
        blast_wave({ from_corners("wm_skellington_knight", 1), from_corners("wm_spider", 1) }, 38),
        blast_wave({ from_corners("wm_skellington_melee", 2), from_corners("wm_ninja", 1) }, 40),
        blast_wave({ from_corners("wm_skellington_knight", 2), from_corners("wm_glowy", 1) }, 42),
        sequence({
            spawn_wave({ from_corners("wm_skellington_melee", 2), spawn("wm_skellington_captain_melee", NORTH_WEST),
                spawn("wm_skellington_emperor", SOUTH_EAST) }, 0.3),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
