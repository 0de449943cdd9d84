-- Map "fight_generic_small". Placeholder until the map is drawn: open ground with the
-- player's start in the middle.
return function()
    return open_map(24, 24)
end
