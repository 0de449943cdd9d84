-- Helpers shared by the map scripts, the level generator and the level scripts.

-- A rectangle in map cells.
function rect(x0, y0, x1, y1)
    return { min = { x = x0, y = y0 }, max = { x = x1, y = y1 } }
end

-- One layer holding the gameplay areas of a map; tile ids all 0 (empty), so
-- the level's base fill shows through.
function area_layer(width, height)
    local data = {}
    for i = 1, width * height do
        data[i] = 0
    end
    return {
        type = "tilelayer",
        name = "ground",
        width = width,
        height = height,
        data = data,
        named_area = {},
        fixed_area = {},
        lake_area = {},
        army_area = {},
        enemy_spawn_generic = {},
        wall_area = {},
        gate_area = {},
        group_spawn_area = {},
        entity_spawn = {},
    }
end

-- An open map of the given size with the player's start in its middle.
function open_map(width, height)
    local layer = area_layer(width, height)
    local cx, cy = width / 2, height / 2
    layer.named_area[1] = { area = rect(cx - 1, cy - 1, cx + 1, cy + 1), name = "Player Spawn" }
    layer.fixed_area[1] = { area = rect(cx - 3, cy - 3, cx + 3, cy + 3) }
    return {
        width = width,
        height = height,
        tilesets = { { name = "tiles_default", firstgid = 1, tilewidth = 64, tileheight = 64 } },
        layers = { layer },
    }
end

-- A wave that only waits the given number of seconds.
function wait_wave(wave_id, seconds)
    return {
        wave_id = wave_id,
        wave_type = CPP_type_sequential or 0,
        wait = {
            waits = { { wait_type = CPP_wait_type_time or 0, time = seconds } },
            wait_combiner = CPP_wait_combiner_all or 0,
        },
    }
end
