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
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr const char* SAVE_FILE = "Hollowmere/savegame.dat";
constexpr const char* SAVE_BACKUP_FILE = "Hollowmere/savegame.dat.bak";

std::atomic<bool> g_fail_thread_start{false};

const Type_Descriptor* Save_Type() { return Get_Save_Type_Registry().save_data; }

// Holds every value to what the game accepts, by the fields' registered defaults
// and edit ranges, naming each changed value by its path in the record.
class Save_Value_Fixer final : public Field_Visitor {
public:
    int changes = 0;

    bool Begin_Record(const Field_Options&, const Type_Descriptor*, int index, const char* name, void*) override {
        Push(index, name);
        return true;
    }
    bool End_Record(bool) override {
        Pop();
        return true;
    }
    bool Begin_Container(const char* name, const Field_Descriptor&, void*) override {
        Push(-1, name);
        return true;
    }
    void End_Container(bool) override { Pop(); }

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
    struct Step {
        int index;
        const char* name;
    };
    std::vector<Step> steps;

    void Push(int index, const char* name) { steps.push_back({index, name}); }
    void Pop() { steps.pop_back(); }

    // Built only for the log line: most values need no fixing.
    std::string Path() const {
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
        if (!std::isfinite(value)) {
            float fallback = 0.0f;
            if (options.default_value) options.default_value->Get(&fallback);
            Log_Message("Sanitize_Save_Data: '%s' is not a finite number; %g used.", Path().c_str(), double(fallback));
            value = fallback;
            ++changes;
            return;
        }
        if (!options.range) return;
        const float before = value;
        options.range->Clamp(&value);
        if (value == before) return;
        Log_Message("Sanitize_Save_Data: '%s' = %g is outside its range; %g used.", Path().c_str(), double(before),
                    double(value));
        ++changes;
    }

    void Fix_Int(const Field_Options& options, int32_t& value) {
        const int32_t before = value;
        options.range->Clamp(&value);
        if (value == before) return;
        Log_Message("Sanitize_Save_Data: '%s' = %d is outside its range; %d used.", Path().c_str(), before, value);
        ++changes;
    }
};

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
    if (length > SAVE_FILE_MAX_BYTES) {
        *why = "larger than any save";
        return false;
    }
    if (Json_Parse_Text(text, length, root) != JSON_PARSE_OK) {
        Log_Message("Failed to parse JSON document!");
        *why = "not JSON";
        return false;
    }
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

// Reads a whole save file into `data`. False (with the reason) when the file is
// missing, too large, or not a save object; `data` is then untouched.
bool Read_Save_File(const std::string& path, Save_Data& data, const char** why) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        *why = "missing";
        return false;
    }
    if (size > SAVE_FILE_MAX_BYTES) {
        *why = "larger than any save";
        return false;
    }
    File_Buffer buffer = Read_Whole_File(path.c_str(), true);
    if (!buffer.begin) {
        *why = "unreadable";
        return false;
    }
    Json::Value root;
    const bool ok = Parse_Save_Text(reinterpret_cast<const char*>(buffer.begin), buffer.Size(), root, why);
    Free_File_Buffer(buffer);
    if (!ok) return false;
    Read_Fields_Json(Save_Type(), &data, root);
    return true;
}

void Write_Snapshot(std::unique_ptr<Save_Data> snapshot) {
    const Type_Descriptor* type = Save_Type();
    if (!type) return;
    const std::string text = Serialize_Instance_Json(type, snapshot.get());
    snapshot.reset();
    if (!Write_Documents_File(SAVE_FILE, text.data(), text.size(), SAVE_BACKUP_FILE))
        Log_Message("Save_Manager: The save was not written; the next save tries again.");
}

class Save_Manager_Impl final : public Save_Manager {
public:
    ~Save_Manager_Impl() override { Join_Save_Thread(); }

    void Apply_Touch_Control_Default(const Tweak_DB* tweak_db) override {
        Control_Settings& controls = data.m_global_settings.m_control_settings;
        if (controls.m_touch_control_preset_in_use != TOUCH_PRESET_NOT_CHOSEN) return;
        if (!tweak_db) {
            Log_Message("Save_Manager: No configuration loaded; the touch layout stays unchosen.");
            return;
        }
        controls.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::preset_large_screen;
        controls.m_custom_touch_control_layout =
            *tweak_db->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
    }

    void Save() override {
        if (save_thread.joinable()) {
            Log_Message("Saving... Waiting for previous save to complete.");
            save_thread.join();
        }
        Log_Message("Saving... Starting new save thread.");
        auto snapshot = std::make_unique<Save_Data>(data);
        // Owned by hand until the thread runs: a thread that fails to start must
        // not take the snapshot down with it.
        Save_Data* handed = snapshot.release();
        if (!g_fail_thread_start.load()) {
            try {
                save_thread = std::thread([handed] { Write_Snapshot(std::unique_ptr<Save_Data>(handed)); });
                return;
            } catch (const std::system_error&) {
            }
        }
        Log_Message("Save_Manager: The save thread could not start; saving on this thread.");
        Write_Snapshot(std::unique_ptr<Save_Data>(handed));
    }

    Save_Data& Get_Save_Data() override { return data; }
    const Save_Data& Get_Save_Data() const override { return data; }

    Player_Save_Slot& Get_Slot(int32_t index) override {
        if (Is_Slot_Index(index)) return data.m_player_save_slot[index];
        Note_Bad_Index("Get_Slot", index);
        return scratch;
    }
    const Player_Save_Slot& Get_Slot(int32_t index) const override {
        if (Is_Slot_Index(index)) return data.m_player_save_slot[index];
        Note_Bad_Index("Get_Slot", index);
        return scratch;
    }

    void Reset_Slot(int32_t index) override {
        Player_Save_Slot fresh;
        if (!Is_Slot_Index(index)) {
            Note_Bad_Index("Reset_Slot", index);
            Assign_Save_Slot(scratch, fresh);
            return;
        }
        Assign_Save_Slot(data.m_player_save_slot[index], fresh);
    }

    std::string Export() const override {
        const Type_Descriptor* type = Save_Type();
        return type ? Serialize_Instance_Json(type, &data) : std::string();
    }

    bool Import(const char* text, size_t length) override {
        auto imported = Read_Strict("Import", text, length);
        if (!imported) return false;
        for (int i = 0; i < SAVE_SLOT_COUNT; ++i)
            Assign_Save_Slot(data.m_player_save_slot[i], imported->m_player_save_slot[i]);
        return true;
    }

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

    Save_Data data;

private:
    std::thread save_thread;
    mutable Player_Save_Slot scratch;
    mutable Fixed_Array<int32_t, 16> logged_bad_indexes;

    static bool Is_Slot_Index(int32_t index) { return index >= 0 && index < SAVE_SLOT_COUNT; }

    void Note_Bad_Index(const char* operation, int32_t index) const {
        for (const int32_t logged : logged_bad_indexes)
            if (logged == index) return;
        logged_bad_indexes.Push(index);  // past 16 different ones, each use is logged
        Log_Message("Save_Manager::%s: %d is no save slot; a scratch slot that is never saved is used.", operation,
                    index);
    }

    void Join_Save_Thread() {
        if (save_thread.joinable()) save_thread.join();
    }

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

int Sanitize_Save_Data(Save_Data& data) {
    const Type_Descriptor* type = Save_Type();
    if (!type) return 0;
    Save_Value_Fixer fixer;
    Visit_Type_Fields(fixer, Field_Options(), type, "Save_Data", &data);
    int changes = fixer.changes;
    for (int i = 0; i < SAVE_SLOT_COUNT; ++i) changes += Fix_Slot_Keys(data.m_player_save_slot[i], i);
    return changes;
}

std::unique_ptr<Save_Manager> Read_Save() {
    auto manager = std::make_unique<Save_Manager_Impl>();
    Save_Data& data = manager->data;
    const std::string path = Get_Documents_Path(SAVE_FILE);

    const int leftovers = Platform_Remove_Temp_Files(path);
    if (leftovers > 0) Log_Message("Read_Save: Removed %d unfinished save file(s).", leftovers);

    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        Log_Message("Read_Save: Empty save detected.");
    } else if (const char* why = ""; !Read_Save_File(path, data, &why)) {
        // Never read a broken save in part and overwrite it: keep its bytes aside.
        std::string moved_to;
        std::string move_error;
        if (Platform_Move_File_Aside(path, Platform_Corrupt_Copy_Stem(path), &moved_to, &move_error))
            Log_Message("Read_Save: The save file cannot be read (%s); moved to %s.", why, moved_to.c_str());
        else
            Log_Message("Read_Save: The save file cannot be read (%s) and could not be moved aside (%s).", why,
                        move_error.c_str());
        Save_Data from_backup;
        const char* backup_why = "";
        if (Read_Save_File(Get_Documents_Path(SAVE_BACKUP_FILE), from_backup, &backup_why)) {
            Log_Message("Read_Save: Loaded the previous save from savegame.dat.bak.");
            Assign_Save_Data(data, from_backup);
        } else {
            Log_Message("Read_Save: No usable backup (%s); starting from the defaults.", backup_why);
        }
    }
    Sanitize_Save_Data(data);
    data.m_version = Djb2_Hash(Get_Version_String());
    return manager;
}

void Save_Manager_Fail_Thread_Start_For_Tests(bool fail) { g_fail_thread_start.store(fail); }
