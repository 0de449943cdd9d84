#pragma once
// Chooses the music track and fades between tracks: the current one fades
// out, the new one starts and fades in. Main thread; updated once per frame
// after the Audio_Manager.
#include <cstdint>

class Audio_Manager;

enum { MUSIC_TRACK_COUNT = 16 };

// Indexed by Music_Track value; relative to the working folder.
extern const char* const Music_Track_File_Names[MUSIC_TRACK_COUNT];

class Music_Player {
public:
    explicit Music_Player(Audio_Manager& audio);

    // A track, or -1 for silence; any number of calls per frame.
    void Play(int32_t track);
    void Update(float frame_time);

    int32_t Current_Track() const { return current; }
    int32_t Next_Track() const { return next; }
    float Current_Volume() const;

private:
    void Fade_To(float target, float time);

    Audio_Manager* audio;
    int32_t current = -1;
    int32_t next = -1;
    float fade_start = 0.0f;
    float fade_target = 0.0f;
    float fade_time = 0.0f;  // 0: no fade running
    float fade_elapsed = 0.0f;
    float last_volume = 0.0f;
};
