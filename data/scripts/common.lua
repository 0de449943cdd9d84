-- Helpers shared by the map scripts, the level generator and the level scripts.
--
-- This file runs first in every script run, map runs and level-script runs
-- alike. The two kinds of run know different CPP_ enumeration values, so
-- nothing here reads one while the file loads: the functions read them when
-- they are called. At the end the globals turn strict: reading a global that
-- does not exist (a misspelt CPP_ name, a typo in a helper's name) is an error.

-- A rectangle in map cells.
function rect(x0, y0, x1, y1)
    return { min = { x = x0, y = y0 }, max = { x = x1, y = y1 } }
end

-- One of the values of a list, drawn from the level's random stream; a single
-- value is itself. Counts and sizes never hang on a draw: only which of equal
-- alternatives a cell shows.
function pick(value)
    if type(value) ~= "table" then
        return value
    end
    local index = math.floor(random_game_float() * #value) + 1
    return value[math.min(index, #value)]
end

---------------------------------------------------------------------------
-- Ground tiles
---------------------------------------------------------------------------

-- The ground terrains in terrain type order (type = position - 1), each with
-- the tile of the tile sheet that shows it on all four corners. In the sheet
-- every terrain has a block of five by three tiles whose layout is the same
-- for all: TILE_OFFSET_OF_MASK gives a tile's place in its block, counted
-- from the full tile's block origin (the full tile sits at offset 33).
TERRAINS = {
    { name = "grass_1", full = 33 }, { name = "grass_2", full = 49 }, { name = "grass_3", full = 145 },
    { name = "grass_4", full = 241 }, { name = "grass_cosmos", full = 54 }, { name = "grass_weaponsmith", full = 246 },
    { name = "grass_meta", full = 150 }, { name = "grass_tech", full = 342 }, { name = "sand", full = 38 },
    { name = "dirt", full = 43 }, { name = "lake", full = 225 }, { name = "wall_dirt", full = 129 },
    { name = "road", full = 59 }, { name = "paving_1", full = 134 }, { name = "paving_2", full = 139 },
    { name = "paving_wood", full = 155 }, { name = "marble", full = 230 }, { name = "corrupt", full = 235 },
    { name = "damaged_overlay", full = 251 }, { name = "tech", full = 321 },
}

-- Corner masks: bit 0 top-left, bit 1 top-right, bit 2 bottom-left, bit 3 bottom-right.
local TILE_OFFSET_OF_MASK = { 66, 64, 65, 2, 34, 68, 3, 0, 67, 32, 4, 1, 35, 36, 33 }
local FULL_MASK = 15
local TILES_PER_CELL = 8

local TERRAIN_TYPE = {}
for index, terrain in ipairs(TERRAINS) do
    TERRAIN_TYPE[terrain.name] = index - 1
end

-- The terrain type of a terrain name; an unknown name is an error.
function terrain_type(name)
    local t = TERRAIN_TYPE[name]
    if t == nil then
        error("no terrain is named '" .. tostring(name) .. "'", 0)
    end
    return t
end

-- The tile that shows terrain type `t` on exactly the corners of `mask`.
function terrain_tile(t, mask)
    return TERRAINS[t + 1].full - 33 + TILE_OFFSET_OF_MASK[mask]
end

-- The nine cells around a cell, with the corners each one touches when it is
-- of a terrain type: the cell itself all four, an edge neighbour the two on its
-- side, a diagonal one the corner towards it. Neighbours outside the map take
-- the type of the nearest cell of the map.
local AROUND = {
    { 0, 0, 15 }, { -1, -1, 1 }, { 0, -1, 3 }, { 1, -1, 2 }, { -1, 0, 5 },
    { 1, 0, 10 }, { -1, 1, 4 }, { 0, 1, 12 }, { 1, 1, 8 },
}
local NO_TILES = {}

-- The tiles of every cell, topmost first: like the game's own terrain painting,
-- terrain types from the highest down, each with the corners its neighbours
-- give it, ending at the first full tile. Cells with no terrain near them stay
-- empty, and the level's base ground shows there.
local function tile_stacks(types, width, height)
    local stacks, masks = {}, {}
    for y = 0, height - 1 do
        for x = 0, width - 1 do
            local any = false
            for k = 1, 9 do
                local a = AROUND[k]
                local cx, cy = x + a[1], y + a[2]
                if cx < 0 then cx = 0 elseif cx >= width then cx = width - 1 end
                if cy < 0 then cy = 0 elseif cy >= height then cy = height - 1 end
                local t = types[cy * width + cx + 1]
                if t ~= nil then
                    masks[t] = (masks[t] or 0) | a[3]
                    any = true
                end
            end
            local stack = NO_TILES
            if any then
                stack = {}
                local full = false
                for t = #TERRAINS - 1, 0, -1 do
                    local mask = masks[t]
                    if mask ~= nil then
                        masks[t] = nil
                        if not full and #stack < TILES_PER_CELL then
                            stack[#stack + 1] = terrain_tile(t, mask)
                            full = mask == FULL_MASK
                        end
                    end
                end
            end
            stacks[y * width + x + 1] = stack
        end
    end
    return stacks
end

-- Tiled tile layers from the stacks: the bottom tile of every cell in the
-- first layer, the topmost in the last. Ids are the sheet's tiles + 1 (the
-- tile set's first id); 0 leaves a cell empty.
local function tile_layers(stacks, width, height)
    local depth = 0
    for _, stack in ipairs(stacks) do
        depth = math.max(depth, #stack)
    end
    local layers = {}
    for k = 1, depth do
        local data = {}
        for i = 1, width * height do
            local stack = stacks[i]
            local tile = stack[#stack - k + 1]
            data[i] = tile and tile + 1 or 0
        end
        layers[k] = { type = "tilelayer", name = "ground " .. k, width = width, height = height, data = data }
    end
    return layers
end

---------------------------------------------------------------------------
-- Maps from text pictures
---------------------------------------------------------------------------

-- The characters every map may use without naming them in its legend.
DEFAULT_LEGEND = {
    ["."] = {},                                    -- open ground
    ["#"] = { wall = true },                       -- a wall of the level look's kind
    ["+"] = { gate = true },                       -- a gate
    ["~"] = { lake = true },                       -- water
    [":"] = { fixed = true },                      -- flat, nothing generated on it
    ["P"] = { named = "Player Spawn", fixed = true },
}

local function rows_of(picture)
    local rows = {}
    for line in (picture .. "\n"):gmatch("(.-)\n") do
        line = line:gsub("%s+$", "")
        if line ~= "" then
            rows[#rows + 1] = line
        end
    end
    if #rows == 0 then
        error("the map picture is empty", 3)
    end
    for y, row in ipairs(rows) do
        if #row ~= #rows[1] then
            error(string.format("picture row %d is %d cells wide, the first %d", y, #row, #rows[1]), 3)
        end
    end
    return rows
end

-- The value of an enumeration global; a name the run does not know is an error
-- that names it.
local function enum_value(global, what)
    local value = rawget(_G, global)
    if value == nil then
        error(string.format("no %s is named '%s'", what, global), 0)
    end
    return value
end

local function entity_kind(name)
    return enum_value("CPP_et_" .. name, "entity kind")
end

local function wall_kind(value)
    if value == true then
        return -1
    end
    return entity_kind("wall_" .. value)
end

-- Rectangles exactly covering the cells whose key is not nil, cells of one key
-- together: runs along each row, joined with the runs of the same span and key
-- in the rows below.
local function cover_rects(keys, width, height)
    local open, done = {}, {}
    for y = 0, height do
        local runs = {}
        local x = 0
        while y < height and x < width do
            local key = keys[y * width + x + 1]
            if key ~= nil then
                local x0 = x
                while x + 1 < width and keys[y * width + x + 2] == key do
                    x = x + 1
                end
                runs[x0 .. ":" .. x .. ":" .. tostring(key)] = { x0 = x0, x1 = x, key = key }
            end
            x = x + 1
        end
        local next_open = {}
        for id, r in pairs(open) do
            if runs[id] then
                next_open[id] = r
                r.y1 = y
                runs[id] = nil
            else
                done[#done + 1] = r
            end
        end
        for id, run in pairs(runs) do
            next_open[id] = { x0 = run.x0, x1 = run.x1, y0 = y, y1 = y, key = run.key }
        end
        open = next_open
    end
    table.sort(done, function(a, b)
        if a.y0 ~= b.y0 then return a.y0 < b.y0 end
        return a.x0 < b.x0
    end)
    return done
end

local STEPS = { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } }

-- The bounding rectangles of the 4-connected groups of cells sharing a key,
-- in the order their first cells appear (rows first).
local function component_rects(keys, width, height)
    local seen, rects = {}, {}
    for start = 1, width * height do
        local key = keys[start]
        if key ~= nil and not seen[start] then
            local r = { x0 = width, y0 = height, x1 = -1, y1 = -1, key = key }
            local queue, head = { start }, 1
            seen[start] = true
            while head <= #queue do
                local i = queue[head]
                head = head + 1
                local x, y = (i - 1) % width, (i - 1) // width
                r.x0, r.y0 = math.min(r.x0, x), math.min(r.y0, y)
                r.x1, r.y1 = math.max(r.x1, x), math.max(r.y1, y)
                for k = 1, 4 do
                    local d = STEPS[k]
                    local nx, ny = x + d[1], y + d[2]
                    local n = ny * width + nx + 1
                    if nx >= 0 and nx < width and ny >= 0 and ny < height and not seen[n] and keys[n] == key then
                        seen[n] = true
                        queue[#queue + 1] = n
                    end
                end
            end
            rects[#rects + 1] = r
        end
    end
    return rects
end

-- One bounding rectangle per key over all cells carrying it, keys in the order
-- of their first cells.
local function box_rects(keys, width, height)
    local by_key, order = {}, {}
    for i = 1, width * height do
        local key = keys[i]
        if key ~= nil then
            local x, y = (i - 1) % width, (i - 1) // width
            local r = by_key[key]
            if r == nil then
                r = { x0 = x, y0 = y, x1 = x, y1 = y, key = key }
                by_key[key] = r
                order[#order + 1] = r
            end
            r.x0, r.y0 = math.min(r.x0, x), math.min(r.y0, y)
            r.x1, r.y1 = math.max(r.x1, x), math.max(r.y1, y)
        end
    end
    return order
end

local function area_of(r)
    return rect(r.x0, r.y0, r.x1 + 1, r.y1 + 1)
end

-- Turns a map description into the Tiled map the game reads:
--   picture   text, one character per cell, rows top to bottom
--   legend    character -> what the cell holds (DEFAULT_LEGEND fills in):
--     terrain = name          ground painted with that terrain
--     wall = true | kind      a wall (true: the level look's kind; else "castle", ...)
--     gate = true | kind      a gate (true: the plain gate)
--     lake = true             water is dug here
--     fixed = true            kept flat, nothing generated on it
--     entity = kind           an entity at the cell's centre ("tree_medium", ...);
--     name = text             its configuration name where its kind needs one
--     named = text            a named area, one per connected group of such cells
--     box = text              a named area spanning every cell that carries it
--     enemy = true            an enemy group's place, one per connected group
--     group = name            a fixed enemy group ("tier_1_skellington_melee"), one per connected group
--     army = n                army area n spans every cell that carries it
--   A value may be a list, from which each cell draws one.
function build_map(description)
    local rows = rows_of(description.picture)
    local width, height = #rows[1], #rows
    local legend = {}
    for char, entry in pairs(DEFAULT_LEGEND) do
        legend[char] = entry
    end
    for char, entry in pairs(description.legend or {}) do
        legend[char] = entry
    end

    local types, walls, gates, lakes, fixed = {}, {}, {}, {}, {}
    local named, boxes, enemies, groups, armies = {}, {}, {}, {}, {}
    local layer = {
        type = "objectgroup", name = "gameplay",
        lake_area = {}, army_area = {}, fixed_area = {}, enemy_spawn_generic = {}, wall_area = {},
        gate_area = {}, named_area = {}, group_spawn_area = {}, entity_spawn = {},
    }
    -- The cell being read, for the message when its legend entry is wrong.
    local at_x, at_y, at_char = 0, 0, "?"
    local ok, message = pcall(function()
        for y = 0, height - 1 do
            local row = rows[y + 1]
            for x = 0, width - 1 do
                local char = row:sub(x + 1, x + 1)
                at_x, at_y, at_char = x, y, char
                local entry = legend[char]
                if entry == nil then
                    error("it is not in the legend", 0)
                end
                local i = y * width + x + 1
                if entry.terrain then types[i] = terrain_type(pick(entry.terrain)) end
                if entry.wall then walls[i] = wall_kind(pick(entry.wall)) end
                if entry.gate then gates[i] = wall_kind(pick(entry.gate)) end
                if entry.lake then lakes[i] = true end
                if entry.fixed then fixed[i] = true end
                if entry.named then named[i] = entry.named end
                if entry.box then boxes[i] = entry.box end
                if entry.enemy then enemies[i] = true end
                if entry.group then groups[i] = enum_value("CPP_" .. pick(entry.group), "spawn group") end
                if entry.army then armies[i] = entry.army end
                if entry.entity then
                    layer.entity_spawn[#layer.entity_spawn + 1] = {
                        name = entry.name or "",
                        pos = { x = x + 0.5, y = y + 0.5 },
                        entity_id = entity_kind(pick(entry.entity)),
                    }
                end
            end
        end
    end)
    if not ok then
        error(string.format("'%s' at (%d, %d): %s", at_char, at_x, at_y, tostring(message)), 2)
    end

    -- Each rectangle becomes an area of the list, its key under `key_field` when given.
    local function add_areas(list, rects, key_field)
        for _, r in ipairs(rects) do
            local area = { area = area_of(r) }
            if key_field then area[key_field] = r.key end
            list[#list + 1] = area
        end
    end
    add_areas(layer.wall_area, cover_rects(walls, width, height), "wall_entity_id")
    add_areas(layer.gate_area, cover_rects(gates, width, height), "wall_entity_id")
    add_areas(layer.lake_area, cover_rects(lakes, width, height))
    add_areas(layer.fixed_area, cover_rects(fixed, width, height))
    add_areas(layer.named_area, component_rects(named, width, height), "name")
    add_areas(layer.named_area, box_rects(boxes, width, height), "name")
    add_areas(layer.enemy_spawn_generic, component_rects(enemies, width, height))
    add_areas(layer.group_spawn_area, component_rects(groups, width, height), "spawn_group_id")
    local army_rects = box_rects(armies, width, height)
    table.sort(army_rects, function(a, b) return a.key < b.key end)
    add_areas(layer.army_area, army_rects)

    local layers = tile_layers(tile_stacks(types, width, height), width, height)
    layers[#layers + 1] = layer
    return {
        width = width,
        height = height,
        tilesets = { { name = "tiles_default", firstgid = 1, tilewidth = 64, tileheight = 64 } },
        layers = layers,
    }
end

---------------------------------------------------------------------------
-- From here on, reading a global that does not exist is an error.
---------------------------------------------------------------------------

setmetatable(_G, {
    __index = function(_, name)
        error("undefined global '" .. tostring(name) .. "'", 2)
    end,
})
