-- Map "solo_fortress_tiny_2". Placeholder until the map is drawn: open ground with the
-- player's start in the middle.
return function()
    return open_map(24, 24)
end
