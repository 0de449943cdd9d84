-- Level script "boss_3": once the generator crusher's introduction is over,
-- skellingtons keep dropping in around the bear to support the boss, a small
-- group every half minute, a little stronger every few rounds. The boss stops
-- the script when it falls. The rounds would last some twenty minutes.

local function around_player()
    return { near_player(4, -2, 6, 2), near_player(-6, -2, -4, 2), near_player(-2, 4, 2, 6), near_player(-2, -6, 2, -4) }
end

-- One round of support: a group from two sides of the bear.
local function support(round)
    local sides = around_player()
    local a = sides[(round % 4) + 1]
    local b = sides[((round + 2) % 4) + 1]
    local list
    if round % 3 == 0 then
        list = { spawn("tier_1_skellington_melee", a), spawn("tier_1_skellington_archer", b) }
    elseif round % 3 == 1 then
        list = { spawn("tier_1_skellington_melee", a), spawn("tier_1_skellington_melee", b) }
    else
        list = { spawn("tier_1_skellington_dog", a), spawn("tier_1_skellington_fire_bomber", b) }
    end
    if round >= 12 then
        list[#list + 1] = spawn("tier_1_skellington_knight", a)
    end
    return sequence({ spawn_wave(list, 1), wait_time(30) })
end

function level_waves()
    local waves = { wait_time(12) }  -- the introduction
    for round = 0, 39 do
        waves[#waves + 1] = support(round)
    end
    return waves
end
