#include "app/test_hooks.h"

#include "app/main_game.h"
#include "engine/core/log.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int64_t frames = 0;
int32_t title_frames = 0;
bool title_shot_done = false;

}  // namespace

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

void Test_Hook_After_Render(int32_t width, int32_t height) {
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
