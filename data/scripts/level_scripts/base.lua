-- Entry point of every level script: the level's own script defines
-- level_waves, which returns the list of waves played one after another.
function generate_level_script()
    if rawget(_G, "level_waves") == nil then
        error("the level script defines no level_waves")
    end
    return { wave_sequence = level_waves() }
end
