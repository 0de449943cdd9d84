-- Level script "master_quest_asteroids": showers of enemies rain onto the
-- islands, several at once, a group every second or two on any free ground.
-- A shower only starts when the islands are clear enough, so the bear is
-- pressed hard but never buried. Eight showers, the last with two captains;
-- about five minutes.

local ANYWHERE = on_free_tile()

-- Streams side by side, each its own group and pace.
local function shower(streams, standing_before, rest)
    local children = {}
    for i, s in ipairs(streams) do
        children[i] = spawn_wave(spawns(s[2], s[1], ANYWHERE), s[3])
    end
    return sequence({
        wait_alive_at_most(standing_before),
        parallel(children, wait_one(wait_dead_fraction(0.75), wait_time(rest))),
    })
end

function level_waves()
    return {
        wait_time(6),
        shower({ { "tier_1_rollerball", 4, 1.5 }, { "tier_1_skellington_melee", 3, 2 } }, 0, 25),
        shower({ { "tier_1_bombshroom", 4, 1.2 }, { "tier_1_skellington_archer", 3, 2 } }, 8, 28),
        shower({ { "tier_1_shockblob", 5, 1 }, { "tier_1_rollerball", 4, 1.5 }, { "tier_1_skellington_dog", 3, 2 } }, 10, 30),
        shower({ { "tier_1_robo_bomber", 4, 1.5 }, { "tier_1_ninja", 3, 2.5 } }, 10, 32),
        shower({ { "tier_1_skellington_knight", 5, 1 }, { "tier_1_bulletorama", 3, 2 }, { "tier_1_bombshroom", 4, 1.2 } },
            12, 34),
        shower({ { "tier_1_witch", 2, 4 }, { "tier_1_shockblob", 6, 0.8 }, { "tier_1_rollerball", 6, 0.8 } }, 12, 36),
        shower({ { "tier_1_robo_electro", 3, 2 }, { "tier_1_skellington_mage", 3, 2 }, { "tier_1_skellington_melee", 6, 0.8 } },
            14, 38),
        sequence({
            wait_alive_at_most(10),
            parallel({
                spawn_wave({ spawns(3, "tier_1_skellington_knight", ANYWHERE), spawn("tier_1_skellington_captain_melee", ANYWHERE) }, 1.5),
                spawn_wave({ spawns(3, "tier_1_robo_bomber", ANYWHERE), spawn("tier_1_skellington_captain_bomber", ANYWHERE) }, 1.5),
            }, wait_one(wait_dead_all(), wait_time(120))),
        }),
    }
end
