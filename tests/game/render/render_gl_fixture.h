/*
 * Open must run before Make_Manager. It fills `programs`, keyed by asset id, which
 * services.find_program serves to the manager, and it sets the services, the screen target and the
 * fixture assets over the objects it creates. A test may replace `screen` after Open and before
 * Make_Manager to send the picture elsewhere. TearDown releases users before what they use: the
 * manager first, then the frame output, the tasks, the sprites and their atlases, the texture and
 * last the programs.
 */
#pragma once
// A render manager on a real context: a hidden window, the game's own programs
// built from the data set's sources, a sprite database over one white atlas
// texture (each sprite named is a white 48 x 48 square centred on its place), a
// task manager with two workers and a frame output to fill.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/assets/sprite_tables.h"
#include "game/render/render_fixture.h"
#include "game/render/render_manager.h"
#include "game/render/render_services.h"
#include "game/render/white_atlases.h"
#include "game/schema/enums_assets.h"
#include "game/sim/frame_output.h"
#include "support/gl/gl_window_test.h"

namespace render_test {

// The sprite the fixture items use, and one that the atlas leaves out.
constexpr Sprite_Assets::Sprite_Id DRAWN_SPRITE = Sprite_Assets::id_objects_rock_square_1;

class Render_GL_Fixture : public GL_Window_Test {
protected:
    void Open(int width_, int height_) {
        width = width_;
        height = height_;
        Open_Window(width, height);
        // A failed window open shows as a fatal failure; returning here keeps GL calls off a
        // context that does not exist.
        if (HasFatalFailure()) return;
        Build_Program(Assets::shaders_mega_sprite_shader, "mega_sprite.vert", "mega_sprite.frag");
        Build_Program(Assets::shaders_overlay_sprite_shader, "overlay_sprite.vert", "overlay_sprite.frag");
        Build_Program(Assets::shaders_flat_shader, "flat.vert", "flat.frag");
        Build_Program(Assets::shaders_flat_3d_camera_shader, "flat_3d_camera.vert", "flat.frag");
        Build_Program(Assets::shaders_sprite_shader, "sprite.vert", "sprite.frag");
        // An ASSERT inside Build_Program returns only from Build_Program, so this check is what
        // stops Open after a program fails to build.
        if (HasFatalFailure()) return;

        // A 16 x 16 texture whose bytes are all 255, so every texel is opaque white.
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        const std::vector<unsigned char> pixels(16 * 16 * 4, 255);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Nearest filtering samples exact texels, and a non-mipmap min filter keeps this
        // single-level texture complete; GL's default min filter expects mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The atlases hold only DRAWN_SPRITE, over the white texture.
        atlases = std::make_unique<White_Atlases>(white, std::vector<Sprite_Assets::Sprite_Id>{DRAWN_SPRITE});
        sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *atlases);

        Task_Manager_Config config;
        config.task_thread_count = 2;
        tasks = Task_Manager_Impl::Create(config);
        output = std::make_unique<Simulator_Frame_Output>();
        // A 16 x 16 cell level with the camera looking at (8, 8), its middle.
        output->level.cell_width = 16;
        output->level.cell_height = 16;
        Make_Camera_View(output->camera_view, glm::vec3(8.0f, 8.0f, 0.0f), Aspect(), 16, 16);

        services.resolution = glm::vec2(float(width), float(height));
        services.sprite_database = sprites.get();
        // Ids never built come back as an empty Resource_Handle.
        services.find_program = [this](int32_t id) {
            const auto found = programs.find(id);
            return found == programs.end() ? Resource_Handle() : found->second;
        };
        // The lambda returns `screen` as it stands at each call, so a later assignment to `screen`
        // changes where the manager draws.
        services.screen_target = [this] { return screen; };
        screen = Render_Screen_Target{0, width, height};
        assets.sprites = sprites.get();
        assets.sprite_id = int16_t(DRAWN_SPRITE);
        assets.white_texture = white;
    }
    void TearDown() override {
        manager.reset();
        output.reset();
        tasks.reset();
        sprites.reset();
        atlases.reset();
        // `white` stays 0 when Open stopped before the texture was made.
        if (white) glDeleteTextures(1, &white);
        // Each handle's data points into a program owned by `built`; nulling it before those
        // programs are destroyed leaves no handle copy pointing at a freed program.
        for (auto& entry : programs) entry.second->data = nullptr;
        programs.clear();
        built.clear();
        GL_Window_Test::TearDown();
    }

    // For the manager test's 160 x 96 window this is 5/3.
    float Aspect() const { return float(width) / float(height); }
    void Make_Manager() { manager = std::make_unique<Render_Manager_Impl>(services, *tasks); }
    // One drawn frame, as the game instance draws it, to the end of the GPU's work.
    void Draw_Frame() {
        manager->Begin_Frame(output.get());
        // A negative group id means there is no task group to run; glFinish then waits for the GPU
        // before pixels are read.
        if (manager->Get_Task_Group() >= 0) tasks->Run_Until_Done(manager->Get_Task_Group());
        glFinish();
    }
    // The pixel at (x, y) of the framebuffer `framebuffer` of `frame_height` rows, y from the top.
    static void Pixel(uint32_t framebuffer, int frame_height, int x, int y, unsigned char out[4]) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // GL numbers rows from the bottom: with 96 rows, y 0 from the top reads row 95.
        glReadPixels(x, frame_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, out);
    }
    void Pixel(int x, int y, unsigned char out[4]) const { Pixel(0, height, x, y, out); }
    // A point in the camera's screen units as a pixel of a `w` x `h` frame.
    glm::ivec2 Pixel_Of(float sx, float sy, int w, int h) const {
        // sx / aspect puts x in -1..1 and sy is already in -1..1; both are mapped to 0..size. With
        // 160 x 96, (0, 0) gives pixel (80, 48), and sx equal to the aspect gives x 160, one past
        // the last column.
        return glm::ivec2(int((sx / Aspect() + 1.0f) * 0.5f * float(w)), int((sy + 1.0f) * 0.5f * float(h)));
    }

    static std::string Read_Text(const std::string& path) {
        File_Buffer buffer = Read_Whole_File(path.c_str(), false);
        // The bytes are copied into the string before the buffer is freed.
        std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
        Free_File_Buffer(buffer);
        return text;
    }
    void Build_Program(int32_t asset_id, const char* vertex, const char* fragment) {
        const std::string folder = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
        // The same prefix, the top-quality define followed by common.vert, goes in front of both
        // stages, so every program the fixture builds is built at the top quality.
        const std::string prefix = "#define QUALITY_MAX\n" + Read_Text(folder + "common.vert");
        auto program = std::make_unique<Shader_Program>();
        program->Build(prefix.c_str(), Read_Text(folder + vertex).c_str(), prefix.c_str(),
                       Read_Text(folder + fragment).c_str());
        ASSERT_TRUE(program->Is_Valid()) << vertex;
        Resource_Handle handle = std::make_shared<Resource_Entry>();
        // The handle holds a raw pointer to the program; moving the unique_ptr into `built` keeps
        // that address valid until TearDown.
        handle->data = program.get();
        programs[asset_id] = handle;
        built.push_back(std::move(program));
    }

    int width = 0;
    int height = 0;
    uint32_t white = 0;
    std::map<int32_t, Resource_Handle> programs;
    std::vector<std::unique_ptr<Shader_Program>> built;
    std::unique_ptr<White_Atlases> atlases;
    std::unique_ptr<Sprite_Database> sprites;
    std::shared_ptr<Task_Manager> tasks;
    std::unique_ptr<Simulator_Frame_Output> output;
    Render_Services services;
    Render_Screen_Target screen;
    Render_Fixture_Assets assets;
    std::unique_ptr<Render_Manager_Impl> manager;
};

// Channels within `tolerance` of the expected 0..1 colour.
inline ::testing::AssertionResult Near_Colour(const unsigned char got[4], float r, float g, float b,
                                              int tolerance = 40) {
    // The alpha channel is not compared.
    const float want[3] = {r, g, b};
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(got[c]) - int(want[c] * 255.0f + 0.5f)) > tolerance)
            return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", "
                                                 << int(got[2]) << ", " << int(got[3]) << "), want (" << r << ", "
                                                 << g << ", " << b << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace render_test
