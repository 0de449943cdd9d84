// The 2D quad batch on a real context: a batch whose commands ask for more than
// its vertices hold, or more than the GL buffers hold, draws what the buffers
// hold; negative counts draw nothing and leave the following commands in place.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/shader_program.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/quad_batch.h"
#include "support/gl/gl_window_test.h"

namespace {

constexpr int SIZE = 64;

std::string Read_Text(const std::string& path) {
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    std::string text(reinterpret_cast<const char*>(buffer.begin), buffer.Size());
    Free_File_Buffer(buffer);
    return text;
}

class Quad_Batch_Test : public GL_Window_Test {
protected:
    void SetUp() override {
        Open_Window(SIZE, SIZE);
        if (HasFatalFailure()) return;
        glViewport(0, 0, SIZE, SIZE);
        const std::string folder = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
        const std::string common = Read_Text(folder + "common.vert");
        program.Build(common.c_str(), Read_Text(folder + "sprite.vert").c_str(), common.c_str(),
                      Read_Text(folder + "sprite.frag").c_str());
        ASSERT_TRUE(program.Is_Valid());
        handle = std::make_shared<Resource_Entry>();
        handle->data = &program;
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        const unsigned char texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        batch = std::make_unique<Quad_Batch>();
    }
    void TearDown() override {
        if (handle) handle->data = nullptr;
        if (white) glDeleteTextures(1, &white);
        GL_Window_Test::TearDown();
    }
    // Quad k covers cell k of an 8 x 8 grid over the window, row by row from the bottom.
    void Add_Quad(int cell) {
        const float x = -1.0f + 0.25f * float(cell % 8), y = -1.0f + 0.25f * float((cell / 8) % 8);
        for (int corner = 0; corner < 4; ++corner)
            batch->vertices[batch->vertex_count++] =
                Quad_Vertex{x + 0.25f * float(corner / 2), y + 0.25f * float(corner % 2), 0.5f, 0.5f, 1, 1, 1, 1};
    }
    void Command(int32_t quads) { batch->commands[batch->command_count++] = Quad_Draw_Command{bm_opaque, white, quads}; }
    // Which of the grid's 64 cells show.
    std::vector<bool> Draw() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        Quad_Batch_Renderer renderer(handle);
        renderer.Upload(*batch, GL_STREAM_DRAW);
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        renderer.Draw(*batch, identity);
        glFinish();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::vector<bool> shown(64);
        for (int cell = 0; cell < 64; ++cell) {
            unsigned char p[4];
            glReadPixels((cell % 8) * 8 + 4, (cell / 8) * 8 + 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            shown[size_t(cell)] = p[0] > 128;
        }
        return shown;
    }

    Shader_Program program;
    Resource_Handle handle;
    GLuint white = 0;
    std::unique_ptr<Quad_Batch> batch;
};

TEST_F(Quad_Batch_Test, CommandsDrawOnlyTheQuadsTheBatchHolds) {
    for (int cell = 0; cell < 3; ++cell) Add_Quad(cell);
    Command(5);  // two more than it holds
    Command(4);  // nothing left for it
    const std::vector<bool> shown = Draw();
    for (int cell = 0; cell < 64; ++cell) EXPECT_EQ(shown[size_t(cell)], cell < 3) << cell;
}

TEST_F(Quad_Batch_Test, NegativeCountsDrawNothing) {
    struct Case {
        const char* what;
        int32_t vertex_count;  // -1: the quads added
        int32_t first_command;
        int32_t shown;  // cells shown, from the first
    };
    const Case cases[] = {
        {"a negative command leaves the next in place", -1, -3, 2},
        {"a negative vertex count holds nothing", -8, 2, 0},
    };
    for (const Case& c : cases) {
        batch = std::make_unique<Quad_Batch>();
        for (int cell = 0; cell < 2; ++cell) Add_Quad(cell);
        if (c.vertex_count != -1) batch->vertex_count = c.vertex_count;
        Command(c.first_command);
        Command(2);
        const std::vector<bool> shown = Draw();
        for (int cell = 0; cell < 8; ++cell) EXPECT_EQ(shown[size_t(cell)], cell < c.shown) << c.what << " " << cell;
    }
}

TEST_F(Quad_Batch_Test, NoMoreThanTheBuffersHoldIsDrawn) {
    // 2048 quads fill the buffers; quad k lands on cell k mod 64. A count beyond
    // them is cut: the draw stays within the buffers and shows every cell.
    for (int quad = 0; quad < QUAD_BATCH_MAX_QUADS; ++quad) Add_Quad(quad);
    batch->vertex_count = QUAD_BATCH_MAX_VERTICES + 400;
    Command(QUAD_BATCH_MAX_QUADS + 100);
    const std::vector<bool> shown = Draw();
    for (int cell = 0; cell < 64; ++cell) EXPECT_TRUE(shown[size_t(cell)]) << cell;
}

}  // namespace
