/*
 * The tests pass JSON text straight through the audio config handler's Allocate_Buffer, Load,
 * Prepare and Free calls, with no resource manager involved. They check three parts of the
 * resulting Audio_Config. sound_configs keeps every element in file order, configured_assets lists
 * the asset of each element whose sound_id names a known asset, and configs_by_asset is indexed by
 * asset. The tests also cover broken text, text nested too deep, a byte-order mark and more
 * elements than fit. The last test loads the game's own config file when the source tree has one
 * and expects no log line.
 */
#include "engine/audio/audio_config.h"
#include "engine/core/files.h"
#include "engine/resources/resource_types.h"
#include "game/assets/asset_manifest.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The handler is declared before config, so it is built first and is still alive when the
// destructor returns config to that same handler's Free.
struct Loaded_Config {
    std::unique_ptr<Resource_Handler> handler = Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE);
    Audio_Config* config = nullptr;
    explicit Loaded_Config(const std::string& text) {
        Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(text.size()));
        memcpy(buffer.data, text.data(), text.size());
        // Load gets a default Resource_Description, so only the text decides what Prepare returns.
        config = static_cast<Audio_Config*>(handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0));
    }
    ~Loaded_Config() { handler->Free(config); }
};

TEST(Audio_Config_Test, ElementsKeepConstructionValuesAndFileOrder) {
    const Loaded_Config loaded(R"({"sound_configs": [
        {"sound_id": "audio_attack_throw_2_sfx", "random_base_id": "audio_attack_throw_1_sfx"},
        {"sound_id": "audio_attack_throw_1_sfx", "default_volume": 0.5, "volume_variation": 0.2, "repeat_delay": 0.1},
        {"default_volume": 0.3}
    ]})");
    const Audio_Config& c = *loaded.config;
    const int32_t one = Find_Asset_Index("audio_attack_throw_1_sfx"), two = Find_Asset_Index("audio_attack_throw_2_sfx");
    ASSERT_EQ(c.sound_configs.count, 3);
    ASSERT_EQ(c.configured_assets.count, 2);  // the element without sound_id is skipped
    EXPECT_EQ(c.configured_assets[0], two);
    EXPECT_EQ(c.configured_assets[1], one);
    // This element sets only random_base_id, so its other fields show the defaults: volume 1,
    // variation 0, repeat delay 0.05 and pitch spread 0.
    const Audio_Asset_Config& plain = c.configs_by_asset[two];
    EXPECT_EQ(plain.random_base_id, "audio_attack_throw_1_sfx");
    EXPECT_FLOAT_EQ(plain.default_volume, 1.0f);
    EXPECT_FLOAT_EQ(plain.volume_variation, 0.0f);
    EXPECT_FLOAT_EQ(plain.repeat_delay, 0.05f);
    EXPECT_FLOAT_EQ(plain.freq_ratio_random, 0.0f);
    EXPECT_FLOAT_EQ(c.configs_by_asset[one].default_volume, 0.5f);
    EXPECT_FLOAT_EQ(c.configs_by_asset[one].repeat_delay, 0.1f);
    // Asset 0 is never named in the text, so its slot keeps an empty sound_id.
    EXPECT_TRUE(c.configs_by_asset[0].sound_id.empty());
}

TEST(Audio_Config_Test, UnknownSoundIsSkippedWithALogLine) {
    Log_Capture log;
    const Loaded_Config loaded(R"({"sound_configs": [{"sound_id": "no_such_sound"}, {"sound_id": "audio_debug_mono_sfx"}]})");
    EXPECT_EQ(loaded.config->configured_assets.count, 1);
    EXPECT_EQ(loaded.config->configured_assets[0], Find_Asset_Index("audio_debug_mono_sfx"));
    // The unknown name is dropped but does not stop the parse: the element after it is still
    // configured.
    EXPECT_TRUE(log.Contains("Audio_Config: sound 'no_such_sound' is no asset; skipped"));
}

TEST(Audio_Config_Test, TextThatDoesNotParseGivesNoSounds) {
    Log_Capture log;
    // The closing "]}" is missing, so parsing fails and the default, empty config is used.
    const Loaded_Config loaded(R"({"sound_configs": [{"sound_id": "audio_debug_mono_sfx"})");
    EXPECT_EQ(loaded.config->sound_configs.count, 0);
    EXPECT_EQ(loaded.config->configured_assets.count, 0);
    EXPECT_TRUE(log.Contains("Failed to parse JSON data (type: (\?\?\?)), failing. Default used."));
    // Exactly two captured lines contain a run of 60 exclamation marks.
    EXPECT_EQ(log.Count(std::string(60, '!')), 2);
}

// Text nested deeper than the JSON library allows is unreadable like any broken
// text: no sounds configured, the failure logged, no abort. A byte-order mark at
// the start is skipped.
TEST(Audio_Config_Test, DeeplyNestedTextIsUnreadableAndAByteOrderMarkIsSkipped) {
    {
        Log_Capture log;
        // The text opens 80000 arrays and never closes them.
        const Loaded_Config loaded(R"({"sound_configs": [)" + std::string(80000, '['));
        EXPECT_EQ(loaded.config->sound_configs.count, 0);
        EXPECT_TRUE(log.Contains("Failed to parse JSON data (type: (\?\?\?)), failing. Default used."));
    }
    const Loaded_Config marked("\xEF\xBB\xBF" R"({"sound_configs": [{"sound_id": "audio_debug_mono_sfx"}]})");
    EXPECT_EQ(marked.config->configured_assets.count, 1);
}

TEST(Audio_Config_Test, MoreElementsThanFitAreCut) {
    std::string text = R"({"sound_configs": [)";
    // All 300 elements name the same sound, and both counts stop at AUDIO_CONFIG_CAPACITY, so
    // repeated sounds are not merged into one entry.
    for (int i = 0; i < 300; ++i) text += std::string(i ? "," : "") + R"({"sound_id": "audio_debug_mono_sfx"})";
    text += "]}";
    const Loaded_Config loaded(text);
    EXPECT_EQ(loaded.config->sound_configs.count, AUDIO_CONFIG_CAPACITY);
    EXPECT_EQ(loaded.config->configured_assets.count, AUDIO_CONFIG_CAPACITY);
}

}  // namespace

namespace {

TEST(Audio_Config_Test, GameConfigurationNamesOnlyKnownSounds) {
    const File_Buffer file = Read_Whole_File(HM_SOURCE_DIR_PATH "/data/config.audio.json", false);
    if (!file.begin) GTEST_SKIP() << "no data/config.audio.json in this tree";
    const std::string text(reinterpret_cast<const char*>(file.begin), file.Size());
    // file is const, so a copy is freed instead; the text was copied out before this line.
    File_Buffer owned = file;
    Free_File_Buffer(owned);
    Log_Capture log;
    const Loaded_Config loaded(text);
    EXPECT_GT(loaded.config->sound_configs.count, 0);
    // Equal counts mean every element in the file named a known asset.
    EXPECT_EQ(loaded.config->configured_assets.count, loaded.config->sound_configs.count);
    for (const Audio_Asset_Config& c : loaded.config->sound_configs) {
        if (!c.random_base_id.empty()) {
            EXPECT_GE(Find_Asset_Index(c.random_base_id.c_str()), 0) << c.random_base_id;
        }
    }
    // An empty log proves that no element was skipped and that the parse did not fail.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
