-- Level script "weaponsmith_orbital": the waves this level sends.
-- Placeholder until the level's real waves are written: a short pause.
function level_waves()
    return { wait_wave(0, 1.0) }
end
