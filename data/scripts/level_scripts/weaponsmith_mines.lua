-- Level script "weaponsmith_mines": chasers come down the three hedge lanes
-- one behind the other, straight over the mines laid before the start; a
-- lane at a time at first, then all three, then a bomber captain.
-- About four minutes.

local WEST_LANE = at_centre(-13, -12, -12, -11)
local MIDDLE_LANE = at_centre(-7, -12, -6, -11)
local EAST_LANE = at_centre(0, -12, 1, -11)
local OPEN_SIDE = at_centre(6, -12, 11, -11)

-- One lane: the chasers file in `interval` seconds apart.
local function lane(group, count, where, interval)
    return spawn_wave(spawns(count, group, where), interval)
end

local function rest(seconds, standing)
    return wait_all(wait_time(seconds), wait_alive_at_most(standing))
end

function level_waves()
    return {
        wait_time(6),
        sequence({ lane("wm_rollerball", 3, MIDDLE_LANE, 3), rest(22, 8) }),
        sequence({ lane("wm_skellington_dog", 4, WEST_LANE, 2.5), rest(24, 8) }),
        sequence({ lane("wm_robo_bomber", 3, EAST_LANE, 3), rest(25, 10) }),
        parallel({
            lane("wm_rollerball", 3, WEST_LANE, 2),
            lane("wm_skellington_dog", 3, EAST_LANE, 2),
        }, rest(26, 12)),
        parallel({
            lane("wm_robo_bomber", 3, MIDDLE_LANE, 2),
            lane("wm_bombshroom", 2, OPEN_SIDE, 4),
            lane("wm_rollerball", 3, WEST_LANE, 2),
        }, rest(28, 14)),
        parallel({
            lane("wm_skellington_dog", 5, WEST_LANE, 1.2),
            lane("wm_robo_bomber", 5, MIDDLE_LANE, 1.2),
            lane("wm_rollerball", 5, EAST_LANE, 1.2),
        }, rest(30, 16)),
        sequence({
            lane("wm_rollerball", 2, MIDDLE_LANE, 1.5),
            spawn_wave({ spawn("wm_skellington_captain_bomber", EAST_LANE), spawns(2, "wm_robo_bomber", EAST_LANE) }, 2),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
