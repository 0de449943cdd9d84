/*
 * Reads the JSON sound configuration into an Audio_Config and derives its lookups by asset id. The
 * handler owns a type registry holding the engine data types and the two audio records. Load
 * builds the Audio_Config through the registry's type descriptor, deserializes the text buffer
 * into it, resets it to defaults when parsing fails, frees the buffer and then derives the lookups
 * against its catalogue. Free destroys the object through the same descriptor.
 * Derive_Audio_Config_Lookups resolves each sound_id to an asset index, fills configs_by_asset and
 * lists the resolved ids in configured_assets.
 */
#include "engine/audio/audio_config.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/reflected_json.h"
#include "engine/resources/resource_types.h"

#include <cstddef>
#include <cstring>

namespace {

void Log_Parse_Failure() {
    // A line of 60 '!' characters printed above and below the message so the failure stands out in
    // the log.
    char bar[61];
    memset(bar, '!', 60);
    bar[60] = 0;
    Log_Message("%s", bar);
    Log_Message("Failed to parse JSON data (type: %s), failing. Default used.", "(\?\?\?)");
    Log_Message("%s", bar);
}

class Audio_Config_Handler final : public Resource_Handler {
public:
    explicit Audio_Config_Handler(const Asset_Catalogue& assets_) : assets(assets_) {
        // Registration order matters: Audio_Config's field names Audio_Asset_Config by its hash,
        // so the element record is registered first.
        Register_Engine_Data_Types(registry);
        Register_Audio_Asset_Config(registry);
        Register_Audio_Config(registry);
    }
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Text_Buffer(size); }
    void* Load(const Resource_Description&, Resource_Buffer buffer) override {
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Audio_Config"));
        // Raw storage is allocated and then constructed through the descriptor, so Free must
        // destroy through the descriptor and release with the matching ::operator delete.
        auto* config = static_cast<Audio_Config*>(::operator new(sizeof(Audio_Config)));
        type->construct(config);
        bool parse_failed = false;
        Deserialize_Instance_Json(reinterpret_cast<const char*>(buffer.data), size_t(buffer.size), type, config, true,
                                  &parse_failed);
        if (parse_failed) {
            Log_Parse_Failure();
            Reset_Instance_To_Defaults(type, config);
        }
        Free_Resource_Buffer(buffer);
        // Lookups are derived on the loader thread even after a reset to defaults, so every loaded
        // configuration carries its asset catalogue.
        Derive_Audio_Config_Lookups(*config, assets);
        return config;
    }
    // Nothing further to prepare: the loaded configuration is passed on as it is.
    void* Prepare(void* loaded, const Resource_Handle*, int32_t) override { return loaded; }
    void Free(void* data) override {
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Audio_Config"));
        type->destroy(data);
        ::operator delete(data);
    }

private:
    Type_Registry registry;
    // A copy of the catalogue held by the handler, handed to every configuration it loads.
    Asset_Catalogue assets;
};

}  // namespace

void Register_Audio_Asset_Config(Type_Registry& registry) {
    // Each descriptor pairs a JSON key with the member's byte offset inside Audio_Asset_Config.
    const Field_Descriptor fields[] = {
        Field_Descriptor::Init_String("sound_id", int32_t(offsetof(Audio_Asset_Config, sound_id))),
        Field_Descriptor::Init_String("random_base_id", int32_t(offsetof(Audio_Asset_Config, random_base_id))),
        Field_Descriptor::Init_Float("default_volume", int32_t(offsetof(Audio_Asset_Config, default_volume))),
        Field_Descriptor::Init_Float("volume_variation", int32_t(offsetof(Audio_Asset_Config, volume_variation))),
        Field_Descriptor::Init_Float("repeat_delay", int32_t(offsetof(Audio_Asset_Config, repeat_delay))),
        Field_Descriptor::Init_Float("freq_ratio_random", int32_t(offsetof(Audio_Asset_Config, freq_ratio_random))),
    };
    Register_Record<Audio_Asset_Config>(registry, "Audio_Asset_Config", fields, int(std::size(fields)));
}

void Register_Audio_Config(Type_Registry& registry) {
    const Field_Descriptor fields[] = {
        Field_With_Adaptor(Field_Descriptor::Init("sound_configs", int32_t(offsetof(Audio_Config, sound_configs)),
                                                  Djb2_Hash("Audio_Asset_Config")),
                           std::make_shared<Fixed_Array_Adaptor<Audio_Asset_Config, AUDIO_CONFIG_CAPACITY>>()),
    };
    Register_Record<Audio_Config>(registry, "Audio_Config", fields, int(std::size(fields)));
}

void Derive_Audio_Config_Lookups(Audio_Config& config, const Asset_Catalogue& assets) {
    // The catalogue is stored in the configuration so that Is_Asset later checks ids against the
    // same catalogue the sound ids were resolved in.
    config.assets = assets;
    // configured_assets is emptied before refilling. configs_by_asset is not cleared, so assets
    // absent from the file keep whatever they held.
    config.configured_assets.count = 0;
    for (const Audio_Asset_Config& element : config.sound_configs) {
        // Elements without a sound_id are skipped silently, with no log line.
        if (element.sound_id.empty()) continue;
        const int32_t asset = Find_Asset_Index(assets, element.sound_id.c_str());
        if (asset < 0 || asset >= ASSET_CAPACITY) {
            Log_Message("Audio_Config: sound '%s' is no asset; skipped", element.sound_id.c_str());
            continue;
        }
        // A sound_id listed twice has its later element overwrite the earlier one here, and its
        // asset id appears twice in configured_assets.
        config.configs_by_asset[asset] = element;
        config.configured_assets.Push(asset);
    }
}

std::unique_ptr<Resource_Handler> Create_Audio_Config_Handler(const Asset_Catalogue& assets) {
    return std::make_unique<Audio_Config_Handler>(assets);
}
