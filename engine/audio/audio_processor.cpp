/*
 * Turns queued sound requests into the step's one-shot and looping lists. Queue_Sound and
 * Queue_Positional_Sound append under queue_lock from any task. Execute copies and empties both
 * queues under that lock, then plays plain requests, then positional ones, then the looping
 * sources. The groups built in the constructor decide which asset actually plays and how often;
 * their clocks advance only in Execute.
 */
#include "engine/audio/audio_processor.h"

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_config.h"
#include "engine/audio/frame_audio.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear map of x onto [to_a, to_b], clamped at both ends, so either range may run backwards; e.g.
// x = 15 on 10..20 to 1..0 gives 0.5, and x = 30 gives 0. A zero-width input range returns to_a
// instead of dividing by zero.
float Map_Range(float x, float from_a, float from_b, float to_a, float to_b) {
    if (from_a == from_b) return to_a;
    return to_a + std::clamp((x - from_a) / (from_b - from_a), 0.0f, 1.0f) * (to_b - to_a);
}

}  // namespace

// Height is ignored. side equals (dy - dx) / sqrt 2: dx = 1, dy = 0 gives -0.707, a negative
// (left) pan of the strength mapped from 0.707. Attenuation follows the full ground distance, pan
// strength only the side distance.
Positional_Mix Positional_Sound_Mix(float dx, float dy) {
    // The view looks at the ground diagonally: the side axis runs along x - y.
    const float side = -(dx * 0.70710677f - dy * 0.70710677f);
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float factor = Map_Range(distance, audio__listener_distance_to_volume__from_a,
                                   audio__listener_distance_to_volume__from_b, audio__listener_distance_to_volume__to_a,
                                   audio__listener_distance_to_volume__to_b);
    const float strength = Map_Range(std::fabs(side), audio__listener_distance_to_panning_strenght__from_a,
                                     audio__listener_distance_to_panning_strenght__from_b,
                                     audio__listener_distance_to_panning_strenght__to_a,
                                     audio__listener_distance_to_panning_strenght__to_b);
    // A sound exactly on the diagonal has side 0 and gets pan 0, whatever strength says.
    const float sign = side > 0.0f ? 1.0f : side < 0.0f ? -1.0f : 0.0f;
    return {factor, sign * strength};
}

Audio_Processor::Audio_Processor(const Audio_Assets& assets_, uint32_t seed) : assets(&assets_), random(seed) {
    const Audio_Config* config = assets->Get_Config();
    if (!config) return;
    // Every configured asset first joins its own group, so members[0] is the asset itself before
    // the second loop adds variants; a variant stays playable by its own id too.
    for (const int32_t a : config->configured_assets) {
        Sound_Group& g = groups[a];
        if (g.member_count < SOUND_GROUP_CAPACITY) g.members[g.member_count++] = a;
    }
    for (const int32_t a : config->configured_assets) {
        const std::string& base_id = config->configs_by_asset[a].random_base_id;
        if (base_id.empty()) continue;
        const char* name = config->configs_by_asset[a].sound_id.c_str();
        const int32_t base = Find_Asset_Index(config->assets, base_id.c_str());
        if (!assets->Is_Asset(base)) {
            Log_Message("Audio_Processor: random base '%s' of '%s' is no asset; skipped", base_id.c_str(), name);
            continue;
        }
        // A variant joins its base's group, so playing the base picks among base and variants;
        // past 16 members they are logged and dropped.
        Sound_Group& g = groups[base];
        if (g.member_count >= SOUND_GROUP_CAPACITY) {
            Log_Message("Audio_Processor: '%s' has %d variants already; '%s' skipped", base_id.c_str(),
                        int(SOUND_GROUP_CAPACITY), name);
            continue;
        }
        g.members[g.member_count++] = a;
    }
}

std::shared_ptr<Audio_Processor> Audio_Processor::Create(const Audio_Assets& assets,
                                                         Random_Generator& simulation_random) {
    // Takes one value from the simulation's generator, so creating a processor advances that
    // sequence.
    return std::make_shared<Audio_Processor>(assets, simulation_random.Next());
}

void Audio_Processor::Queue_Positional_Sound(int32_t asset_id, const glm::vec3& position, float volume) {
    // Filtered before the lock is taken; a full 32-entry queue drops the request without a log.
    if (!assets->Is_Asset(asset_id) || volume < 0.01f) return;
    Spin_Lock_Guard guard(queue_lock);
    if (positional_count < SOUND_REQUEST_QUEUE_CAPACITY) positional[positional_count++] = {asset_id, position, volume};
}

void Audio_Processor::Queue_Sound(int32_t asset_id, float volume) {
    if (!assets->Is_Asset(asset_id) || volume < 0.01f) return;
    Spin_Lock_Guard guard(queue_lock);
    if (plain_count < SOUND_REQUEST_QUEUE_CAPACITY) plain[plain_count++] = {asset_id, volume};
}

void Audio_Processor::Execute(float dt, const glm::vec3* listener, const Looping_Sound_Source* loops,
                              int32_t loop_count, Frame_Audio_Lists& output) {
    const Audio_Config* config = assets->Get_Config();
    if (config)
        for (const int32_t a : config->configured_assets) groups[a].time += dt;
    if (listener) listener_position = *listener;

    // The queues as they stand now; what is queued from here on plays next step.
    Sound_Request plain_taken[SOUND_REQUEST_QUEUE_CAPACITY];
    Positional_Sound_Request positional_taken[SOUND_REQUEST_QUEUE_CAPACITY];
    int32_t plain_taken_count, positional_taken_count;
    {
        // The lock is held only for the copy, and it is released before the debug test below
        // queues again.
        Spin_Lock_Guard guard(queue_lock);
        plain_taken_count = plain_count;
        positional_taken_count = positional_count;
        for (int32_t i = 0; i < plain_count; ++i) plain_taken[i] = plain[i];
        for (int32_t i = 0; i < positional_count; ++i) positional_taken[i] = positional[i];
        plain_count = 0;
        positional_count = 0;
    }

    // Plain requests go first, so they claim the eight one-shot places before positional ones. A
    // volume of exactly 0.01 passes the queue filter but is dropped here.
    for (int32_t i = 0; i < plain_taken_count; ++i)
        if (plain_taken[i].volume > 0.01f) Play_One_Shot(plain_taken[i].asset_id, plain_taken[i].volume, 0.0f, output);

    for (int32_t i = 0; i < positional_taken_count; ++i) {
        const Positional_Sound_Request& r = positional_taken[i];
        const Positional_Mix mix = Positional_Sound_Mix(r.position.x - listener_position.x,
                                                        r.position.y - listener_position.y);
        Play_One_Shot(r.asset_id, r.volume * mix.factor, mix.pan, output);
    }

    Emit_Looping_Sounds(loops, loop_count, output);

    if (audio__debug__play_stereo_test) {
        const Audio_Config* config = assets->Get_Config();
        const int32_t test_sound = config ? Find_Asset_Index(config->assets, "audio_debug_mono_sfx") : -1;
        const glm::vec3 at(listener_position.x + audio__debug__stereo_test_offset.x,
                           listener_position.y + audio__debug__stereo_test_offset.y, listener_position.z);
        // Queued after the queues were taken, so the test sound plays next step; without a config
        // the id is -1, and the queue ignores it. Clearing the flag makes each setting play once.
        Queue_Positional_Sound(test_sound, at, 1.0f);
        audio__debug__play_stereo_test = false;
    }
}

void Audio_Processor::Play_One_Shot(int32_t asset_id, float volume, float pan, Frame_Audio_Lists& output) {
    if (volume <= 0.01f || !assets->Is_Asset(asset_id)) return;
    const Audio_Config* config = assets->Get_Config();
    Sound_Group& g = groups[asset_id];
    if (!config || g.member_count == 0) return;  // not a configured sound
    const Audio_Asset_Config& c = config->configs_by_asset[asset_id];
    // The requested asset's group must have been quiet for repeat_delay seconds. Its clock is
    // reset below once a member is chosen, even if the final volume then proves too quiet to list.
    if (c.repeat_delay > g.time) return;

    int32_t member = g.members[0];
    if (g.member_count >= 2) {
        // Up to three draws avoid repeating the last member, and the third is kept regardless;
        // with two members a repeat happens one time in eight.
        for (int draws = 1;; ++draws) {
            member = g.members[random.Next_Below(uint32_t(g.member_count))];
            if (member != g.last || draws >= 3) break;
        }
    }
    g.last = member;
    g.time = 0.0f;

    // A spread r gives a pitch between 1 - r/2 and 1 + r/2; for r = 0.2 that is 0.9 to 1.1.
    const float pitch = c.freq_ratio_random != 0.0f
                            ? random.Range(1.0f - c.freq_ratio_random / 2.0f, 1.0f + c.freq_ratio_random / 2.0f)
                            : 1.0f;
    const float base = c.volume_variation != 0.0f
                           ? random.Range(c.default_volume, c.default_volume + c.volume_variation)
                           : c.default_volume;
    const float final_volume = base * volume;
    if (final_volume <= 0.01f) return;
    // The chosen member's id is listed, not the requested one.
    output.one_shot_sounds.Push(One_Shot_Sound{member, final_volume, pan, pitch});
}

void Audio_Processor::Emit_Looping_Sounds(const Looping_Sound_Source* loops, int32_t loop_count,
                                          Frame_Audio_Lists& output) {
    for (int32_t i = 0; i < loop_count; ++i) {
        const Looping_Sound_Source& s = loops[i];
        // Written as !(> 0) so that a NaN volume is skipped too. Loops get no variants, repeat
        // delay or spreads here, and their mix is recomputed each step as source or listener
        // moves.
        if (!(s.volume > 0.0f)) continue;
        const Positional_Mix mix = Positional_Sound_Mix(s.position.x - listener_position.x,
                                                        s.position.y - listener_position.y);
        const float volume = s.volume * mix.factor;
        if (volume > 0.0f && !output.looping_sounds.Full())
            output.looping_sounds.Push(Looping_Sound_Request{s.entity, s.asset_id, volume, mix.pan, s.pitch_ratio});
    }
}
