-- Builds a map template: runs the map script named by its asset id, which
-- returns its picture and legend, and hands the game the Tiled map made of them.
function load_tiled_level(map_name)
    local source = get_external_script(map_name)
    if source == "" then
        error("no map script named " .. tostring(map_name))
    end
    local chunk, message = load(source, "=" .. map_name)
    if chunk == nil then
        error(message)
    end
    return { tiled_map = build_map(chunk()) }
end
