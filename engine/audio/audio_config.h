#pragma once
// The sound configuration ("config.audio.json"): which WAV assets are sound
// effects and how each plays. Read by the "Audio_Config" resource handler on
// the loader thread, which also derives the lookups by asset id.
#include "engine/core/fixed_array.h"
#include "engine/resources/asset_catalogue.h"

#include <memory>
#include <string>

class Resource_Handler;
struct Type_Registry;

enum {
    AUDIO_CONFIG_CAPACITY = 256,
};

struct Audio_Asset_Config {
    std::string sound_id;        // asset id string of the WAV asset
    std::string random_base_id;  // when set: a plays of that sound may pick this one
    float default_volume = 1.0f;
    float volume_variation = 0.0f;  // base volume drawn from [default, default + variation]
    float repeat_delay = 0.05f;     // seconds between two one-shot plays of the sound's group
    float freq_ratio_random = 0.0f; // frequency ratio drawn from [1 - r / 2, 1 + r / 2]
};

struct Audio_Config {
    // The file's only field.
    Fixed_Array<Audio_Asset_Config, AUDIO_CONFIG_CAPACITY> sound_configs;
    // Derived on load: the configuration of each asset id (construction values
    // for assets without one) and the configured asset ids in file order.
    Audio_Asset_Config configs_by_asset[ASSET_CAPACITY];
    Fixed_Array<int32_t, AUDIO_CONFIG_CAPACITY> configured_assets;
    // The asset catalogue the sound ids were found in.
    Asset_Catalogue assets;
};

// Registers "Audio_Asset_Config", then "Audio_Config" (their users register
// the engine data types first).
void Register_Audio_Asset_Config(Type_Registry& registry);
void Register_Audio_Config(Type_Registry& registry);

// Fills the derived members from sound_configs, finding the sound ids in
// `assets`. Elements whose sound_id names no asset are skipped with a log line.
void Derive_Audio_Config_Lookups(Audio_Config& config, const Asset_Catalogue& assets);

// The "Audio_Config" resource handler: text buffer, JSON read on the loader
// thread, Prepare hands the loaded configuration on. Text that does not parse
// gives a configuration without sounds.
std::unique_ptr<Resource_Handler> Create_Audio_Config_Handler(const Asset_Catalogue& assets);
