/*
 * Runs the music as a fade state machine. Play records the wanted track and starts a fade. Update
 * advances the fade; once the volume is exactly 0, it stops the current track and starts next at
 * volume 0 before fading it in.
 */
#include "engine/audio/music_player.h"

#include "engine/audio/audio_manager.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"

#include <algorithm>

const char* const Music_Track_File_Names[MUSIC_TRACK_COUNT] = {
    "music/hollowmere_menu.mp3",
    "music/hollowmere_overworld.mp3",
    "music/hollowmere_frog_level_theme.mp3",
    "music/hollowmere_ambient_death.mp3",
    "music/hollowmere_battle_world_1.mp3",
    "music/hollowmere_battle_world_2.mp3",
    "music/hollowmere_battle_world_3.mp3",
    "music/hollowmere_battle_world_4.mp3",
    "music/hollowmere_master_quest.mp3",
    "music/hollowmere_challenge_level.mp3",
    "music/hollowmere_boss_level.mp3",
    "music/hollowmere_final_boss_level.mp3",
    "music/hollowmere_final_boss_level_2.mp3",
    "music/hollowmere_specialty_vsop.mp3",
    "music/hollowmere_ambient_dark.mp3",
    "music/hollowmere_ambient_memory.mp3",
};

Music_Player::Music_Player(Audio_Manager& audio_) : audio(&audio_) {}

float Music_Player::Current_Volume() const {
    // Linear from fade_start to fade_target; e.g. from 1 to 0 over 2 s, after 0.5 s this gives
    // 0.75.
    if (fade_time > 0.0f) return fade_start + std::min(fade_elapsed / fade_time, 1.0f) * (fade_target - fade_start);
    return fade_target;
}

void Music_Player::Fade_To(float target, float time) {
    // Starting from the current volume keeps an interrupted fade from jumping.
    fade_start = Current_Volume();
    fade_target = target;
    fade_time = time;
    fade_elapsed = 0.0f;
}

void Music_Player::Play(int32_t track) {
    if (track < -1 || track >= MUSIC_TRACK_COUNT) {
        Log_Message("Music_Player::Play: no track %d", track);
        return;
    }
    // Asking for the playing track cancels a pending switch and fades back up. Play(-1) fades out
    // and leaves nothing to start afterwards.
    if (track == current) {
        next = -1;
        Fade_To(1.0f, music__music_volume_to_on_time);
    } else {
        next = track;
        Fade_To(0.0f, music__music_volume_to_off_time);
    }
}

void Music_Player::Update(float frame_time) {
    if (fade_time > 0.0f) {
        fade_elapsed += frame_time;
        // Ending the fade makes Current_Volume return the target exactly, so the == 0 test below
        // can hold.
        if (fade_elapsed > fade_time) fade_time = 0.0f;
    }
    const float v = Current_Volume();
    if (v == 0.0f) {
        if (current != -1) {
            audio->Stop_Music();
            current = -1;
        }
        if (next != -1) {
            audio->Set_Music_File(Music_Track_File_Names[next]);
            audio->Start_Music(0.0f);
            current = next;
            next = -1;
            Fade_To(1.0f, music__music_volume_to_on_time);
        }
    }
    // Sent only on change and only while a track plays; a new track first receives the 0 computed
    // above.
    if (v != last_volume && current != -1) {
        audio->Set_Music_Volume(v);
        last_volume = v;
    }
}
