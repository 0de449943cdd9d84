-- Map "boss_3_mystery". Placeholder until the map is drawn: open ground with the
-- player's start in the middle.
return function()
    return open_map(32, 32)
end
