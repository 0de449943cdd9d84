#pragma once
// Every engine service of the running game. The constructor makes the first
// few; the boot screen drives the rest in three stages as the asset groups
// arrive. A field may be used only after its stage has run (null before).
#include "engine/core/random.h"
#include "game/assets/asset_manifest.h"

#include <cstdint>
#include <memory>

struct App_Interfaces;
class Achievement_Tracker;
class Audio_Assets;
class Audio_Manager;
class Dev_Tools_Window;
class Font_Set;
class Game_Host;
class Music_Player;
class Resource_Bundle;
class Resource_Manager;
class Save_Manager;
class Screen_Compositor;
class Screen_Stack;
class Spine_Skeleton_Set;
struct Menu_Services;
class Sprite_Database;
struct Tweak_DB;
struct Generated_Level;
struct Level_Id;
struct Game_Results_Persistent_Status;

class Main_Game_Context {
public:
    // `audio` null makes the context's own (tests hand in a manual one).
    Main_Game_Context(App_Interfaces* app, uint32_t seed, std::unique_ptr<Audio_Manager> audio = nullptr);
    ~Main_Game_Context();
    Main_Game_Context(const Main_Game_Context&) = delete;
    Main_Game_Context& operator=(const Main_Game_Context&) = delete;

    void Play_Menu_Music();
    // Stage 1: the resource manager and the boot group.
    void Create_Resource_Manager();
    // Stage 2a, once the boot group is there: save, fonts, language, compositor,
    // screen stack effects, developer tools.
    void Late_Init();
    // Stage 2b: the main and script groups.
    void Load_Bundles();
    bool Bundles_Loaded() const;
    // Stage 3, once those are there. Returns the asset of a script that every
    // level runs and that failed (-1 when none): then no level can be built.
    int32_t Post_Load_Init();
    void Apply_Language();
    void Save(bool refresh_achievements);
    // Null while the configuration database is not loaded.
    Tweak_DB* Get_Tweak_DB() const;
    // Generates a level with the loaded configuration, tile set, meta image
    // and scripts (see Level_Config_Util::Generate_Level).
    std::shared_ptr<Generated_Level> Generate_Level(const Level_Id& level, const Game_Results_Persistent_Status& status);
    // Every running game instance (the game screens', the menu background's)
    // finishes the step it launched: the developer tools edit after this.
    void Finish_Simulation_Steps();
    // Handles an asset the resource manager has just reloaded.
    void On_Asset_Reloaded(int32_t asset_id);
    // What the menu pages use of this context, refreshed on each call: the
    // services made so far (later stages fill the rest).
    const Menu_Services* Get_Menu_Services();

    App_Interfaces* app = nullptr;
    Random_Generator random;
    std::unique_ptr<Audio_Manager> audio_manager;
    std::unique_ptr<Music_Player> music_player;
    std::unique_ptr<Resource_Manager> resource_manager;
    std::shared_ptr<Resource_Bundle> boot_bundle;
    std::shared_ptr<Resource_Bundle> main_bundle;
    std::shared_ptr<Resource_Bundle> script_bundle;
    std::unique_ptr<Font_Set> font_set;
    std::unique_ptr<Audio_Assets> audio_assets;
    std::unique_ptr<Sprite_Database> sprite_database;
    std::unique_ptr<Spine_Skeleton_Set> spine_skeletons;
    std::unique_ptr<Dev_Tools_Window> dev_tools;
    std::unique_ptr<Screen_Stack> screen_stack;
    std::unique_ptr<Screen_Compositor> compositor;
    std::unique_ptr<Save_Manager> save_manager;
    std::unique_ptr<Achievement_Tracker> achievement_tracker;
    std::unique_ptr<Menu_Services> menu_services;
    std::unique_ptr<Game_Host> game_host;  // what running levels use of this context
    bool developer_mode = false;
    bool level_reload_requested = false;
};
