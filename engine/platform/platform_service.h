#pragma once
// The local game-platform service: what an online game platform gives the game
// (achievements, leaderboards, the player's name and language), kept on this
// machine. Achievements, statistics and scores live in one JSON store per user,
// keyed by game id:
//
//   {
//      "persona_name" : "Mira",          (optional; else $USER)
//      "language" : "finnish",           (optional; else from $LANG)
//      "games" : {
//         "724509" : {
//            "achievements" : { "<identifier>" : { "unlocked" : true, "unlock_time" : 1718000000 } },
//            "stats" : { },
//            "leaderboards" : { "<name>" : { "score" : 120, "details" : [ 120, 0 ] } }
//         }
//      }
//   }
//
// Every write goes through a temporary file renamed into place while the store's
// lock file ("<store>.lock") is held, and merges with what is on disk first, so two
// game processes never lose each other's unlocks. The file is written without
// indentation (the form above is only for reading). A write that would make it
// larger than PLATFORM_STORE_MAX_BYTES is refused and reported (once a run for
// each size it would have had): the store on disk stays as it was, and unlocks not
// stored stay pending for the next Store_Stats.
// A store that does not parse, or is a folder, or is larger than
// PLATFORM_STORE_MAX_BYTES, is moved aside ("<store>.corrupt-<time>") and a new
// one begun. A stored name longer than 128 bytes or language longer than 32 is
// not taken: the environment's is used.
//
// Like the platform it stands in for, the service is one per process, is called
// from the main thread only, and delivers its events (statistics received,
// leaderboard found) only from Platform_Service_Run_Callbacks. Setting
// HOLLOWMERE_PLATFORM_SERVICE=off makes Platform_Service_Init fail, as when no
// platform runs. This layer stands below the log: it reports through the
// configuration's report function.
#include <cstddef>
#include <cstdint>
#include <string>

// Thousands of achievements and scores of many games fit in a fraction of this;
// a larger store is no store the service wrote, and reading it would stall the start.
enum : uint64_t { PLATFORM_STORE_MAX_BYTES = 4u * 1024u * 1024u };

struct Platform_Service_Config {
    uint32_t app_id = 0;
    std::string store_path;                     // the store file; its folder is made on the first write
    void (*report)(const char* line) = nullptr;  // what the service has to say; may be null
};

// False when switched off, when already running, or without a store path.
bool Platform_Service_Init(const Platform_Service_Config& config);
void Platform_Service_Shutdown();
bool Platform_Service_Is_Running();
// Delivers the events queued since the last call, in order.
void Platform_Service_Run_Callbacks();

// Events, by their platform ids.
enum : int32_t { PLATFORM_EVENT_USER_STATS_RECEIVED = 1101, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT = 1104 };
enum : int32_t { PLATFORM_RESULT_OK = 1, PLATFORM_RESULT_FAIL = 2 };

struct Platform_User_Stats_Received {
    uint64_t game_id = 0;  // the app id in the low 32 bits
    int32_t result = PLATFORM_RESULT_OK;
};

struct Platform_Leaderboard_Find_Result {
    uint64_t leaderboard = 0;  // the board's handle; 0 when none
    bool found = false;
};

// `event` points at the record of the event's id; `io_failure` is set when a call
// result could not be delivered.
using Platform_Event_Handler = void (*)(void* user, const void* event, bool io_failure);

// A handler for every event of one id, until unregistered.
void Platform_Service_Register_Callback(int32_t event_id, Platform_Event_Handler handler, void* user);
void Platform_Service_Unregister_Callback(int32_t event_id, Platform_Event_Handler handler, void* user);
// A handler for the result of one call; it runs at most once.
void Platform_Service_Register_Call_Result(uint64_t call, int32_t event_id, Platform_Event_Handler handler,
                                           void* user);
void Platform_Service_Unregister_Call_Result(uint64_t call, Platform_Event_Handler handler, void* user);

// The service's parts. Each accessor gives null while the service is not running
// (or a test has taken the part away); callers treat null as "not available".
class Platform_User {
public:
    bool Logged_On() const;
};

class Platform_Friends {
public:
    // Valid until the next call.
    const char* Get_Persona_Name() const;
};

enum Platform_Leaderboard_Upload_Method : int32_t { PLATFORM_UPLOAD_KEEP_BEST = 1, PLATFORM_UPLOAD_FORCE = 2 };

class Platform_User_Stats {
public:
    // Loads this game's records; the answer arrives as PLATFORM_EVENT_USER_STATS_RECEIVED.
    bool Request_Current_Stats();
    // False for an empty or unknown identifier before the records are loaded.
    bool Get_Achievement(const char* identifier, bool* achieved) const;
    // Unlocks in memory; Store_Stats makes it last.
    bool Set_Achievement(const char* identifier);
    // Merges the unlocks into the store on disk.
    bool Store_Stats();
    // A call whose result (PLATFORM_EVENT_LEADERBOARD_FIND_RESULT) names the board;
    // 0 when the call could not be made.
    uint64_t Find_Leaderboard(const char* name);
    // Stores the score (and up to 64 detail values) on the board at once; 0 when
    // the call could not be made.
    uint64_t Upload_Leaderboard_Score(uint64_t leaderboard, Platform_Leaderboard_Upload_Method method, int32_t score,
                                      const int32_t* details, int32_t detail_count);
};

class Platform_Apps {
public:
    // The platform's name of the player's language ("english", "finnish" ...).
    const char* Get_Current_Game_Language() const;
};

Platform_User* Platform_Service_User();
Platform_Friends* Platform_Service_Friends();
Platform_User_Stats* Platform_Service_User_Stats();
Platform_Apps* Platform_Service_Apps();

// Tests only: makes calls fail. Each bit is one call (or one part, whose accessor
// then gives null). Cleared by Platform_Service_Init.
enum Platform_Service_Failure : uint32_t {
    PLATFORM_FAIL_USER_PART = 1u << 0,
    PLATFORM_FAIL_FRIENDS_PART = 1u << 1,
    PLATFORM_FAIL_USER_STATS_PART = 1u << 2,
    PLATFORM_FAIL_APPS_PART = 1u << 3,
    PLATFORM_FAIL_LOGGED_ON = 1u << 4,
    PLATFORM_FAIL_REQUEST_STATS = 1u << 5,
    PLATFORM_FAIL_STATS_RESULT = 1u << 6,  // the statistics event reports failure
    PLATFORM_FAIL_GET_ACHIEVEMENT = 1u << 7,
    PLATFORM_FAIL_SET_ACHIEVEMENT = 1u << 8,
    PLATFORM_FAIL_STORE_STATS = 1u << 9,
    PLATFORM_FAIL_FIND_LEADERBOARD = 1u << 10,
    PLATFORM_FAIL_FIND_RESULT = 1u << 11,  // the board is not found
    PLATFORM_FAIL_UPLOAD_SCORE = 1u << 12,
};
void Platform_Service_Set_Failures(uint32_t failures);
// Tests only: how many times the store has been written since Platform_Service_Init.
uint32_t Platform_Service_Store_Writes();
// Tests only: queues a statistics event as if the platform had sent it.
void Platform_Service_Post_User_Stats_Received(uint64_t game_id, int32_t result);

// The platform's language name for a locale such as "fi_FI.UTF-8"; "english" for
// anything it does not know.
const char* Platform_Language_From_Locale(const char* locale);
