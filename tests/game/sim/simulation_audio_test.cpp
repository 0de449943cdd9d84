/*
 * Tests how the simulation turns queued sound requests into the audio block of its frame output.
 * One-shot sounds get a volume and pan relative to a listener entity, or to the level centre when
 * there is none. Repeats are rationed by repeat_delay over summed step times, looping sounds are
 * listed per step, and queues are capped. Sounds queued by tasks running side by side must all
 * arrive, and a Game_Instance plays a step's sounds through a manual Audio_Manager except in
 * menu-background mode. The fixture loads SOUND_CONFIG through the real audio handler and shares
 * the entry with Audio_Assets before Start builds a Sim_Driver.
 */
#include "game/sim/simulation_audio.h"

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "game/assets/asset_manifest.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// MONO plays at full default volume with no repeat delay, so each request for it can be heard.
const int32_t MONO = Find_Asset_Index("audio_debug_mono_sfx");
const char* const FIGHT_SOUNDS[8] = {
    "audio_attack_large_weapon_1_sfx", "audio_attack_large_weapon_2_sfx", "audio_attack_large_weapon_3_sfx",
    "audio_attack_large_weapon_4_sfx", "audio_attack_small_bow_1_sfx",    "audio_attack_small_bow_2_sfx",
    "audio_attack_small_bow_3_sfx",    "audio_attack_small_bow_4_sfx",
};

// Every fight sound has a zero repeat delay so that all eight may play in one step; only the
// stereo debug sound is rationed, at 0.05 s.
const char* const SOUND_CONFIG = R"({"sound_configs": [
    {"sound_id": "audio_debug_mono_sfx", "repeat_delay": 0.0, "default_volume": 1.0},
    {"sound_id": "audio_debug_stereo_both_sfx", "repeat_delay": 0.05},
    {"sound_id": "audio_attack_large_weapon_1_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_large_weapon_2_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_large_weapon_3_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_large_weapon_4_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_small_bow_1_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_small_bow_2_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_small_bow_3_sfx", "repeat_delay": 0.0},
    {"sound_id": "audio_attack_small_bow_4_sfx", "repeat_delay": 0.0}
]})";

// Two tasks that run side by side each ask for four sounds in the same step.
class Control_Sounds final : public Game_Task {
public:
    // Takes the game-control slot, so it keeps that slot's name; it waits for time control before
    // queuing its four sounds.
    explicit Control_Sounds(Game_Simulation* owner_) : Game_Task("Game_Control"), owner(owner_) {}
    void Execute() override {
        owner->Wait(this, SIM_TASK_TIME_CONTROL);
        for (int i = 0; i < 4; ++i) Queue_Sound(*owner, Find_Asset_Index(FIGHT_SOUNDS[i]), 1.0f);
    }
    Game_Simulation* owner;
};
std::shared_ptr<Game_Task> Make_Control_Sounds(Game_Simulation& simulation) {
    return std::make_shared<Control_Sounds>(&simulation);
}
// Queues its four sounds before waiting on game control, so its queuing can overlap that of
// Control_Sounds.
class Unit_Sounds final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    void Process(Game_Task* task) override {
        for (int i = 4; i < 8; ++i) Queue_Sound(*owner, Find_Asset_Index(FIGHT_SOUNDS[i]), 1.0f);
        owner->Wait(task, SIM_TASK_GAME_CONTROL);  // as the unit processor does
    }
};
std::unique_ptr<Game_Processor> Make_Unit_Sounds(Game_Simulation& simulation) {
    return std::make_unique<Unit_Sounds>(&simulation);
}

struct Simulation_Audio_Test : testing::Test {
    Test_Audio_Config config{SOUND_CONFIG};
    Audio_Assets assets;
    Simulation_Factories factories = Default_Simulation_Factories();
    std::unique_ptr<Sim_Driver> driver;

    // The entry must reach Audio_Assets before Start, since the simulation reads the assets while
    // it is built.
    Simulation_Audio_Test() { assets.config_handle = config.handle; }
    // Seed 5 on the default 16 x 16 debug level; the audio assets are what make the simulation
    // create its audio processor.
    void Start() { driver = std::make_unique<Sim_Driver>("{}", &factories, Make_Test_Level(5), &assets); }
    Game_Simulation& Sim() { return *driver->simulation; }
    Entity_Handle Place(glm::vec3 at) {
        const Entity_Handle entity = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(entity)->position = at;
        return entity;
    }
    // One sound at `at`, heard in the next step: its volume and pan, or -1 volume when dropped.
    One_Shot_Sound Hear(glm::vec3 at) {
        Queue_Positional_Sound(Sim(), MONO, at, 1.0f);
        driver->Step();
        const Fixed_Array<One_Shot_Sound, ONE_SHOT_SOUND_CAPACITY>& heard = driver->output->audio.one_shot_sounds;
        // When nothing is heard, the -1 id and -1 volume mark the drop and cannot be mistaken for
        // a quiet sound.
        return heard.count ? heard[0] : One_Shot_Sound{-1, -1.0f, 0.0f, 0.0f};
    }
};

TEST_F(Simulation_Audio_Test, WithoutAListenerSoundsAreHeardFromTheLevelCentreThenFromWhereItLastStood) {
    Start();
    // A 16 x 16 level: the centre is (8, 8).
    EXPECT_FLOAT_EQ(Hear({8.0f, 8.0f, 0.0f}).volume, 1.0f);
    // 16.5 units east of the centre the volume falls to 0.5, and the pan is -0.8.
    const One_Shot_Sound half = Hear({8.0f + 16.5f, 8.0f, 0.0f});
    EXPECT_NEAR(half.volume, 0.5f, 1e-5f);
    EXPECT_NEAR(half.pan, -0.8f, 1e-5f);

    // The listener stands at (40, 40, 1), far from the level centre.
    const Entity_Handle listener = Place({40.0f, 40.0f, 1.0f});
    Sim().components.Get<Component_Audio_Listener>().Add_Component(listener);
    EXPECT_FLOAT_EQ(Hear({40.0f, 40.0f, 0.0f}).volume, 1.0f);
    EXPECT_FLOAT_EQ(Hear({8.0f, 8.0f, 0.0f}).volume, -1.0f);  // 45 units away: silent

    // With the listener gone, a sound at (40, 40) is again at full volume: sounds are heard from
    // where the listener last stood, not from the centre.
    Sim().components.Get<Component_Audio_Listener>().Remove_Component(listener);
    EXPECT_FLOAT_EQ(Hear({40.0f, 40.0f, 0.0f}).volume, 1.0f);
}

TEST_F(Simulation_Audio_Test, RepeatsAreRationedByTheSummedStepTimes) {
    Start();
    const int32_t rationed = Find_Asset_Index("audio_debug_stereo_both_sfx");
    // Asked for in every step of 0.02 s: heard again once 0.05 s have passed.
    const bool heard[] = {true, false, false, true, false, false, true};
    for (size_t step = 0; step < sizeof(heard); ++step) {
        Queue_Sound(Sim(), rationed, 1.0f);
        driver->Step(0.02f);
        EXPECT_EQ(driver->output->audio.one_shot_sounds.count, heard[step] ? 1 : 0) << "step " << step;
    }
    // Twice in one step: the second finds its group just played.
    driver->Step(0.1f);
    Queue_Sound(Sim(), rationed, 1.0f);
    Queue_Sound(Sim(), rationed, 1.0f);
    driver->Step(0.02f);
    EXPECT_EQ(driver->output->audio.one_shot_sounds.count, 1);
}

TEST_F(Simulation_Audio_Test, LoopingSoundsOfAudibleEntitiesAreListedEachStep) {
    Start();
    const Entity_Handle near = Place({8.0f, 8.0f, 0.0f});
    Component_Looping_Sound* hum = Sim().components.Get<Component_Looping_Sound>().Add_Component(near);
    // A fresh looping sound has volume 0 and pitch 1, and is not listed while it is silent.
    EXPECT_FLOAT_EQ(hum->volume, 0.0f);  // silent until gameplay raises it
    EXPECT_FLOAT_EQ(hum->pitch, 1.0f);
    hum->asset = MONO;
    driver->Step();
    EXPECT_EQ(driver->output->audio.looping_sounds.count, 0);

    hum->volume = 0.5f;
    hum->pitch = 1.25f;
    // The far entity is 40 units from the centre, out of hearing, and `nowhere` has no position at
    // all; neither may be listed.
    const Entity_Handle far = Place({8.0f + 40.0f, 8.0f, 0.0f});
    *Sim().components.Get<Component_Looping_Sound>().Add_Component(far) = Component_Looping_Sound{MONO, 1.0f, 1.0f};
    const Entity_Handle nowhere = Sim().entities->Create();
    *Sim().components.Get<Component_Looping_Sound>().Add_Component(nowhere) = Component_Looping_Sound{MONO, 1.0f, 1.0f};
    driver->Step();
    ASSERT_EQ(driver->output->audio.looping_sounds.count, 1);
    const Looping_Sound_Request& request = driver->output->audio.looping_sounds[0];
    EXPECT_EQ(request.entity, near);
    EXPECT_EQ(request.asset_id, MONO);
    EXPECT_FLOAT_EQ(request.volume, 0.5f);
    EXPECT_FLOAT_EQ(request.pitch_ratio, 1.25f);
}

TEST_F(Simulation_Audio_Test, SoundsAskedForByTasksSideBySideAllArrive) {
    factories.tasks[SIM_TASK_GAME_CONTROL] = &Make_Control_Sounds;
    factories.processors[SIM_PROCESSOR_UNIT] = &Make_Unit_Sounds;
    Start();
    // Twenty steps give the side-by-side tasks many chances to race; each step must still show all
    // eight distinct ids.
    for (int step = 0; step < 20; ++step) {
        driver->Step();
        std::set<int32_t> heard;
        for (const One_Shot_Sound& sound : driver->output->audio.one_shot_sounds) heard.insert(sound.asset_id);
        ASSERT_EQ(heard.size(), 8u) << "step " << step;
    }
}

TEST_F(Simulation_Audio_Test, RequestsBeyondAQueueOrBelowHearingAreDropped) {
    Start();
    Audio_Processor& processor = *Sim().audio_processor;
    // An asset id of -1 and a volume of 0.005 are both turned away when queued, so the queue stays
    // empty.
    Queue_Sound(Sim(), -1, 1.0f);
    Queue_Sound(Sim(), MONO, 0.005f);
    EXPECT_EQ(processor.Plain_Queue_Count(), 0);
    for (int i = 0; i < 40; ++i) Queue_Sound(Sim(), MONO, 1.0f);
    // Forty requests fill the plain queue to its limit of 32; the rest are dropped.
    EXPECT_EQ(processor.Plain_Queue_Count(), 32);
    driver->Step();
    EXPECT_EQ(processor.Plain_Queue_Count(), 0);
    // The step empties the queue but writes no more than ONE_SHOT_SOUND_CAPACITY one-shots to the
    // output.
    EXPECT_EQ(driver->output->audio.one_shot_sounds.count, ONE_SHOT_SOUND_CAPACITY);
}

TEST_F(Simulation_Audio_Test, WithoutAudioAssetsTheTaskStaysSilent) {
    // No audio assets are passed, so no audio processor is made, and queuing must be a quiet
    // no-op.
    driver = std::make_unique<Sim_Driver>("{}", &factories);
    EXPECT_EQ(Sim().audio_processor, nullptr);
    Queue_Sound(Sim(), MONO, 1.0f);
    driver->Step();
    EXPECT_EQ(driver->output->audio.one_shot_sounds.count, 0);
}

// ---- The instance plays a finished step's sounds, unless it is a menu background.

class Steady_Sound final : public Game_Processor {
public:
    using Game_Processor::Game_Processor;
    // Queues one full-volume MONO sound in every step, so each played step has a sound to play.
    void Process(Game_Task*) override { Queue_Sound(*owner, MONO, 1.0f); }
};
std::unique_ptr<Game_Processor> Make_Steady_Sound(Game_Simulation& simulation) {
    return std::make_unique<Steady_Sound>(&simulation);
}

TEST_F(Simulation_Audio_Test, APlayedLevelPlaysItsStepsSoundsAndAMenuBackgroundDoesNot) {
    const std::unique_ptr<Audio_Manager> audio = Audio_Manager::Create_Manual();
    const std::vector<uint8_t> wav = Make_Test_Wav();
    // The test WAV is loaded into the manual manager; its index is what lets the instance play
    // MONO.
    assets.sound_index[MONO] = audio->Load_Sound(wav.data(), int32_t(wav.size()));
    ASSERT_GE(assets.sound_index[MONO], 0);
    factories.processors[SIM_PROCESSOR_CORPSE] = &Make_Steady_Sound;
    Test_Game_Host host;
    Game_Services services;
    services.host = &host;
    services.audio_manager = audio.get();
    services.audio_assets = &assets;
    services.factories = &factories;
    // Each mode gets a new music player and a new instance; only the basic mode may add used slots
    // over three steps.
    for (const int32_t mode : {int32_t(GAME_MODE_MENU_BG), int32_t(GAME_MODE_BASIC)}) {
        SCOPED_TRACE(mode);
        const auto music = std::make_unique<Music_Player>(*audio);
        services.music_player = music.get();
        auto instance = Game_Instance::Create(services, Make_Test_Level(5, Level_Sequence_Config_Id::debug, 0, mode));
        const int32_t before = audio->Get_Used_Slot_Count();
        for (int i = 0; i < 3; ++i) instance->Step(1 / 60.0f);
        EXPECT_EQ(audio->Get_Used_Slot_Count() > before, mode == GAME_MODE_BASIC);
        instance.reset();
    }
}

}  // namespace
