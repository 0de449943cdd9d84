/*
 * Loads the configured sound effects into the Audio_Manager and keeps them current on reload. The
 * constructor takes the audio configuration from the bundle, then for each configured asset looks
 * up its raw WAV bytes and stores the manager's sound index in sound_index. An entry stays -1 when
 * the data is missing or Load_Sound refuses it. On_Asset_Reloaded replaces a loaded sound's bytes,
 * or loads one refused earlier. Is_Asset bounds ids by the configuration's catalogue, and
 * Play_UI_Sound relies on it before indexing sound_index.
 */
#include "engine/audio/audio_assets.h"

#include "engine/audio/audio_config.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/log.h"
#include "engine/graphics/asset_data.h"
#include "engine/resources/resource_bundle.h"

Audio_Assets::Audio_Assets() {
    // -1 means no loaded sound; Play_Sound_Instance refuses that index with a log line.
    for (int32_t& index : sound_index) index = -1;
}

namespace {

// The WAV bytes of a configured sound; null (logged) when it has none.
const Raw_Data* Find_Sound_Bytes(const Resource_Bundle& bundle, const Audio_Config& config, int32_t asset_id) {
    const Resource_Handle raw = bundle.Get_Raw_Data(asset_id);
    // A missing handle, missing data or null byte pointer all lead to the skip below.
    const Raw_Data* data = raw ? static_cast<const Raw_Data*>(raw->data) : nullptr;
    if (!data || !data->bytes) {
        Log_Message("Audio_Assets: sound '%s' has no data; skipped", config.configs_by_asset[asset_id].sound_id.c_str());
        return nullptr;
    }
    return data;
}

}  // namespace

Audio_Assets::Audio_Assets(Audio_Manager& audio, const Resource_Bundle& bundle) : Audio_Assets() {
    // The configuration is the audio-config resource with asset id 0.
    config_handle = Get_Audio_Config(bundle, 0);
    const Audio_Config* config = Get_Config();
    int64_t total = 0;
    if (config) {
        for (const int32_t asset : config->configured_assets) {
            const Raw_Data* data = Find_Sound_Bytes(bundle, *config, asset);
            if (!data) continue;
            sound_index[asset] = audio.Load_Sound(data->bytes, data->size, data->owner);
            // total adds the size of every sound whose data was found, whether or not the manager
            // accepted it. For example, three sounds of 40000 bytes log 117kb.
            total += data->size;
        }
    }
    Log_Message("Audio assets initialized. Total memory usage %dkb", int(total / 1024));
}

void Audio_Assets::On_Asset_Reloaded(Audio_Manager& audio, const Resource_Bundle& bundle, int32_t asset_id) {
    const Audio_Config* config = Get_Config();
    if (!config || !Is_Asset(asset_id)) return;
    bool configured = false;
    // Only ids listed in the configuration take part; other reloaded assets return here.
    for (const int32_t asset : config->configured_assets) configured = configured || asset == asset_id;
    if (!configured || !bundle.Contains(asset_id)) return;
    const Raw_Data* data = Find_Sound_Bytes(bundle, *config, asset_id);
    if (!data) return;
    // A sound refused at start-up may have been mended on disk.
    const bool loaded = sound_index[asset_id] >= 0
                            ? audio.Replace_Sound(sound_index[asset_id], data->bytes, data->size, data->owner)
                            : (sound_index[asset_id] = audio.Load_Sound(data->bytes, data->size, data->owner)) >= 0;
    if (loaded) Log_Message("Audio_Assets: sound '%s' reloaded.", config->configs_by_asset[asset_id].sound_id.c_str());
}

Audio_Assets::~Audio_Assets() { config_handle.reset(); }

Resource_Handle Audio_Assets::Get_Audio_Config(const Resource_Bundle& bundle, int32_t asset_id) {
    return bundle.Get(Type_Id_Audio_Config(), asset_id);
}

const Audio_Config* Audio_Assets::Get_Config() const {
    return config_handle ? static_cast<const Audio_Config*>(config_handle->data) : nullptr;
}

bool Audio_Assets::Is_Asset(int32_t asset_id) const {
    const Audio_Config* config = Get_Config();
    // The bound is the catalogue count, capped at ASSET_CAPACITY so sound_index is never read past
    // its end. Without a configuration the bound is ASSET_CAPACITY itself.
    const int32_t count = config && config->assets.count < ASSET_CAPACITY ? config->assets.count : ASSET_CAPACITY;
    return asset_id >= 0 && asset_id < count;
}

void Play_UI_Sound(Audio_Manager& audio, const Audio_Assets& assets, int32_t asset_id) {
    if (!assets.Is_Asset(asset_id)) {
        Log_Message("Play_UI_Sound: no asset %d", asset_id);
        return;
    }
    // Plays at volume 1.0, pan 0.0 (centre), frequency ratio 1.0 and loop count 0. An asset whose
    // sound_index is -1 reaches the manager, which logs and returns an empty handle.
    audio.Play_Sound_Instance(assets.sound_index[asset_id], 1.0f, 0.0f, 1.0f, 0);
}
