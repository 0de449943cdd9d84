-- Map "solo_weaponsmith_vortex". Placeholder until the map is drawn: open ground with the
-- player's start in the middle.
return function()
    return open_map(32, 32)
end
