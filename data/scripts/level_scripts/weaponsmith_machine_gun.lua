-- Level script "weaponsmith_machine_gun": swarms of dogs and spiders pour in
-- from the three gaps in the north, thicker and faster each time, for the
-- machine gun to mow down; a shooter captain with an escort ends the trial.
-- About four minutes.

local NORTH_WEST = at_centre(-12, -12, -10, -10)
local NORTH = at_centre(-2, -12, 0, -10)
local NORTH_EAST = at_centre(8, -12, 10, -10)

-- A swarm, then a breather: at least `rest` seconds, and no more than
-- `standing` units left before the next one.
local function swarm(list, interval, rest, standing)
    return sequence({ spawn_wave(list, interval) }, wait_all(wait_time(rest), wait_alive_at_most(standing)))
end

function level_waves()
    return {
        wait_time(4),
        swarm({ spawns(2, "wm_skellington_dog", NORTH) }, 3, 18, 10),
        swarm({ spawn("wm_spider", NORTH_WEST), spawn("wm_spider", NORTH_EAST), spawn("wm_spider", NORTH) }, 2.5, 20, 10),
        swarm({ spawns(2, "wm_skellington_dog", NORTH_WEST), spawns(2, "wm_skellington_dog", NORTH_EAST) }, 2, 22, 12),
        parallel({
            spawn_wave(spawns(3, "wm_spider", NORTH_WEST), 1.5),
            spawn_wave(spawns(3, "wm_skellington_dog", NORTH_EAST), 1.5),
        }, wait_all(wait_time(24), wait_alive_at_most(12))),
        swarm({ spawns(2, "wm_spider_fire", NORTH), spawns(3, "wm_spider", NORTH_WEST) }, 1.5, 24, 14),
        parallel({
            spawn_wave(spawns(4, "wm_skellington_dog", NORTH), 1),
            spawn_wave(spawns(3, "wm_spider", NORTH_WEST), 1.2),
            spawn_wave(spawns(3, "wm_spider_fire", NORTH_EAST), 1.4),
        }, wait_all(wait_time(26), wait_alive_at_most(16))),
        swarm({ spawns(6, "wm_skellington_dog", NORTH_WEST), spawns(6, "wm_spider", NORTH_EAST) }, 0.8, 28, 16),
        -- The captain walks in behind a last pack and stays until beaten.
        sequence({
            spawn_wave({ spawns(4, "wm_skellington_dog", NORTH), spawn("wm_skellington_captain_shooter", NORTH) }, 1.5),
        }, wait_one(wait_dead_all(), wait_time(90))),
    }
end
