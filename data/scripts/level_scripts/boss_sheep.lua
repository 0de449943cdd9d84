-- Level script "boss_sheep": flocks of sheep tumble in around the bear while
-- the great sheep rages, from one side and then the other, faster as the
-- fight goes on. The boss stops the script when it falls. The flocks would
-- keep coming some fifteen minutes.

local SIDES = { near_player(4, -3, 6, 3), near_player(-6, -3, -4, 3), near_player(-3, 4, 3, 6), near_player(-3, -6, 3, -4) }

local function flock(round)
    local list = { spawn("environment_sheep_flock", SIDES[(round % 4) + 1]) }
    if round >= 8 then
        list[2] = spawn("environment_sheep_flock", SIDES[((round + 1) % 4) + 1])
    end
    local pause = round < 8 and 28 or 20
    return sequence({ spawn_wave(list, 2), wait_time(pause) })
end

function level_waves()
    local waves = { wait_time(10) }  -- the introduction
    for round = 0, 39 do
        waves[#waves + 1] = flock(round)
    end
    return waves
end
