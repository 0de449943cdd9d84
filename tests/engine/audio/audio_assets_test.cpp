#include "audio_test_support.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_config.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "game/assets/asset_manifest.h"
#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// The raw bytes of a file, as the game's raw data handler leaves them.
struct Test_Raw_Data {
    uint8_t* bytes;
    int32_t size;
};

class Test_Raw_Handler final : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Exact_Buffer(size); }
    void* Load(const Resource_Description&, Resource_Buffer buffer) override {
        return new Test_Raw_Data{buffer.data, buffer.size};
    }
    void* Prepare(void* loaded, const Resource_Handle*, int32_t) override { return loaded; }
    void Free(void* data) override {
        auto* raw = static_cast<Test_Raw_Data*>(data);
        Resource_Buffer b{raw->bytes, raw->size};
        Free_Resource_Buffer(b);
        delete raw;
    }
};

TEST(Audio_Assets_Test, LoadsConfiguredSoundsInFileOrderAndReportsTheirSize) {
    Temp_Folder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directories("audio");
    const std::string big = Make_Constant_Wav(1, 1000, 100), small = Make_Constant_Wav(2, 10, 100);
    folder.Write("audio/debug_mono.wav", big);
    folder.Write("audio/debug_stereo_left.wav", small);
    folder.Write("audio/debug_stereo_right.wav", "not a wav");
    folder.Write("config.audio.json", R"({"sound_configs": [{"sound_id": "audio_debug_stereo_left_sfx"},
        {"sound_id": "audio_debug_mono_sfx"}, {"sound_id": "audio_debug_stereo_right_sfx"}]})");
    {
        auto manager = Resource_Manager::Create("no_such_archive.zip", false);
        manager->Register_Handler(Type_Id_Audio_Config(), Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE));
        manager->Register_Handler(Type_Id_Raw_Data(), std::make_unique<Test_Raw_Handler>());
        const int32_t ids[] = {0, Find_Asset_Index("audio_debug_mono_sfx"),
                               Find_Asset_Index("audio_debug_stereo_left_sfx"),
                               Find_Asset_Index("audio_debug_stereo_right_sfx")};
        std::vector<Resource_Bundle_Row> rows;
        for (const int32_t id : ids) rows.push_back({Get_Asset_Description(Asset_Manifest[id]), id});
        auto bundle = Resource_Bundle::Create(rows.data(), int32_t(rows.size()));
        manager->Add_Provider(bundle->Get_Provider());
        bundle->Request_All(*manager);
        const auto give_up = Test_Give_Up_Time();
        while (!bundle->Is_Loaded() && std::chrono::steady_clock::now() < give_up) {
            manager->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(bundle->Is_Loaded());

        auto audio = Audio_Manager::Create_Manual();
        Log_Capture log;
        const Audio_Assets assets(*audio, *bundle);
        EXPECT_EQ(assets.sound_index[ids[2]], 0);  // file order
        EXPECT_EQ(assets.sound_index[ids[1]], 1);
        EXPECT_EQ(assets.sound_index[ids[3]], -1);  // refused WAV
        EXPECT_EQ(assets.sound_index[0], -1);
        const int kb = int((big.size() + small.size() + 9) / 1024);
        EXPECT_TRUE(log.Contains("Audio assets initialized. Total memory usage " + std::to_string(kb) + "kb"));
        ASSERT_NE(assets.Get_Config(), nullptr);
        EXPECT_EQ(assets.Get_Config()->configured_assets.count, 3);

        Play_UI_Sound(*audio, assets, ids[1]);
        const Rendered r = Render(*audio, 2000);
        EXPECT_EQ(r.Sounding_Frames(), 1000);
        EXPECT_FLOAT_EQ(r.Left(0), r.Right(0));
        Play_UI_Sound(*audio, assets, -1);
        EXPECT_TRUE(log.Contains("Play_UI_Sound: no asset -1"));
    }
    std::filesystem::current_path(previous);
}

}  // namespace
