/*
 * Follows the step's looping-sound list on the main thread, with one slot per entity index. Update
 * marks each listed index in the seen bitmask and starts, restarts or adjusts that slot's
 * instance. It then sweeps the dense active list and stops each slot not seen this step.
 * Play_Frame_Output_Audio forwards one-shots, music requests and the looping list, in that order.
 */
#include "engine/audio/gameplay_audio_manager.h"

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_config.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/frame_audio.h"
#include "engine/audio/music_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <cstring>

namespace {

// Keys are entity handles; Is_Free compares only their low 16 bits (the index) with FREE_KEY, so a
// reset slot reads as free.
constexpr uint32_t FREE_KEY = 0xFFFFu;

struct Looping_Sound_Slot {
    uint32_t key = FREE_KEY;
    Sound_Instance_Handle instance;
    int32_t asset_id = -1;
    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    // base_volume and pitch_factor are drawn once in Start and kept for the instance's life;
    // volume, pan and pitch hold the last requested values.
    float base_volume = 1.0f;
    float pitch_factor = 1.0f;

    bool Is_Free() const { return (key & 0xFFFFu) == FREE_KEY; }
};

class Impl final : public Gameplay_Audio_Manager {
public:
    // With a fixed seed, the volume and pitch spreads repeat the same sequence on every run.
    Impl(const Audio_Assets& assets_, Audio_Manager& audio_) : audio(&audio_), assets(&assets_), random(12345) {}

    ~Impl() override {
        for (int32_t i = 0; i < active_count; ++i) {
            Looping_Sound_Slot& s = slots[active[i]];
            if (s.Is_Free()) continue;
            audio->Stop_Sound_Instance(s.instance);
            Log_Message("Gameplay_Audio_Manager: Destructor: stop sound %d", int(active[i]));
        }
        active_count = 0;
    }

    void Update(float, const Looping_Sound_Request* requests, int32_t count) override;
    int32_t Active_Count() const override { return active_count; }

private:
    void Start(Looping_Sound_Slot& s, const Looping_Sound_Request& q);

    Audio_Manager* audio;
    const Audio_Assets* assets;
    Random_Generator random;
    // active lists the occupied slot indices densely, at most 64, so the sweep need not scan all
    // 8192 slots; seen holds one bit per slot.
    uint16_t active[ACTIVE_LOOPING_SOUND_CAPACITY];
    int32_t active_count = 0;
    Looping_Sound_Slot slots[LOOPING_SOUND_SLOT_COUNT];
    uint32_t seen[LOOPING_SOUND_SLOT_COUNT / 32];
};

void Impl::Start(Looping_Sound_Slot& s, const Looping_Sound_Request& q) {
    s.key = q.entity;
    s.asset_id = q.asset_id;
    s.volume = q.volume;
    s.pan = q.pan;
    s.pitch = q.pitch_ratio;
    const Audio_Config* config = assets->Get_Config();
    const bool known = assets->Is_Asset(q.asset_id);
    // An unknown asset gets a default config and sound -1, which yields an invalid handle. The
    // slot stays occupied, and later calls on that handle are ignored.
    const Audio_Asset_Config c = config && known ? config->configs_by_asset[q.asset_id] : Audio_Asset_Config();
    s.base_volume = c.volume_variation != 0.0f ? random.Range(c.default_volume, c.default_volume + c.volume_variation)
                                               : c.default_volume;
    s.pitch_factor = c.freq_ratio_random != 0.0f
                         ? random.Range(1.0f - c.freq_ratio_random / 2.0f, 1.0f + c.freq_ratio_random / 2.0f)
                         : 1.0f;
    const int32_t sound = known ? assets->sound_index[q.asset_id] : -1;
    s.instance = audio->Play_Sound_Instance(sound, s.volume * s.base_volume, s.pan, s.pitch * s.pitch_factor, -1);
}

void Impl::Update(float, const Looping_Sound_Request* requests, int32_t count) {
    memset(seen, 0, sizeof(seen));
    for (int32_t i = 0; i < count; ++i) {
        const Looping_Sound_Request& q = requests[i];
        const uint32_t t = q.entity & 0xFFFFu;
        if (t >= LOOPING_SOUND_SLOT_COUNT) {
            Log_Message("Gameplay_Audio_Manager: entity index %u out of range; skipped", t);
            continue;
        }
        seen[t / 32] |= 1u << (t % 32);
        Looping_Sound_Slot& s = slots[t];
        // Same full handle: only volume and pan follow the request, so pitch is set at start
        // alone.
        if (s.key == q.entity) {
            if (q.volume != s.volume) {
                s.volume = q.volume;
                audio->Set_Sound_Instance_Volume(s.instance, s.base_volume * q.volume);
            }
            if (q.pan != s.pan) {
                s.pan = q.pan;
                audio->Set_Sound_Instance_Pan(s.instance, q.pan);
            }
            continue;
        }
        if (s.Is_Free()) {
            // With 64 active, a new entity is not started; it is tried again each step while it
            // stays listed.
            if (active_count >= ACTIVE_LOOPING_SOUND_CAPACITY) continue;
            active[active_count++] = uint16_t(t);
        } else {
            // Same index but another generation: the slot restarts in place and keeps its active
            // entry.
            audio->Stop_Sound_Instance(s.instance);  // an earlier entity of the same index
        }
        Start(s, q);
    }
    if (active_count == 0) return;
    // Swap-remove: the last entry moves into place i, which is not advanced, so the moved entry is
    // tested too. For example, active [5, 9, 12] with only 9 seen becomes [12, 9], then [9].
    for (int32_t i = 0; i < active_count;) {
        const uint16_t t = active[i];
        if (seen[t / 32] & (1u << (t % 32))) {
            ++i;
            continue;
        }
        audio->Stop_Sound_Instance(slots[t].instance);
        slots[t] = Looping_Sound_Slot();
        active[i] = active[--active_count];
    }
}

}  // namespace

std::unique_ptr<Gameplay_Audio_Manager> Gameplay_Audio_Manager_Impl::Create(const Audio_Assets& assets,
                                                                           Audio_Manager& audio) {
    auto manager = std::make_unique<Impl>(assets, audio);
    Log_Message("Gameplay_Audio_Manager_Impl: size: %dkb", int(sizeof(Impl) / 1024));
    return manager;
}

void Play_Frame_Output_Audio(float frame_time, Audio_Manager& audio, const Audio_Assets& assets, Music_Player& music,
                             Gameplay_Audio_Manager& loops, const Frame_Audio_Lists& lists) {
    for (const One_Shot_Sound& s : lists.one_shot_sounds) {
        // Loop count 0 plays once. An id outside the manifest maps to sound -1, which
        // Play_Sound_Instance refuses.
        if (!(s.volume > 0.01f)) continue;
        const int32_t sound = assets.Is_Asset(s.asset_id) ? assets.sound_index[s.asset_id] : -1;
        audio.Play_Sound_Instance(sound, s.volume, s.pan, s.pitch_ratio, 0);
    }
    for (const int32_t track : lists.music_requests) music.Play(track);
    loops.Update(frame_time, lists.looping_sounds.items, lists.looping_sounds.count);
}
