-- Level script "debug": a short tour of everything a level script can do,
-- for trying the wave runner out: spawns all at once and spaced out, each of
-- the three kinds of place, both kinds of container, every kind of wait and
-- both ways of combining two, and a ping wait with its time fallback. Done in
-- about a minute.

function level_waves()
    return {
        -- Three spawns 2 s apart: at the centre, on a free cell, beside the bear.
        spawn_wave({
            spawn("tier_1_skellington_melee", at_centre(-4, -4, 4, 4)),
            spawn("tier_1_skellington_archer", on_free_tile()),
            spawn("tier_1_skellington_dog", near_player(3, -2, 5, 2)),
        }, 2),
        wait_time(8),
        -- Side by side: three at once, and two 1.5 s apart; until half are
        -- down, or 10 s.
        parallel({
            spawn_wave(spawns(3, "tier_1_skellington_melee", at_centre(-6, -6, -2, -2))),
            spawn_wave(spawns(2, "tier_1_bombshroom", on_free_tile()), 1.5),
        }, wait_one(wait_dead_fraction(0.5), wait_time(10))),
        -- At least 6 s, and no more than 8 units standing.
        wait_all(wait_time(6), wait_alive_at_most(8)),
        -- One after another: a ninja by the bear, a pause, two rollerballs;
        -- then until nobody stands, or 15 s.
        sequence({
            spawn_wave({ spawn("tier_1_ninja", near_player(4)) }),
            wait_time(4),
            spawn_wave(spawns(2, "tier_1_rollerball", on_free_tile()), 1),
        }, wait_one(wait_dead_all(), wait_time(15))),
        -- Nothing pings here, so the clock moves on.
        wait_ping_or_time(0, 12),
        -- The captain, dead centre, until beaten or 20 s.
        sequence({ spawn_wave({ spawn("tier_1_skellington_captain_melee", at_centre(0, 0, 0, 0)) }) },
            wait_one(wait_dead_all(), wait_time(20))),
    }
end
