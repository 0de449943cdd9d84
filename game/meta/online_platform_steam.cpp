/*
 * Implements Online_Platform over the engine's platform service with two state machines, driven by
 * a clock that Update advances each frame. Register_Achievement and Set_Leaderboards fill records
 * and boards first. Refresh then requests the player's stats and starts finding the boards one
 * name at a time. The stats event loads which achievements are already unlocked and switches to
 * STATS_RECEIVED, after which Update unlocks every record whose progress reached 1 and stores
 * those unlocks. Leaderboard find results fill in handles until all boards are found, after which
 * Update uploads improved scores. Failed calls are retried every RETRY_SECONDS of accumulated
 * frame time.
 */
#include "game/meta/online_platform_steam.h"

#include "engine/core/log.h"
#include "engine/platform/platform_service.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A failed platform call is tried again at most this often.
constexpr double RETRY_SECONDS = 1.0;

// Update unlocks achievements only in STATS_RECEIVED, which only a successful stats event for this
// game_id sets; STATS_FAILED makes Is_Available false.
enum Stats_State : int32_t { STATS_WAITING = 0, STATS_FAILED = 1, STATS_RECEIVED = 2 };
// CREATED after Set_Leaderboards; FINDING while names are searched in order; FOUND once every
// board has a handle, which enables uploads. FAILED stops both and makes Is_Available false until
// Refresh starts another search.
enum Leaderboard_State : int32_t { BOARDS_CREATED = 0, BOARDS_FINDING = 1, BOARDS_FAILED = 2, BOARDS_FOUND = 3 };

// One record per Register_Achievement call, stored at the index that call returns. progress comes
// from the tracker, while unlocked reflects what the platform reports.
struct Achievement_Record {
    std::string identifier;
    float unlocked = 0.0f;  // 1 once the platform holds it unlocked
    float progress = 0.0f;
    double next_try = 0.0;  // after a failed unlock
    bool failure_logged = false;
};

// A board starts with no score at all, so even a first score below zero counts.
struct Score_Entry {
    int64_t best = INT64_MIN;
    // Starts as uploaded, so a board with no submitted score sends nothing.
    bool uploaded = true;
};

// names, handles and scores are parallel, with one entry per board pushed together in
// Set_Leaderboards. A handle of 0 means not found yet, and a pending_call of 0 means no find is in
// flight.
struct Steam_Leaderboards {
    int32_t state = BOARDS_CREATED;
    std::vector<std::string> names;
    std::vector<uint64_t> handles;
    std::vector<Score_Entry> scores;
    int32_t index = 0;  // the board being found
    uint64_t pending_call = 0;
    double next_upload_try = 0.0;
};

class Online_Platform_Steam final : public Online_Platform {
public:
    // app_id fills the low 32 bits of the game id and second the high 32: app_id 0x10 with second
    // 2 gives 0x0000000200000010, which On_UserStatsReceived compares against each event. The
    // stats callback carries this as its user pointer, and the destructor unregisters it.
    Online_Platform_Steam(uint32_t app_id, uint32_t second)
        : game_id(uint64_t(app_id) | (uint64_t(second) << 32)) {
        Platform_Service_Register_Callback(PLATFORM_EVENT_USER_STATS_RECEIVED, &Stats_Received_Handler, this);
    }

    // Drops the boards first, so any leaderboard find still in flight is unregistered before the
    // stats callback goes.
    ~Online_Platform_Steam() override {
        Drop_Leaderboards();
        records.clear();
        Platform_Service_Unregister_Callback(PLATFORM_EVENT_USER_STATS_RECEIVED, &Stats_Received_Handler, this);
    }

    // Replaces any earlier boards and cancels their pending find. A null list gives no boards, and
    // a null name gives an empty one. Nothing is searched until Refresh.
    void Set_Leaderboards(const char* const* names, int count) override {
        Drop_Leaderboards();
        boards = std::make_unique<Steam_Leaderboards>();
        for (int i = 0; names && i < count; ++i) {
            boards->names.push_back(names[i] ? names[i] : "");
            boards->handles.push_back(0);
            boards->scores.push_back(Score_Entry());
        }
    }

    // The returned index is the record's position, so indices run 0, 1, 2 in call order. unlocked
    // stays 0 until the stats event reports otherwise.
    int Register_Achievement(const char* identifier, float completion) override {
        Achievement_Record record;
        record.identifier = identifier ? identifier : "";
        record.progress = completion;
        records.push_back(record);
        return int(records.size()) - 1;
    }

    // Stats fail at once when the user or stats service is missing, the user is not logged on, or
    // the request is refused; otherwise the state waits for the stats event. When both services
    // exist, the board search restarts from the first name, and an empty name list marks the
    // boards failed.
    void Refresh() override {
        Platform_User* user = Platform_Service_User();
        Platform_User_Stats* stats = Platform_Service_User_Stats();
        if (!user || !stats || !user->Logged_On() || !stats->Request_Current_Stats()) stats_state = STATS_FAILED;
        if (!boards) return;
        if (user && stats && !boards->names.empty()) {
            boards->index = 0;
            boards->state = BOARDS_FINDING;
            Find_Leaderboard(*stats);
        } else {
            boards->state = BOARDS_FAILED;
        }
    }

    // Absent boards do not count against availability; only failed stats or a failed board search
    // do.
    bool Is_Available() const override {
        return stats_state != STATS_FAILED && (!boards || boards->state != BOARDS_FAILED);
    }

    // The name is kept in a mutable member so the returned pointer stays valid until the next
    // call. When unavailable, the name is an empty string.
    const char* User_Name() const override {
        Platform_Friends* friends = Platform_Service_Friends();
        user_name = Is_Available() && friends ? friends->Get_Persona_Name() : "";
        return user_name.c_str();
    }

    // Scores are only recorded here; Update_Uploads sends them. Example: with best 100, submitting
    // 100 or 90 does nothing, while 150 sets best to 150 and marks it for upload.
    void Submit_Score(int index, int64_t score) override {
        if (!boards) {
            Refuse(refused_score_early, "Submit_Score: No leaderboards are set; the score is dropped.");
            return;
        }
        if (index < 0 || index >= int(boards->scores.size())) {
            Refuse(refused_score_index, "Submit_Score: No leaderboard has this index; the score is dropped.");
            return;
        }
        Score_Entry& entry = boards->scores[size_t(index)];
        if (score <= entry.best) return;
        entry.best = score;
        entry.uploaded = false;
    }

    // Only stores the value; Update_Achievements unlocks the achievement once the value reaches 1.
    void Set_Achievement_Progress(int index, float completion) override {
        if (index < 0 || index >= int(records.size())) {
            Refuse(refused_progress_index, "Set_Achievement_Progress: No achievement has this index; ignored.");
            return;
        }
        records[size_t(index)].progress = completion;
    }

    void Show_UI(int, int) override {}

    void Query_Pair(int, int, int* first, int* second) override {
        if (first) *first = 0;
        if (second) *second = 0;
    }

    void Notify(int) override {}

    // The clock ignores zero and negative steps. Finding runs before uploading, so the frame that
    // finds the last board already uploads.
    void Update(float dt) override {
        if (dt > 0.0f) clock += double(dt);
        if (stats_state == STATS_RECEIVED) Update_Achievements();
        if (boards && boards->state == BOARDS_FINDING) Update_Finding();
        if (boards && boards->state == BOARDS_FOUND) Update_Uploads();
    }

private:
    uint64_t game_id = 0;
    int32_t stats_state = STATS_WAITING;
    std::vector<Achievement_Record> records;
    std::unique_ptr<Steam_Leaderboards> boards;
    double clock = 0.0;  // seconds of frame steps seen
    bool store_pending = false;
    double next_store_try = 0.0;
    bool store_failure_logged = false;
    bool refused_score_early = false;
    bool refused_score_index = false;
    bool refused_progress_index = false;
    mutable std::string user_name;

    // Logs a refusal only once per flag, so a caller repeating a bad call does not flood the log.
    static void Refuse(bool& logged, const char* message) {
        if (logged) return;
        logged = true;
        Log_Message("Online_Platform_Steam::%s", message);
    }

    // Casts the registered user pointer back to this instance and the untyped event to the stats
    // payload.
    static void Stats_Received_Handler(void* user, const void* event, bool) {
        static_cast<Online_Platform_Steam*>(user)->On_UserStatsReceived(
            *static_cast<const Platform_User_Stats_Received*>(event));
    }

    static void Find_Result_Handler(void* user, const void* event, bool io_failure) {
        static_cast<Online_Platform_Steam*>(user)->On_Leaderboard_Found(
            *static_cast<const Platform_Leaderboard_Find_Result*>(event), io_failure);
    }

    // Events for another game id are ignored and leave the state as it was. A record keeps its
    // earlier unlocked value when the platform cannot report that achievement.
    void On_UserStatsReceived(const Platform_User_Stats_Received& event) {
        if (event.game_id != game_id) {
            Log_Message("On_UserStatsReceived: Received stats for wrong game, exit.");
            return;
        }
        if (event.result != PLATFORM_RESULT_OK) {
            Log_Message("On_UserStatsReceived: Result FAIL. Going to fail state.");
            stats_state = STATS_FAILED;
            return;
        }
        Log_Message("On_UserStatsReceived: Result OK.");
        Platform_User_Stats* stats = Platform_Service_User_Stats();
        for (Achievement_Record& record : records) {
            bool achieved = false;
            if (stats && stats->Get_Achievement(record.identifier.c_str(), &achieved))
                record.unlocked = achieved ? 1.0f : 0.0f;
        }
        stats_state = STATS_RECEIVED;
    }

    void Update_Achievements() {
        Platform_User_Stats* stats = Platform_Service_User_Stats();
        if (!stats) {
            stats_state = STATS_FAILED;
            return;
        }
        for (Achievement_Record& record : records) {
            // The negated test also skips a NaN progress. Each failed record waits RETRY_SECONDS
            // of clock time and logs only its first failure.
            if (!(record.progress >= 1.0f) || record.unlocked >= 1.0f || clock < record.next_try) continue;
            // Unlocked only once the platform took it; a refusal is tried again.
            if (stats->Set_Achievement(record.identifier.c_str())) {
                record.unlocked = 1.0f;
                // One Store_Stats call below covers every unlock since the last successful store.
                store_pending = true;
                continue;
            }
            record.next_try = clock + RETRY_SECONDS;
            if (!record.failure_logged) {
                record.failure_logged = true;
                Log_Message("Online_Platform_Steam: Unlocking '%s' failed; trying again.", record.identifier.c_str());
            }
        }
        // Storing is retried every RETRY_SECONDS until it succeeds, and its failure is logged
        // once.
        if (!store_pending || clock < next_store_try) return;
        if (stats->Store_Stats()) {
            store_pending = false;
            return;
        }
        next_store_try = clock + RETRY_SECONDS;
        if (!store_failure_logged) {
            store_failure_logged = true;
            Log_Message("Online_Platform_Steam: Storing the unlocks failed; trying again.");
        }
    }

    // Advances only after On_Leaderboard_Found has stored a handle for the current board, then
    // starts the next search. A missing stats service fails the whole search.
    void Update_Finding() {
        if (boards->handles[size_t(boards->index)] == 0) return;  // still looking
        ++boards->index;
        if (boards->index < int32_t(boards->names.size())) {
            Platform_User_Stats* stats = Platform_Service_User_Stats();
            if (stats) Find_Leaderboard(*stats);
            else boards->state = BOARDS_FAILED;
            return;
        }
        Log_Message("Steam_Leaderboards: All leaderboards found.");
        boards->state = BOARDS_FOUND;
    }

    // A missing stats service fails the boards. A failed upload delays the next pass by
    // RETRY_SECONDS, but the current pass still tries the remaining boards. An entry that
    // succeeded is not sent again until a better score arrives.
    void Update_Uploads() {
        Platform_User_Stats* stats = Platform_Service_User_Stats();
        if (!stats) {
            boards->state = BOARDS_FAILED;
            return;
        }
        if (clock < boards->next_upload_try) return;
        for (size_t i = 0; i < boards->scores.size(); ++i) {
            Score_Entry& entry = boards->scores[i];
            if (entry.uploaded) continue;
            // The board holds 0..INT32_MAX. A best of 5,000,000,000 is sent as 2147483647 with
            // details 705032704 and 1, its low and high halves; a best of -5 is sent as 0.
            const int64_t clamped = entry.best < 0 ? 0 : (entry.best > INT32_MAX ? INT32_MAX : entry.best);
            // The details keep the whole score, which the board itself cannot hold.
            const int32_t details[2] = {int32_t(uint32_t(uint64_t(entry.best))),
                                        int32_t(uint32_t(uint64_t(entry.best) >> 32))};
            if (stats->Upload_Leaderboard_Score(boards->handles[i], PLATFORM_UPLOAD_KEEP_BEST, int32_t(clamped), details,
                                                2) == 0) {
                boards->next_upload_try = clock + RETRY_SECONDS;
                continue;
            }
            entry.uploaded = true;
        }
    }

    void Find_Leaderboard(Platform_User_Stats& stats) {
        const uint64_t call = stats.Find_Leaderboard(boards->names[size_t(boards->index)].c_str());
        // Any earlier find call is unregistered before the new call is recorded, so only the
        // current board's result is awaited.
        Platform_Service_Unregister_Call_Result(boards->pending_call, &Find_Result_Handler, this);
        boards->pending_call = call;
        if (call != 0) {
            Platform_Service_Register_Call_Result(call, PLATFORM_EVENT_LEADERBOARD_FIND_RESULT, &Find_Result_Handler,
                                                  this);
            return;
        }
        // No answer will ever come: the search has failed.
        boards->state = BOARDS_FAILED;
    }

    // Results that arrive after the boards were dropped or failed are ignored. On success the
    // handle is stored for the board at index, where Update_Finding picks it up in its next
    // Update. An I/O failure, a not-found result or a zero handle fails the search.
    void On_Leaderboard_Found(const Platform_Leaderboard_Find_Result& result, bool io_failure) {
        if (!boards || boards->state == BOARDS_FAILED) return;
        boards->pending_call = 0;
        if (!io_failure && result.found && result.leaderboard != 0) {
            boards->handles[size_t(boards->index)] = result.leaderboard;
            return;
        }
        boards->state = BOARDS_FAILED;
    }

    void Drop_Leaderboards() {
        // Unregisters a pending find before the boards are freed.
        if (boards && boards->pending_call != 0)
            Platform_Service_Unregister_Call_Result(boards->pending_call, &Find_Result_Handler, this);
        boards.reset();
    }
};

}  // namespace

// Factory that keeps the concrete class private to this file.
std::unique_ptr<Online_Platform> Create_Online_Platform_Steam(uint32_t app_id, uint32_t second) {
    return std::make_unique<Online_Platform_Steam>(app_id, second);
}

int32_t Get_Steam_Language_Index() {
    struct Row {
        const char* name;
        int32_t code;
    };
    // The platform's language names, compared exactly; no name has code 6.
    static const Row ROWS[] = {
        {"english", 0},  {"french", 1},    {"italian", 2},  {"german", 3},    {"spanish", 4},
        {"portuguese", 5}, {"finnish", 7}, {"swedish", 8},  {"norwegian", 9}, {"danish", 10},
        {"russian", 11}, {"schinese", 12}, {"japanese", 13}, {"koreana", 14},
    };
    Platform_Apps* apps = Platform_Service_Apps();
    const char* language = apps ? apps->Get_Current_Game_Language() : nullptr;
    // A missing apps service or language gives 0, the same code as english, as does an unknown
    // name.
    if (!language) return 0;
    // Linear exact-match search; the first equal name wins.
    for (const Row& row : ROWS)
        if (strcmp(row.name, language) == 0) return row.code;
    return 0;
}
