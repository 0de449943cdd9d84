#pragma once
// What a game instance and its simulation use of the running program. The
// application fills this record from its context; tests and the headless
// benchmarks fill it with their own. Pointers may be null where noted.
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>

class Audio_Assets;
class Audio_Manager;
class Font_Set;
class Image;
class Music_Player;
class Pointer_Tracker;
class Render_Manager;
class Spine_Skeleton_Set;
class Sprite_Database;
class Task_Manager;
struct Gamepad_State;
struct Global_Settings;
struct Keyboard_State;
struct Mouse_State;
struct Simulation_Factories;
struct Terrain_Tile_Set;
struct Tweak_DB;

// The resources the simulation reads, looked up again between every two steps
// (a hot reload replaces them); a missing one is null.
struct Simulation_Resources {
    Tweak_DB* tweak_db = nullptr;
    const Terrain_Tile_Set* tile_set = nullptr;
    const Image* tile_meta_image = nullptr;  // the tile set's meta image
};

struct Dev_Tools_Focus {
    bool exists = false;  // developer mode: the tools window is there
    bool wants_keyboard = false;
    bool wants_mouse = false;
};

// The application's side of a running level. Main thread only.
class Game_Host {
public:
    virtual ~Game_Host() = default;
    // While true, the game's own update leaves resource preparation to the instance.
    virtual void Set_In_Game(bool in_game) = 0;
    // Prepares loaded resources and applies hot reloads.
    virtual void Update_Resources() = 0;
    virtual Simulation_Resources Read_Resources() = 0;
    // Window focus (always true in developer mode).
    virtual bool Is_App_Active() = 0;
    // The save's settings; null gives the defaults.
    virtual const Global_Settings* Get_Global_Settings() = 0;
    // Seconds since keyboard, pointer and gamepad activity (9999 before any).
    virtual void Get_Input_Ages(float ages[3]) = 0;
    virtual Dev_Tools_Focus Get_Dev_Tools_Focus() = 0;
    // The finished step's task timings for the profiler; null empties its records.
    virtual void Capture_Task_Profile(Task_Manager* manager) = 0;
    // The window's size in pixels.
    virtual glm::vec2 Get_Resolution() = 0;
};

// Makes the instance's render manager over its task manager. The render passes
// live above the simulation, so the application hands in a factory that carries
// what they need of it.
using Render_Manager_Factory = std::function<std::unique_ptr<Render_Manager>(Task_Manager& task_manager, Game_Host& host)>;

struct Game_Services {
    Game_Host* host = nullptr;
    Audio_Manager* audio_manager = nullptr;  // null: no sound at all (headless runs)
    Music_Player* music_player = nullptr;
    const Audio_Assets* audio_assets = nullptr;
    const Sprite_Database* sprite_database = nullptr;
    const Font_Set* font_set = nullptr;
    const Spine_Skeleton_Set* skeletons = nullptr;
    const Pointer_Tracker* pointer_tracker = nullptr;  // null: no device input
    const Gamepad_State* gamepads = nullptr;
    const Keyboard_State* keyboard = nullptr;
    const Mouse_State* mouse = nullptr;
    const Simulation_Factories* factories = nullptr;  // null: the simulation's own only
    Render_Manager_Factory make_render_manager;  // empty: nothing is drawn
};
