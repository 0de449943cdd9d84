-- Level script "boss_4": after the introduction, skellington support rounds
-- land around the bear, each only when the field has thinned out: archers
-- and mages keep their distance, knights close in. The boss stops the script
-- when it falls. The rounds would last some twenty minutes.

local CLOSE = { near_player(3, -2, 4, 2), near_player(-4, -2, -3, 2) }
local FAR = { near_player(-2, 6, 2, 8), near_player(-2, -8, 2, -6) }

local function support(round)
    local list = {
        spawn("tier_1_skellington_knight", CLOSE[(round % 2) + 1]),
        spawn(round % 2 == 0 and "tier_1_skellington_archer" or "tier_1_skellington_mage", FAR[(round % 2) + 1]),
    }
    if round % 4 == 3 then
        list[#list + 1] = spawn("tier_1_skellington_melee_robo", CLOSE[((round + 1) % 2) + 1])
    end
    -- The next round waits for the field to thin out, then for the clock.
    return sequence({ spawn_wave(list, 1.5), wait_alive_at_most(20), wait_time(35) })
end

function level_waves()
    local waves = { wait_time(15) }  -- the introduction
    for round = 0, 33 do
        waves[#waves + 1] = support(round)
    end
    return waves
end
