/*
 * Loads, checks and writes the game's save record, and guards the user folder against a second
 * running copy. Read_Save builds a Save_Manager_Impl and reads savegame.dat through
 * Read_Save_File. It then either notes what the loaded file would lose, or falls back to the
 * backup and moves a broken file aside. Last, it runs Sanitize_Save_Data and stamps this version's
 * hash. Save copies the live record and hands the copy to a background thread that writes it with
 * Write_Snapshot, joining the previous write first and keeping aside any file marked before the
 * first write. Claim_User_Folder, Release_User_Folder and User_Folder_In_Use_Elsewhere share the
 * one process-wide User_Folder_Hold under its mutex.
 */
#include "game/meta/save_manager.h"

#include "engine/core/app_info.h"
#include "engine/core/files.h"
#include "engine/core/fixed_array.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/platform/user_data.h"
#include "engine/reflection/field_visitor.h"
#include "engine/reflection/reflected_json.h"
#include "game/schema/tweak_db.h"

#include <json/json.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// These paths are relative to the user's documents folder. Get_Documents_Path turns them into full
// paths, and Write_Documents_File takes them as they are.
constexpr const char* SAVE_FILE = "Hollowmere/savegame.dat";
constexpr const char* SAVE_BACKUP_FILE = "Hollowmere/savegame.dat.bak";
// A platform lock on this file marks the user folder as held by a running process.
constexpr const char* USER_FOLDER_LOCK_FILE = "Hollowmere/running.lock";
// How many unknown keys a log line names before it only counts them.
constexpr int UNKNOWN_KEYS_NAMED = 5;

// When set, Save starts no thread and writes on the calling thread. Only
// Save_Manager_Fail_Thread_Start_For_Tests changes it.
std::atomic<bool> g_fail_thread_start{false};

// Write_Snapshot, Export, Read_Strict and Sanitize_Save_Data do nothing when this returns null.
const Type_Descriptor* Save_Type() { return Get_Save_Type_Registry().save_data; }

// Holds every value to what the game accepts, by the fields' registered defaults
// and edit ranges, naming each changed value by its path in the record.
class Save_Value_Fixer final : public Field_Visitor {
public:
    // Counts every value that Fix_Float or Fix_Int replaced; Sanitize_Save_Data adds it to its
    // total.
    int changes = 0;

    // Every Begin pushes a step and every End pops one, so steps follows the walk's current
    // position for Path. Returning true lets the walk go on into every record and container.
    bool Begin_Record(const Field_Options&, const Type_Descriptor*, int index, const char* name, void*) override {
        Push(index, name);
        return true;
    }
    bool End_Record(bool) override {
        Pop();
        return true;
    }
    // A container step gets index -1, so Path writes it by its name.
    bool Begin_Container(const char* name, const Field_Descriptor&, void*) override {
        Push(-1, name);
        return true;
    }
    void End_Container(bool) override { Pop(); }

    // Floats are always checked, because a non-finite float is replaced even without a range. Ints
    // and enums are checked only when the field has a range, and an enum is clamped through an
    // int32_t view of the field.
    bool Visit_Value(const Field_Options& options, const Type_Descriptor* type, int index, const char* name,
                     void* at) override {
        Push(index, name);
        if (type->name.hash == Type_Hash_Float()) Fix_Float(options, *static_cast<float*>(at));
        else if (options.range && (type->name.hash == Type_Hash_Int() || type->Is_Enum()))
            Fix_Int(options, *static_cast<int32_t*>(at));
        Pop();
        return true;
    }

private:
    // Path writes a step with a non-negative index as [index] and any other step by its name.
    struct Step {
        int index;
        const char* name;
    };
    std::vector<Step> steps;

    void Push(int index, const char* name) { steps.push_back({index, name}); }
    void Pop() { steps.pop_back(); }

    // Built only for the log line: most values need no fixing.
    std::string Path() const {
        // Example: after the record, steps (-1, "m_player_save_slot"), (1, any name) and (-1,
        // "m_level") give "m_player_save_slot[1].m_level". A dot comes only before a name that
        // follows something.
        std::string path;
        for (size_t i = 1; i < steps.size(); ++i) {  // the record itself has no name in the path
            if (steps[i].index >= 0) {
                path += "[" + std::to_string(steps[i].index) + "]";
                continue;
            }
            if (!path.empty()) path += ".";
            path += steps[i].name;
        }
        return path;
    }

    void Fix_Float(const Field_Options& options, float& value) {
        // The non-finite case comes first and returns, so Clamp never sees NaN or infinity.
        // Without a registered default, the value becomes 0.
        if (!std::isfinite(value)) {
            float fallback = 0.0f;
            if (options.default_value) options.default_value->Get(&fallback);
            Log_Message("Sanitize_Save_Data: '%s' is not a finite number; %g used.", Path().c_str(), double(fallback));
            value = fallback;
            ++changes;
            return;
        }
        // Without a range, a finite float is kept as it is.
        if (!options.range) return;
        const float before = value;
        options.range->Clamp(&value);
        // Only a value that Clamp moved is logged and counted. Example: with a range of 0 to 1, a
        // value of 1.5 is logged as 1.5 and 1 and counts one change.
        if (value == before) return;
        Log_Message("Sanitize_Save_Data: '%s' = %g is outside its range; %g used.", Path().c_str(), double(before),
                    double(value));
        ++changes;
    }

    // Called only when options.range is set, which Visit_Value checks first.
    void Fix_Int(const Field_Options& options, int32_t& value) {
        const int32_t before = value;
        options.range->Clamp(&value);
        if (value == before) return;
        Log_Message("Sanitize_Save_Data: '%s' = %d is outside its range; %d used.", Path().c_str(), before, value);
        ++changes;
    }
};

// Resets a slot whose level names an invalid sequence and drops every quest status whose sequence
// is NONE. Returns how many changes this slot took.
int Fix_Slot_Keys(Player_Save_Slot& slot, int slot_index) {
    int changes = 0;
    if (!Is_Valid_Level_Sequence_Config_Id(slot.m_level.m_sequence_id)) {
        // Never let an unknown sequence reach a configuration lookup.
        Log_Message("Sanitize_Save_Data: slot %d continues from a level of no known sequence; it starts again from "
                    "the meta sequence.",
                    slot_index);
        slot.m_level = {Level_Sequence_Config_Id::meta, 0};
        ++changes;
    }
    auto& quests = slot.m_game_status.quest_statuses;
    // i stays put after a removal, because the next status has moved into position i. Example: A,
    // NONE, B with count 3 become A, B with count 2, and the loop ends with i at 2.
    for (int i = 0; i < quests.count;) {
        if (quests[i].sequence_id != Level_Sequence_Config_Id::NONE) {
            ++i;
            continue;
        }
        Log_Message("Sanitize_Save_Data: slot %d has a sequence status of no known sequence; it is dropped.",
                    slot_index);
        // Keep the order of the rest: a list is kept in order of first use.
        for (int j = i + 1; j < quests.count; ++j) quests[j - 1] = quests[j];
        --quests.count;
        ++changes;
    }
    return changes;
}

// A save text as a JSON object, or an empty value with the reason in `why`.
bool Parse_Save_Text(const char* text, size_t length, Json::Value& root, const char** why) {
    // The size is checked before parsing, so an oversized text never reaches the parser.
    if (length > SAVE_FILE_MAX_BYTES) {
        *why = "larger than any save";
        return false;
    }
    if (Json_Parse_Text(text, length, root) != JSON_PARSE_OK) {
        Log_Message("Failed to parse JSON document!");
        *why = "not JSON";
        return false;
    }
    // A document that parses to a null value counts as empty rather than as broken JSON.
    if (root.isNull()) {
        *why = "empty";
        return false;
    }
    if (!root.isObject()) {
        *why = "no JSON object";
        return false;
    }
    return true;
}

// What reading one save file found.
struct Save_File_Read {
    // Only a not_found status leaves MISSING, and EMPTY means a regular file of zero bytes. Every
    // other failure is BROKEN.
    enum State { LOADED, MISSING, EMPTY, BROKEN } state = MISSING;
    std::string why;  // what the file is, when it did not load
    uint32_t version = 0;  // LOADED: the version hash it carries
    int unknown_count = 0;  // LOADED: keys no field of the save takes
    std::vector<std::string> unknown;  // the first of them
};

// Reads a whole save file into `data`, which is touched only when the file loads.
// Only a regular file is opened: a folder or a pipe under the name has nothing to
// read, and a pipe would never end.
Save_File_Read Read_Save_File(const std::string& path, Save_Data& data) {
    namespace fs = std::filesystem;
    Save_File_Read result;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        result.why = "missing";
        return result;
    }
    // From here on, every return is BROKEN unless the file turns out empty or loads.
    result.state = Save_File_Read::BROKEN;
    if (error) {
        result.why = "cannot be looked at: " + error.message();
        return result;
    }
    if (status.type() == fs::file_type::directory) {
        result.why = "a folder";
        return result;
    }
    if (status.type() != fs::file_type::regular) {
        result.why = "not a regular file";
        return result;
    }
    // A failed size query does not return here. The file is still read, and the kept error reports
    // it as unreadable below.
    const uintmax_t size = fs::file_size(path, error);
    // A zero size is EMPTY rather than BROKEN, so Read_Save treats it like a missing file and
    // reads the backup quietly.
    if (!error && size == 0) {
        result.state = Save_File_Read::EMPTY;
        result.why = "empty";
        return result;
    }
    if (!error && size > SAVE_FILE_MAX_BYTES) {
        result.why = "larger than any save";
        return result;
    }
    File_Buffer buffer = Read_Whole_File(path.c_str(), true);
    if (error || !buffer.begin) {
        Free_File_Buffer(buffer);
        result.why = "unreadable";
        return result;
    }
    // data is touched only after the text parsed as a JSON object, so a failed read leaves the
    // caller's record as it was.
    Json::Value root;
    const char* why = "";
    const bool ok = Parse_Save_Text(reinterpret_cast<const char*>(buffer.begin), buffer.Size(), root, &why);
    Free_File_Buffer(buffer);
    if (!ok) {
        result.why = why;
        return result;
    }
    // Unknown keys are counted before the fields are read. At most UNKNOWN_KEYS_NAMED names are
    // kept.
    result.unknown_count = Find_Unknown_Json_Members(Save_Type(), root, result.unknown, UNKNOWN_KEYS_NAMED);
    Read_Fields_Json(Save_Type(), &data, root);
    result.state = Save_File_Read::LOADED;
    result.version = data.m_version;
    return result;
}

// The lock this process holds on a user folder, and which folder's it is.
struct User_Folder_Hold {
    // Guards fd and lock_path, which the claim, the release and the in-use check may each use from
    // different threads.
    std::mutex mutex;
    // -1 while this process holds no lock.
    int fd = -1;
    std::string lock_path;
};

User_Folder_Hold& Hold() {
    // A function-local static built on first use, so every caller in the process shares one hold.
    static User_Folder_Hold hold;
    return hold;
}

// True when another process holds the user folder this process would use now.
bool User_Folder_In_Use_Elsewhere() {
    const std::string lock_path = Get_Documents_Path(USER_FOLDER_LOCK_FILE);
    User_Folder_Hold& hold = Hold();
    std::lock_guard<std::mutex> guard(hold.mutex);
    // The documents path can change, so this process's own lock counts only when it is on the same
    // lock path; otherwise the platform is asked.
    if (hold.fd >= 0 && hold.lock_path == lock_path) return false;
    return Platform_File_Is_Locked(lock_path);
}

// Takes ownership of the copy. It runs on the save thread or, when none could start, on the thread
// that called Save.
void Write_Snapshot(std::unique_ptr<Save_Data> snapshot) {
    const Type_Descriptor* type = Save_Type();
    if (!type) return;
    const std::string text = Serialize_Instance_Json(type, snapshot.get());
    // The copy is freed as soon as its text exists, before the slower file write.
    snapshot.reset();
    // The write is given the backup path. A failed write is only logged, and the next Save writes
    // a fresh snapshot.
    if (!Write_Documents_File(SAVE_FILE, text.data(), text.size(), SAVE_BACKUP_FILE))
        Log_Message("Save_Manager: The save was not written; the next save tries again.");
}

class Save_Manager_Impl final : public Save_Manager {
public:
    // Joins any running save so its write finishes first; a std::thread destroyed while still
    // joinable ends the program.
    ~Save_Manager_Impl() override { Join_Save_Thread(); }

    void Apply_Touch_Control_Default(const Tweak_DB* tweak_db) override {
        Control_Settings& controls = data.m_global_settings.m_control_settings;
        // Only an unchosen preset is replaced, so a player's choice survives every later call.
        // Without a configuration the preset stays unchosen, and a later call can still set it.
        if (controls.m_touch_control_preset_in_use != TOUCH_PRESET_NOT_CHOSEN) return;
        if (!tweak_db) {
            Log_Message("Save_Manager: No configuration loaded; the touch layout stays unchosen.");
            return;
        }
        controls.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::preset_large_screen;
        // The whole large-screen layout is copied, so the player's own layout starts from the
        // preset.
        controls.m_custom_touch_control_layout =
            *tweak_db->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
    }

    void Save() override {
        // With saving off, no snapshot is taken and no thread is started.
        if (!saving_off.empty()) {
            Log_Message("Save_Manager: Saving is off (%s); nothing written.", saving_off.c_str());
            return;
        }
        // Joining first keeps writes in order: two threads never write at once, and an older
        // snapshot never lands after a newer one.
        if (save_thread.joinable()) {
            Log_Message("Saving... Waiting for previous save to complete.");
            save_thread.join();
        }
        // A failed keep-aside stops this save, since writing would put the marked file out of
        // reach.
        if (!Keep_Aside_Before_First_Write()) return;
        Log_Message("Saving... Starting new save thread.");
        // The copy is taken on this thread, so changes to the live record after this call never
        // reach this write.
        auto snapshot = std::make_unique<Save_Data>(data);
        // Owned by hand until the thread runs: a thread that fails to start must
        // not take the snapshot down with it.
        Save_Data* handed = snapshot.release();
        if (!g_fail_thread_start.load()) {
            try {
                // On success Save returns at once. A system_error from the thread constructor
                // falls through to the write below, with handed still unfreed.
                save_thread = std::thread([handed] { Write_Snapshot(std::unique_ptr<Save_Data>(handed)); });
                return;
            } catch (const std::system_error&) {
            }
        }
        Log_Message("Save_Manager: The save thread could not start; saving on this thread.");
        // The same write runs here and blocks the caller until the file is written.
        Write_Snapshot(std::unique_ptr<Save_Data>(handed));
    }

    Save_Data& Get_Save_Data() override { return data; }
    const Save_Data& Get_Save_Data() const override { return data; }

    // An out-of-range index gives the one shared scratch slot, whose changes never reach a
    // snapshot.
    Player_Save_Slot& Get_Slot(int32_t index) override {
        if (Is_Slot_Index(index)) return data.m_player_save_slot[index];
        Note_Bad_Index("Get_Slot", index);
        return scratch;
    }
    // Hands out the same scratch slot as the non-const form, which is why scratch and the logged
    // list are mutable.
    const Player_Save_Slot& Get_Slot(int32_t index) const override {
        if (Is_Slot_Index(index)) return data.m_player_save_slot[index];
        Note_Bad_Index("Get_Slot", index);
        return scratch;
    }

    // A bad index resets the scratch slot instead, so a caller using -1 also starts from a fresh
    // slot.
    void Reset_Slot(int32_t index) override {
        Player_Save_Slot fresh;
        if (!Is_Slot_Index(index)) {
            Note_Bad_Index("Reset_Slot", index);
            Assign_Save_Slot(scratch, fresh);
            return;
        }
        Assign_Save_Slot(data.m_player_save_slot[index], fresh);
    }

    // Serializes the live record on the calling thread; with no save type it returns an empty
    // string.
    std::string Export() const override {
        const Type_Descriptor* type = Save_Type();
        return type ? Serialize_Instance_Json(type, &data) : std::string();
    }

    // The three slots are replaced only after the whole text parsed and was sanitized; the
    // settings and the version stay as they were.
    bool Import(const char* text, size_t length) override {
        auto imported = Read_Strict("Import", text, length);
        if (!imported) return false;
        for (int i = 0; i < SAVE_SLOT_COUNT; ++i)
            Assign_Save_Slot(data.m_player_save_slot[i], imported->m_player_save_slot[i]);
        return true;
    }

    // Only time played, loot and spirit of each slot are compared, so any other difference still
    // gives true. A text that is no save gives false.
    bool Same_As(const char* text, size_t length) const override {
        auto other = Read_Strict("Same_As", text, length);
        if (!other) return false;
        for (int i = 0; i < SAVE_SLOT_COUNT; ++i) {
            const Game_Statistics& a = data.m_player_save_slot[i].m_game_status.game_statistics;
            const Game_Statistics& b = other->m_player_save_slot[i].m_game_status.game_statistics;
            if (a.stat_time_played_seconds != b.stat_time_played_seconds || a.stat_loot != b.stat_loot ||
                a.stat_spirit != b.stat_spirit)
                return false;
        }
        return true;
    }

    // Public so that Read_Save and the helpers in this file fill the record and the flags
    // directly.
    Save_Data data;
    // Why nothing may be written, when so.
    std::string saving_off;
    // A file that the first write would put out of reach (written by another
    // version, or holding keys this one drops), to be kept aside before it.
    std::string keep_aside_path;
    std::string keep_aside_reason;

private:
    std::thread save_thread;
    mutable Player_Save_Slot scratch;
    mutable Fixed_Array<int32_t, 16> logged_bad_indexes;

    static bool Is_Slot_Index(int32_t index) { return index >= 0 && index < SAVE_SLOT_COUNT; }

    // Logs each index the first time it is seen, so a caller that keeps using -1 logs it once.
    void Note_Bad_Index(const char* operation, int32_t index) const {
        for (const int32_t logged : logged_bad_indexes)
            if (logged == index) return;
        logged_bad_indexes.Push(index);  // past 16 different ones, each use is logged
        Log_Message("Save_Manager::%s: %d is no save slot; a scratch slot that is never saved is used.", operation,
                    index);
    }

    // Returns false only when the marked file exists and could not be copied aside; the mark then
    // stays, so the next Save tries again. Once the copy is made, the mark is cleared and later
    // saves write at once.
    bool Keep_Aside_Before_First_Write() {
        if (keep_aside_path.empty()) return true;
        std::error_code missing;
        // exists with an error_code gives false when the check itself fails, so such a file is
        // treated as gone too.
        if (!std::filesystem::exists(keep_aside_path, missing)) {
            keep_aside_path.clear();  // gone meanwhile: nothing left to keep
            return true;
        }
        std::string kept_to;
        std::string error;
        if (!Platform_Keep_Copy_Aside(keep_aside_path, Platform_Dated_Copy_Stem(keep_aside_path, "kept"), &kept_to,
                                      &error)) {
            Log_Message("Save_Manager: The save %s could not be kept aside (%s); not saved, the next save tries again.",
                        keep_aside_reason.c_str(), error.c_str());
            return false;
        }
        Log_Message("Save_Manager: Kept the save %s as %s before saving over it.", keep_aside_reason.c_str(),
                    kept_to.c_str());
        keep_aside_path.clear();
        return true;
    }

    void Join_Save_Thread() {
        if (save_thread.joinable()) save_thread.join();
    }

    // Reads into a fresh record, so a text that is no save leaves the live record untouched. A
    // text that reads is sanitized like a loaded file.
    static std::unique_ptr<Save_Data> Read_Strict(const char* operation, const char* text, size_t length) {
        const Type_Descriptor* type = Save_Type();
        Json::Value root;
        const char* why = "";
        if (!type || !text || !Parse_Save_Text(text, length, root, &why)) {
            Log_Message("Save_Manager::%s: The text is no save (%s); nothing changed.", operation, why);
            return nullptr;
        }
        auto record = std::make_unique<Save_Data>();
        Read_Fields_Json(type, record.get(), root);
        Sanitize_Save_Data(*record);
        return record;
    }
};

}  // namespace

// Without a save type nothing is checked, not even the slot keys, and 0 is returned.
int Sanitize_Save_Data(Save_Data& data) {
    const Type_Descriptor* type = Save_Type();
    if (!type) return 0;
    Save_Value_Fixer fixer;
    // The root name "Save_Data" becomes the first step, which Path leaves out of every logged
    // path.
    Visit_Type_Fields(fixer, Field_Options(), type, "Save_Data", &data);
    int changes = fixer.changes;
    // The total is the walk's changes plus each slot's key changes. Example: two clamped volumes
    // and one dropped status give 3.
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) changes += Fix_Slot_Keys(data.m_player_save_slot[i], i);
    return changes;
}

namespace {

// Logs what in a loaded file the game would not write back, and marks the file to
// be kept aside before the first write over it.
void Note_What_Would_Be_Lost(Save_Manager_Impl& manager, const Save_File_Read& read, const std::string& path) {
    std::string reason;
    const uint32_t this_version = Djb2_Hash(Get_Version_String());
    // A version of 0 is never compared, so a file without a version hash is not kept aside for it.
    if (read.version != 0 && read.version != this_version) {
        Log_Message("Read_Save: The save was written by another version of the game (version hash %u; this is %u, "
                    "version %s); it is kept aside before the first save over it.",
                    read.version, this_version, Get_Version_String());
        reason = "of another version";
    }
    if (read.unknown_count > 0) {
        std::string names;
        // Example: an unknown_count of 7 with five names kept logs the five quoted names followed
        // by ", ...".
        for (const std::string& name : read.unknown) names += (names.empty() ? "'" : ", '") + name + "'";
        if (read.unknown_count > int(read.unknown.size())) names += ", ...";
        Log_Message("Read_Save: The save holds %d key(s) this version does not know (%s); it is kept aside before "
                    "the first save over it.",
                    read.unknown_count, names.c_str());
        // Both causes join into "of another version holding unknown keys", which follows "The
        // save" in the keep-aside log lines.
        reason += reason.empty() ? "holding unknown keys" : " holding unknown keys";
    }
    if (reason.empty()) return;
    // The mark names the file that was actually read, so when the backup loaded, the backup is
    // what gets kept aside.
    manager.keep_aside_path = path;
    manager.keep_aside_reason = reason;
}

// The backup in place of a save that did not load. A missing backup is said only
// where a broken save was expected to fall back on it.
void Load_Backup(Save_Manager_Impl& manager, bool quiet_when_missing) {
    const std::string backup_path = Get_Documents_Path(SAVE_BACKUP_FILE);
    Save_Data from_backup;
    // Reads into its own record. Only a LOADED backup replaces the manager's record, and it is
    // then checked for what would be lost, like the main file.
    const Save_File_Read read = Read_Save_File(backup_path, from_backup);
    if (read.state == Save_File_Read::LOADED) {
        Log_Message("Read_Save: Loaded the previous save from savegame.dat.bak.");
        Assign_Save_Data(manager.data, from_backup);
        Note_What_Would_Be_Lost(manager, read, backup_path);
        return;
    }
    // quiet_when_missing is true when the save was missing or empty. After a broken save, a
    // missing backup is logged as well.
    if (read.state == Save_File_Read::MISSING && quiet_when_missing) return;
    Log_Message("Read_Save: No usable backup (%s); starting from the defaults.", read.why.c_str());
}

}  // namespace

std::unique_ptr<Save_Manager> Read_Save() {
    auto manager = std::make_unique<Save_Manager_Impl>();
    Save_Data& data = manager->data;
    const std::string path = Get_Documents_Path(SAVE_FILE);

    // Checked before anything touches the folder, so another copy's temporary files are never
    // removed.
    const bool in_use = User_Folder_In_Use_Elsewhere();
    if (in_use) {
        // Its temporary files may be writes in progress, and any save of ours would
        // overwrite its newer progress.
        Log_Message("Read_Save: Another running copy of the game holds %s; its files are left as they are and saving "
                    "is off.",
                    User_Folder_Path().c_str());
        manager->saving_off = "another running copy of the game holds the user folder";
    } else if (const int leftovers = Platform_Remove_Temp_Files(path); leftovers > 0) {
        Log_Message("Read_Save: Removed %d unfinished save file(s).", leftovers);
    }

    // Read straight into the manager's record, which keeps its defaults unless the file loads.
    const Save_File_Read read = Read_Save_File(path, data);
    switch (read.state) {
        case Save_File_Read::LOADED:
            Note_What_Would_Be_Lost(*manager, read, path);
            break;
        case Save_File_Read::MISSING:
        case Save_File_Read::EMPTY:
            // Nothing to keep aside; the first save replaces an empty file, and a
            // backup beside it is the last progress there is.
            Log_Message("Read_Save: Empty save detected.");
            Load_Backup(*manager, true);
            break;
        case Save_File_Read::BROKEN: {
            // Never read a broken save in part and overwrite it: keep its bytes aside.
            std::string moved_to;
            std::string move_error;
            // When another copy holds the folder, the broken file is not moved, and saving is
            // already off.
            if (in_use) {
                Log_Message("Read_Save: The save file cannot be read (%s); left as it is.", read.why.c_str());
            } else if (Platform_Move_File_Aside(path, Platform_Corrupt_Copy_Stem(path), &moved_to, &move_error)) {
                Log_Message("Read_Save: The save file cannot be read (%s); moved to %s.", read.why.c_str(),
                            moved_to.c_str());
            } else {
                Log_Message("Read_Save: The save file cannot be read (%s) and could not be moved aside (%s); saving "
                            "is off.",
                            read.why.c_str(), move_error.c_str());
                // Saving stays off, so no write replaces the file that could not be read.
                manager->saving_off = "the unreadable save file could not be moved aside";
            }
            Load_Backup(*manager, false);
            break;
        }
    }
    // Every branch ends here, so defaults, backups and loaded files are all sanitized. The version
    // is stamped afterwards, so the next save carries this version's hash.
    Sanitize_Save_Data(data);
    data.m_version = Djb2_Hash(Get_Version_String());
    return manager;
}

User_Folder_Claim Claim_User_Folder() {
    const std::string lock_path = Get_Documents_Path(USER_FOLDER_LOCK_FILE);
    User_Folder_Hold& hold = Hold();
    std::lock_guard<std::mutex> guard(hold.mutex);
    // Holding a lock on the same path already counts as HELD, without locking again.
    if (hold.fd >= 0 && hold.lock_path == lock_path) return User_Folder_Claim::HELD;
    int fd = -1;
    std::string error;
    switch (Platform_Lock_File(lock_path, &fd, &error)) {
        case Platform_Lock_Result::TAKEN:
            // The previous hold, whether on another path or none, is given up only after the new
            // lock is taken.
            Platform_Unlock_File(hold.fd);  // a claim on another user folder (the tests change it) gives way
            hold.fd = fd;
            hold.lock_path = lock_path;
            return User_Folder_Claim::HELD;
        case Platform_Lock_Result::HELD_ELSEWHERE:
            // Another process has the lock, and this process's hold stays as it was.
            return User_Folder_Claim::IN_USE;
        case Platform_Lock_Result::FAILED:
            break;
    }
    // Only FAILED reaches here. The folder is used without a lock, and error holds the platform's
    // reason.
    Log_Message("Claim_User_Folder: The user folder cannot be locked (%s); a second running copy of the game would "
                "not be noticed.",
                error.c_str());
    return User_Folder_Claim::OPEN;
}

// Clears the hold whatever it was; a later Claim_User_Folder locks again.
void Release_User_Folder() {
    User_Folder_Hold& hold = Hold();
    std::lock_guard<std::mutex> guard(hold.mutex);
    Platform_Unlock_File(hold.fd);
    hold.fd = -1;
    hold.lock_path.clear();
}

// The folder that contains the lock file, so it follows the current documents path.
std::string User_Folder_Path() { return Platform_Parent_Folder(Get_Documents_Path(USER_FOLDER_LOCK_FILE)); }

// Save reads the flag on every call, so a test can switch it between saves.
void Save_Manager_Fail_Thread_Start_For_Tests(bool fail) { g_fail_thread_start.store(fail); }
