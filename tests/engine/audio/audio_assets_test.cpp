/*
 * Both tests switch the working directory to a temporary folder, so the relative paths audio/...
 * and config.audio.json resolve there. Each test loads asset 0 and the configured sounds through a
 * resource bundle and builds Audio_Assets from it. The first test checks that sound indexes follow
 * the order of the config file, that a refused file or an unconfigured asset gets -1, and the
 * memory line in the log. The second test rewrites a WAV on disk while a looping instance plays
 * it. It checks that the playing instance keeps its old samples and that later plays use the new
 * file under the same index.
 */
#include "audio_test_support.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_config.h"
#include "engine/graphics/format_handlers.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "game/assets/asset_manifest.h"
#include "support/log_capture.h"
#include "support/resource_waits.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

TEST(Audio_Assets_Test, LoadsConfiguredSoundsInFileOrderAndReportsTheirSize) {
    Temp_Folder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directories("audio");
    // big is one channel of 1000 frames at sample value 100, and small is two channels of 10
    // frames.
    const std::string big = Make_Constant_Wav(1, 1000, 100), small = Make_Constant_Wav(2, 10, 100);
    folder.Write("audio/debug_mono.wav", big);
    folder.Write("audio/debug_stereo_left.wav", small);
    // This file is not a WAV, so the sound it is configured for is refused and gets no index.
    folder.Write("audio/debug_stereo_right.wav", "not a wav");
    // The config lists left before mono, so left takes sound index 0 and mono takes index 1,
    // whatever the order of the bundle rows.
    folder.Write("config.audio.json", R"({"sound_configs": [{"sound_id": "audio_debug_stereo_left_sfx"},
        {"sound_id": "audio_debug_mono_sfx"}, {"sound_id": "audio_debug_stereo_right_sfx"}]})");
    {
        auto manager = Resource_Manager::Create("no_such_archive.zip", false);
        manager->Register_Handler(Type_Id_Audio_Config(), Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE));
        manager->Register_Handler(Type_Id_Raw_Data(), Create_Raw_Data_Handler());
        const int32_t ids[] = {0, Find_Asset_Index("audio_debug_mono_sfx"),
                               Find_Asset_Index("audio_debug_stereo_left_sfx"),
                               Find_Asset_Index("audio_debug_stereo_right_sfx")};
        std::vector<Resource_Bundle_Row> rows;
        for (const int32_t id : ids) rows.push_back({Get_Asset_Description(Asset_Manifest[id]), id});
        auto bundle = Resource_Bundle::Create(rows.data(), int32_t(rows.size()));
        ASSERT_TRUE(Load_Bundle_Now(*manager, *bundle));

        auto audio = Audio_Manager::Create_Manual();
        // The capture starts before Audio_Assets is built, so it catches the initialization line.
        Log_Capture log;
        const Audio_Assets assets(*audio, *bundle);
        EXPECT_EQ(assets.sound_index[ids[2]], 0);  // file order
        EXPECT_EQ(assets.sound_index[ids[1]], 1);
        EXPECT_EQ(assets.sound_index[ids[3]], -1);  // refused WAV
        EXPECT_EQ(assets.sound_index[0], -1);
        // 9 is the length of the text "not a wav", so the refused file's bytes count toward usage
        // too; integer division drops the remainder below a whole kilobyte.
        const int kb = int((big.size() + small.size() + 9) / 1024);
        EXPECT_TRUE(log.Contains("Audio assets initialized. Total memory usage " + std::to_string(kb) + "kb"));
        ASSERT_NE(assets.Get_Config(), nullptr);
        EXPECT_EQ(assets.Get_Config()->configured_assets.count, 3);

        // The mono sound is 1000 frames long, so 2000 rendered frames show exactly 1000 sounding
        // frames, with both sides equal.
        Play_UI_Sound(*audio, assets, ids[1]);
        const Rendered r = Render(*audio, 2000);
        EXPECT_EQ(r.Sounding_Frames(), 1000);
        EXPECT_FLOAT_EQ(r.Left(0), r.Right(0));
        // An asset id of -1 plays nothing and logs one line.
        Play_UI_Sound(*audio, assets, -1);
        EXPECT_TRUE(log.Contains("Play_UI_Sound: no asset -1"));
    }
    // The working directory is restored only after the block has destroyed the manager, the bundle
    // and the audio objects.
    std::filesystem::current_path(previous);
}

TEST(Audio_Assets_Test, A_Reloaded_Sound_Never_Frees_What_A_Playing_Instance_Reads) {
    Temp_Folder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const int32_t hum = Find_Asset_Index("audio_debug_mono_sfx");
    const char* const wav_path = "audio/debug_mono.wav";
    // The two sample values differ, so any rendered frame shows which file's bytes it came from;
    // at full volume and centre pan a frame equals value / 32768.
    const int16_t OLD_VALUE = 1000, NEW_VALUE = 20000;
    folder.Write(wav_path, Make_Constant_Wav(1, 4000, OLD_VALUE));
    folder.Write("config.audio.json", R"({"sound_configs": [{"sound_id": "audio_debug_mono_sfx"}]})");
    {
        // The real manager over loose files, with the real file watcher and the
        // game's raw data handler.
        auto manager = Resource_Manager::Create("no_such_archive.zip", true);
        manager->Register_Handler(Type_Id_Audio_Config(), Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE));
        manager->Register_Handler(Type_Id_Raw_Data(), Create_Raw_Data_Handler());
        std::vector<Resource_Bundle_Row> rows;
        for (const int32_t id : {0, hum}) rows.push_back({Get_Asset_Description(Asset_Manifest[id]), id});
        auto bundle = Resource_Bundle::Create(rows.data(), int32_t(rows.size()));
        ASSERT_TRUE(Load_Bundle_Now(*manager, *bundle));

        auto audio = Audio_Manager::Create_Manual();
        Audio_Assets assets(*audio, *bundle);
        const int32_t index = assets.sound_index[hum];
        ASSERT_GE(index, 0);
        bool reloaded = false;
        // Other assets may reload as well, so the flag is set only when hum itself has been passed
        // to On_Asset_Reloaded.
        manager->Set_On_Reloaded([&](int32_t asset_id) {
            assets.On_Asset_Reloaded(*audio, *bundle, asset_id);
            reloaded = reloaded || asset_id == hum;
        });
        // A loop count of -1 keeps the instance playing until it is stopped.
        const Sound_Instance_Handle looping = audio->Play_Sound_Instance(index, 1.0f, 0.0f, 1.0f, -1);
        EXPECT_FLOAT_EQ(Render(*audio, 500).Left(100), OLD_VALUE / 32768.0f);

        // The file changes on disk while the sound plays.
        folder.Write(wav_path, Make_Constant_Wav(1, 300, NEW_VALUE));
        // The test fails here if no reload of hum is seen before Touch_Until_Reloaded gives up.
        ASSERT_TRUE(Touch_Until_Reloaded(*manager, folder, wav_path, [&] { return reloaded; }));

        // The instance already playing goes on with the bytes it started on.
        const Rendered during = Render(*audio, 9000);
        int old_frames = 0;
        for (int f = 0; f < during.Frames(); ++f) old_frames += during.Left(f) == OLD_VALUE / 32768.0f;
        EXPECT_EQ(old_frames, during.Frames());
        // Stopping alone keeps the slot; the Update that follows frees it, so the count drops to
        // zero.
        audio->Stop_Sound_Instance(looping);
        audio->Update(0.0f);
        EXPECT_EQ(audio->Get_Used_Slot_Count(), 0);

        // Later plays take the new file, under the same sound index.
        EXPECT_EQ(assets.sound_index[hum], index);
        Play_UI_Sound(*audio, assets, hum);
        const Rendered after = Render(*audio, 1000);
        // The new file has only 300 frames, which is shorter than the old file, so the count of
        // sounding frames shows which file played.
        EXPECT_EQ(after.Sounding_Frames(), 300);
        EXPECT_FLOAT_EQ(after.Left(0), NEW_VALUE / 32768.0f);
    }
    std::filesystem::current_path(previous);
}

}  // namespace
