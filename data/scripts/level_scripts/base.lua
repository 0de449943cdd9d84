-- Entry point of every level script, and the builders its waves are made of.
--
-- A level script defines level_waves(), which returns the list of top-level
-- waves, played one after another. The runner moves to the next top-level
-- wave once all of the current one's units have been sent and its waits hold.
--
--   spawn_wave(spawns, interval)  sends the spawns in order, `interval` seconds
--                                 apart (0 or nothing: all at once)
--   sequence(waves, until)        runs the waves one after another
--   parallel(waves, until)        runs all the waves side by side
--                                 `until` (optional): a wait wave whose
--                                 conditions the container then waits for
--   wait_time(seconds)            waits that long
--   wait_dead_all()               waits until no unit of any wave is standing
--   wait_dead_fraction(f)         as a container's `until`: waits until that
--                                 fraction of the container's units is down
--                                 (a wave of its own sent none: it holds at once)
--   wait_alive_at_most(n)         waits until at most n units of all waves stand
--   wait_ping_or_time(id, secs)   waits for event `id` (the runner's Ping_Event;
--                                 no boss sends one) or `secs` seconds,
--                                 whichever comes first
--   wait_all(a, b), wait_one(a, b)  two waits together: both, or either
--
-- Spawns name an enemy group of the configuration and a place:
--   spawn("wm_ninja", near_player(6))          one group
--   spawns(3, "wm_spider", on_free_tile())     three of them
--   at_centre(x0, y0, x1, y1), near_player(x0, y0, x1, y1): a box of cells
--   relative to the level's centre or to the hero (one number r: the box from
--   -r to r); on_free_tile(): any cell nothing stands on.
-- Waves get their ids by themselves.

local next_wave_id = 0
local MAX_WAVE_ID = 1023
local POSITION_LIMIT = 100

local function new_wave_id()
    if next_wave_id > MAX_WAVE_ID then
        error(string.format("a level script holds at most %d waves", MAX_WAVE_ID + 1), 3)
    end
    local id = next_wave_id
    next_wave_id = next_wave_id + 1
    return id
end

---------------------------------------------------------------------------
-- Places
---------------------------------------------------------------------------

local function box(pos_type, x0, y0, x1, y1)
    if y0 == nil then
        local r = x0
        x0, y0, x1, y1 = -r, -r, r, r
    end
    for _, v in ipairs({ x0, y0, x1, y1 }) do
        if type(v) ~= "number" or v < -POSITION_LIMIT or v > POSITION_LIMIT then
            error(string.format("a spawn box reaches %s; boxes lie within %d cells", tostring(v), POSITION_LIMIT), 3)
        end
    end
    return { pos_type = pos_type, pos_min = { x = x0, y = y0 }, pos_max = { x = x1, y = y1 } }
end

function at_centre(x0, y0, x1, y1)
    return box(CPP_pos_type_positioned, x0, y0, x1, y1)
end

function near_player(x0, y0, x1, y1)
    return box(CPP_pos_type_player_relative, x0, y0, x1, y1)
end

function on_free_tile()
    -- The box is not used, but a spawn carries one all the same.
    return box(CPP_pos_type_random_free_tile, 0, 0, 0, 0)
end

---------------------------------------------------------------------------
-- Spawns
---------------------------------------------------------------------------

-- The id of an enemy group; groups of the player's side are refused.
local function enemy_group(name)
    if type(name) ~= "string" then
        error("a spawn names its group with a string, not a " .. type(name), 4)
    end
    if name == "hero_bear" or string.sub(name, 1, 7) == "player_" then
        error(string.format("group '%s' fights for the player; level scripts send enemies", name), 4)
    end
    local id = rawget(_G, "CPP_" .. name)
    if id == nil then
        error(string.format("no enemy group is named '%s'", name), 4)
    end
    return id
end

function spawn(group, where)
    where = where or on_free_tile()
    return {
        spawn_group_id = enemy_group(group),
        pos_type = where.pos_type,
        pos_min = where.pos_min,
        pos_max = where.pos_max,
    }
end

function spawns(count, group, where)
    local list = {}
    for i = 1, count do
        list[i] = spawn(group, where)
    end
    return list
end

-- Spawns given one by one or in lists, in order, as one flat list.
local function flatten(items, out)
    for _, item in ipairs(items) do
        if item.spawn_group_id ~= nil then
            out[#out + 1] = item
        else
            flatten(item, out)
        end
    end
    return out
end

---------------------------------------------------------------------------
-- Waves
---------------------------------------------------------------------------

function spawn_wave(list, interval)
    local flat = flatten(list, {})
    if #flat == 0 then
        error("a spawn wave sends at least one spawn", 2)
    end
    return {
        wave_id = new_wave_id(),
        wave_type = CPP_type_sequential,
        spawn = { spawns = flat, time_interval = interval or 0 },
    }
end

local function waits_wave(waits, combiner)
    return {
        wave_id = new_wave_id(),
        wave_type = CPP_type_sequential,
        wait = { waits = waits, wait_combiner = combiner },
    }
end

local function container(wave_type, waves, until_wave)
    if #waves == 0 then
        error("a container holds at least one wave", 3)
    end
    local wave = { wave_id = new_wave_id(), wave_type = wave_type, child_waves = waves }
    if until_wave ~= nil then
        wave.wait = until_wave.wait
    end
    return wave
end

function sequence(waves, until_wave)
    return container(CPP_type_sequential, waves, until_wave)
end

function parallel(waves, until_wave)
    return container(CPP_type_parallel, waves, until_wave)
end

function wait_time(seconds)
    return waits_wave({ { wait_type = CPP_wait_type_time, time = seconds } }, CPP_wait_combiner_all)
end

function wait_dead_all()
    return waits_wave({ { wait_type = CPP_wait_type_dead_all } }, CPP_wait_combiner_all)
end

function wait_dead_fraction(fraction)
    return waits_wave({ { wait_type = CPP_wait_type_dead_fraction, dead_fraction = fraction } }, CPP_wait_combiner_all)
end

function wait_alive_at_most(count)
    return waits_wave({ { wait_type = CPP_wait_type_alive_more_than_count, count = count } }, CPP_wait_combiner_all)
end

function wait_ping_or_time(ping_id, seconds)
    return waits_wave({
        { wait_type = CPP_wait_type_event_ping, ping_id = ping_id },
        { wait_type = CPP_wait_type_time, time = seconds },
    }, CPP_wait_combiner_one)
end

local function two_waits(a, b, combiner)
    local list = {}
    for _, w in ipairs({ a, b }) do
        for _, condition in ipairs(w.wait.waits) do
            list[#list + 1] = condition
        end
    end
    if #list > 2 then
        error("a wave waits for at most two conditions", 3)
    end
    return waits_wave(list, combiner)
end

function wait_all(a, b)
    return two_waits(a, b, CPP_wait_combiner_all)
end

function wait_one(a, b)
    return two_waits(a, b, CPP_wait_combiner_one)
end

---------------------------------------------------------------------------
-- Entry point
---------------------------------------------------------------------------

function generate_level_script()
    if rawget(_G, "level_waves") == nil then
        error("the level script defines no level_waves", 0)
    end
    next_wave_id = 0
    return { wave_sequence = level_waves() }
end
