-- Map "fight_generic_large". Placeholder until the map is drawn: open ground with the
-- player's start in the middle.
return function()
    return open_map(48, 48)
end
