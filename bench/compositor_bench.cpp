// The screen compositor's effect: the half-size picture of the level behind the
// menus drawn over a 1280 x 720 screen through the data set's shader, once per
// title frame. The CPU column is the whole process's time (the software
// renderer's threads included) per drawn and finished frame; on a software
// renderer that is what the title pays for its backdrop each frame. Needs a
// display: run under xvfb-run on a headless machine.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screen_compositor.h"
#include "bench_gl.h"
#include "engine/core/files.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/render_target.h"
#include "engine/graphics/shader_program.h"
#include "engine/resources/resource_types.h"

namespace {

std::string Read_Text(const std::string& path) {
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
    Free_File_Buffer(buffer);
    return text;
}

// The menu background program as the game builds it at a detail's define line.
std::unique_ptr<Shader_Program> Build_Menu_Background_Program(const char* define_line) {
    const std::string shaders = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
    const std::string common = std::string(define_line) + "\n" + Read_Text(shaders + "common.vert");
    auto built = std::make_unique<Shader_Program>();
    built->Build(common.c_str(), Read_Text(shaders + "menu_bg.vert").c_str(), common.c_str(),
                 Read_Text(shaders + "menu_bg.frag").c_str());
    return built;
}

void BM_Compositor_Effect_Draw(benchmark::State& state, const char* define_line) {
    if (!Bench_Make_GL_Context()) {
        state.SkipWithError("no GL context (no display?)");
        return;
    }
    const int width = 1280, height = 720;
    std::unique_ptr<Shader_Program> program = Build_Menu_Background_Program(define_line);
    if (!program->Is_Valid()) {
        state.SkipWithError("menu background shader did not build");
        return;
    }
    Resource_Handle handle = std::make_shared<Resource_Entry>();
    handle->data = program.get();

    // The level's picture: a pattern with light and dark texels, as a level has.
    Render_Target picture;
    picture.Create_RGBA8(glm::ivec2(width / 2, height / 2));
    std::vector<unsigned char> texels(size_t(width / 2) * size_t(height / 2) * 4);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    glBindTexture(GL_TEXTURE_2D, picture.Get_Target()->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width / 2, height / 2, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    Render_Target screen;
    screen.Create_RGBA8(glm::ivec2(width, height));
    {
        Compositor_Effect effect(handle);
        for (auto _ : state) {
            GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, screen.Get_Target()->framebuffer);
            glViewport(0, 0, width, height);
            glClear(GL_COLOR_BUFFER_BIT);
            effect.Draw(picture, width, height);
            glFinish();
        }
    }
    GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
    screen.Destroy();
    picture.Destroy();
    handle->data = nullptr;
}
BENCHMARK_CAPTURE(BM_Compositor_Effect_Draw, max, "#define QUALITY_MAX")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compositor_Effect_Draw, min, "#define QUALITY_MIN")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
