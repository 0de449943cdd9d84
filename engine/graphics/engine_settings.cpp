/*
 * Loads, checks, saves and repairs the engine settings record. Load starts from defaults and then
 * refuses, in order, a path that is not a regular file, a file above ENGINE_SETTINGS_MAX_BYTES, a
 * missing or empty file, text that does not start with a JSON object and text that does not parse;
 * a refused file other than a missing or empty one is renamed aside. Load and Save register the
 * types into a fresh registry on each call. Save_Display_Params reloads the file so that only the
 * display part changes. Repair_Display_Params and Usable_Window_Size fit a stored window to the
 * monitors given.
 */
#include "engine/graphics/engine_settings.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/user_data.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/field_types.h"
#include "engine/reflection/reflected_json.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace {

// Relative to the documents folder; after Set_Engine_Settings_Path every later Load and Save uses
// the new path.
std::string& Settings_Path() {
    static std::string path = "Hollowmere/engine_settings.json";
    return path;
}

uint32_t Type_Hash_Engine_Settings() { return HM_LAZY_HASH("Engine_Settings"); }

// Anything but a JSON object at the top is not a settings file. A UTF-8
// byte-order mark, which some editors write, is not garbage.
bool Looks_Like_Json_Object(const File_Buffer& file) {
    const uint8_t* p = file.begin;
    // The three-byte mark is skipped only in a file of at least three bytes, so a shorter file is
    // never read past its end.
    if (file.Size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) p += 3;
    for (; p < file.end; ++p) {
        // The first byte that is not white space decides, so a file of white space only is
        // refused.
        if (isspace(*p)) continue;
        return *p == '{';
    }
    return false;
}

// Moves the unreadable file aside for the player to inspect. A copy kept from an
// earlier start is never replaced: each gets a name of its own.
void Keep_Bad_File(const std::string& why_text) {
    const char* why = why_text.c_str();
    const std::string path = Get_Documents_Path(Settings_Path().c_str());
    // An empty name is taken as failure: no rename is tried, and the file stays in place for the
    // next start.
    const std::string bad = Platform_Unused_File_Name(path + ".bad");
    if (!bad.empty() && std::rename(path.c_str(), bad.c_str()) == 0)
        Log_Message("Engine_Settings::Load: %s %s; kept as %s, defaults used.", path.c_str(), why, bad.c_str());
    else
        Log_Message("Engine_Settings::Load: %s %s and could not be moved aside; defaults used.", path.c_str(), why);
}

}  // namespace

void Register_Engine_Settings_Types(Type_Registry& registry) {
    Register_Engine_Data_Types(registry);

    // The field defaults come from a default-built record, so they follow the record's own
    // initialisers.
    const Display_Params d;
    const Field_Descriptor display_fields[] = {
        Field_With_Default(Field_Descriptor::Init_Bool("windowed_mode", offsetof(Display_Params, windowed_mode)),
                           d.windowed_mode),
        Field_With_Default(
            Field_Descriptor::Init_IVec2("window_position", offsetof(Display_Params, window_position)),
            d.window_position),
        Field_With_Default(
            Field_Descriptor::Init_IVec2("window_resolution", offsetof(Display_Params, window_resolution)),
            d.window_resolution),
        Field_With_Default(Field_Descriptor::Init_Int("full_screen_monitor_index",
                                                      offsetof(Display_Params, full_screen_monitor_index)),
                           d.full_screen_monitor_index),
    };
    // The count must match the number of entries in display_fields, so adding a field means
    // changing both.
    Register_Record<Display_Params>(registry, "Display_Params", display_fields, 4);

    const Field_Descriptor settings_fields[] = {
        Field_Descriptor::Init("dp", offsetof(Engine_Settings, dp), Djb2_Hash("Display_Params")),
        Field_Descriptor::Init_String("graphics_detail", offsetof(Engine_Settings, graphics_detail)),
    };
    Register_Record<Engine_Settings>(registry, "Engine_Settings", settings_fields, 2);
}

void Set_Engine_Settings_Path(const char* path) {
    // A null path becomes the empty string.
    Settings_Path() = path ? path : "";
}

const char* Get_Engine_Settings_Path() {
    return Settings_Path().c_str();
}

void Engine_Settings::Load(Engine_Settings& settings) {
    // Defaults first, so every early return below leaves a complete default record.
    settings = Engine_Settings();
    const std::string full_path = Get_Documents_Path(Settings_Path().c_str());
    if (const int removed = Platform_Remove_Write_Leftovers(full_path))
        Log_Message("Engine_Settings::Load: removed %d temporary file(s) an interrupted save of %s left behind.",
                    removed, full_path.c_str());
    // Looked at before it is read: a folder has nothing to read, and a huge file
    // would cost the start-up its reading.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(full_path, error);
    // A missing file passes here, because exists is false; the read below then reports that there
    // are no settings.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Keep_Bad_File("is not a regular file");
        return;
    }
    // When file_size fails it sets error, which skips the size check instead of refusing the file.
    const uintmax_t size = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(full_path, error) : 0;
    if (!error && size > ENGINE_SETTINGS_MAX_BYTES) {
        Keep_Bad_File("is larger than any settings file (" + std::to_string(size) + " bytes)");
        return;
    }
    File_Buffer file = Read_Documents_File(Settings_Path().c_str(), false);
    if (!file.begin || file.Size() == 0) {
        Log_Message("Engine_Settings::Load: no settings in %s, defaults used.",
                    Get_Documents_Path(Settings_Path().c_str()).c_str());
        Free_File_Buffer(file);
        return;
    }
    if (!Looks_Like_Json_Object(file)) {
        Free_File_Buffer(file);
        Keep_Bad_File("does not hold a JSON object");
        return;
    }
    Type_Registry registry;
    Register_Engine_Settings_Types(registry);
    const Type_Descriptor* type = registry.Find_Type(Type_Hash_Engine_Settings());
    bool parse_failed = false;
    // Fields parsed before a failure may already be in settings, which is why a failed parse
    // resets the record below.
    Deserialize_Instance_Json(reinterpret_cast<const char*>(file.begin), file.Size(), type, &settings, true,
                              &parse_failed);
    Free_File_Buffer(file);
    if (parse_failed) {
        settings = Engine_Settings();
        Keep_Bad_File("does not parse");
        return;
    }
    // A detail text longer than ENGINE_SETTINGS_MAX_TEXT is replaced alone; the other fields read
    // from the file are kept.
    if (settings.graphics_detail.size() > ENGINE_SETTINGS_MAX_TEXT) {
        Log_Message("Engine_Settings::Load: graphics_detail holds %zu characters, more than any detail level (%zu); "
                    "the default is used.",
                    settings.graphics_detail.size(), size_t(ENGINE_SETTINGS_MAX_TEXT));
        settings.graphics_detail = Engine_Settings().graphics_detail;
    }
}

bool Engine_Settings::Save(const Engine_Settings& settings) {
    Type_Registry registry;
    Register_Engine_Settings_Types(registry);
    const Type_Descriptor* type = registry.Find_Type(Type_Hash_Engine_Settings());
    const std::string text = Serialize_Instance_Json(type, &settings);
    // An empty text counts as a failed serialisation, and nothing is written, so the existing file
    // stays as it was.
    if (text.empty()) return false;
    return Write_Documents_File(Settings_Path().c_str(), text.data(), text.size());
}

bool Save_Display_Params(const Display_Params& display) {
    Engine_Settings settings;
    // Load may move a bad file aside; the file saved then holds defaults plus the new display
    // values.
    Engine_Settings::Load(settings);
    settings.dp = display;
    return Engine_Settings::Save(settings);
}

namespace {

// Larger windows are refused by the window system or the GL driver, some by
// ending the process.
constexpr int32_t MAX_WINDOW_SIDE = 16384;
// How much of the window must lie on a monitor for the player to reach it.
constexpr int32_t MIN_VISIBLE_SIDE = 16;

// In 64 bits: a stored position near the int limit plus the size would overflow.
bool Shows_Window(const Display_Area& area, glm::ivec2 position, glm::ivec2 size) {
    // The overlap of monitor and window; for a 1920 x 1080 monitor at (0, 0) and an 800 x 600
    // window at (1910, 100), left is 1910 and right is 1920, so only 10 pixels overlap and the
    // window is not shown.
    const int64_t left = std::max<int64_t>(area.position.x, position.x);
    const int64_t top = std::max<int64_t>(area.position.y, position.y);
    const int64_t right = std::min(int64_t(area.position.x) + area.size.x, int64_t(position.x) + size.x);
    const int64_t bottom = std::min(int64_t(area.position.y) + area.size.y, int64_t(position.y) + size.y);
    // A window smaller than 16 pixels on a side needs only its own side to overlap.
    return right - left >= std::min(MIN_VISIBLE_SIDE, size.x) && bottom - top >= std::min(MIN_VISIBLE_SIDE, size.y);
}

// Whether the monitor shows at least half the width and half the height of a
// window of `size`: any larger and the player could not reach the rest.
bool Fits_Half(const Display_Area& area, glm::ivec2 size) {
    // For a 1920 x 1080 monitor, a width of 3840 passes and 3841 fails.
    return int64_t(size.x) <= 2 * int64_t(area.size.x) && int64_t(size.y) <= 2 * int64_t(area.size.y);
}

}  // namespace

// Picks the monitor with the most pixels and skips empty ones. It answers 1280 x 720 when that
// fits on that monitor or when no monitor is usable, and otherwise the monitor's size capped at
// 16384; a largest monitor of 1024 x 768 gives 1024 x 768.
glm::ivec2 Usable_Window_Size(const Display_Area* areas, int32_t area_count) {
    const glm::ivec2 preferred(1280, 720);
    const Display_Area* largest = nullptr;
    for (int32_t i = 0; areas && i < area_count; ++i) {
        const glm::ivec2 size = areas[i].size;
        if (size.x < 1 || size.y < 1) continue;
        // The comparison is strict, so of two monitors with equal pixel counts the first one
        // listed is kept.
        if (!largest || int64_t(size.x) * size.y > int64_t(largest->size.x) * largest->size.y) largest = &areas[i];
    }
    if (!largest || (preferred.x <= largest->size.x && preferred.y <= largest->size.y)) return preferred;
    return glm::min(largest->size, glm::ivec2(MAX_WINDOW_SIDE));
}

// Size is checked before position, so the position test below uses the size that will be used.
// True when anything was replaced.
bool Repair_Display_Params(Display_Params& display, const Display_Area* areas, int32_t area_count) {
    const Display_Params defaults;
    bool repaired = false;
    const glm::ivec2 size = display.window_resolution;
    bool usable = size.x >= 1 && size.y >= 1 && size.x <= MAX_WINDOW_SIDE && size.y <= MAX_WINDOW_SIDE;
    // Only a window opens at this size: full screen leaves the record's default
    // alone, so a first start writes no settings file.
    if (display.windowed_mode) usable = usable && size.x >= MIN_WINDOW_WIDTH && size.y >= MIN_WINDOW_HEIGHT;
    // Monitors are consulted only for a size that passed the plain limits, and only when some
    // monitors are given.
    if (usable && areas && area_count > 0) {
        bool shown = false;
        for (int32_t i = 0; i < area_count && !shown; ++i) shown = Fits_Half(areas[i], size);
        usable = shown;
    }
    if (!usable) {
        const glm::ivec2 fallback = Usable_Window_Size(areas, area_count);
        Log_Message("Engine_Settings: window size %d x %d cannot be used; %d x %d used instead.", size.x, size.y,
                    fallback.x, fallback.y);
        display.window_resolution = fallback;
        repaired = true;
    }
    // Without monitor areas the position is kept as stored.
    if (areas && area_count > 0) {
        bool shown = false;
        for (int32_t i = 0; i < area_count && !shown; ++i)
            shown = Shows_Window(areas[i], display.window_position, display.window_resolution);
        if (!shown) {
            Log_Message("Engine_Settings: window position (%d, %d) is on no monitor; (%d, %d) used instead.",
                        display.window_position.x, display.window_position.y, defaults.window_position.x,
                        defaults.window_position.y);
            // The default position is used as it is.
            display.window_position = defaults.window_position;
            repaired = true;
        }
    }
    return repaired;
}
