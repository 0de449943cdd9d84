-- Builds a map template: runs the map script named by its asset id and hands
-- the game its Tiled map.
function load_tiled_level(map_name)
    local source = get_external_script(map_name)
    if source == nil or source == "" then
        error("no map script named " .. tostring(map_name))
    end
    local chunk, message = load(source, map_name)
    if chunk == nil then
        error(message)
    end
    local build = chunk()
    return { tiled_map = build() }
end
