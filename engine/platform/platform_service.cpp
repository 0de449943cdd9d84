/*
 * Keeps the game's achievements and leaderboard scores in one JSON store file on disk and answers
 * the game's platform calls from it, with results delivered as queued events. All state lives in
 * one Service_State that Platform_Service_Init creates and Platform_Service_Shutdown drops, and
 * every entry point checks for it first. The store is read and written only while holding an
 * exclusive lock on a separate ".lock" file, so several processes can share one store. The order
 * of calls matters: Request_Current_Stats must come before any achievement call, Set_Achievement
 * only records an unlock in memory until Store_Stats writes it, and Find_Leaderboard must hand out
 * a handle before Upload_Leaderboard_Score takes it. Events wait in a queue until
 * Platform_Service_Run_Callbacks hands them to registered handlers, and the bits set by
 * Platform_Service_Set_Failures make chosen calls fail.
 */
#include "engine/platform/platform_service.h"

#include "engine/platform/user_data.h"

#include <json/json.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Byte limit, counted with strlen, for achievement ids, leaderboard names, stored persona names
// and the USER variable.
constexpr size_t NAME_MAX_LENGTH = 128;
// The longest platform language name is "portuguese"; anything much longer is no language.
constexpr size_t LANGUAGE_MAX_LENGTH = 32;
// An upload with more detail values than this is refused and returns 0.
constexpr int32_t DETAIL_MAX_COUNT = 64;

// Both payloads are carried; the event id decides which one handlers receive. A nonzero call
// reaches only the call-result registration with that call and event id.
struct Queued_Event {
    int32_t event_id = 0;
    uint64_t call = 0;  // 0: a broadcast event
    Platform_User_Stats_Received stats;
    Platform_Leaderboard_Find_Result find;
};

// For a callback `call` is 0 and the event id is the key; for a call result the call is the key.
struct Registration {
    int32_t event_id = 0;
    uint64_t call = 0;
    Platform_Event_Handler handler = nullptr;
    void* user = nullptr;
};

struct Service_State {
    Platform_Service_Config config;
    // The app id in decimal, e.g. app_id 480 gives "480", used as the key under "games".
    std::string game_key;   // the game id as the store's key
    Json::Value store;      // the store as last read or written
    // Set by Request_Current_Stats; the achievement calls and Store_Stats refuse to work until
    // then.
    bool records_loaded = false;
    // Keyed by identifier, so setting the same achievement twice keeps the first unlock time.
    std::map<std::string, int64_t> pending_unlocks;  // set, not stored yet: unlock times
    std::vector<std::string> boards;                 // handle i + 1 is boards[i]
    std::vector<Queued_Event> events;
    std::vector<Registration> callbacks;
    std::vector<Registration> call_results;
    // Starts at 1 so that 0 is left free to mean a failed call and a broadcast event.
    uint64_t next_call = 1;
    // Bit mask of PLATFORM_FAIL_* values; each set bit makes the matching call fail.
    uint32_t failures = 0;
    uint32_t store_writes = 0;
    // The size of the last store refused as too large: the pending unlocks are
    // retried every second, and the same refusal is said once, not at each try.
    size_t refused_store_bytes = 0;
    // Both are worked out once, at Init.
    std::string persona;
    std::string language;
};

// Null before Init and after Shutdown.
std::unique_ptr<Service_State> g_service;
// These objects hold no state; their methods read g_service, so they are only handed out while it
// exists.
Platform_User g_user;
Platform_Friends g_friends;
Platform_User_Stats g_user_stats;
Platform_Apps g_apps;

// False when there is no service, so the checks after it never touch a null state.
bool Failing(uint32_t failure) { return g_service && (g_service->failures & failure) != 0; }

// Says nothing unless the config gave a report function.
void Report(const std::string& line) {
    if (g_service && g_service->config.report) g_service->config.report(line.c_str());
}

// Holds the store's lock file for as long as it lives.
class Store_Lock {
public:
    // The folder is made first so that the O_CREAT open also works on a first run. flock waits for
    // any other holder and is retried on EINTR; any other error leaves fd at -1, so Held is false.
    explicit Store_Lock(const std::string& store_path) {
        const std::string folder = Platform_Parent_Folder(store_path);
        if (!folder.empty()) Platform_Make_Directories(folder);
        fd = open((store_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return;
        while (flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(fd);
                fd = -1;
                return;
            }
        }
    }
    ~Store_Lock() {
        if (fd < 0) return;
        flock(fd, LOCK_UN);
        close(fd);
    }
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

// Moves a store that cannot be used aside, so that a new one can begin and the
// player still has the old bytes.
void Move_Store_Aside(const std::string& path, const std::string& why) {
    // Reports in both outcomes; either way the caller goes on with an empty store.
    std::string moved_to;
    std::string error;
    if (Platform_Move_File_Aside(path, Platform_Corrupt_Copy_Stem(path), &moved_to, &error))
        Report("Platform_Service: The store " + why + "; moved to " + moved_to + ", a new one begins.");
    else
        Report("Platform_Service: The store " + why + " and could not be moved aside (" + error + ").");
}

// Reads the store from disk; call with the lock held. A store that is no regular
// file, is larger than any store, does not parse or is no object is moved aside,
// and an empty store takes its place.
Json::Value Load_Store(const std::string& path) {
    // Every failure path returns this; a store that cannot be opened, for example one that does
    // not exist yet, yields it without a report.
    const Json::Value empty(Json::objectValue);
    // Not blocking: a pipe put in the store's place must not hold the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return empty;
    struct stat info;
    if (fstat(fd, &info) != 0) {
        close(fd);
        Report("Platform_Service: The store cannot be read; records start empty.");
        return empty;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        Move_Store_Aside(path, S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file");
        return empty;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (uint64_t(info.st_size) > PLATFORM_STORE_MAX_BYTES) {
        close(fd);
        Move_Store_Aside(path, "is larger than any store (" + std::to_string(uint64_t(info.st_size)) + " bytes)");
        return empty;
    }
    // No further than the size looked at, whatever the file grows to meanwhile.
    std::string text(size_t(info.st_size), '\0');
    // Stops at end of file or on an error; if the file shrank, the resize below keeps only the
    // bytes that were read.
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    close(fd);
    text.resize(got);
    // An empty file counts as an empty store and is not moved aside.
    if (text.empty()) return empty;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        // The reader throws when nesting passes its limit: a store never nests deep.
        parsed = false;
    }
    // A file that parses but is not an object, such as "[]", is moved aside too.
    if (parsed && root.isObject()) return root;
    Move_Store_Aside(path, "does not parse");
    return empty;
}

// Written without indentation: a store of many small entries would grow several
// times over in indented form, past what Load_Store takes, and the next start
// would move it aside with everything just stored. A store that would still be
// larger than Load_Store takes is not written at all: the one on disk stays, and
// the refusal is reported once for each size it would have had.
bool Write_Store(const std::string& path, const Json::Value& store) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, store);
    // The newline counts toward the size limit.
    text.push_back('\n');
    if (uint64_t(text.size()) > PLATFORM_STORE_MAX_BYTES) {
        // A refusal at the same size stays silent. For example, a refused 70000-byte store is
        // reported once, retries at 70000 say nothing, and a store grown to 70100 bytes is
        // reported again.
        if (g_service->refused_store_bytes == text.size()) return false;
        g_service->refused_store_bytes = text.size();
        Report("Platform_Service: The store would be " + std::to_string(text.size()) + " bytes, more than any store (" +
               std::to_string(uint64_t(PLATFORM_STORE_MAX_BYTES)) + "); not written, the one on disk is kept.");
        return false;
    }
    std::string error;
    if (Platform_Write_File_Atomic(path, text.data(), text.size(), &error)) {
        // Counts successful writes only; Platform_Service_Store_Writes reads it.
        ++g_service->store_writes;
        return true;
    }
    Report("Platform_Service: The store could not be written (" + error + ").");
    return false;
}

// Replaces a "games" member or a game entry that is not an object with an empty object, so writes
// to a malformed store still succeed, but whatever those values held is lost.
Json::Value& Game_Record(Json::Value& store) {
    Json::Value& games = store["games"];
    if (!games.isObject()) games = Json::Value(Json::objectValue);
    Json::Value& game = games[g_service->game_key];
    if (!game.isObject()) game = Json::Value(Json::objectValue);
    return game;
}

// The same replacement rule for one named member of the game record.
Json::Value& Member_Object(Json::Value& record, const char* name) {
    Json::Value& member = record[name];
    if (!member.isObject()) member = Json::Value(Json::objectValue);
    return member;
}

// Reads only: find and the const operator[] add nothing to the store. Only a JSON true counts, so
// "unlocked": 1 is not unlocked.
bool Stored_Unlocked(const Json::Value& store, const std::string& identifier) {
    const Json::Value* games = store.find("games", "games" + 5);
    if (!games || !games->isObject()) return false;
    const Json::Value& game = (*games)[g_service->game_key];
    if (!game.isObject()) return false;
    const Json::Value& achievements = game["achievements"];
    if (!achievements.isObject()) return false;
    const Json::Value& entry = achievements[identifier];
    return entry.isObject() && entry["unlocked"].isBool() && entry["unlocked"].asBool();
}

// Rejects null, empty, and anything longer than NAME_MAX_LENGTH bytes.
bool Valid_Name(const char* name) { return name && name[0] && strlen(name) <= NAME_MAX_LENGTH; }

// Reads "persona_name" at the store's root. A value with an embedded NUL fails the
// size-versus-strlen test. The fallbacks are USER, then "Player".
std::string Persona_From(const Json::Value& store) {
    const Json::Value& name = store["persona_name"];
    if (name.isString()) {
        const std::string text = name.asString();
        if (Valid_Name(text.c_str()) && text.size() == strlen(text.c_str())) return text;
        if (!text.empty())
            Report("Platform_Service: The stored persona_name (" + std::to_string(text.size()) +
                   " bytes) is no name; the user's name is used.");
    }
    const char* user = getenv("USER");
    return user && user[0] && strlen(user) <= NAME_MAX_LENGTH ? user : "Player";
}

// Same checks as the persona; the fallback maps LANG through Platform_Language_From_Locale.
std::string Language_From(const Json::Value& store) {
    const Json::Value& language = store["language"];
    if (language.isString()) {
        const std::string text = language.asString();
        if (!text.empty() && text.size() <= LANGUAGE_MAX_LENGTH && text.size() == strlen(text.c_str())) return text;
        if (!text.empty())
            Report("Platform_Service: The stored language (" + std::to_string(text.size()) +
                   " bytes) is no language name; the system's language is used.");
    }
    return Platform_Language_From_Locale(getenv("LANG"));
}

// Never delivered inside the call that queues it; only the next Run_Callbacks delivers it.
void Queue(const Queued_Event& event) { g_service->events.push_back(event); }

// A call result is known by its call, a callback by its event.
void Erase_Registration(std::vector<Registration>& list, const Registration& match) {
    // Removes the first match only, so a pair that was registered twice needs two unregisters.
    for (size_t i = 0; i < list.size(); ++i) {
        const Registration& r = list[i];
        const bool same_key = match.call != 0 ? r.call == match.call : r.event_id == match.event_id;
        if (same_key && r.handler == match.handler && r.user == match.user) {
            list.erase(list.begin() + long(i));
            return;
        }
    }
}

}  // namespace

// Returns false when HOLLOWMERE_PLATFORM_SERVICE is "off", when the service already runs, or when
// no store path is given.
bool Platform_Service_Init(const Platform_Service_Config& config) {
    const char* switch_value = getenv("HOLLOWMERE_PLATFORM_SERVICE");
    if (switch_value && strcmp(switch_value, "off") == 0) return false;
    if (g_service || config.store_path.empty()) return false;
    g_service = std::make_unique<Service_State>();
    g_service->config = config;
    g_service->game_key = std::to_string(uint64_t(config.app_id));
    {
        // The lock is scoped to this block and is released before the persona and language are
        // read.
        Store_Lock lock(config.store_path);
        if (lock.Held()) {
            // Done under the lock, while no other process is writing through this service, so the
            // files found are leftovers of interrupted writes.
            const int leftovers = Platform_Remove_Temp_Files(config.store_path);
            if (leftovers > 0) Report("Platform_Service: Removed " + std::to_string(leftovers) + " unfinished store file(s).");
            g_service->store = Load_Store(config.store_path);
        } else {
            Report("Platform_Service: The store's lock cannot be taken; records start empty.");
            g_service->store = Json::Value(Json::objectValue);
        }
    }
    g_service->persona = Persona_From(g_service->store);
    g_service->language = Language_From(g_service->store);
    return true;
}

// Queued events and registrations are dropped without being delivered.
void Platform_Service_Shutdown() { g_service.reset(); }

bool Platform_Service_Is_Running() { return g_service != nullptr; }

void Platform_Service_Run_Callbacks() {
    if (!g_service) return;
    std::vector<Queued_Event> events;
    // Events that handlers queue during this pass wait for the next call, so a handler that queues
    // again cannot keep the loop going forever.
    events.swap(g_service->events);
    for (const Queued_Event& event : events) {
        if (!g_service) return;  // a handler shut the service down
        // The stats payload goes with USER_STATS_RECEIVED; every other event carries the find
        // payload.
        const void* payload = event.event_id == PLATFORM_EVENT_USER_STATS_RECEIVED ? static_cast<const void*>(&event.stats)
                                                                                    : static_cast<const void*>(&event.find);
        // Delivered to at most one registration, which is removed before its handler runs so the
        // handler may register again; with no match the event is dropped.
        if (event.call != 0) {
            auto& results = g_service->call_results;
            for (size_t i = 0; i < results.size(); ++i) {
                if (results[i].call != event.call || results[i].event_id != event.event_id) continue;
                const Registration registration = results[i];
                results.erase(results.begin() + long(i));
                registration.handler(registration.user, payload, false);
                break;
            }
            continue;
        }
        // Handlers may register or unregister while they run.
        const std::vector<Registration> callbacks = g_service->callbacks;
        for (const Registration& registration : callbacks)
            if (registration.event_id == event.event_id) registration.handler(registration.user, payload, false);
    }
}

// No duplicate check: registering the same pair twice makes it run twice for each event.
void Platform_Service_Register_Callback(int32_t event_id, Platform_Event_Handler handler, void* user) {
    if (!g_service || !handler) return;
    g_service->callbacks.push_back({event_id, 0, handler, user});
}

void Platform_Service_Unregister_Callback(int32_t event_id, Platform_Event_Handler handler, void* user) {
    if (g_service) Erase_Registration(g_service->callbacks, {event_id, 0, handler, user});
}

// Call 0 is refused because 0 marks broadcast events.
void Platform_Service_Register_Call_Result(uint64_t call, int32_t event_id, Platform_Event_Handler handler,
                                           void* user) {
    if (!g_service || !handler || call == 0) return;
    g_service->call_results.push_back({event_id, call, handler, user});
}

void Platform_Service_Unregister_Call_Result(uint64_t call, Platform_Event_Handler handler, void* user) {
    if (g_service) Erase_Registration(g_service->call_results, {0, call, handler, user});
}

bool Platform_User::Logged_On() const { return g_service && !Failing(PLATFORM_FAIL_LOGGED_ON); }

const char* Platform_Friends::Get_Persona_Name() const { return g_service ? g_service->persona.c_str() : ""; }

// Reloads the store under the lock. Without the lock the previous copy stays, yet the records
// still count as loaded and the event is still queued. The event's result comes from the
// STATS_RESULT failure bit.
bool Platform_User_Stats::Request_Current_Stats() {
    if (!g_service || Failing(PLATFORM_FAIL_REQUEST_STATS)) return false;
    {
        Store_Lock lock(g_service->config.store_path);
        if (lock.Held()) g_service->store = Load_Store(g_service->config.store_path);
    }
    g_service->records_loaded = true;
    Queued_Event event;
    event.event_id = PLATFORM_EVENT_USER_STATS_RECEIVED;
    event.stats.game_id = g_service->config.app_id;
    event.stats.result = Failing(PLATFORM_FAIL_STATS_RESULT) ? PLATFORM_RESULT_FAIL : PLATFORM_RESULT_OK;
    Queue(event);
    return true;
}

// True for an unlock that is pending as well as one already stored; `achieved` may be null.
bool Platform_User_Stats::Get_Achievement(const char* identifier, bool* achieved) const {
    if (!g_service || !g_service->records_loaded || !Valid_Name(identifier) || Failing(PLATFORM_FAIL_GET_ACHIEVEMENT))
        return false;
    const bool unlocked =
        g_service->pending_unlocks.count(identifier) > 0 || Stored_Unlocked(g_service->store, identifier);
    if (achieved) *achieved = unlocked;
    return true;
}

// An achievement already stored adds nothing pending, yet the call still returns true.
bool Platform_User_Stats::Set_Achievement(const char* identifier) {
    if (!g_service || !g_service->records_loaded || !Valid_Name(identifier) || Failing(PLATFORM_FAIL_SET_ACHIEVEMENT))
        return false;
    if (!Stored_Unlocked(g_service->store, identifier)) g_service->pending_unlocks.emplace(identifier, int64_t(time(nullptr)));
    return true;
}

// With nothing pending it returns true without touching the disk.
bool Platform_User_Stats::Store_Stats() {
    if (!g_service || !g_service->records_loaded || Failing(PLATFORM_FAIL_STORE_STATS)) return false;
    if (g_service->pending_unlocks.empty()) return true;
    Store_Lock lock(g_service->config.store_path);
    if (!lock.Held()) {
        Report("Platform_Service: The store's lock cannot be taken; nothing stored.");
        return false;
    }
    // Whatever another process stored meanwhile is kept: unlocks only add up.
    Json::Value store = Load_Store(g_service->config.store_path);
    Json::Value& achievements = Member_Object(Game_Record(store), "achievements");
    for (const auto& [identifier, unlock_time] : g_service->pending_unlocks) {
        // Entries stored meanwhile are left alone, so their earlier unlock time stays.
        if (Stored_Unlocked(store, identifier)) continue;
        Json::Value entry(Json::objectValue);
        entry["unlocked"] = true;
        entry["unlock_time"] = Json::Int64(unlock_time);
        achievements[identifier] = entry;
    }
    // On a failed write the unlocks stay pending for a later try, and the cached store is
    // unchanged.
    if (!Write_Store(g_service->config.store_path, store)) return false;
    g_service->store = store;
    g_service->pending_unlocks.clear();
    return true;
}

// A call id is used up even for an invalid name; its event then goes out without `found` set here.
// The same name keeps its handle: "time" gives 1, "score" gives 2, and "time" again gives 1.
uint64_t Platform_User_Stats::Find_Leaderboard(const char* name) {
    if (!g_service || Failing(PLATFORM_FAIL_FIND_LEADERBOARD)) return 0;
    Queued_Event event;
    event.event_id = PLATFORM_EVENT_LEADERBOARD_FIND_RESULT;
    event.call = g_service->next_call++;
    if (Valid_Name(name) && !Failing(PLATFORM_FAIL_FIND_RESULT)) {
        auto& boards = g_service->boards;
        size_t i = 0;
        while (i < boards.size() && boards[i] != name) ++i;
        if (i == boards.size()) boards.push_back(name);
        event.find.leaderboard = uint64_t(i + 1);
        event.find.found = true;
    }
    Queue(event);
    return event.call;
}

uint64_t Platform_User_Stats::Upload_Leaderboard_Score(uint64_t leaderboard, Platform_Leaderboard_Upload_Method method,
                                                       int32_t score, const int32_t* details, int32_t detail_count) {
    if (!g_service || Failing(PLATFORM_FAIL_UPLOAD_SCORE)) return 0;
    // Handles exist only in this process's list, so only ones found in this run are accepted.
    if (leaderboard == 0 || leaderboard > g_service->boards.size()) return 0;
    if (detail_count < 0 || detail_count > DETAIL_MAX_COUNT || (detail_count > 0 && !details)) return 0;
    const std::string& name = g_service->boards[size_t(leaderboard - 1)];
    Store_Lock lock(g_service->config.store_path);
    if (!lock.Held()) {
        Report("Platform_Service: The store's lock cannot be taken; score not stored.");
        return 0;
    }
    Json::Value store = Load_Store(g_service->config.store_path);
    Json::Value& entry = Member_Object(Game_Record(store), "leaderboards")[name];
    const bool has_score = entry.isObject() && entry["score"].isInt();
    // With KEEP_BEST a stored 500 stays when 400 is uploaded and is replaced by 600. A kept score
    // writes nothing but still returns a fresh call id; upload call ids queue no event.
    if (method == PLATFORM_UPLOAD_KEEP_BEST && has_score && entry["score"].asInt() >= score) return g_service->next_call++;
    // The entry is replaced whole, so earlier details go with the old score.
    entry = Json::Value(Json::objectValue);
    entry["score"] = score;
    Json::Value& list = entry["details"];
    list = Json::Value(Json::arrayValue);
    for (int32_t i = 0; i < detail_count; ++i) list.append(details[i]);
    // On failure 0 is returned and the cached store keeps its old content.
    if (!Write_Store(g_service->config.store_path, store)) return 0;
    g_service->store = store;
    return g_service->next_call++;
}

const char* Platform_Apps::Get_Current_Game_Language() const { return g_service ? g_service->language.c_str() : ""; }

// Each accessor returns null while its part's failure bit is set.
Platform_User* Platform_Service_User() { return g_service && !Failing(PLATFORM_FAIL_USER_PART) ? &g_user : nullptr; }

Platform_Friends* Platform_Service_Friends() {
    return g_service && !Failing(PLATFORM_FAIL_FRIENDS_PART) ? &g_friends : nullptr;
}

Platform_User_Stats* Platform_Service_User_Stats() {
    return g_service && !Failing(PLATFORM_FAIL_USER_STATS_PART) ? &g_user_stats : nullptr;
}

Platform_Apps* Platform_Service_Apps() { return g_service && !Failing(PLATFORM_FAIL_APPS_PART) ? &g_apps : nullptr; }

// Replaces the whole mask; 0 clears every failure.
void Platform_Service_Set_Failures(uint32_t failures) {
    if (g_service) g_service->failures = failures;
}

uint32_t Platform_Service_Store_Writes() { return g_service ? g_service->store_writes : 0; }

// Queues a broadcast stats event with the caller's values, as if the stats had just arrived.
void Platform_Service_Post_User_Stats_Received(uint64_t game_id, int32_t result) {
    if (!g_service) return;
    Queued_Event event;
    event.event_id = PLATFORM_EVENT_USER_STATS_RECEIVED;
    event.stats.game_id = game_id;
    event.stats.result = result;
    Queue(event);
}

// A row matches when its code starts the locale and is followed by its end or one of "_", "." or
// "@": "fi_FI" gives "finnish", while "fil_PH" matches no row. A null or unmatched locale, "C"
// included, gives "english".
const char* Platform_Language_From_Locale(const char* locale) {
    struct Row {
        const char* prefix;
        const char* language;
    };
    static const Row ROWS[] = {
        {"en", "english"},  {"fr", "french"},   {"it", "italian"},  {"de", "german"},  {"es", "spanish"},
        {"pt", "portuguese"}, {"fi", "finnish"}, {"sv", "swedish"}, {"nb", "norwegian"}, {"nn", "norwegian"},
        {"no", "norwegian"}, {"da", "danish"},  {"ru", "russian"},  {"zh", "schinese"}, {"ja", "japanese"},
        {"ko", "koreana"},
    };
    if (!locale) return "english";
    for (const Row& row : ROWS) {
        const size_t n = strlen(row.prefix);
        // "fi", "fi_FI.UTF-8", "fi.UTF-8", "fi@euro": the code ends at the first separator.
        if (strncmp(locale, row.prefix, n) == 0 && (locale[n] == 0 || strchr("_.@", locale[n])))
            return row.language;
    }
    return "english";
}
