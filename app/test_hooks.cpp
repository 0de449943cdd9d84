#include "app/test_hooks.h"

#include "app/main_game.h"
#include "engine/core/log.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/tweak_registry.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/game_instance.h"
#include "game/sim/level_start.h"
#include "game/sim/sim_report.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int64_t frames = 0;
int64_t level_frames = 0;
int32_t title_frames = 0;
bool title_shot_done = false;

}  // namespace

namespace {

// Splits "a=1,b={\"x\":2,\"y\":3}" at the commas outside brackets and braces.
std::vector<std::string> Split_Tweak_Settings(const char* text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '[' || *c == '{') ++depth;
        if ((*c == ']' || *c == '}') && depth > 0) --depth;
        if (*c == ',' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += *c;
    }
    return parts;
}

}  // namespace

void Test_Hook_Apply_Tweaks() {
    const char* text = getenv("HOLLOWMERE_TEST_TWEAKS");
    if (!text) return;
    for (const std::string& setting : Split_Tweak_Settings(text)) {
        if (setting.empty()) continue;
        const size_t equals = setting.find('=');
        const std::string name = setting.substr(0, equals);
        const Tweak_Value_Entry* entry = Tweak_Registry::Get().Find_Value(name.c_str());
        if (equals == std::string::npos || !entry) {
            Log_Message("Test hook: no tweak value '%s'; skipped", setting.c_str());
            continue;
        }
        const std::string value_text = setting.substr(equals + 1);
        const Type_Descriptor* type = entry->instance.type;
        const std::string json = std::string("{\"") + type->fields[0].name.C_Str() + "\": " + value_text + "}";
        bool parse_failed = false;
        Deserialize_Instance_Json(json.data(), json.size(), type, entry->instance.instance, true, &parse_failed);
        if (parse_failed) {
            Log_Message("Test hook: tweak '%s' cannot take '%s'; skipped", name.c_str(), value_text.c_str());
            continue;
        }
        Log_Message("Test hook: tweak '%s' set to %s", name.c_str(), value_text.c_str());
    }
}

void Test_Hook_Count_Frame() {
    ++frames;
    static const char* limit_text = getenv("HOLLOWMERE_TEST_MAX_FRAMES");
    if (limit_text && frames == atoll(limit_text)) {
        Log_Message("Test hook: frame limit reached.");
        Main_Game::Request_Quit();
    }
}

void Test_Hook_Title_Shown() {
    // Wall-clock time, so the boot benchmark can measure from the process start.
    if (title_frames++ == 0 && getenv("HOLLOWMERE_TEST_TITLE_SHOT")) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        Log_Message("Test hook: title shown at %lld ns since the epoch.",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
}

namespace {

// "<level frame>:<file>" of HOLLOWMERE_TEST_FRAME_SHOT; frame -1 when unset or unreadable.
struct Frame_Shot {
    int64_t frame = -1;
    std::string path;
};

Frame_Shot Read_Frame_Shot() {
    Frame_Shot shot;
    const char* text = getenv("HOLLOWMERE_TEST_FRAME_SHOT");
    if (!text) return shot;
    const char* colon = strchr(text, ':');
    char* end = nullptr;
    const long long frame = strtoll(text, &end, 10);
    if (!colon || end != colon || frame < 1 || !colon[1]) {
        Log_Message("Test hook: HOLLOWMERE_TEST_FRAME_SHOT '%s' is not <frame>:<file>; ignored.", text);
        return shot;
    }
    shot.frame = frame;
    shot.path = colon + 1;
    return shot;
}

void Take_Frame_Shot(int32_t width, int32_t height) {
    static const Frame_Shot shot = Read_Frame_Shot();
    static bool taken = false;
    if (taken || shot.frame < 0 || level_frames < shot.frame) return;
    taken = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (Write_Framebuffer_Ppm(shot.path.c_str(), width, height))
        Log_Message("Test hook: level frame %lld written to '%s'.", static_cast<long long>(level_frames),
                    shot.path.c_str());
    else
        Log_Message("Test hook: level frame %lld could not be read back.", static_cast<long long>(level_frames));
    Main_Game::Request_Quit();
}

}  // namespace

void Test_Hook_After_Render(int32_t width, int32_t height) {
    Take_Frame_Shot(width, height);
    static const char* shot_path = getenv("HOLLOWMERE_TEST_TITLE_SHOT");
    if (!shot_path || title_shot_done || title_frames < TEST_HOOK_TITLE_FRAMES) return;
    title_shot_done = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!Write_Framebuffer_Ppm(shot_path, width, height))
        Log_Message("Test hook: title frame could not be read back (%d x %d).", int(width), int(height));
    else
        Log_Message("Test hook: title frame %lld written to '%s'.", static_cast<long long>(frames), shot_path);
    Main_Game::Request_Quit();
}

bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = fopen(path, "wb");
    if (!file) {
        Log_Message("Test hook: cannot write '%s'.", path);
        return false;
    }
    fprintf(file, "P6\n%d %d\n255\n", int(width), int(height));
    const size_t row = size_t(width) * 3;
    for (int32_t y = height - 1; y >= 0; --y) fwrite(pixels.data() + size_t(y) * row, 1, row, file);
    fclose(file);
    return true;
}

void Test_Hook_Level_Frame_Drawn() { ++level_frames; }

void Test_Hook_Level(Level_Id* level) {
    const char* text = getenv("HOLLOWMERE_TEST_LEVEL");
    if (!text) return;
    const char* colon = strchr(text, ':');
    char* end = nullptr;
    const long index = colon ? strtol(colon + 1, &end, 10) : -1;
    if (!colon || !end || *end || index < 0) {
        Log_Message("Test hook: HOLLOWMERE_TEST_LEVEL '%s' is not <sequence>:<index>; ignored.", text);
        return;
    }
    const std::string name(text, size_t(colon - text));
    int32_t sequence = -1;
    int32_t value = 0;
#define HM_MATCH_SEQUENCE(id) \
    if (name == #id) sequence = value; \
    ++value;
    HM_LEVEL_SEQUENCE_CONFIG_ID_LIST(HM_MATCH_SEQUENCE)
#undef HM_MATCH_SEQUENCE
    if (sequence < 0) {
        const long number = strtol(name.c_str(), &end, 10);
        if (!name.empty() && !*end) sequence = int32_t(number);
    }
    if (!Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(sequence))) {
        Log_Message("Test hook: HOLLOWMERE_TEST_LEVEL names no level sequence ('%s'); ignored.", name.c_str());
        return;
    }
    level->m_sequence_id = Level_Sequence_Config_Id(sequence);
    level->m_level_idx = int32_t(index);
    Log_Message("Test hook: level %d:%d starts.", int(sequence), int(index));
}

void Test_Hook_Game_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output) {
    const char* path = getenv("HOLLOWMERE_TEST_SIM_REPORT");
    const Game_Simulation* simulation = instance.Get_Simulation();
    if (!path || !simulation) return;
    if (Write_Sim_Report(path, *simulation, instance.Get_Step_Count(), last_output))
        Log_Message("Test hook: simulation report of %d steps written to '%s'.", int(instance.Get_Step_Count()), path);
}
