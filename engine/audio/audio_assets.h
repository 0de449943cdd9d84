#pragma once
// The sound effects of the game: every WAV asset the sound configuration names,
// loaded into the Audio_Manager at the end of start-up. From then on a sound is
// named by its asset id; sound_index maps it to the manager's sound index.
#include "engine/resources/asset_catalogue.h"
#include "engine/resources/resource_types.h"

#include <cstdint>

class Audio_Manager;
class Resource_Bundle;
struct Audio_Config;

class Audio_Assets {
public:
    // Without configuration: no sound is configured.
    Audio_Assets();
    // Loads the configured sounds from `bundle` (the main load group, fully
    // loaded). The manager plays their bytes in place and shares their ownership,
    // so a reload of a WAV never frees what a playing sound reads.
    Audio_Assets(Audio_Manager& audio, const Resource_Bundle& bundle);
    ~Audio_Assets();
    Audio_Assets(const Audio_Assets&) = delete;
    Audio_Assets& operator=(const Audio_Assets&) = delete;

    static Resource_Handle Get_Audio_Config(const Resource_Bundle& bundle, int32_t asset_id);
    // The entry's current configuration (a reload replaces it); null without one.
    const Audio_Config* Get_Config() const;
    // True for an id of the asset catalogue the configuration was read against
    // (any id with room in the tables while there is no configuration).
    bool Is_Asset(int32_t asset_id) const;
    // After the resource manager reloaded `asset_id`: a configured sound takes the
    // new bytes for its later plays (instances already playing finish on the old
    // ones). Other assets are none of this object's business.
    void On_Asset_Reloaded(Audio_Manager& audio, const Resource_Bundle& bundle, int32_t asset_id);

    Resource_Handle config_handle;
    // -1 for an asset without configuration or whose WAV was refused.
    int32_t sound_index[ASSET_CAPACITY];
};

// Plays a sound once, at full volume, in the middle (menus and screens).
void Play_UI_Sound(Audio_Manager& audio, const Audio_Assets& assets, int32_t asset_id);
